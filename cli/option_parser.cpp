#include "cli/option_parser.h"

#include <algorithm>

namespace app {
namespace {

const OptionSpec* Find(const std::vector<OptionSpec>& options, std::string_view name)
{
    const auto it = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.Name == name; });
    return it == options.end() ? nullptr : &*it;
}

std::string UnknownOptionsText(const std::vector<std::string>& names)
{
    if (names.size() == 1) return "Unknown option '" + names.front() + "'.";
    std::string text = "Unknown options: ";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
    return text + ".";
}

}  // namespace

std::string ParsedArguments::Value(std::string_view name) const
{
    const auto it = Values.find(name);
    return it == Values.end() ? std::string() : it->second;
}

ParsedArguments ParseArguments(const std::vector<OptionSpec>& options, const std::vector<std::string>& arguments)
{
    ParsedArguments parsed;
    std::vector<std::string> unknown;
    bool allPositional = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A negative number ("-5", "-0.5") is a value, as for "settings TimeZone -5".
        const bool negativeNumber = argument.size() >= 2 && argument[0] == '-' &&
                                    ((argument[1] >= '0' && argument[1] <= '9') || argument[1] == '.');
        if (allPositional || argument.size() < 2 || argument[0] != '-' || negativeNumber) {
            parsed.Positionals.push_back(argument);
            continue;
        }
        if (argument == "--") {
            allPositional = true;
            continue;
        }
        const std::size_t nameStart = argument[1] == '-' ? 2 : 1;
        const std::size_t assign = argument.find('=');
        const std::string name = argument.substr(nameStart, assign == std::string::npos ? std::string::npos : assign - nameStart);
        const OptionSpec* option = Find(options, name);
        if (!option) {
            unknown.push_back(name);
        } else if (!option->TakesValue) {
            if (assign != std::string::npos)
                parsed.Error = "Unexpected value after '" + argument.substr(0, assign) + "'.";
            else
                parsed.Values[name].clear();
        } else if (assign != std::string::npos) {
            parsed.Values[name] = argument.substr(assign + 1);
        } else if (i + 1 < arguments.size()) {
            parsed.Values[name] = arguments[++i];
        } else {
            parsed.Error = "Missing value after '" + argument + "'.";
        }
    }
    if (parsed.Error.empty() && !unknown.empty()) parsed.Error = UnknownOptionsText(unknown);
    return parsed;
}

}  // namespace app
