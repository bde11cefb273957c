/*
 * Runs tables of inputs, and a few single expectations, through the splitting of arguments and the
 * reading of numbers, dates and sizes. ParseArguments reports bad input as text in its result, so
 * those rows compare fields; ParseNumber, ParseDate and ParseSize throw UsageError, so their
 * rejected rows catch it and compare the whole message. The loops use non-fatal checks that print
 * the row's input, so one bad row neither hides the next nor goes unnamed. The tests share
 * constant tables and depend on no order.
 */
#include "cli/option_parser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace app {
namespace {

// The options of the moons command: three with a value, one flag.
const std::vector<OptionSpec> kOptions = {{"tz", true}, {"from", true}, {"dst-on", true}, {"no-dst", false}};

using Values = std::map<std::string, std::string, std::less<>>;
using Strings = std::vector<std::string>;

// Options and Positionals count only in a row whose Error is empty. The row for "---tz" "1" lists
// "1" as a positional, yet just its message is compared.
struct ParseCase {
    Strings Arguments;
    // A flag that was given is a key with an empty value, the same entry that "--tz=" makes for an
    // option with a value.
    Values Options;
    Strings Positionals;
    // One message even when several things are wrong: "--x" "--tz" expects the missing value of
    // --tz and no word of x, while unknown names by themselves are gathered into one list.
    std::string Error;
};

// Each row is what Qt's QCommandLineParser, with single-dash words taken as long options, makes
// of the same arguments: the syntax and the messages that davok's commands keep.
const ParseCase kParseCases[] = {
    {{"--tz", "-5"}, {{"tz", "-5"}}, {}, ""},
    {{"-tz", "-5"}, {{"tz", "-5"}}, {}, ""},
    {{"--tz=-5"}, {{"tz", "-5"}}, {}, ""},
    {{"-tz=3"}, {{"tz", "3"}}, {}, ""},
    {{"--tz="}, {{"tz", ""}}, {}, ""},
    {{"--dst-on=a=b"}, {{"dst-on", "a=b"}}, {}, ""},
    {{"--tz", "--no-dst"}, {{"tz", "--no-dst"}}, {}, ""},
    {{"--tz", "--"}, {{"tz", "--"}}, {}, ""},
    {{"--tz", "1", "--tz", "2"}, {{"tz", "2"}}, {}, ""},
    {{"--no-dst", "-no-dst"}, {{"no-dst", ""}}, {}, ""},
    {{"a", "--tz", "1", "b"}, {{"tz", "1"}}, {"a", "b"}, ""},
    {{"-", "", "-"}, {}, {"-", "", "-"}, ""},
    {{"--", "--tz", "1", "--"}, {}, {"--tz", "1", "--"}, ""},
    {{"--tz", "1", "--", "-x"}, {{"tz", "1"}}, {"-x"}, ""},
    {{"--"}, {}, {}, ""},
    {{"--x"}, {}, {}, "Unknown option 'x'."},
    {{"--x=1"}, {}, {}, "Unknown option 'x'."},
    {{"-x", "-yz", "--x"}, {}, {}, "Unknown options: x, yz, x."},
    {{"--No-Dst"}, {}, {}, "Unknown option 'No-Dst'."},
    {{"---tz", "1"}, {}, {"1"}, "Unknown option '-tz'."},
    {{"--=x"}, {}, {}, "Unknown option ''."},
    {{"-="}, {}, {}, "Unknown option ''."},
    {{"--help"}, {}, {}, "Unknown option 'help'."},
    {{"--tz"}, {}, {}, "Missing value after '--tz'."},
    {{"-tz"}, {}, {}, "Missing value after '-tz'."},
    {{"--no-dst=1"}, {}, {}, "Unexpected value after '--no-dst'."},
    {{"-no-dst="}, {}, {}, "Unexpected value after '-no-dst'."},
    {{"--x", "--no-dst=1", "--y"}, {}, {}, "Unexpected value after '--no-dst'."},
    {{"--x", "--tz"}, {}, {}, "Missing value after '--tz'."},
    {{"--no-dst=1", "--tz"}, {}, {}, "Missing value after '--tz'."},
    {{"--tz", "1", "--no-dst=1", "--tz=2"}, {{"tz", "2"}}, {}, "Unexpected value after '--no-dst'."},
    // Where davok departs from Qt: a negative number is a value, not an option.
    {{"TimeZone", "-5"}, {}, {"TimeZone", "-5"}, ""},
    {{"-0.5", "--no-dst", "-12x"}, {{"no-dst", ""}}, {"-0.5", "-12x"}, ""},
};

TEST(ParseArgumentsTest, TakesTheFormsAndGivesTheMessagesOfTheCommands)
{
    for (const ParseCase& c : kParseCases) {
        std::string name;
        // The brackets keep empty arguments visible: "-", "", "-" is shown as [-][][-].
        for (const std::string& a : c.Arguments) name += "[" + a + "]";
        const ParsedArguments parsed = ParseArguments(kOptions, c.Arguments);
        EXPECT_EQ(parsed.Error, c.Error) << name;
        // Tests the expected error, not the parsed one, so a row that should pass but is refused
        // still has its values and positionals compared.
        if (!c.Error.empty()) continue;
        EXPECT_EQ(parsed.Values, c.Options) << name;
        EXPECT_EQ(parsed.Positionals, c.Positionals) << name;
    }
}

TEST(ParseArgumentsTest, ValueIsTheLastGivenAndEmptyWhenNone)
{
    // Gives --from in both forms, so the later "=b" has to replace the "a" taken from a separate
    // word.
    const ParsedArguments parsed = ParseArguments(kOptions, {"--from", "a", "--no-dst", "--from=b"});
    EXPECT_TRUE(parsed.IsSet("from"));
    EXPECT_EQ(parsed.Value("from"), "b");
    EXPECT_TRUE(parsed.IsSet("no-dst"));
    EXPECT_FALSE(parsed.IsSet("tz"));
    // An empty text alone does not mean the option is absent, since "--tz=" stores one too; hence
    // the IsSet check beside it.
    EXPECT_EQ(parsed.Value("tz"), "");
}

struct NumberCase {
    const char* Text;
    // The marker must stay outside -12 to 12, or an accepted row could not be told from a rejected
    // one.
    int Expected;  // -99 for a rejected text
};

// Whole numbers as Qt's QString::toInt read them, ASCII digits only, within -12 ... 12.
const NumberCase kNumberCases[] = {
    {"5", 5},    {"+5", 5},    {"-5", -5},   {" 5", 5},     {"5 ", 5},      {"\t\v5\r\f\n", 5}, {" +12 ", 12},
    {"-0", 0},   {"0005", 5},  {"00000000000000000000000012", 12},         {"13", -99},    {"-13", -99},
    {"", -99},   {" ", -99},   {"+", -99},   {"-", -99},    {"+-5", -99},   {"- 5", -99},   {"+ 5", -99},
    {"5x", -99}, {"0x5", -99}, {"1e1", -99}, {"5 5", -99},  {"\xC2\xA0" "5", -99},  {"\xEF\xBC\x95", -99},
    {"2147483648", -99},       {"-2147483649", -99},        {"99999999999999999999999", -99},
};

TEST(CommandLineValuesTest, NumbersAreDecimalWithASignAndBlanksAround)
{
    for (const NumberCase& c : kNumberCases) {
        if (c.Expected == -99) {
            try {
                ParseNumber("--tz", c.Text, -12, 12);
                // Reached only when ParseNumber returns instead of throwing; without it a wrongly
                // accepted text would pass unnoticed.
                ADD_FAILURE() << "accepted [" << c.Text << "]";
            } catch (const UsageError& e) {
                // The text is quoted as given, blanks included, and a number too large for an int
                // gets the same message as 13. The limits in the words must match those in the
                // call above.
                EXPECT_EQ(e.Message, "--tz: '" + std::string(c.Text) + "' is not a whole number from -12 to 12");
            }
        } else {
            EXPECT_EQ(ParseNumber("--tz", c.Text, -12, 12), c.Expected) << "[" << c.Text << "]";
        }
    }
    // Both limits are inclusive and come from the caller: 9999 passes where 10000, one more,
    // throws.
    EXPECT_EQ(ParseNumber("YEAR", "9999", 1, 9999), 9999);
    EXPECT_THROW(ParseNumber("YEAR", "10000", 1, 9999), UsageError);
}

TEST(CommandLineValuesTest, DatesAreYYYYMMDDWithAYearFrom1)
{
    const struct {
        const char* Text;
        // Year 0 can serve as the marker because no accepted date has it: "0000-01-01" is itself a
        // rejected row.
        calc::Date Expected;  // year 0 for a rejected text
    } cases[] = {
        {"2024-02-29", {2024, 2, 29}}, {"0001-01-01", {1, 1, 1}}, {"9999-12-31", {9999, 12, 31}},
        {"2024-01-01\n", {2024, 1, 1}},  // a final line break, as a pattern matched to the end lets through
        {"2023-02-29", {}}, {"0000-01-01", {}}, {"2024-13-01", {}}, {"2024-1-01", {}}, {"24-01-01", {}},
        {"2024-01-01 ", {}}, {" 2024-01-01", {}}, {"2024-01-01\n\n", {}}, {"2024/01/01", {}}, {"+024-01-01", {}},
        {"\xEF\xBC\x92" "024-01-01", {}}, {"", {}},
    };
    for (const auto& c : cases) {
        if (c.Expected.Year == 0) {
            try {
                ParseDate("--from", c.Text);
                ADD_FAILURE() << "accepted [" << c.Text << "]";
            } catch (const UsageError& e) {
                // A day that does not exist, such as 2023-02-29, and a wrong form, such as
                // 24-01-01, share this message.
                EXPECT_EQ(e.Message, "--from: '" + std::string(c.Text) + "' is not a date; write YYYY-MM-DD");
            }
        } else {
            EXPECT_EQ(ParseDate("--from", c.Text), c.Expected) << "[" << c.Text << "]";
        }
    }
}

TEST(CommandLineValuesTest, SizesAreWidthXHeightWithinTheLargestSide)
{
    EXPECT_EQ(ParseSize("1024x768", 16384), std::make_pair(1024, 768));
    // The limit applies to each side by itself and is inclusive, so 16384 passes as a width.
    EXPECT_EQ(ParseSize("16384x1", 16384), std::make_pair(16384, 1));
    EXPECT_EQ(ParseSize("0007x7\n", 16384), std::make_pair(7, 7));
    // Form is judged before range. "1024x" gets the general hint, while "0x768" has the right
    // form, is read as width 0 and height 768 rather than as hexadecimal, and fails with a message
    // naming the side.
    const struct {
        const char* Text;
        const char* Message;
    } rejected[] = {
        {"1024", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {"x768", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {"1024x", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {"1024X768", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {" 1024x768", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {"1024x-768", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {"1x1x1", "--size: write WIDTHxHEIGHT, e.g. 1024x768"},
        {"0x768", "--size width: '0' is not a whole number from 1 to 16384"},
        {"1024x16385", "--size height: '16385' is not a whole number from 1 to 16384"},
        {"99999999999999999999x1", "--size width: '99999999999999999999' is not a whole number from 1 to 16384"},
    };
    for (const auto& c : rejected) {
        try {
            // The limit is also written out in the range messages above, so the two change
            // together.
            ParseSize(c.Text, 16384);
            ADD_FAILURE() << "accepted [" << c.Text << "]";
        } catch (const UsageError& e) {
            // Several rows share the hint about the form, so the text is printed to tell which one
            // failed.
            EXPECT_EQ(e.Message, c.Message) << c.Text;
        }
    }
}

}  // namespace
}  // namespace app
