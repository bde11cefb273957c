// The options of a subcommand, parsed from its arguments. Every option is long and may be
// written with one dash or two: `--tz` and `-tz` are the same. An option with a value takes
// it after '=' (`--tz=-5`) or as the next argument, whatever that is (`--tz -5`). A lone
// `-` is a positional argument, and `--` makes every argument after it one.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct OptionSpec {
    std::string_view Name;  // without dashes
    bool TakesValue = false;
};

struct ParsedArguments {
    // Each option given, with the last value that it was given ("" for a flag).
    std::map<std::string, std::string, std::less<>> Values;
    std::vector<std::string> Positionals;
    // Empty when the arguments parsed. Otherwise "Missing value after '--tz'." (the
    // option as written) or "Unexpected value after '--no-dst'." (a flag given '='); the
    // last such error wins over unknown options, which are collected while the parse goes
    // on: "Unknown option 'x'." for one, "Unknown options: x, y." for more.
    std::string Error;

    bool IsSet(std::string_view name) const { return Values.find(name) != Values.end(); }
    // The option's last value; empty when it was not given.
    std::string Value(std::string_view name) const;
};

ParsedArguments ParseArguments(const std::vector<OptionSpec>& options, const std::vector<std::string>& arguments);

}  // namespace app
