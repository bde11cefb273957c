// The print job of every layout, whole (language file, rule checks, holidays, moon phases,
// drawing), into the 1024 x 768 preview image and into a 600-dpi PDF file. The holiday
// set paints every Sunday and 30 holidays with texts, and every moon phase is drawn with
// its time: the busiest page each layout can show.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/print_job.h"
#include "astro/daylight_saving.h"
#include "astro/moon_period.h"
#include "holidays/holiday_file.h"
#include "platform/qt_image_target.h"
#include "platform/qt_print_targets.h"

namespace {

const char* const kHolidays = R"([Sections]
Busy=

[Busy]
New Year=jan 1, H
Epiphany=jan 6, H
Candlemas=feb 2, H
Shrove Tuesday=47 days before easter, H
Ash Wednesday=46 days before easter, H
Annunciation=mar 25, H
Palm Sunday=7 days before easter, H
Maundy Thursday=3 days before easter, H
Good Friday=2 days before easter, H
Easter Sunday=easter, H
Easter Monday=1 day after easter, H
Labour Day=may 1, H
Ascension Day=39 days after easter, H
Whit Sunday=49 days after easter, H
Whit Monday=50 days after easter, H
Corpus Christi=60 days after easter, H
Midsummer Eve=friday after jun 19, H
Assumption=aug 15, H
Michaelmas=sep 29, H
All Saints=saturday after oct 30, H
Thanksgiving=4 thursday in nov, H
Advent Sunday=4 sundays before dec 25, H
Saint Lucy=dec 13, H
Christmas Eve=dec 24, H
Christmas Day=dec 25, H
Boxing Day=dec 26, H
New Year's Eve=dec 31, H
Mid-month=15 day in every month, H
Last Friday=last friday in every month, H
Leap Day=feb 29, H
)";

const char* const kLanguage = R"([Languages]
English=

[English]
Jan=January
Feb=February
Mar=March
Apr=April
May=May
Jun=June
Jul=July
Aug=August
Sep=September
Oct=October
Nov=November
Dec=December
Mon=Monday
Tue=Tuesday
Wed=Wednesday
Thu=Thursday
Fri=Friday
Sat=Saturday
Sun=Sunday
Week=Week
Note=Notes
)";

QTemporaryDir& Files()
{
    static QTemporaryDir dir;
    static bool written = [] {
        std::ofstream(dir.filePath(QStringLiteral("DAVOK.HOL")).toStdString()) << kHolidays;
        std::ofstream(dir.filePath(QStringLiteral("DAVOK.LNG")).toStdString()) << kLanguage;
        return true;
    }();
    (void)written;
    return dir;
}

app::PrintRequest Request(int calendarType)
{
    app::PrintRequest request;
    request.JobDate = {2024, 12, 30};
    request.Options.CalendarType = static_cast<int16_t>(calendarType);
    request.Options.Language = "English";
    request.Options.Holidays = "Busy";
    request.DSTOn = astro::kDefaultDSTOnRule;
    request.DSTOff = astro::kDefaultDSTOffRule;
    request.LanguageFilePath = Files().filePath(QStringLiteral("DAVOK.LNG")).toStdString();
    request.HolidayFilePath = Files().filePath(QStringLiteral("DAVOK.HOL")).toStdString();
    return request;
}

void Preview(benchmark::State& state)
{
    const app::PrintRequest request = Request(static_cast<int>(state.range(0)));
    platform::ImageTarget target;
    for (auto _ : state) {
        if (app::PrintCalendar(request, target)) state.SkipWithError("the job failed");
    }
}

void Pdf(benchmark::State& state)
{
    const app::PrintRequest request = Request(static_cast<int>(state.range(0)));
    const std::string path = Files().filePath(QStringLiteral("page.pdf")).toStdString();
    for (auto _ : state) {
        platform::PdfFileTarget target(path);
        if (app::PrintCalendar(request, target)) state.SkipWithError("the job failed");
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    state.counters["pdf_bytes"] = static_cast<double>(file.tellg());
}

// The two steps of the job that fill the tables, for the half year of the busiest page.
void HalfYearMoonPhases(benchmark::State& state)
{
    for (auto _ : state) {
        astro::MoonPhaseTable table;
        astro::ComputeMoonPhases({2024, 7, 1}, {2024, 12, 31}, 1, true, table);
        benchmark::DoNotOptimize(table);
    }
}

void HalfYearHolidays(benchmark::State& state)
{
    holidays::HolidayRequest request;
    request.FilePath = Request(1).HolidayFilePath;
    request.SetName = "Busy";
    request.JobYear = 2024;
    request.Start = {2024, 7, 1};
    request.End = {2024, 12, 31};
    request.PaintSundays = true;
    for (auto _ : state) {
        holidays::HolidayTable table;
        holidays::LoadHolidays(request, table);
        benchmark::DoNotOptimize(table);
    }
}

BENCHMARK(HalfYearMoonPhases)->Unit(benchmark::kMillisecond);
BENCHMARK(HalfYearHolidays)->Unit(benchmark::kMillisecond);

// 1 half year, 2 month, 3 week, 4 month box.
BENCHMARK(Preview)->ArgName("type")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf)->ArgName("type")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
