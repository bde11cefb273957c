// The date language of holiday entries and daylight-saving rules: short English phrases
// such as "dec 25", "39 days after easter", "orthodox easter", "last sunday in march"
// or "last friday in every month", evaluated for a year.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/dates.h"

namespace holidays {

// The caller's state for a phrase that names one day in each month ("... in every month").
// Start with Active false; call again while Active stays true after a call.
struct MonthIteration {
    bool Active = false;
    int16_t NextMonth = 0;  // the month (1 ... 12) of the next step; 13 after December
};

struct DateExpressionResult {
    // No syntax error, the date exists, and no selection inside a month left that month.
    bool Success = false;
    // On failure without a syntax error: the working date as the evaluation left it.
    calc::Date Date;
    // The text after the phrase in the letter case of the input, without leading blanks
    // and tabs; empty when the phrase used the whole text.
    std::string Rest;
    bool SyntaxError = false;
};

// Evaluates the phrase at the start of `text` for `year`. A date that lands in the year
// before or after `year` is evaluated once more for the neighbouring year, so that
// "2 days before jan 1" names 30 December of `year` itself.
DateExpressionResult EvaluateDateExpression(std::string_view text, int16_t year, MonthIteration& iteration);

}  // namespace holidays
