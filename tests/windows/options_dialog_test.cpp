// The Options dialog as the rest of the program uses it: the settings in and out, the two
// option lists, the signals, what the print job copies, the time-zone box, the way out.
#include "windows/options_dialog.h"
#include "windows/elided_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <string>

#include "windows/hidden_picture.h"
#include "windows/spin_box.h"
#include "modal_answerer.h"

// Drives TOptionsForm through Qt Test, building a fresh dialog inside each test function and
// checking what a caller can observe. Settings go in through LoadSettings and out through
// SaveSettings, and CompareSettings checks them key by key; the metatype declaration lets a
// Settings value be a column of test data. The list tests write small files into a temporary
// directory, pass their paths to FillOptionLists and watch the pick signals with QSignalSpy.
// Layout and drawing are checked on a shown window. Tests that call exec() create a ModalAnswerer
// first, because exec() blocks until its callback has closed the dialog.
Q_DECLARE_METATYPE(app::Settings)

namespace app {
namespace {

// Every key of the dialog set away from its default.
Settings ChangedSettings()
{
    // A value equal to the default would prove nothing here: the round trip would pass even if the
    // dialog dropped that key. A key added to the dialog needs an entry here and a line in
    // CompareSettings.
    Settings settings;
    settings.Options.PaintSundays = false;
    settings.Options.PaintSaturdays = true;
    settings.Options.PaintHolidays = false;
    settings.Options.PrintQuotes = false;
    settings.Options.PrintWeekNumbers = false;
    settings.Options.PrintMoons = false;
    settings.Options.PrintTimes = false;
    settings.Options.UseDST = false;
    settings.Options.TimeZone = -5;
    settings.DSTOn = std::string(100, 'n');  // longer than may be typed
    settings.DSTOff = "Last Sunday in October at 0300";
    settings.Options.SundaysFirst = true;
    settings.Editor = "gedit --new-window";
    // 130 characters are three more than the 127 that typing into this box allows, so the round
    // trip also shows that loading does not cut at the typing limit.
    settings.Viewer = std::string(130, 'v');
    return settings;
}

// The keys that belong to the main window, set to what the dialog must leave alone.
Settings MainWindowKeys()
{
    // These values act as markers. They are put into the target before SaveSettings runs, so a key
    // that the dialog overwrites shows up as a difference.
    Settings settings;
    settings.Options.Language = "Elvish";
    settings.Options.Holidays = "Middle Earth";
    settings.CalendarTitle = "The title";
    settings.Options.CalendarType = 3;  // the week
    return settings;
}

// One QCOMPARE per key makes a failure name the key. QCOMPARE returns from this function only, so
// a caller goes on after a failed comparison; call it as the last step of a test.
void CompareSettings(const Settings& actual, const Settings& expected)
{
    QCOMPARE(actual.Options.PaintSundays, expected.Options.PaintSundays);
    QCOMPARE(actual.Options.PaintSaturdays, expected.Options.PaintSaturdays);
    QCOMPARE(actual.Options.PaintHolidays, expected.Options.PaintHolidays);
    QCOMPARE(actual.Options.PrintQuotes, expected.Options.PrintQuotes);
    QCOMPARE(actual.Options.PrintWeekNumbers, expected.Options.PrintWeekNumbers);
    QCOMPARE(actual.Options.PrintMoons, expected.Options.PrintMoons);
    QCOMPARE(actual.Options.PrintTimes, expected.Options.PrintTimes);
    QCOMPARE(actual.Options.UseDST, expected.Options.UseDST);
    QCOMPARE(actual.Options.TimeZone, expected.Options.TimeZone);
    QCOMPARE(actual.DSTOn, expected.DSTOn);
    QCOMPARE(actual.DSTOff, expected.DSTOff);
    QCOMPARE(actual.Options.SundaysFirst, expected.Options.SundaysFirst);
    QCOMPARE(actual.Options.Language, expected.Options.Language);
    QCOMPARE(actual.Options.Holidays, expected.Options.Holidays);
    QCOMPARE(actual.CalendarTitle, expected.CalendarTitle);
    QCOMPARE(actual.Options.CalendarType, expected.Options.CalendarType);
    QCOMPARE(actual.Editor, expected.Editor);
    QCOMPARE(actual.Viewer, expected.Viewer);
}

// Reads the items by index, in the order the box holds them, so comparing the result checks
// sorting, count and duplicates at once.
QStringList Entries(const QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

// Writes `text` to `name` in `dir` unless it is null, which leaves the file missing.
std::string WriteFile(const QTemporaryDir& dir, const char* name, const char* text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    // With null text only the path comes back, which is how a test hands FillOptionLists a file
    // that does not exist.
    if (text) {
        QFile file(path);
        // QVERIFY expands to a plain return and cannot be used in a function that returns a value,
        // hence qFatal, which ends the whole run.
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        // This overload writes up to the terminating zero, so the text cannot contain one. The
        // file is flushed and closed when it goes out of scope, before the caller gets the path.
        file.write(text);
    }
    return path.toStdString();
}

}  // namespace

// Qt Test runs the private slots as tests and pairs them by name: a slot called x_data fills the
// table and x then runs once per row. Renaming one of a pair means renaming the other, or QFETCH
// finds no data.
class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void looksAsDesigned()
    {
        TOptionsForm dialog;
        dialog.show();
        // The size, the centring and the heights checked below are settled only once the window is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(dialog.size(), QSize(465, 350));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.font().pixelSize(), 12);
        QCOMPARE(dialog.geometry().center(), dialog.screen()->availableGeometry().center());
        // A doubled ampersand is how a group box shows one.
        QStringList groups;
        // findChildren follows the order of the child lists, so this comparison also depends on
        // the order in which the groups are added to the dialog.
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups << group->title();
        QCOMPARE(groups, QStringList({"Language", "Holidays && Quotes", "Time options", "Moon phases",
                                      "Week options", "Editor/Viewer"}));
        QVERIFY(dialog.BitBtn1->isDefault());
        QVERIFY(!dialog.Language->isEditable());
        QVERIFY(!dialog.Holidays->isEditable());
        // Nothing of the layout is cut off: every control gets at least its minimum height.
        for (const QWidget* control : dialog.findChildren<QWidget*>()) {
            // Skips unnamed widgets and Qt's own inner parts, whose names begin with "qt_", such
            // as the edit field inside a spin box.
            if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
            // Asks whether the control would be visible with the dialog shown, which leaves out
            // the picture panels, hidden until RevealPictures.
            if (!control->isVisibleTo(&dialog)) continue;
            QVERIFY2(control->height() >= control->minimumSizeHint().height(), qPrintable(control->objectName()));
            // Controls inside a group have coordinates relative to it, so the corner is mapped to
            // the dialog first. bottomRight() of a QRect is the last pixel inside, so a control
            // flush with the edge still passes.
            QVERIFY2(dialog.rect().contains(control->mapTo(&dialog, control->rect().bottomRight())),
                     qPrintable(control->objectName()));
        }
    }

