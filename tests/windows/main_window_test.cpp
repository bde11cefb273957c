// The main window as the user meets it: the date controls, the settings that a save and a
// restart bring back, the commands and their error boxes, the slide and the postcard.
#include "windows/main_window.h"

#include <new>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "windows/month_grid.h"
#include "windows/options_dialog.h"
#include "windows/preview_window.h"
#include "shell/print_job.h"
#include "windows/radio_group.h"
#include "windows/spin_box.h"
#include "windows/startup.h"
#include "platform/page_target.h"
#include "recording_canvas.h"
#include "window_test_support.h"

using app::ProgramWindows;
using app::TMainForm;
using calc::Date;
using window_test::ModalBoxes;
using window_test::ProgramDir;

Q_DECLARE_METATYPE(calc::Date)
Q_DECLARE_METATYPE(app::Settings)

namespace {

// Day first, so that no step on the way meets a day that its month lacks.
void SetDate(TMainForm& form, Date date)
{
    form.DaySpin->setValue(1);
    form.YearSpin->setValue(date.Year);
    form.MonthSpin->setValue(date.Month);
    form.DaySpin->setValue(date.Day);
}

// What the date controls show, in one text: the three boxes, the grid, the two labels.
QString Shown(const TMainForm& form)
{
    const Date grid = form.Calendar1->Date();
    return QStringLiteral("boxes %1-%2-%3 grid %4-%5-%6 labels %7 / %8")
        .arg(form.YearSpin->value())
        .arg(form.MonthSpin->value())
        .arg(form.DaySpin->value())
        .arg(grid.Year)
        .arg(grid.Month)
        .arg(grid.Day)
        .arg(form.DayMonthLabel->text(), form.YearLabel->text());
}

bool IsAllWhite(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

QImage PreviewPicture(const ProgramWindows& windows) { return windows.PreviewForm().Image1->pixmap().toImage(); }

// A printer that notes, when the page begins, whether the print commands were enabled,
// or fails as a printer without paper would, or as a job that runs out of memory.
enum class PrinterFailure { None, OutOfPaper, OutOfMemory };
class ProbePrinter : public pages_test::RecordingTarget {
public:
    explicit ProbePrinter(const TMainForm& form, PrinterFailure failure = PrinterFailure::None)
        : RecordingTarget(true, 2480, 3508), form_(form), failure_(failure)
    {
    }
    void BeginDoc() override
    {
        EnabledWhileDrawing << form_.PrintButton->isEnabled() << form_.Print1->isEnabled();
        if (failure_ == PrinterFailure::OutOfPaper) throw platform::PrintError("The printer is out of paper.");
        if (failure_ == PrinterFailure::OutOfMemory) throw std::bad_alloc();
        RecordingTarget::BeginDoc();
    }
    QList<bool> EnabledWhileDrawing;

private:
    const TMainForm& form_;
    PrinterFailure failure_;
};

void SendMouse(QWidget* widget, QEvent::Type type, int x)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const QPointF local(x, 10);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Every key of the settings file away from its default.
app::Settings ChangedSettings()
{
    app::Settings settings = window_test::PrintableSettings("USA");
    settings.Options.PaintSundays = false;
    settings.Options.PaintSaturdays = true;
    settings.Options.PaintHolidays = false;
    settings.Options.PrintQuotes = false;
    settings.Options.PrintWeekNumbers = false;
    settings.Options.PrintMoons = false;
    settings.Options.PrintTimes = false;
    settings.Options.UseDST = false;
    settings.Options.TimeZone = -5;
    settings.DSTOn = "First Sunday in April at 0300";
    settings.DSTOff = "Last Sunday in October at 0300";
    settings.Options.SundaysFirst = true;
    settings.Options.Language = "Elvish";  // no longer in the language file: kept as it is
    settings.CalendarTitle = std::string(45, 't');  // longer than may be typed
    settings.Options.CalendarType = 3;  // the week
    settings.Editor = "gedit --new-window";
    settings.Viewer = "firefox";
    return settings;
}

enum class DateStep { Year, Month, DayDigit };

}  // namespace

Q_DECLARE_METATYPE(DateStep)

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void dateControls_data();
    void dateControls();
    void typingAYearChangesTheDateOnce();
    void theGridChangesOnlyTheDay();
    void sundaysFirst();
    void saveAndRestartBringBackEveryControl();
    void restartBringsBackTheMainWindowsControls();
    void jobErrorsGoIntoErrorBoxes_data();
    void jobErrorsGoIntoErrorBoxes();
    void aRefusedRuleKeepsThePreviousPreview();
    void printCommandsAreDisabledWhileAPageIsDrawn();
    void aFailingPrinterGoesIntoAnErrorBox();
    void aFailedSaveGoesIntoAnErrorBox();
    void theUsersCopiesLiveInTheUsersFolder();
    void aUsersFolderThatCannotBeMadeGoesIntoAnErrorBox();
    void enterRunsThePreview();
    void tabGoesThroughTheControlsInReadingOrder_data();
    void tabGoesThroughTheControlsInReadingOrder();
    void optionsRefillsTheListsBeforeTheDialogOpens();
    void externalProgramsThatCannotStart();
    void theAboutButtonSlides();
    void thePostcardOpensOn6December1969();
};

