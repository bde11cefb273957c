// The years a holiday entry applies in, written after its type letter:
// "H from 2021", "H until 2004", "H in 2023", "H in 2023 2025", or combined, as in
// "S from 1990 until 2004". Without them an entry applies in every year.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace holidays {

struct EntryYears {
    int16_t From = std::numeric_limits<int16_t>::min();   // the first year, inclusive
    int16_t Until = std::numeric_limits<int16_t>::max();  // the last year, inclusive
    // The years after "in"; none listed means any year.
    std::vector<int16_t> Listed;
};

// The limits at the front of `afterTypeLetter`, the text that follows an entry's type
// letter (commas already turned into blanks). Whatever follows them, or stands there
// instead, is a comment and reads as no limit.
EntryYears ReadEntryYears(std::string_view afterTypeLetter);

// True when `year` lies within From ... Until and, if years are listed, is one of them.
bool AppliesIn(const EntryYears& years, int year);

}  // namespace holidays
