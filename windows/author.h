// The program's author as the About box and the postcard address him: a made-up name
// at a made-up address, in keeping with the jokes around them.
#pragma once

#include <array>

namespace app {

inline constexpr const char* kAuthorName = "Dag A. Vok";
inline constexpr std::array<const char*, 4> kAuthorAddress = {
    "Dag A. Vok",
    "29 Leap Day Lane",
    "Almanac Hill",
    "Nowhereshire",
};

}  // namespace app