    void settingsRoundTrip_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::newRow("defaults") << Settings{};
        QTest::newRow("every key changed") << ChangedSettings();
    }

    // What LoadSettings puts in, SaveSettings gives back, key for key; the keys of the
    // main window are left as they were.
    void settingsRoundTrip()
    {
        QFETCH(Settings, settings);
        TOptionsForm dialog;
        dialog.LoadSettings(settings);
        // The target starts with the main window's markers rather than defaults, as in the
        // program, where SaveSettings fills in a structure that already holds other keys.
        Settings saved = MainWindowKeys();
        dialog.SaveSettings(saved);
        // The expected result is the loaded settings with four keys taken back from the markers.
        // CalendarType, for example, must still be 3 after saving, whatever value was loaded.
        Settings expected = settings;
        const Settings untouched = MainWindowKeys();
        expected.Options.Language = untouched.Options.Language;
        expected.Options.Holidays = untouched.Options.Holidays;
        expected.CalendarTitle = untouched.CalendarTitle;
        expected.Options.CalendarType = untouched.Options.CalendarType;
        CompareSettings(saved, expected);
    }

    // Loading must not go through the typing limit: DSTOn takes 63 typed characters but shows the
    // 100 loaded ones, and DSTOnText hands on the same full text.
    void longTextFromTheFileIsShownInFull()
    {
        TOptionsForm dialog;
        dialog.LoadSettings(ChangedSettings());
        QCOMPARE(dialog.DSTOn->text(), QString(100, 'n'));
        QCOMPARE(dialog.Viewer->text(), QString(130, 'v'));
        QCOMPARE(dialog.DSTOnText(), std::string(100, 'n'));
    }