// The year and month boxes lower the day one step at a time until the date exists; a
// day that the month lacks is refused and the day box shows the grid's day again.
void MainWindowTest::dateControls_data()
{
    QTest::addColumn<Date>("start");
    QTest::addColumn<DateStep>("step");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("gridDates");  // each date that the grid took on the way
    QTest::addColumn<QString>("shown");

    QTest::newRow("29 february into a common year")
        << Date{2024, 2, 29} << DateStep::Year << 2023 << QStringList{"2024-2-28", "2023-2-28"}
        << "boxes 2023-2-28 grid 2023-2-28 labels 28 Feb / 2023";
    QTest::newRow("29 february into a leap year")
        << Date{2024, 2, 29} << DateStep::Year << 2028 << QStringList{"2028-2-29"}
        << "boxes 2028-2-29 grid 2028-2-29 labels 29 Feb / 2028";
    QTest::newRow("31 january into february of a leap year")
        << Date{2024, 1, 31} << DateStep::Month << 2 << QStringList{"2024-1-30", "2024-1-29", "2024-2-29"}
        << "boxes 2024-2-29 grid 2024-2-29 labels 29 Feb / 2024";
    QTest::newRow("31 january into february of a common year")
        << Date{2023, 1, 31} << DateStep::Month << 2
        << QStringList{"2023-1-30", "2023-1-29", "2023-1-28", "2023-2-28"}
        << "boxes 2023-2-28 grid 2023-2-28 labels 28 Feb / 2023";
    QTest::newRow("31 march into april")
        << Date{2023, 3, 31} << DateStep::Month << 4 << QStringList{"2023-3-30", "2023-4-30"}
        << "boxes 2023-4-30 grid 2023-4-30 labels 30 Apr / 2023";
    QTest::newRow("31 typed in april")  // a 1 typed behind the 3 of 30
        << Date{2023, 4, 30} << DateStep::DayDigit << 1 << QStringList{}
        << "boxes 2023-4-30 grid 2023-4-30 labels 30 Apr / 2023";
    QTest::newRow("31 typed in may")
        << Date{2023, 5, 30} << DateStep::DayDigit << 1 << QStringList{"2023-5-31"}
        << "boxes 2023-5-31 grid 2023-5-31 labels 31 May / 2023";
}

void MainWindowTest::dateControls()
{
    QFETCH(Date, start);
    QFETCH(DateStep, step);
    QFETCH(int, value);
    QFETCH(QStringList, gridDates);
    QFETCH(QString, shown);

    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    SetDate(form, start);
    QStringList seen;
    connect(form.Calendar1, &app::MonthGrid::Changed, this, [&] {
        const Date date = form.Calendar1->Date();
        seen << QStringLiteral("%1-%2-%3").arg(date.Year).arg(date.Month).arg(date.Day);
    });
    switch (step) {
    case DateStep::Year: form.YearSpin->setValue(value); break;
    case DateStep::Month: form.MonthSpin->setValue(value); break;
    case DateStep::DayDigit:
        form.DaySpin->findChild<QLineEdit*>()->setSelection(1, 1);
        QTest::keyClicks(form.DaySpin, QString::number(value));
        break;
    }
    QCOMPARE(seen, gridDates);
    QCOMPARE(Shown(form), shown);
}

