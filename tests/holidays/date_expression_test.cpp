#include "holidays/date_expression.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/limits.h"

namespace holidays {
namespace {

std::string FormatDate(calc::Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

// One call as the "davok eval" command prints it.
std::string Describe(const DateExpressionResult& result)
{
    if (result.SyntaxError) return "syntax error";
    if (!result.Success) return "no date";
    return FormatDate(result.Date) + " rest=\"" + result.Rest + "\"";
}

std::string EvaluateOnce(const std::string& text, int16_t year)
{
    MonthIteration iteration;
    const std::string outcome = Describe(EvaluateDateExpression(text, year, iteration));
    EXPECT_FALSE(iteration.Active) << "a phrase without \"every month\" leaves the iteration inactive";
    return outcome;
}

// The caller's loop for an "every month" phrase: one line per call, at most 13 calls.
std::vector<std::string> EvaluateEveryMonth(const std::string& text, int16_t year)
{
    std::vector<std::string> calls;
    MonthIteration iteration;
    do {
        calls.push_back(Describe(EvaluateDateExpression(text, year, iteration)));
    } while (iteration.Active && calls.size() <= 12);
    EXPECT_FALSE(iteration.Active);
    return calls;
}

struct PhraseCase {
    const char* Text;
    int16_t Year;
    const char* Expected;
};

void ExpectPhrases(const std::vector<PhraseCase>& cases)
{
    for (const PhraseCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + "/" + std::to_string(c.Year));
        EXPECT_EQ(EvaluateOnce(c.Text, c.Year), c.Expected);
    }
}

// The phrase examples of the holiday-file documentation, with their stated dates.
TEST(DateExpression, DocumentedPhrases)
{
    ExpectPhrases({
        {"dec 25", 2024, "2024-12-25 rest=\"\""},
        {"December 25th  H", 2024, "2024-12-25 rest=\"H\""},
        {"easter", 2024, "2024-03-31 rest=\"\""},
        {"2 days before easter", 2024, "2024-03-29 rest=\"\""},
        {"39 days after easter", 2024, "2024-05-09 rest=\"\""},
        {"49 days after easter", 2024, "2024-05-19 rest=\"\""},
        {"sunday after easter", 2024, "2024-04-07 rest=\"\""},
        {"Last Sunday in March at 0200", 2024, "2024-03-31 rest=\"at 0200\""},
        {"Last Sunday in March at 0200", 2025, "2025-03-30 rest=\"at 0200\""},
        {"Last Sunday in September at 0200", 2024, "2024-09-29 rest=\"at 0200\""},
        {"1 monday in sep", 2024, "2024-09-02 rest=\"\""},
        {"2 sunday in may", 2024, "2024-05-12 rest=\"\""},
        {"4 thursday in nov", 2024, "2024-11-28 rest=\"\""},
        {"last monday in may", 2024, "2024-05-27 rest=\"\""},
        {"3 monday in jan", 2024, "2024-01-15 rest=\"\""},
        {"5 thursday in feb", 2024, "2024-02-29 rest=\"\""},
        {"5 thursday in feb", 2025, "no date"},
        {"5 friday in feb", 2024, "no date"},
        {"feb 29", 2025, "no date"},
        {"weekday nearest jul 4", 2026, "2026-07-03 rest=\"\""},
        {"weekday nearest jul 4", 2027, "2027-07-05 rest=\"\""},
        {"weekday nearest jul 4", 2024, "2024-07-04 rest=\"\""},
        {"day nearest jul 4", 2026, "2026-07-03 rest=\"\""},
        {"day nearest jul 4", 2027, "2027-07-05 rest=\"\""},
        {"last weekday in mar", 2024, "2024-03-29 rest=\"\""},
        {"1 weekday in sep", 2024, "2024-09-02 rest=\"\""},
        {"3 weekday in may", 2026, "2026-05-05 rest=\"\""},
        {"4 sundays before dec 25", 2024, "2024-12-01 rest=\"\""},
        {"sunday before 4 sunday before dec 25", 2024, "2024-11-24 rest=\"\""},
        {"0 days after dec 24", 2024, "2024-12-24 rest=\"\""},
        {"3 weekdays after dec 24", 2024, "2024-12-27 rest=\"\""},
        {"last day in feb", 2024, "2024-02-29 rest=\"\""},
        {"last day in feb", 2025, "2025-02-28 rest=\"\""},
    });
}

// Dates that leave the year are evaluated once more for the year on the other side;
// the weekday walks with negative counts truncate toward zero (-6 div 5 is -1).
TEST(DateExpression, RetryInTheNeighbouringYear)
{
    ExpectPhrases({
        {"weekday before jan 1", 2024, "2024-12-31 rest=\"\""},
        {"2 days before jan 1", 2024, "2024-12-30 rest=\"\""},
        {"sunday after dec 31", 2024, "2024-01-07 rest=\"\""},
        {"10 weekdays after dec 20", 2024, "2024-01-03 rest=\"\""},
        {"6 weekdays before jan 8", 2024, "2024-12-31 rest=\"\""},
        // The second outcome stands even when it leaves the year again.
        {"400 days after dec 1", 2024, "2025-01-04 rest=\"\""},
        // No year beyond the 16-bit calendar: the first outcome stands.
        {"2 days before jan 1", 32767, "32766-12-30 rest=\"\""},
        {"day after dec 31", -32768, "-32767-01-01 rest=\"\""},
    });
}

// Every word is classified, keywords included; a keyword counts only where the grammar
// looks for it. Month and weekday words go by their first three letters.
TEST(DateExpression, WordClasses)
{
    ExpectPhrases({
        {"JANUARY 1", 2024, "2024-01-01 rest=\"\""},
        {"sept 9th", 2024, "2024-09-09 rest=\"\""},
        {"Dec\t25", 2024, "2024-12-25 rest=\"\""},
        {"  \tdec 25", 2024, "2024-12-25 rest=\"\""},
        {"a 5", 2024, "2024-01-05 rest=\"\""},             // "a" lies in "jan"
        {"s 1", 2024, "2024-09-01 rest=\"\""},             // "s" first lies in "sep"
        {"2 month after easter", 2024, "2024-04-08 rest=\"\""},  // "month" is Monday
        {"fr after easter", 2024, "2024-04-05 rest=\"\""}, // "fr" is no month, so Friday
        {"2 thurs in nov", 2024, "2024-11-14 rest=\"\""},
        {"1 sunday in jun", 2024, "2024-06-02 rest=\"\""},
        {"1 days in jun", 2024, "2024-06-01 rest=\"\""},
        {"1 weekdays in jun", 2024, "2024-06-03 rest=\"\""},
        {"dec +25", 2024, "2024-12-25 rest=\"\""},
        {"dec 0025th", 2024, "2024-12-25 rest=\"\""},
        {"dec 32767", 2024, "no date"},
        {"dec -32768", 2024, "no date"},
        {"-2 days after easter", 2024, "2024-03-29 rest=\"\""},
        {"easter H", 2024, "2024-03-31 rest=\"H\""},
        {"dec 25 easter", 2024, "2024-12-25 rest=\"easter\""},
    });
}

// "orthodox easter" is the Julian Easter as a Gregorian date (the calendar test checks
// it for 1900 to 2100 against python3-dateutil); phrases built on "easter" keep their
// dates, and "orthodox" makes no phrase of its own.
TEST(DateExpression, OrthodoxEaster)
{
    ExpectPhrases({
        {"orthodox easter", 2024, "2024-05-05 rest=\"\""},
        {"Orthodox Easter H", 2024, "2024-05-05 rest=\"H\""},
        {"orthodox easter", 2016, "2016-05-01 rest=\"\""},
        {"orthodox easter", 2025, "2025-04-20 rest=\"\""},  // both churches' Easter
        {"easter", 2025, "2025-04-20 rest=\"\""},
        {"2 days before orthodox easter", 2024, "2024-05-03 rest=\"\""},
        {"49 days after orthodox easter", 2024, "2024-06-23 rest=\"\""},
        {"monday after orthodox easter", 2024, "2024-05-06 rest=\"\""},
        {"48 days before orthodox easter", 2024, "2024-03-18 rest=\"\""},
        // In 2023 the date is 2023-07-25, so 2025 is evaluated instead.
        {"300 days before orthodox easter", 2024, "2024-06-24 rest=\"\""},
        // The years of the range, and no date on either side of it.
        {"orthodox easter", 1583, "1583-04-10 rest=\"\""},
        {"orthodox easter", 9999, "9999-06-27 rest=\"\""},
        {"orthodox easter", 1582, "no date"},
        {"orthodox easter", 10000, "no date"},
        {"orthodox easter", -32768, "no date"},
        {"day after orthodox easter", 1582, "no date"},
        // "easter" and its phrases as before.
        {"easter", 2024, "2024-03-31 rest=\"\""},
        {"2 days before easter", 2024, "2024-03-29 rest=\"\""},
        {"easter orthodox", 2024, "2024-03-31 rest=\"orthodox\""},
        {"easter orthodox easter", 2024, "2024-03-31 rest=\"orthodox easter\""},
        // Without "easter" after it, "orthodox" is a syntax error, as in the older grammar.
        {"orthodox", 2024, "syntax error"},
        {"orthodox christmas", 2024, "syntax error"},
        {"orthodox easter_", 2024, "syntax error"},
        {"orthodox day after easter", 2024, "syntax error"},
        {"orthodox 1 sunday in may", 2024, "syntax error"},
        {"day after orthodox", 2024, "syntax error"},
    });
}

// A selection inside a month: "N weekday" and "N <weekday>" walk forward from the day
// before the 1st whatever the sign of N, and only the month number tells whether the
// walk has left the month.
TEST(DateExpression, SelectionInsideAMonth)
{
    ExpectPhrases({
        {"0 weekday in sep", 2024, "2024-09-01 rest=\"\""},   // 31 August is a Saturday
        {"0 sunday in sep", 2024, "no date"},
        {"-1 friday in mar", 2024, "no date"},
        {"31 day in apr", 2024, "no date"},
        {"0 day in may", 2024, "no date"},
        {"23 weekday in feb", 2024, "no date"},
        {"21 weekday in feb", 2024, "2024-02-29 rest=\"\""},
        // 263 weekdays from 31 December 2022 land in January 2024: same month number.
        {"263 weekday in jan", 2024, "2024-01-03 rest=\"\""},
        {"54 monday in jan", 2024, "2024-01-08 rest=\"\""},
        {"53 monday in jan", 2024, "no date"},
    });
}

// Failures without a syntax error name no date; the date output keeps the working date.
TEST(DateExpression, NoDateKeepsTheWorkingDate)
{
    struct Case {
        const char* Text;
        const char* WorkingDate;
    };
    const Case cases[] = {
        {"feb 30", "2024-02-30"},
        {"day after feb 30", "2024-02-30"},
        {"weekday nearest feb 30", "2024-02-30"},
        {"5 friday in feb", "2024-03-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        MonthIteration iteration;
        const DateExpressionResult result = EvaluateDateExpression(c.Text, 2024, iteration);
        EXPECT_FALSE(result.Success);
        EXPECT_FALSE(result.SyntaxError);
        EXPECT_EQ(FormatDate(result.Date), c.WorkingDate);
    }
}

TEST(DateExpression, SyntaxErrors)
{
    ExpectPhrases({
        {"", 2024, "syntax error"},
        {" \t ", 2024, "syntax error"},
        {"bogus", 2024, "syntax error"},
        {"dec x", 2024, "syntax error"},
        {"dec", 2024, "syntax error"},
        {"1 sunday at march", 2024, "syntax error"},
        {"last sunday after easter", 2024, "syntax error"},
        {"last sunday before easter", 2024, "syntax error"},
        {"1st sunday in advent", 2024, "syntax error"},
        {"monday", 2024, "syntax error"},
        {"monday in may", 2024, "syntax error"},
        {"day after", 2024, "syntax error"},
        {"weekday nearest", 2024, "syntax error"},
        {"3 days after", 2024, "syntax error"},
        {"3 days nearest easter", 2024, "syntax error"},
        {"x days after easter", 2024, "syntax error"},
        {"1 day in every", 2024, "syntax error"},
        {"1 day in every mon", 2024, "syntax error"},
        {"1 day in", 2024, "syntax error"},
        {"easter, H", 2024, "syntax error"},
        {"day after bogus", 2024, "syntax error"},
        {"day after feb 30 x y", 2024, "no date"},
        // A number word must fit in 16 bits.
        {"dec 32768", 2024, "syntax error"},
        {"dec -32769", 2024, "syntax error"},
        {"40000 days after easter", 2024, "syntax error"},
        {"dec 99999999999999999999", 2024, "syntax error"},
        {"dec +", 2024, "syntax error"},
        {"dec 1-2", 2024, "syntax error"},
    });
}

// The rest is cut from the text as given: its letter case, without leading blanks and
// tabs, with trailing ones. Only A to Z are lower-cased for the words.
TEST(DateExpression, RestKeepsTheInputText)
{
    ExpectPhrases({
        {"Last Sunday in March\tAT 0200", 2024, "2024-03-31 rest=\"AT 0200\""},
        {"DEC 25 \t Foo Bar  ", 2024, "2024-12-25 rest=\"Foo Bar  \""},
        {"dec 25   ", 2024, "2024-12-25 rest=\"\""},
        {"dec 25 \xC3\x84pfel", 2024, "2024-12-25 rest=\"\xC3\x84pfel\""},
        {"3 DAYS AFTER EASTER h", 2024, "2024-04-03 rest=\"h\""},
    });
}

// Every "every month" phrase gives one call per month, January in the first call.
TEST(DateExpression, EveryMonth)
{
    struct Case {
        const char* Text;
        std::vector<std::string> Calls;
    };
    const auto d = [](const char* date) { return std::string(date) + " rest=\"\""; };
    const auto t = [](const char* date) { return std::string(date) + " rest=\"T\""; };
    const Case cases[] = {
        {"1 day in every month",
         {d("2024-01-01"), d("2024-02-01"), d("2024-03-01"), d("2024-04-01"), d("2024-05-01"), d("2024-06-01"),
          d("2024-07-01"), d("2024-08-01"), d("2024-09-01"), d("2024-10-01"), d("2024-11-01"), d("2024-12-01")}},
        {"last friday in every month",
         {d("2024-01-26"), d("2024-02-23"), d("2024-03-29"), d("2024-04-26"), d("2024-05-31"), d("2024-06-28"),
          d("2024-07-26"), d("2024-08-30"), d("2024-09-27"), d("2024-10-25"), d("2024-11-29"), d("2024-12-27")}},
        {"15 day in every month T",
         {t("2024-01-15"), t("2024-02-15"), t("2024-03-15"), t("2024-04-15"), t("2024-05-15"), t("2024-06-15"),
          t("2024-07-15"), t("2024-08-15"), t("2024-09-15"), t("2024-10-15"), t("2024-11-15"), t("2024-12-15")}},
        {"5 friday in every month",
         {"no date", "no date", d("2024-03-29"), "no date", d("2024-05-31"), "no date", "no date", d("2024-08-30"),
          "no date", "no date", d("2024-11-29"), "no date"}},
        {"1 sunday after 1 monday in every month",
         {d("2024-01-07"), d("2024-02-11"), d("2024-03-10"), d("2024-04-07"), d("2024-05-12"), d("2024-06-09"),
          d("2024-07-07"), d("2024-08-11"), d("2024-09-08"), d("2024-10-13"), d("2024-11-10"), d("2024-12-08")}},
        {"last weekday in every month",
         {d("2024-01-31"), d("2024-02-29"), d("2024-03-29"), d("2024-04-30"), d("2024-05-31"), d("2024-06-28"),
          d("2024-07-31"), d("2024-08-30"), d("2024-09-30"), d("2024-10-31"), d("2024-11-29"), d("2024-12-31")}},
        {"31 day in every month",
         {d("2024-01-31"), "no date", d("2024-03-31"), "no date", d("2024-05-31"), "no date", d("2024-07-31"),
          d("2024-08-31"), "no date", d("2024-10-31"), "no date", d("2024-12-31")}},
        // December lands in 2025 and is evaluated again for December 2023.
        {"5 days after last day in every month",
         {d("2024-02-05"), d("2024-03-05"), d("2024-04-05"), d("2024-05-05"), d("2024-06-05"), d("2024-07-05"),
          d("2024-08-05"), d("2024-09-05"), d("2024-10-05"), d("2024-11-05"), d("2024-12-05"), d("2024-01-05")}},
        // January lands in 2023 and is evaluated again for January 2025.
        {"30 days before 1 day in every month",
         {d("2024-12-02"), d("2024-01-02"), d("2024-01-31"), d("2024-03-02"), d("2024-04-01"), d("2024-05-02"),
          d("2024-06-01"), d("2024-07-02"), d("2024-08-02"), d("2024-09-01"), d("2024-10-02"), d("2024-11-01")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(EvaluateEveryMonth(c.Text, 2024), c.Calls);
    }
}

// The retry evaluates the same month again: the remembered state is put back first.
TEST(DateExpression, RetryRepeatsTheSameMonth)
{
    MonthIteration iteration;
    DateExpressionResult result = EvaluateDateExpression("30 days before 1 day in every month", 2024, iteration);
    EXPECT_EQ(Describe(result), "2024-12-02 rest=\"\"");
    EXPECT_TRUE(iteration.Active);
    EXPECT_EQ(iteration.NextMonth, 2);
    result = EvaluateDateExpression("30 days before 1 day in every month", 2024, iteration);
    EXPECT_EQ(Describe(result), "2024-01-02 rest=\"\"");
    EXPECT_EQ(iteration.NextMonth, 3);
}

TEST(DateExpression, SyntaxErrorInAnIterationLeavesItInactive)
{
    MonthIteration iteration;
    EXPECT_TRUE(EvaluateDateExpression("1 day in every moon", 2024, iteration).SyntaxError);
    EXPECT_FALSE(iteration.Active);
}

// Counts beyond the 16 bits of AddDays are moved in steps, so they land where they
// should; past the end of the calendar the date stops at its last day.
TEST(DateExpression, LargeCountsStayCorrect)
{
    // 32767 Sundays after Easter 2023 (9 April 2023) is 229 369 days later.
    EXPECT_EQ(EvaluateOnce("32767 sundays after easter", 2024), "2651-04-06 rest=\"\"");
    EXPECT_EQ(EvaluateOnce("32767 days after easter", 2024), "2112-12-25 rest=\"\"");
    EXPECT_EQ(EvaluateOnce("-32768 weekdays after easter", 2024), "1899-09-13 rest=\"\"");
    EXPECT_EQ(EvaluateOnce("32767 weekday in jan", 2024), "no date");
    EXPECT_EQ(EvaluateOnce("32767 sundays after easter", 32767), "32767-12-31 rest=\"\"");
    EXPECT_EQ(EvaluateOnce("-32768 sundays after easter", -32768), "-32768-01-01 rest=\"\"");
}

std::string Nested(int levels, const std::string& base)
{
    std::string text;
    for (int i = 0; i < levels; ++i) text += "day after ";
    return text + base;
}

// The nesting is bounded, so no text can exhaust the recursion.
TEST(DateExpression, NestingDeeperThanTheBoundIsASyntaxError)
{
    EXPECT_EQ(EvaluateOnce(Nested(calc::kMaxExpressionNesting, "easter"), 2024), "2024-06-03 rest=\"\"");
    EXPECT_EQ(EvaluateOnce(Nested(calc::kMaxExpressionNesting + 1, "easter"), 2024), "syntax error");
    EXPECT_EQ(EvaluateOnce(Nested(100000, "easter"), 2024), "syntax error");
}

}  // namespace
}  // namespace holidays
