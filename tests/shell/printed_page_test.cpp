// The busiest half year as a 600-dpi PDF file: Saturdays, Sundays and 30 holidays painted,
// with their texts, every moon phase with its time and the week numbers. Checked with
// poppler's pdftoppm, as a viewer shows the file on screen.
#include "shell/print_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include "astro/daylight_saving.h"
#include "platform/qt/qt_print_targets.h"
#include "qt_test_environment.h"
#include "recording_canvas.h"
#include "command_output.h"

namespace app {
namespace {

constexpr int kScreenDpi = 100;

PrintRequest BusiestHalfYear()
{
    PrintRequest request;
    request.JobDate = {2024, 12, 30};
    request.Options.CalendarType = 1;
    request.Options.PaintSaturdays = true;
    request.Options.Language = "English";
    request.Options.Holidays = "Busy";
    request.DSTOn = astro::kDefaultDSTOnRule;
    request.DSTOff = astro::kDefaultDSTOffRule;
    request.LanguageFilePath = std::string(DAVOK_TEST_DATA) + "/DAVOK.LNG";
    request.HolidayFilePath = std::string(DAVOK_TEST_DATA) + "/BUSY.HOL";
    return request;
}

using test_support::CommandOutput;

class PrintedHalfYearTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf_ = dir_.filePath(QStringLiteral("halfyear.pdf")).toStdString();
        platform::PdfFileTarget target(pdf_);
        ASSERT_EQ(PrintCalendar(BusiestHalfYear(), target), std::nullopt);
    }

    QTemporaryDir dir_;
    std::string pdf_;
};

TEST_F(PrintedHalfYearTest, FitsIn100KB)
{
    EXPECT_LT(QFileInfo(QString::fromStdString(pdf_)).size(), 100 * 1024);
}

// Each painted day, with the day number and texts over its dots, reads as light grey on
// screen, not black.
TEST_F(PrintedHalfYearTest, PaintedDaysLookLightGreyOnScreen)
{
    // Where the page paints, from the same job on a recording printer of the PDF's size.
    const platform::PdfFileTarget sizes(dir_.filePath(QStringLiteral("unused.pdf")).toStdString());
    pages_test::RecordingTarget plan(true, sizes.PageWidth(), sizes.PageHeight());
    ASSERT_EQ(PrintCalendar(BusiestHalfYear(), plan), std::nullopt);
    std::vector<QRect> painted;
    for (const std::string& line : plan.Lines()) {
        std::istringstream call(line);
        std::string name;
        int x, y, columns, rows, step;
        if (call >> name >> x >> y >> columns >> rows >> step && name == "DotGrid") {
            painted.emplace_back(x, y, columns * step, rows * step);
        }
    }
    EXPECT_GE(painted.size(), 52u);  // every weekend day of the half year

    const std::string screen = dir_.filePath(QStringLiteral("screen")).toStdString();
    CommandOutput("pdftoppm -r " + std::to_string(kScreenDpi) + " -gray -png -singlefile '" + pdf_ + "' '" + screen + "'");
    const QImage page(QString::fromStdString(screen + ".png"));
    ASSERT_FALSE(page.isNull());
    const auto onScreen = [](int pixel) {
        return (pixel + platform::PdfFileTarget::kMarginPixels) * kScreenDpi / platform::PdfFileTarget::kResolution;
    };
    for (const QRect& area : painted) {
        // The area's screen pixels, less one along each side where the grid's rules fall.
        const QRect inside(QPoint(onScreen(area.left()) + 1, onScreen(area.top()) + 1),
                           QPoint(onScreen(area.right()) - 1, onScreen(area.bottom()) - 1));
        double darkness = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) darkness += 1.0 - qGray(page.pixel(x, y)) / 255.0;
        }
        darkness /= inside.width() * inside.height();
        EXPECT_LT(darkness, 0.3) << "painted area at " << area.x() << "," << area.y();
        EXPECT_GT(darkness, 0.02) << "painted area at " << area.x() << "," << area.y();
    }
}

}  // namespace
}  // namespace app