// The year box takes a typed year only when it is whole: the grid never shows 2, 20 or 202.
void MainWindowTest::typingAYearChangesTheDateOnce()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    SetDate(form, {2024, 7, 14});
    QList<Date> seen;
    connect(form.Calendar1, &app::MonthGrid::Changed, this, [&] { seen << form.Calendar1->Date(); });
    form.YearSpin->selectAll();
    QTest::keyClick(form.YearSpin, Qt::Key_Backspace);
    QTest::keyClicks(form.YearSpin, QStringLiteral("2028"));
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first() == (Date{2028, 7, 14}));
    QCOMPARE(Shown(form), QStringLiteral("boxes 2028-7-14 grid 2028-7-14 labels 14 Jul / 2028"));
}

void MainWindowTest::theGridChangesOnlyTheDay()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    SetDate(form, {2024, 3, 31});
    QSignalSpy years(form.YearSpin, &QSpinBox::valueChanged);
    QSignalSpy months(form.MonthSpin, &QSpinBox::valueChanged);
    QTest::keyClick(form.Calendar1, Qt::Key_Up);
    QTest::keyClick(form.Calendar1, Qt::Key_Right);
    QCOMPARE(Shown(form), QStringLiteral("boxes 2024-3-25 grid 2024-3-25 labels 25 Mar / 2024"));
    QCOMPARE(years.count() + months.count(), 0);
}

// The Options dialog's box puts Sunday or Monday in the grid's first column at once, and a
// settings file with SundaysFirst=1 starts the program with Sunday there.
void MainWindowTest::sundaysFirst()
{
    const ProgramDir dir;
    {
        const ProgramWindows windows(dir.Path());
        app::MonthGrid* grid = windows.MainForm().Calendar1;
        QCOMPARE(grid->Heading(0), QStringLiteral("Mon"));
        emit windows.OptionsForm().SundaysFirstChanged(true);
        QCOMPARE(grid->Heading(0), QStringLiteral("Sun"));
        emit windows.OptionsForm().SundaysFirstChanged(false);
        QCOMPARE(grid->Heading(0), QStringLiteral("Mon"));
        windows.OptionsForm().SundaysFirst->setChecked(true);
        QCOMPARE(grid->Heading(0), QStringLiteral("Sun"));
    }
    app::Settings settings;
    settings.Options.SundaysFirst = true;
    dir.WriteSettings(settings);
    const ProgramWindows windows(dir.Path());
    QCOMPARE(windows.MainForm().Calendar1->Heading(0), QStringLiteral("Sun"));
}

// Read at start and written by Options > Save, every key comes back as it was: the file
// that the save writes is the file that the program started with.
void MainWindowTest::saveAndRestartBringBackEveryControl()
{
    const ProgramDir dir;
    dir.WriteSettings(ChangedSettings());
    const QString written = dir.ReadSettingsFile();
    const ProgramWindows windows(dir.Path());
    QVERIFY(QFile::remove(dir.FilePath(QStringLiteral("DAVOK.INI"))));
    ModalBoxes boxes;
    windows.MainForm().Saveoptions1->trigger();
    QCOMPARE(boxes.Seen, QStringList{});
    QCOMPARE(dir.ReadSettingsFile(), written);
}