    void typingStopsAtTheLimit_data()
    {
        // The box is given by its object name, which the test looks up with findChild, so the
        // names in these rows must match those set in the dialog.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("DSTOn") << "DSTOn" << 63;
        QTest::newRow("DSTOff") << "DSTOff" << 63;
        QTest::newRow("Editor") << "Editor" << 127;
        QTest::newRow("Viewer") << "Viewer" << 127;
    }

    // Typing into an empty box stops at the limit; a text from the file that is longer
    // than the limit cannot be made longer still, but stays whole.
    void typingStopsAtTheLimit()
    {
        QFETCH(QString, box);
        QFETCH(int, limit);
        TOptionsForm dialog;
        auto* edit = dialog.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        Settings empty;
        // Clears the defaults of the four texts, so that the box under test starts with nothing
        // and the count of typed characters is exact.
        empty.DSTOn = empty.DSTOff = empty.Editor = empty.Viewer = "";
        dialog.LoadSettings(empty);
        // Five keys more than fit: for DSTOn 68 are typed and 63 must remain.
        QTest::keyClicks(edit, QString(limit + 5, 'x'));
        QCOMPARE(edit->text(), QString(limit, 'x'));

        Settings longer;
        // For DSTOn this is 83 characters against a limit of 63, for Editor 147 against 127.
        longer.DSTOn = longer.DSTOff = longer.Editor = longer.Viewer = std::string(limit + 20, 'f');
        dialog.LoadSettings(longer);
        // Puts the cursor at the end without selecting. Typing over a selection would replace the
        // loaded text instead of trying to extend it.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("yz"));
        QCOMPARE(edit->text(), QString(limit + 20, 'f'));
    }

    // A row gives the two files, the two stored names, and then for each list the expected entries
    // and the expected selection.
    void fillOptionListsSortsAndSelects_data()
    {
        QTest::addColumn<QByteArray>("languageFile");  // empty: no file
        QTest::addColumn<QByteArray>("holidayFile");
        QTest::addColumn<QString>("storedLanguage");
        QTest::addColumn<QString>("storedHolidays");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("holidaySets");
        QTest::addColumn<QString>("holidays");

        // The lower-case "deutsch" tells the sort orders apart: by character code it would come
        // after "Svenska", but it is expected first.
        const QByteArray languages = "[Languages]\nSvenska=\nEnglish=\ndeutsch=\n";
        // The [Sweden] section follows [Sections] to show that just the keys of [Sections] become
        // entries.
        const QByteArray sets = "[Sections]\nSweden=\nDenmark=\n[Sweden]\n";
        QTest::newRow("stored names in other letter case")
            << languages << sets << "english" << "SWEDEN" << QStringList{"deutsch", "English", "Svenska"}
            << "English" << QStringList{"Denmark", "Sweden"} << "Sweden";
        QTest::newRow("stored names no longer listed select the first entries")
            << languages << sets << "Klingon" << "Atlantis" << QStringList{"deutsch", "English", "Svenska"}
            << "deutsch" << QStringList{"Denmark", "Sweden"} << "Denmark";
        QTest::newRow("no stored names") << languages << sets << "" << ""
                                         << QStringList{"deutsch", "English", "Svenska"} << "deutsch"
                                         << QStringList{"Denmark", "Sweden"} << "Denmark";
        // The name is given as UTF-8 bytes in the file and must match both as a list entry and as
        // the stored name.
        QTest::newRow("names beyond ASCII") << QByteArray("[Languages]\nEspa\xc3\xb1ol=\nEnglish=\n") << sets
                                            << QString::fromUtf8("Espa\xc3\xb1ol") << "Denmark"
                                            << QStringList{"English", QString::fromUtf8("Espa\xc3\xb1ol")}
                                            << QString::fromUtf8("Espa\xc3\xb1ol")
                                            << QStringList{"Denmark", "Sweden"} << "Denmark";
        // In the order of the user's language (English here): an accented letter stands by
        // its plain one, not after Z.
        QTest::newRow("names in the order of the user's language")
            << QByteArray("[Languages]\nItaliano=\n\xc3\x8dslenska=\nIdo=\n\xc4\x8c" "e\xc5\xa1tina=\nDansk=\nZulu=\n")
            << QByteArray("[Sections]\n\xc3\x96sterreich=\nPolska=\nNorge=\n") << "Ido" << "Norge"
            << QStringList{QString::fromUtf8("\xc4\x8c" "e\xc5\xa1tina"), "Dansk", "Ido", QString::fromUtf8("\xc3\x8dslenska"),
                           "Italiano", "Zulu"}
            << "Ido" << QStringList{"Norge", QString::fromUtf8("\xc3\x96sterreich"), "Polska"} << "Norge";
        // Stored names are given here on purpose: without a file they must not turn up in the
        // lists, and the selected text is empty.
        QTest::newRow("missing files leave the lists empty")
            << QByteArray() << QByteArray() << "English" << "Sweden" << QStringList{} << "" << QStringList{} << "";
    }

