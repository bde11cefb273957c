#include "holidays/text_hashes.h"

namespace holidays {
namespace {

constexpr std::size_t kFirstSlots = 64;

std::size_t SlotOf(uint64_t hash, std::size_t slots)
{
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & (slots - 1);
}

// Where `hash` is, or the free slot where it belongs.
std::size_t Probe(const std::vector<uint64_t>& slots, uint64_t hash)
{
    std::size_t i = SlotOf(hash, slots.size());
    while (slots[i] != 0 && slots[i] != hash) i = (i + 1) & (slots.size() - 1);
    return i;
}

}  // namespace

bool TextHashes::Insert(uint64_t hash)
{
    if (hash == 0) hash = 1;
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::size_t i = Probe(slots_, hash);
    if (slots_[i] == hash) return false;
    slots_[i] = hash;
    ++used_;
    return true;
}

void TextHashes::Grow()
{
    std::vector<uint64_t> grown(slots_.empty() ? kFirstSlots : 2 * slots_.size(), 0);
    for (const uint64_t hash : slots_)
        if (hash != 0) grown[Probe(grown, hash)] = hash;
    slots_.swap(grown);
}

}  // namespace holidays