// What the user sets in the main window and picks in the Options dialog is what the next
// start shows.
void MainWindowTest::restartBringsBackTheMainWindowsControls()
{
    const ProgramDir dir;
    {
        const ProgramWindows windows(dir.Path());
        TMainForm& form = windows.MainForm();
        form.CalendarTitle->setText(QStringLiteral("Our year"));
        form.CalendarType->Item(3)->click();
        QComboBox* holidays = windows.OptionsForm().Holidays;
        QCOMPARE(holidays->currentText(), QStringLiteral("Sverige"));
        QTest::keyClick(holidays, Qt::Key_Down);  // picks the next set, as the user would
        form.Saveoptions1->trigger();
    }
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    QCOMPARE(form.CalendarTitle->text(), QStringLiteral("Our year"));
    QCOMPARE(form.CalendarType->ItemIndex(), 3);
    QCOMPARE(form.PickedHolidays, std::string("USA"));
    QCOMPARE(windows.OptionsForm().HolidaysText(), std::string("USA"));
    QCOMPARE(windows.OptionsForm().LanguageText(), std::string("Deutsch"));  // the first entry
}

// What a preview reports goes into one error box each; a failed job leaves the preview
// white only when it got as far as the page.
void MainWindowTest::jobErrorsGoIntoErrorBoxes_data()
{
    QTest::addColumn<QString>("holidayFile");
    QTest::addColumn<app::Settings>("settings");
    QTest::addColumn<QString>("message");  // %1 is the program's directory

    app::Settings badStart = window_test::PrintableSettings();
    badStart.DSTOn = "Sometime in spring";
    app::Settings badEnd = window_test::PrintableSettings();
    badEnd.Options.UseDST = false;  // the rules are checked all the same
    badEnd.DSTOff = "Last Sunday in October at 02:00";
    app::Settings noType = window_test::PrintableSettings();
    noType.Options.CalendarType = 0;  // none selected
    QTest::newRow("invalid start rule") << "DAVOK.HOL" << badStart << "There's an error in your DSTOn string...";
    QTest::newRow("invalid end rule") << "DAVOK.HOL" << badEnd << "There's an error in your DSTOff string...";
    QTest::newRow("no calendar type") << "DAVOK.HOL" << noType << app::kNoCalendarTypeMessage;
    QTest::newRow("holiday file error")
        << "JOB.HOL" << window_test::PrintableSettings("Broken")
        << "Syntax error in %1/DAVOK.HOL\n\n[Broken]\nBad=sometime, H";
}

void MainWindowTest::jobErrorsGoIntoErrorBoxes()
{
    QFETCH(QString, holidayFile);
    QFETCH(app::Settings, settings);
    QFETCH(QString, message);

    const ProgramDir dir(holidayFile);
    dir.WriteSettings(settings);
    const ProgramWindows windows(dir.Path());
    ModalBoxes boxes;
    windows.MainForm().PreviewButton->click();
    QCOMPARE(boxes.Seen, QStringList{message.contains(QLatin1String("%1")) ? message.arg(dir.Path()) : message});
    QVERIFY(windows.PreviewForm().isVisible());
    QVERIFY(IsAllWhite(PreviewPicture(windows)));
}

void MainWindowTest::aRefusedRuleKeepsThePreviousPreview()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    ModalBoxes boxes;
    windows.MainForm().Preview1->trigger();
    const QImage page = PreviewPicture(windows);
    QVERIFY(!IsAllWhite(page));

    windows.OptionsForm().DSTOff->setText(QStringLiteral("never"));
    SetDate(windows.MainForm(), {2030, 1, 1});
    windows.MainForm().Preview1->trigger();
    QCOMPARE(boxes.Seen, QStringList{"There's an error in your DSTOff string..."});
    QCOMPARE(PreviewPicture(windows), page);
}

void MainWindowTest::printCommandsAreDisabledWhileAPageIsDrawn()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    ModalBoxes boxes;
    ProbePrinter printer(form);
    form.PrintCalendar(printer);
    QCOMPARE(boxes.Seen, QStringList{});
    QCOMPARE(printer.EnabledWhileDrawing, (QList<bool>{false, false}));
    QCOMPARE(printer.Lines().back(), std::string("EndDoc"));
    QVERIFY(form.PrintButton->isEnabled());
    QVERIFY(form.Print1->isEnabled());
}