    // The lists are sorted, select the stored names without regard to case, else their
    // first entries, and tell nobody: only a pick by the user changes the stored names.
    void fillOptionListsSortsAndSelects()
    {
        QFETCH(QByteArray, languageFile);
        QFETCH(QByteArray, holidayFile);
        QFETCH(QString, storedLanguage);
        QFETCH(QString, storedHolidays);
        QFETCH(QStringList, languages);
        QFETCH(QString, language);
        QFETCH(QStringList, holidaySets);
        QFETCH(QString, holidays);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string languagePath =
            WriteFile(dir, "DAVOK.LNG", languageFile.isEmpty() ? nullptr : languageFile.constData());
        const std::string holidayPath =
            WriteFile(dir, "DAVOK.HOL", holidayFile.isEmpty() ? nullptr : holidayFile.constData());

        const QLocale before;
        // Set before the dialog exists, so that the expected order does not depend on the locale
        // of the machine running the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A failed QCOMPARE returns early, so the old locale is put back by a guard; otherwise the
        // tests that follow would run with this one.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        TOptionsForm dialog;
        // Both spies exist before the first filling, so a signal sent while the lists are being
        // built or selected would be counted.
        QSignalSpy languagePicked(&dialog, &TOptionsForm::LanguagePicked);
        QSignalSpy holidaysPicked(&dialog, &TOptionsForm::HolidaysPicked);
        // Filled twice, as every opening of the dialog refills the lists.
        for (int opening = 0; opening < 2; ++opening) {
            // If a second filling added to the list instead of replacing it, the entries would
            // appear twice and the comparison below would fail.
            dialog.FillOptionLists(languagePath, holidayPath, storedLanguage.toStdString(),
                                   storedHolidays.toStdString());
            QCOMPARE(Entries(dialog.Language), languages);
            QCOMPARE(QString::fromStdString(dialog.LanguageText()), language);
            QCOMPARE(Entries(dialog.Holidays), holidaySets);
            QCOMPARE(QString::fromStdString(dialog.HolidaysText()), holidays);
        }
        QCOMPARE(languagePicked.count(), 0);
        QCOMPARE(holidaysPicked.count(), 0);
    }

