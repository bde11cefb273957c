// The program's windows for atspi_walk.py to walk: the test files as the program's files,
// the English language and the Sverige holidays, the month calendar, the date 16 December
// 2026, the main window shown. It runs until it is ended, or for two minutes at most.
#include <QApplication>
#include <QTimer>

#include "windows/main_window.h"
#include "windows/spin_box.h"
#include "windows/startup.h"
#include "window_test_support.h"

namespace {

constexpr int kMostMilliseconds = 120000;
constexpr int kMonthCalendar = 2;

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const window_test::ProgramDir dir;
    app::Settings settings = window_test::PrintableSettings();
    settings.Options.CalendarType = kMonthCalendar;
    dir.WriteSettings(settings);
    const app::ProgramWindows windows(dir.Path());
    app::TMainForm& form = windows.MainForm();
    form.DaySpin->setValue(1);
    form.YearSpin->setValue(2026);
    form.MonthSpin->setValue(12);
    form.DaySpin->setValue(16);
    form.show();
    QTimer::singleShot(kMostMilliseconds, &application, &QApplication::quit);
    return application.exec();
}
