// The hashes of the calendar texts that a holiday table holds, so that the same
// occurrence given twice is found without comparing a day's hundreds of texts. A year of
// a large calendar adds tens of thousands of them: they are kept in one array, probed in
// order, rather than a node of their own each, which cost more than the rest of the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace holidays {

class TextHashes {
public:
    // True when `hash` was not in the set yet. Hashes 0 and 1 count as one (a free slot
    // holds 0): a hash seen only makes the table compare the texts themselves.
    bool Insert(uint64_t hash);

private:
    void Grow();

    std::vector<uint64_t> slots_;  // a power of two of them, at most half in use
    std::size_t used_ = 0;
};

}  // namespace holidays
