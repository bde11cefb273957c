// Arbitrary bytes as the two daylight-saving rules (start rule, a line break, end rule), then
// the question whether daylight saving is in effect at instants of a few years, the ends of
// the 16-bit calendar among them. Besides the sanitizers: an accepted rule becomes the
// active rule as given (cut at 255 characters), and a refused one leaves the old rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "astro/daylight_saving.h"
#include "astro/julian.h"
#include "calc/limits.h"
#include "platform/text.h"

namespace {

constexpr int kYears[] = {1993, 2024, 1582, 1, -32768, 32767};

void Check(bool condition)
{
    if (!condition) std::abort();
}

void CheckRule(std::string_view text, bool (*set)(std::string_view), const std::string& (*active)())
{
    const std::string before = active();
    const bool accepted = set(text);
    Check(active() == (accepted ? std::string(platform::Utf8Prefix(text, calc::kMaxTextLength)) : before));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view on = input.substr(0, newline);
    const std::string_view off = newline == std::string_view::npos ? input : input.substr(newline + 1);
    CheckRule(on, astro::SetDSTOnRule, astro::DSTOnRule);
    CheckRule(off, astro::SetDSTOffRule, astro::DSTOffRule);
    for (const int year : kYears) {
        for (const int month : {1, 4, 7, 10}) astro::IsDaylightSaving(astro::JulianDay(year, month, 15.5L));
    }
    return 0;
}