    // With a set for each region the list stays usable: each country's regions follow it,
    // and typing the start of a name picks it, region and all.
    void holidayListOfRegionsSortsAndTypesAhead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string holidayPath = WriteFile(
            dir, "DAVOK.HOL",
            "[Sections]\nGermany (Sachsen)=\nGreece=\nGermany=\nGermany (Bayern)=\nAustria (Wien)=\nAustria=\n"
            "United Kingdom (Scotland)=\nUnited States=\nUnited Kingdom (England and Wales)=\n");
        TOptionsForm dialog;
        dialog.FillOptionLists(WriteFile(dir, "DAVOK.LNG", nullptr), holidayPath, "", "Austria");
        QCOMPARE(Entries(dialog.Holidays),
                 QStringList({"Austria", "Austria (Wien)", "Germany", "Germany (Bayern)", "Germany (Sachsen)", "Greece",
                              "United Kingdom (England and Wales)", "United Kingdom (Scotland)", "United States"}));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Holidays->setFocus();
        QSignalSpy picked(&dialog, &TOptionsForm::HolidaysPicked);
        // The space and the bracket must count as part of the typed name: "germany" alone stops at
        // the plain country, and "(s" is what leads past Bayern to Sachsen.
        QTest::keyClicks(dialog.Holidays, QStringLiteral("germany (s"));
        QCOMPARE(dialog.Holidays->currentText(), QStringLiteral("Germany (Sachsen)"));
        QVERIFY(!picked.isEmpty());
        // Looks at the last signal only, because the selection may move through other Germany
        // entries while the name is being typed.
        QCOMPARE(picked.last().at(0).toString(), QStringLiteral("Germany (Sachsen)"));
        // A pause ends the typed name; the next letters begin a new one.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        // Two entries begin this way; the first in sorted order, England and Wales, is the one
        // picked.
        QTest::keyClicks(dialog.Holidays, QStringLiteral("united k"));
        QCOMPARE(dialog.Holidays->currentText(), QStringLiteral("United Kingdom (England and Wales)"));
        // One letter again and again steps through the names it begins.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        // Starting from United Kingdom (England and Wales), the first g wraps round to Germany,
        // the second goes to Germany (Bayern) and the third to Germany (Sachsen). Read as one
        // prefix, "ggg" would match nothing.
        QTest::keyClicks(dialog.Holidays, QStringLiteral("ggg"));
        QCOMPARE(dialog.Holidays->currentText(), QStringLiteral("Germany (Sachsen)"));
    }

    // The closed box keeps both ends of a long name in sight, the country and the region,
    // and the whole name is its tooltip; a name that fits is shown as it is.
    void closedHolidaysBoxShowsBothEndsOfALongName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string holidayPath = WriteFile(
            dir, "DAVOK.HOL", "[Sections]\nUnited Kingdom (England and Wales)=\nUSA=\n");
        TOptionsForm dialog;
        dialog.FillOptionLists(WriteFile(dir, "DAVOK.LNG", nullptr), holidayPath, "", "United Kingdom (England and Wales)");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString name = dialog.Holidays->currentText();
        const QString shown = ShownText(dialog.Holidays);
        QVERIFY2(shown != name, qPrintable(shown));  // the box is narrower than the name
        QVERIFY2(shown.startsWith(QStringLiteral("United")) && shown.endsWith(QStringLiteral("Wales)")) &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        // repaint() draws at once instead of waiting for the event loop, so the tooltip is
        // compared after the box has been drawn with its current name.
        dialog.Holidays->repaint();
        QCOMPARE(dialog.Holidays->toolTip(), name);
        dialog.Holidays->setCurrentText(QStringLiteral("USA"));
        QCOMPARE(ShownText(dialog.Holidays), QStringLiteral("USA"));
        dialog.Holidays->repaint();
        // The tooltip of the long name must be gone again, not just absent for a box that had
        // short names from the start.
        QVERIFY(dialog.Holidays->toolTip().isEmpty());
    }

    // The open lists show every name whole, however narrow the closed box is, also in a
    // style that keeps the open list as narrow as the box: each name not selected is drawn
    // as wide as it is, neither cut nor shortened by an ellipsis.
    void openListsShowWholeNames_data()
    {
        QTest::addColumn<QString>("style");  // empty: the program's own
        QTest::newRow("the program's style") << QString();
        QTest::newRow("Windows") << QStringLiteral("Windows");
    }
    void openListsShowWholeNames()
    {
        QFETCH(QString, style);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string languagePath = WriteFile(dir, "DAVOK.LNG", "[Languages]\nEnglish=\nPortugu\xc3\xaas do Brasil e de Portugal=\n");
        const std::string holidayPath = WriteFile(
            dir, "DAVOK.HOL", "[Sections]\nUnited Kingdom (England and Wales)=\nUSA=\nBosnia and Herzegovina=\n");
        TOptionsForm dialog;
        std::unique_ptr<QStyle> ownStyle(style.isEmpty() ? nullptr : QStyleFactory::create(style));
        if (!style.isEmpty()) {
            // create() returns null for a style it does not know, and setting a null style would
            // quietly test the program's own style a second time.
            QVERIFY(ownStyle);
            for (QComboBox* list : {dialog.Holidays, dialog.Language}) list->setStyle(ownStyle.get());
        }
        dialog.FillOptionLists(languagePath, holidayPath, "English", "USA");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int checked = 0;
        for (QComboBox* list : {dialog.Holidays, dialog.Language}) {
            list->showPopup();
            QAbstractItemView* view = list->view();
            QTRY_VERIFY(view->isVisible());
            QVERIFY(view->width() > list->width());  // the longest names do not fit the box
            // Grabs the viewport and not the whole view, because visualRect gives its places in
            // viewport coordinates.
            const QImage image = view->viewport()->grab().toImage();
            const QFontMetrics metrics(view->font());
            for (int row = 0; row < list->count(); ++row) {
                if (row == list->currentIndex()) continue;  // drawn in the colours of a selection
                const QString name = list->itemText(row);
                const QRect place = view->visualRect(view->model()->index(row, list->modelColumn()))
                                        .intersected(view->viewport()->rect());
                // Starting values for an empty search: if no dark pixel is found, the inked width
                // becomes -1 - width + 1, a negative number, and the check below fails.
                int left = image.width();
                int right = -1;
                for (int y = place.top(); y <= place.bottom(); ++y)
                    for (int x = place.left(); x <= place.right(); ++x)
                        if (qGray(image.pixel(x, y)) < 128) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                const int inked = right - left + 1;
                // The ink of a text is its advance less the outer glyphs' side bearings.
                QVERIFY2(inked >= metrics.horizontalAdvance(name) - 4,
                         qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(name).arg(inked).arg(metrics.horizontalAdvance(name))));
                // The last two pixel columns of the row must be free of ink; a name cut off at the
                // edge would run into them.
                QVERIFY2(right < place.right() - 1, qPrintable(name));
                ++checked;
            }
            list->hidePopup();
        }
        // Three holiday sets less the selected USA give two, and two languages less the selected
        // English give one. The count catches a loop that skipped its checks.
        QCOMPARE(checked, 3);
    }

    void pickingAnEntryTellsItsName_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("picked");
        // Once sorted the list reads deutsch, English, Svenska, so from English the Down key
        // reaches Svenska and Up reaches deutsch.
        QTest::newRow("next language") << "Language" << int(Qt::Key_Down) << "Svenska";
        QTest::newRow("previous language") << "Language" << int(Qt::Key_Up) << "deutsch";
        QTest::newRow("next holiday set") << "Holidays" << int(Qt::Key_Down) << "Sweden";
    }

    void pickingAnEntryTellsItsName()
    {
        QFETCH(QString, list);
        QFETCH(int, key);
        QFETCH(QString, picked);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string languagePath = WriteFile(dir, "DAVOK.LNG", "[Languages]\nSvenska=\nEnglish=\ndeutsch=\n");
        const std::string holidayPath = WriteFile(dir, "DAVOK.HOL", "[Sections]\nSweden=\nDenmark=\n");
        TOptionsForm dialog;
        dialog.FillOptionLists(languagePath, holidayPath, "English", "Denmark");
        QSignalSpy languagePicked(&dialog, &TOptionsForm::LanguagePicked);
        QSignalSpy holidaysPicked(&dialog, &TOptionsForm::HolidaysPicked);

        // The key goes to the closed box, where it moves the selection directly, without opening
        // the list.
        QTest::keyClick(dialog.findChild<QComboBox*>(list), Qt::Key(key));

        QSignalSpy& pickedSpy = list == "Language" ? languagePicked : holidaysPicked;
        QSignalSpy& otherSpy = list == "Language" ? holidaysPicked : languagePicked;
        QCOMPARE(pickedSpy.count(), 1);
        QCOMPARE(pickedSpy.at(0).at(0).toString(), picked);
        // A pick in one list must not be reported as a pick in the other.
        QCOMPARE(otherSpy.count(), 0);
    }

    // The main window's grid follows the box whoever changes it: the user or the settings.
    void sundaysFirstChangedOnEveryChange()
    {
        TOptionsForm dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy changed(&dialog, &TOptionsForm::SundaysFirstChanged);
        Settings settings;
        settings.Options.SundaysFirst = true;
        dialog.LoadSettings(settings);
        dialog.LoadSettings(settings);  // no change, no signal
        QTest::mouseClick(dialog.SundaysFirst, Qt::LeftButton, {}, dialog.SundaysFirst->rect().center());
        QTest::keyClick(dialog.SundaysFirst, Qt::Key_Space);
        // The first load turns the box on, the second changes nothing, the click turns it off and
        // the space bar turns it on: three signals carrying true, false, true. This relies on the
        // box being off in a new dialog.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
        QCOMPARE(changed.at(2).at(0).toBool(), true);
    }

    void timeZoneTypedOutsideTheRangeIsClampedWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("15") << "15" << 12;
        QTest::newRow("-13") << "-13" << -12;
        QTest::newRow("-7") << "-7" << -7;
    }

    // The box has to accept a number out of range while it is typed and correct it on losing the
    // focus. A box that refused the second digit would turn "15" into 1 instead of 12.
    void timeZoneTypedOutsideTheRangeIsClampedWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        TOptionsForm dialog;
        dialog.show();
        dialog.activateWindow();
        // Focus changes take effect only in the active window, so without this wait the box might
        // not notice that it was left.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.TimeZone->setFocus();
        // The typed text is to replace the old value, not to be inserted beside it.
        dialog.TimeZone->selectAll();
        QTest::keyClicks(dialog.TimeZone, typed);
        dialog.DSTOn->setFocus();
        QCOMPARE(dialog.TimeZone->value(), shown);
        // Checked besides the value, since a corrected number could still leave the typed text
        // standing in the box.
        QCOMPARE(dialog.TimeZone->text(), QString::number(shown));
    }

    void okAndEnterCloseWithResultOk_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("OK clicked") << false;
        QTest::newRow("Enter pressed in an edit box") << true;
    }

    void okAndEnterCloseWithResultOk()
    {
        QFETCH(bool, byEnter);
        TOptionsForm dialog;
        test::ModalAnswerer answerer([&](QWidget* modal) {
            QCOMPARE(modal, &dialog);
            if (byEnter) {
                dialog.DSTOn->setFocus();
                // The key is sent to an edit box, from where it has to reach the dialog and press
                // its default button, BitBtn1.
                QTest::keyClick(dialog.DSTOn, Qt::Key_Return);
            } else {
                QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            }
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(answerer.Answered(), 1);
        QVERIFY(!dialog.isVisible());
    }

    // There is nothing to cancel: Escape leaves the dialog open, and OK still closes it.
    void escapeLeavesTheDialogOpen()
    {
        TOptionsForm dialog;
        bool openAfterEscape = false;
        test::ModalAnswerer answerer([&](QWidget*) {
            dialog.Editor->setFocus();
            // Escape is tried both ways: from an edit box, which passes on a key it does not use,
            // and straight to the dialog.
            QTest::keyClick(dialog.Editor, Qt::Key_Escape);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Has to be recorded here, while exec() is still running; after OK the dialog is
            // closed in either case.
            openAfterEscape = dialog.isVisible();
            dialog.BitBtn1->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterEscape);
    }

    void picturesHiddenUntilRevealed()
    {
        TOptionsForm dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.Panel1->isVisible());
        QVERIFY(!dialog.Panel2->isVisible());
        // The pictures are revealed while the dialog is hidden, so this covers revealing before
        // showing; revealingThePicturesMovesNothing does it with the dialog open.
        dialog.hide();
        dialog.RevealPictures();
        dialog.show();
        QVERIFY(dialog.Panel1->isVisible());
        QVERIFY(dialog.Panel2->isVisible());
        QVERIFY(dialog.Image1->isVisible());
        QVERIFY(dialog.Image2->isVisible());
        QCOMPARE(dialog.Image1->Tag(), 1);
        QCOMPARE(dialog.Image2->Tag(), 2);
        QCOMPARE(dialog.Image2->toolTip(), QStringLiteral("A hot love letter?"));
        QVERIFY(!dialog.Image1->toolTip().isEmpty());
        // Panel1 at the bottom right corner, Panel2 at the bottom left, both whole.
        const QRect client = dialog.rect();
        const QRect right = dialog.Panel1->geometry();
        const QRect left = dialog.Panel2->geometry();
        QVERIFY(client.contains(right) && client.contains(left));
        // Left and top edges beyond the centre put the whole panel in the lower right quarter.
        QVERIFY(right.left() > client.center().x() && right.top() > client.center().y());
        QVERIFY(left.right() < client.center().x() && left.top() > client.center().y());
        QCOMPARE(dialog.Image1->size(), QSize(38, 38));
        QCOMPARE(dialog.Image2->size(), QSize(38, 38));
        // The controls above still get their room.
        QVERIFY(dialog.Viewer->geometry().bottom() < dialog.height());
        QVERIFY(dialog.PrintQuotes->height() >= dialog.PrintQuotes->minimumSizeHint().height());
    }

    // The pictures go into their corners, over nothing but the ends of the line, and move
    // nothing: every group, the line and OK keep their places and sizes.
    void revealingThePicturesMovesNothing()
    {
        TOptionsForm dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto places = [&dialog] {
            QStringList places;
            for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
                // Keeps the direct children of the dialog, less the two panels, which are meant to
                // change. Controls inside a group are not listed.
                if (widget->parentWidget() != &dialog || widget == dialog.Panel1 || widget == dialog.Panel2) continue;
                const auto* group = qobject_cast<const QGroupBox*>(widget);
                const QRect r = widget->geometry();
                // Makes one line of text per widget, such as a title followed by "x,y
                // widthxheight", so a failure shows which widget moved. The line and OK have no
                // title and go by their class name.
                places << QStringLiteral("%1 %2,%3 %4x%5")
                              .arg(group ? group->title() : QString::fromLatin1(widget->metaObject()->className()))
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height());
            }
            return places;
        };
        const QStringList before = places();
        QCOMPARE(before.size(), 8);  // six groups, the line and OK
        dialog.RevealPictures();
        // Lets a layout request left by RevealPictures run first; without it the old places could
        // be compared before a move takes effect.
        QCoreApplication::processEvents();
        QCOMPARE(places(), before);

        const QRect client = dialog.rect();
        const QRect right = dialog.Panel1->geometry();
        const QRect left = dialog.Panel2->geometry();
        QVERIFY(dialog.Panel1->isVisible() && dialog.Panel2->isVisible());
        QVERIFY(client.contains(right) && client.contains(left));
        // At most 4 pixels may lie between the panel and the two edges of its corner.
        QVERIFY(client.right() - right.right() <= 4 && client.bottom() - right.bottom() <= 4);
        QVERIFY(left.left() <= 4 && client.bottom() - left.bottom() <= 4);
        // The line is left out on purpose, since the panels may cover its ends; OK and the groups
        // must stay clear of both.
        QVector<const QWidget*> covered{dialog.BitBtn1};
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) covered << group;
        for (const QWidget* widget : covered) {
            QVERIFY2(!widget->geometry().intersects(right), qPrintable(widget->objectName()));
            QVERIFY2(!widget->geometry().intersects(left), qPrintable(widget->objectName()));
        }
    }
};

}  // namespace app

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(app::OptionsDialogTest)
#include "options_dialog_test.moc"
