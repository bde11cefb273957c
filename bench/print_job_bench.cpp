// The print job of every layout, whole (language file, rule checks, holidays, moon phases,
// drawing), into the 1024 x 768 preview image and into a 600-dpi PDF file. Targets: the
// year page (type 5) within 1.5 times the half year's time (type 1), and its PDF within
// 150 KB. The holiday
// set paints every Sunday and 30 holidays with texts, and every moon phase is drawn with
// its time: the busiest page each layout can show.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "shell/print_job.h"
#include "astro/daylight_saving.h"
#include "astro/moon_period.h"
#include "holidays/holiday_file.h"
#include "platform/qt/qt_image_target.h"
#include "platform/qt/qt_print_targets.h"

namespace {

// The busiest holiday set and the English texts, as the tests use them.
std::string DataFile(const char* name) { return std::string(DAVOK_BENCH_DATA) + "/" + name; }

app::PrintRequest Request(int calendarType)
{
    app::PrintRequest request;
    request.JobDate = {2024, 12, 30};
    request.Options.CalendarType = static_cast<int16_t>(calendarType);
    request.Options.Language = "English";
    request.Options.Holidays = "Busy";
    request.DSTOn = astro::kDefaultDSTOnRule;
    request.DSTOff = astro::kDefaultDSTOffRule;
    request.LanguageFilePath = DataFile("DAVOK.LNG");
    request.HolidayFilePath = DataFile("BUSY.HOL");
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
    const QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("page.pdf")).toStdString();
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
    request.FilePath = DataFile("BUSY.HOL");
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

// 1 half year, 2 month, 3 week, 4 month box, 5 the year on one page.
BENCHMARK(Preview)->ArgName("type")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf)->ArgName("type")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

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