void MainWindowTest::aFailingPrinterGoesIntoAnErrorBox()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    ModalBoxes boxes;
    ProbePrinter printer(form, PrinterFailure::OutOfPaper);
    form.PrintCalendar(printer);
    ProbePrinter exhausted(form, PrinterFailure::OutOfMemory);
    form.PrintCalendar(exhausted);
    QCOMPARE(boxes.Seen, (QStringList{"The printer is out of paper.", "Out of memory."}));
    QVERIFY(form.PrintButton->isEnabled());
    QVERIFY(form.Print1->isEnabled());
}

void MainWindowTest::aFailedSaveGoesIntoAnErrorBox()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    // Not even root can write a file where a directory stands.
    QVERIFY(QDir(dir.Path()).mkdir(QStringLiteral("DAVOK.INI")));
    ModalBoxes boxes;
    windows.MainForm().Saveoptions1->trigger();
    QCOMPARE(boxes.Seen, QStringList{"Unable to write to " + dir.FilePath(QStringLiteral("DAVOK.INI"))});
}

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An editor that writes the path it was given into `output`.
QString PathRecorder(const QTemporaryDir& dir, const QString& output)
{
    const QString recorder = dir.filePath(QStringLiteral("record"));
    QFile script(recorder);
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(output).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return recorder;
}

}  // namespace

// With a user's folder apart from the program's: the shipped files are read until the user
// has copies; Save and Modify holidays make the copies, which the next start and the
// preview read; the shipped files never change.
void MainWindowTest::theUsersCopiesLiveInTheUsersFolder()
{
    const ProgramDir dir;
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString recorded = home.filePath(QStringLiteral("edited"));
    app::Settings shipped = window_test::PrintableSettings();
    shipped.Editor = PathRecorder(home, recorded).toStdString();
    dir.WriteSettings(shipped);
    const QStringList shippedNames{"DAVOK.INI", "DAVOK.HOL", "DAVOK.LNG"};
    QList<QByteArray> shippedBytes;
    for (const QString& name : shippedNames) shippedBytes << FileBytes(dir.FilePath(name));
    const QString userDir = home.filePath(QStringLiteral(".config/davok"));
    const app::ProgramFiles files{dir.Path().toStdString(), userDir.toStdString()};
    {
        const ProgramWindows windows(files);
        TMainForm& form = windows.MainForm();
        QCOMPARE(windows.OptionsForm().HolidaysText(), std::string("Sverige"));  // from the shipped settings
        ModalBoxes boxes;
        form.CalendarTitle->setText(QStringLiteral("Mine"));
        form.Saveoptions1->trigger();
        form.Modifyholidays1->trigger();
        QCOMPARE(boxes.Seen, QStringList{});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recorded), 20000);
        QCOMPARE(QString::fromUtf8(FileBytes(recorded)), userDir + QStringLiteral("/DAVOK.HOL"));
        QCOMPARE(FileBytes(userDir + QStringLiteral("/DAVOK.HOL")), shippedBytes[1]);
    }
    // The user breaks a set of their copy and picks it.
    QFile::remove(userDir + QStringLiteral("/DAVOK.HOL"));
    QVERIFY(QFile::copy(QStringLiteral(DAVOK_TEST_DATA "/JOB.HOL"), userDir + QStringLiteral("/DAVOK.HOL")));
    app::Settings users = app::LoadSettings((userDir + QStringLiteral("/DAVOK.INI")).toStdString());
    QCOMPARE(users.CalendarTitle, std::string("Mine"));
    users.Options.Holidays = "Broken";
    app::SaveSettings((userDir + QStringLiteral("/DAVOK.INI")).toStdString(), users);
    {
        const ProgramWindows windows(files);
        QCOMPARE(windows.MainForm().CalendarTitle->text(), QStringLiteral("Mine"));
        ModalBoxes boxes;
        windows.MainForm().PreviewButton->click();
        QCOMPARE(boxes.Seen, QStringList{"Syntax error in " + userDir + "/DAVOK.HOL\n\n[Broken]\nBad=sometime, H"});
    }
    for (int i = 0; i < shippedNames.size(); ++i) QCOMPARE(FileBytes(dir.FilePath(shippedNames[i])), shippedBytes[i]);
}

