// The user's daylight-saving rules: a date phrase, a word and a four-digit local standard
// time, as in "Last Sunday in March at 0200".
#pragma once

#include <string>
#include <string_view>

#include "astro/real.h"

namespace astro {

inline constexpr const char* kDefaultDSTOnRule = "Last Sunday in March at 0200";
inline constexpr const char* kDefaultDSTOffRule = "Last Sunday in September at 0200";

// Checks a rule text and, if it is valid, makes it the active start (or end) rule. A
// rejected text leaves the previous rule in force. Valid: the phrase names one day of
// 1993 (not every month), a word follows, then four digits whose hour value
// 10 h1 + h2 + m1 / 6 + m2 / 60 lies in 0 ... 24.
bool SetDSTOnRule(std::string_view text);
bool SetDSTOffRule(std::string_view text);

const std::string& DSTOnRule();
const std::string& DSTOffRule();

// True when daylight-saving time is in effect at `localStandardTime`, a Julian Day in
// local standard time. Both rules are evaluated for the calendar year of the instant.
bool IsDaylightSaving(Real localStandardTime);

// False when IsDaylightSaving gives one answer for every instant from `from` to `to`
// (local standard times, `from` first): no rule switches between them, both ends
// included, and both lie in one calendar year.
bool ClockMayChangeBetween(Real from, Real to);

}  // namespace astro
