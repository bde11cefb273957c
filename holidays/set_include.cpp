#include "holidays/set_include.h"

#include "holidays/calendar_url.h"
#include "platform/text.h"

namespace holidays {
namespace {

constexpr std::string_view kIncludeWord = "@include";
constexpr std::string_view kCalendarSuffix = ".ics";
constexpr std::string_view kOmitWord = "@omit";

}  // namespace

bool ParseIncludeLine(std::string_view line, IncludeLine& include)
{
    line = platform::TrimBlanks(line);
    if (line.find('=') != std::string_view::npos) return false;
    if (line.size() <= kIncludeWord.size() || !platform::EqualIgnoringCase(line.substr(0, kIncludeWord.size()), kIncludeWord))
        return false;
    if (!platform::IsBlank(line[kIncludeWord.size()])) return false;
    std::string_view target = platform::TrimBlanks(line.substr(kIncludeWord.size()));
    include.TypeLetter = 0;
    // A comma belongs to the name unless one character alone follows it.
    const std::size_t comma = target.rfind(',');
    if (comma != std::string_view::npos) {
        const std::string_view letter = platform::TrimBlanks(target.substr(comma + 1));
        if (letter.size() == 1) {
            include.TypeLetter = letter.front();
            target = platform::TrimBlanks(target.substr(0, comma));
        }
    }
    if (target.empty()) return false;
    include.Target = std::string(target);
    include.Url = LooksLikeUrl(target);
    include.Calendar = !include.Url && target.size() > kCalendarSuffix.size() &&
                       platform::EqualIgnoringCase(target.substr(target.size() - kCalendarSuffix.size()), kCalendarSuffix);
    return true;
}

bool ParseOmitLine(std::string_view line, std::string& name)
{
    line = platform::TrimBlanks(line);
    if (line.find('=') != std::string_view::npos) return false;
    if (line.size() <= kOmitWord.size() || !platform::EqualIgnoringCase(line.substr(0, kOmitWord.size()), kOmitWord))
        return false;
    if (!platform::IsBlank(line[kOmitWord.size()])) return false;
    const std::string_view target = platform::TrimBlanks(line.substr(kOmitWord.size()));
    if (target.empty()) return false;
    name = std::string(target);
    return true;
}

std::string IncludedPath(const std::string& holidayFilePath, const std::string& target)
{
    if (!target.empty() && target.front() == '/') return target;
    const std::size_t slash = holidayFilePath.rfind('/');
    if (slash == std::string::npos) return target;
    return holidayFilePath.substr(0, slash + 1) + target;
}

}  // namespace holidays
