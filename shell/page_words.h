// Dates and pages in words, for the screen reader: the month grid names each day, and the
// preview window tells what its page shows.
#pragma once

#include <string>

#include "shell/language.h"
#include "shell/print_job.h"
#include "calc/dates.h"

namespace app {

// "Monday 16 December 2026": the weekday, the day, the month and the year, with the names
// of `language`; an English name stands in for a name that the language file lacks.
std::string DateInWords(calc::Date date, const LanguageTexts& language);

// The title and the period of the page: "December 2026, Tuesday 1 December 2026 – Thursday
// 31 December 2026"; the period alone when the title is blank, one date for a period of one day.
std::string PageName(const PageContents& contents, const LanguageTexts& language);

// The marked days of the page, one line each, as davok holidays lists them.
std::string PageDescription(const PageContents& contents);

}  // namespace app
