// Arbitrary bytes as a date phrase, evaluated for a few years (the ends of the 16-bit
// calendar among them) with the caller's loop of an "every month" phrase run to its end.
// Besides the sanitizers, the evaluator's contract is checked after every call.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "holidays/date_expression.h"

namespace {

constexpr int16_t kYears[] = {2024, 2025, 1582, 1, -32768, 32767};

// The first call of an "every month" phrase gives January, so December is the 12th.
constexpr int kMaxCallsPerYear = 12;

void Check(bool condition)
{
    if (!condition) std::abort();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void CheckResult(std::string_view text, const holidays::DateExpressionResult& result,
                 const holidays::MonthIteration& iteration)
{
    if (result.Success) Check(!result.SyntaxError && calc::IsValidDate(result.Date));
    // A syntax error is found before any month step, so it never leaves an iteration on.
    if (result.SyntaxError) Check(!iteration.Active);
    // The rest is a tail of the text as given, without leading blanks and tabs.
    Check(result.Rest.size() <= text.size());
    Check(text.substr(text.size() - result.Rest.size()) == result.Rest);
    Check(result.Rest.empty() || !IsBlank(result.Rest.front()));
    if (iteration.Active) Check(iteration.NextMonth >= 2 && iteration.NextMonth <= 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int16_t year : kYears) {
        holidays::MonthIteration iteration;
        int calls = 0;
        do {
            const holidays::DateExpressionResult result = holidays::EvaluateDateExpression(text, year, iteration);
            CheckResult(text, result, iteration);
            Check(++calls <= kMaxCallsPerYear);
        } while (iteration.Active);
    }
    return 0;
}
