// Jobs of many pages: which dates the pages get, and that each page is drawn exactly as
// the page of its date alone, inside one printed document.
#include "shell/print_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "astro/daylight_saving.h"
#include "calc/limits.h"
#include "recording_canvas.h"

namespace app {
namespace {

using pages_test::RecordingTarget;

constexpr int kHalfYear = 1, kMonth = 2, kWeek = 3, kMonthBox = 4, kYear = 5;

PrintRequest Request(int calendarType, calc::Date date, int pageCount, const std::string& set = "Pages")
{
    PrintRequest request;
    request.JobDate = date;
    request.PageCount = pageCount;
    request.Options.CalendarType = static_cast<int16_t>(calendarType);
    request.Options.PaintSaturdays = true;
    request.Options.Language = "English";
    request.Options.Holidays = set;
    request.DSTOn = astro::kDefaultDSTOnRule;
    request.DSTOff = astro::kDefaultDSTOffRule;
    request.LanguageFilePath = std::string(DAVOK_TEST_DATA) + "/DAVOK.LNG";
    request.HolidayFilePath = std::string(DAVOK_TEST_DATA) + "/PAGES.HOL";
    return request;
}

std::vector<std::string> Printed(const PrintRequest& request)
{
    RecordingTarget printer(true, 4960, 7016);
    EXPECT_EQ(PrintCalendar(request, printer), std::nullopt);
    return printer.Lines();
}

struct DatesCase {
    const char* Name;
    int CalendarType;
    bool SundaysFirst;
    calc::Date First;
    std::vector<calc::Date> Expected;
    int FirstMonth = 1;
};

TEST(JobPagesTest, EachPageAfterTheFirstBeginsTheNextPeriod)
{
    const DatesCase cases[] = {
        {"half year/mid-march", kHalfYear, false, {2024, 3, 15}, {{2024, 3, 15}, {2024, 7, 1}, {2025, 1, 1}}},
        {"month/new year's eve", kMonth, false, {2024, 12, 31}, {{2024, 12, 31}, {2025, 1, 1}, {2025, 2, 1}}},
        {"month box/leap february", kMonthBox, false, {2024, 2, 29}, {{2024, 2, 29}, {2024, 3, 1}}},
        {"week/mondays first", kWeek, false, {2024, 12, 31}, {{2024, 12, 31}, {2025, 1, 6}, {2025, 1, 13}}},
        {"week/sundays first", kWeek, true, {2024, 12, 31}, {{2024, 12, 31}, {2025, 1, 5}}},
        {"month/last year", kMonth, false, {9999, 11, 30}, {{9999, 11, 30}, {9999, 12, 1}}},
        {"year/mid-march", kYear, false, {2024, 3, 15}, {{2024, 3, 15}, {2025, 1, 1}, {2026, 1, 1}}},
        {"year/school years", kYear, false, {2024, 3, 15}, {{2024, 3, 15}, {2024, 9, 1}, {2025, 9, 1}}, 9},
        {"half year/from september", kHalfYear, false, {2024, 12, 15}, {{2024, 12, 15}, {2025, 3, 1}, {2025, 9, 1}},
         9},
    };
    for (const DatesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PrintRequest request = Request(c.CalendarType, c.First, static_cast<int>(c.Expected.size()));
        request.Options.SundaysFirst = c.SundaysFirst;
        request.Options.FirstMonth = static_cast<int16_t>(c.FirstMonth);
        const auto dates = PageDates(request);
        ASSERT_TRUE(dates.has_value());
        EXPECT_EQ(*dates, c.Expected);

        // The period that the job's calendars on servers are fetched for: from the first
        // day that its first page shows to the last day of its last.
        const auto period = PeriodOfJob(request);
        ASSERT_TRUE(period.has_value());
        PrintRequest first = request;
        first.PageCount = 1;
        PrintRequest last = first;
        last.JobDate = dates->back();
        RecordingTarget target(true, 4960, 7016);
        EXPECT_EQ(period->Start, ContentsOfPage(first, target)->Start);
        EXPECT_EQ(period->End, ContentsOfPage(last, target)->End);
    }
}

TEST(JobPagesTest, PagesPastTheLastYearStopTheJobBeforeAnythingIsDrawn)
{
    for (const int type : {kHalfYear, kMonth, kWeek, kMonthBox, kYear}) {
        SCOPED_TRACE(type);
        RecordingTarget target(true, 4960, 7016);
        EXPECT_EQ(PrintCalendar(Request(type, {9999, 12, 27}, 2), target), kPagesPastLastYearMessage);
        EXPECT_TRUE(target.Lines().empty());
    }
    EXPECT_EQ(PageDates(Request(kMonth, {2000, 1, 1}, calc::kMaxJobPages))->back(), (calc::Date{2009, 12, 1}));
    EXPECT_FALSE(PeriodOfJob(Request(kMonth, {9999, 12, 27}, 2)));
    EXPECT_FALSE(PeriodOfJob(Request(0, {2024, 1, 1}, 1)));
}

// Page k of a job is the page of its date alone: the holidays of its own period and year
// (each fixture job crosses a year end), its moons, its title and the drawing state that
// it starts from. Between the pages the document only turns to a new sheet.
TEST(JobPagesTest, EveryPageIsThePageOfItsDateAlone)
{
    struct Job {
        const char* Name;
        int CalendarType;
        calc::Date First;
        int Pages;
        int FirstMonth = 1;
    };
    const Job jobs[] = {
        {"half years over two year ends", kHalfYear, {2024, 9, 1}, 4},
        {"months over the year end", kMonth, {2024, 11, 15}, 4},
        {"weeks over the year end", kWeek, {2024, 12, 18}, 4},
        {"month boxes over the year end", kMonthBox, {2024, 12, 1}, 3},
        {"school years, each over a year end", kYear, {2024, 10, 1}, 2, 9},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.Name);
        PrintRequest request = Request(job.CalendarType, job.First, job.Pages);
        request.Options.FirstMonth = static_cast<int16_t>(job.FirstMonth);
        const std::vector<calc::Date> dates = *PageDates(request);
        ASSERT_EQ(static_cast<int>(dates.size()), job.Pages);

        std::vector<std::string> expected;
        for (std::size_t k = 0; k < dates.size(); ++k) {
            PrintRequest alone = request;
            alone.JobDate = dates[k];
            alone.PageCount = 1;
            std::vector<std::string> page = Printed(alone);
            ASSERT_FALSE(page.empty());
            ASSERT_EQ(page.back(), "EndDoc");
            if (k + 1 < dates.size()) page.pop_back();
            if (k > 0) *std::find(page.begin(), page.end(), "BeginDoc") = "NewPage";
            expected.insert(expected.end(), page.begin(), page.end());
        }
        const std::vector<std::string> printed = Printed(request);
        const auto differ = std::mismatch(printed.begin(), printed.end(), expected.begin(), expected.end());
        EXPECT_TRUE(differ.first == printed.end() && differ.second == expected.end())
            << "first difference at line " << (differ.first - printed.begin()) << ": "
            << (differ.first == printed.end() ? "(end)" : *differ.first) << " instead of "
            << (differ.second == expected.end() ? "(end)" : *differ.second);
    }
}

// A holiday error on a later page stops the job there: the document is never ended, so
// nothing is sent, and the preview gets no further page.
TEST(JobPagesTest, AnErrorOnALaterPageEndsNoDocument)
{
    const PrintRequest request = Request(kMonth, {2023, 11, 1}, 4, "LeapBroken");
    RecordingTarget printer(true, 4960, 7016);
    const auto message = PrintCalendar(request, printer);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("Invalid holiday type"), std::string::npos);
    const std::vector<std::string>& lines = printer.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BeginDoc"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "NewPage"), 1);  // November, December, then January fails
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "EndDoc"), 0);

    std::vector<int> done;
    RecordingTarget preview(false, 1024, 768);
    EXPECT_TRUE(PrintCalendar(request, preview, nullptr, [&](int page) { done.push_back(page); }).has_value());
    EXPECT_EQ(done, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace app