// Not even root can make a folder where a file stands; each command says which folder.
void MainWindowTest::aUsersFolderThatCannotBeMadeGoesIntoAnErrorBox()
{
    const ProgramDir dir;
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QFile blocker(home.filePath(QStringLiteral(".config")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString userDir = home.filePath(QStringLiteral(".config/davok"));
    const ProgramWindows windows(app::ProgramFiles{dir.Path().toStdString(), userDir.toStdString()});
    ModalBoxes boxes;
    windows.MainForm().Saveoptions1->trigger();
    windows.MainForm().Modifylanguages1->trigger();
    QCOMPARE(boxes.Seen, QStringList(2, "Unable to write to " + userDir));
}

// Enter that no control takes runs the default button, from the title box as from the grid.
void MainWindowTest::enterRunsThePreview()
{
    for (const bool fromTitle : {true, false}) {
        const ProgramDir dir;
        dir.WriteSettings(window_test::PrintableSettings());
        const ProgramWindows windows(dir.Path());
        TMainForm& form = windows.MainForm();
        ModalBoxes boxes;
        QTest::keyClick(fromTitle ? static_cast<QWidget*>(form.CalendarTitle) : form.Calendar1, Qt::Key_Return);
        QVERIFY(windows.PreviewForm().isVisible());
        QVERIFY(!IsAllWhite(PreviewPicture(windows)));
        QCOMPARE(boxes.Seen, QStringList{});
    }
}

// From the title down the date column, across to the calendar type (at its place whichever
// item is checked) and along the buttons, then the About button beside them; the padlock
// under it takes the Tab only once the slide has uncovered it.
void MainWindowTest::tabGoesThroughTheControlsInReadingOrder_data()
{
    QTest::addColumn<int>("checkedType");
    QTest::addColumn<bool>("uncovered");
    QTest::newRow("half year") << 0 << false;
    QTest::newRow("month") << 1 << false;
    QTest::newRow("week") << 2 << false;
    QTest::newRow("month box") << 3 << false;
    QTest::newRow("month, padlock uncovered") << 1 << true;
}

void MainWindowTest::tabGoesThroughTheControlsInReadingOrder()
{
    QFETCH(int, checkedType);
    QFETCH(bool, uncovered);
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    form.CalendarType->SetItemIndex(checkedType);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (uncovered) {
        SendMouse(form.SpeedButton1, QEvent::MouseButtonPress, 1);
        for (int x = 2; x <= 41; ++x) SendMouse(form.SpeedButton1, QEvent::MouseMove, x);
        form.SpeedButton1MouseUp();
        QCOMPARE(form.SlideMoves, 40);
    }
    form.CalendarTitle->setFocus();
    QList<QWidget*> expected = {form.CalendarTitle, form.YearSpin, form.MonthSpin, form.DaySpin,
                                form.Calendar1, form.CalendarType->Item(checkedType), form.OptionButton,
                                form.PreviewButton, form.PrintButton, form.SpeedButton1};
    if (uncovered) expected << form.SpeedButton2;
    expected << form.CalendarTitle;
    QList<QWidget*> order;
    for (int i = 0; i < expected.size(); ++i) {
        order << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, expected);
}

// Languages and holiday sets added in the editor appear without a restart.
void MainWindowTest::optionsRefillsTheListsBeforeTheDialogOpens()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    QFile languages(dir.FilePath(QStringLiteral("DAVOK.LNG")));
    QVERIFY(languages.open(QIODevice::WriteOnly | QIODevice::Truncate));
    languages.write("[Languages]\nEsperanto=\n");
    languages.close();
    ModalBoxes boxes;
    windows.MainForm().OptionButton->click();
    QCOMPARE(boxes.Seen, QStringList{"app::TOptionsForm"});
    QCOMPARE(windows.OptionsForm().Language->count(), 1);
    QCOMPARE(windows.OptionsForm().LanguageText(), std::string("Esperanto"));
}

// The message shows the whole command line, the empty program text included.
void MainWindowTest::externalProgramsThatCannotStart()
{
    const ProgramDir dir;
    app::Settings settings;
    settings.Editor = "";
    settings.Viewer = "davok-test-no-such-viewer --new";
    dir.WriteSettings(settings);
    const ProgramWindows windows(dir.Path());
    ModalBoxes boxes;
    windows.MainForm().Modifyholidays1->trigger();
    windows.MainForm().Viewdocumentation1->trigger();
    // The box may break its lines at a blank outside the path.
    for (QString& seen : boxes.Seen) seen.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(boxes.Seen, (QStringList{
                             QStringLiteral("Could not execute \" %1/DAVOK.HOL\".").arg(dir.Path()),
                             QStringLiteral("Could not execute \"davok-test-no-such-viewer --new %1/DAVOK.HTM\".")
                                 .arg(dir.Path()),
                         }));
}

// One pixel for each move to the right while the button is held, 40 in all, in one drag
// or several; a move to the left, or without the button held, moves nothing. A release
// over the button still opens the About box. Then the second button lies bare, and it
// reveals the Options dialog's pictures once.
void MainWindowTest::theAboutButtonSlides()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    QToolButton* button = form.SpeedButton1;
    ModalBoxes boxes;
    QList<int> positions;

    SendMouse(button, QEvent::MouseMove, 20);  // not held
    positions << button->x();
    SendMouse(button, QEvent::MouseButtonPress, 2);
    SendMouse(button, QEvent::MouseMove, 2);  // no move at all
    SendMouse(button, QEvent::MouseMove, 1);  // to the left
    positions << button->x();
    for (int x = 3; x <= 27; ++x) SendMouse(button, QEvent::MouseMove, x);  // 25 moves
    positions << button->x();
    SendMouse(button, QEvent::MouseMove, 20);  // back to the left, then past the last x
    SendMouse(button, QEvent::MouseMove, 28);
    positions << button->x();
    SendMouse(button, QEvent::MouseButtonRelease, 28);
    QTRY_COMPARE(boxes.Seen, QStringList{"app::TAboutBox"});  // once the click has returned

    SendMouse(button, QEvent::MouseButtonPress, 0);
    for (int x = 1; x <= 30; ++x) SendMouse(button, QEvent::MouseMove, 2 * x);  // 14 more count
    SendMouse(button, QEvent::MouseButtonRelease, 200);  // away from the button: no click
    positions << button->x();
    QCOMPARE(positions, (QList<int>{0, 0, 25, 26, 40}));
    QCOMPARE(form.SlideMoves, 40);
    QCOMPARE(boxes.Seen, QStringList{"app::TAboutBox"});
    QVERIFY(!button->geometry().intersects(form.SpeedButton2->geometry()));

    QVERIFY(windows.OptionsForm().Panel1->isHidden());
    form.SpeedButton2->click();
    QVERIFY(!form.SpeedButton2->isEnabled());
    QVERIFY(!windows.OptionsForm().Panel1->isHidden());
    QVERIFY(!windows.OptionsForm().Panel2->isHidden());
}

// The postcard opens each time the date becomes 6 December 1969 anew, by any box.
void MainWindowTest::thePostcardOpensOn6December1969()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    SetDate(form, {1969, 12, 5});
    ModalBoxes boxes;
    form.DaySpin->setValue(6);
    QCOMPARE(boxes.Seen, QStringList{"app::TPostcardForm"});
    form.MonthSpin->setValue(11);
    form.MonthSpin->setValue(12);
    form.YearSpin->setValue(1970);
    form.YearSpin->setValue(1969);
    QTest::keyClick(form.Calendar1, Qt::Key_Right);
    QTest::keyClick(form.Calendar1, Qt::Key_Left);
    QCOMPARE(boxes.Seen, QStringList(4, QStringLiteral("app::TPostcardForm")));
    QCOMPARE(Shown(form), QStringLiteral("boxes 1969-12-6 grid 1969-12-6 labels 6 Dec / 1969"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
