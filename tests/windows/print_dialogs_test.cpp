// File > Print to... and File > Save as PDF...: where the menu holds them, the "Pages:"
// choice that both offer, the pages that arrive in the file, and the error boxes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "calc/limits.h"
#include "windows/main_window.h"
#include "windows/password_dialog.h"
#include "windows/print_dialogs.h"
#include "windows/spin_box.h"
#include "windows/startup.h"
#include "window_test_support.h"

using app::ProgramWindows;
using app::TMainForm;
using app::test::ModalAnswerer;
using window_test::ProgramDir;

namespace {

// pdfinfo's "Pages:" and "Page size:" of a PDF file, e.g. "3 612x792".
QString PagesAndSize(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(30000)) return QStringLiteral("pdfinfo did not finish");
    QString pages, size;
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:"))) pages = line.mid(6).trimmed();
        if (line.startsWith(QLatin1String("Page size:"))) {
            const QStringList words = line.mid(10).simplified().split(QLatin1Char(' '));
            if (words.size() >= 3)
                size = QStringLiteral("%1x%2").arg(qRound(words[0].toDouble())).arg(qRound(words[2].toDouble()));
        }
    }
    return pages + QLatin1Char(' ') + size;
}

// Types `path` into the dialog's file name, as a user does. QFileDialog::selectFile leaves
// the name alone once the name's field has the keyboard, which it gets at some moment
// after the dialog is shown, so it would pick the dialog's first file now and then.
void TypeFileName(QFileDialog& dialog, const QString& typed, const QString& selected)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(typed);
    QCOMPARE(dialog.selectedFiles(), QStringList{selected});
}

// The text of a PDF file, as pdftotext gives it.
QString PdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

}  // namespace

class PrintDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void theFileMenuHoldsBothAfterPrint();
    void saveAsPdfWritesThePagesChosen();
    void aFileThatCannotBeWrittenGoesIntoAnErrorBox();
    void printToAFileWritesThePagesOnThePaperChosen();
    void aPrintDialogsFileIsAFileJob();
    void thePrintersChoicesGoToTheJob_data();
    void thePrintersChoicesGoToTheJob();
    void printToAFileDrawsTheRangeAndTheCopies();
    void thePagesBoxReachesTheLongestJob();
    void theOrientationIsNotOffered();
    void aPasswordIsAskedForInASmallDialog();
    void cancellingPrintsNothing();
    void bothOfferTheYearPageAndTheFirstMonth();
};

void PrintDialogsTest::theFileMenuHoldsBothAfterPrint()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    const QMenu* file = windows.MainForm().menuBar()->findChild<QMenu*>();
    QVERIFY(file);
    QCOMPARE(MenuTexts(*file), (QStringList{"Modify &holidays", "Modify &languages", "-", "Pre&view", "&Print",
                                            "Print &to...", "Save as P&DF...", "-", "E&xit"}));
}

// The file dialog offers the pages last chosen; three months from the date shown arrive
// in one file, and the choice is offered again next time.
void PrintDialogsTest::saveAsPdfWritesThePagesChosen()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    const QString pdf = dir.FilePath(QStringLiteral("months"));  // the dialog adds .pdf
    QStringList seen;
    int offered = 0;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            seen << modal->metaObject()->className();
            if (!dialog) return modal->close(), void();
            auto* pages = dialog->findChild<QSpinBox*>(QStringLiteral("PagesSpin"));
            if (!pages) return dialog->reject();
            offered = pages->value();
            pages->setValue(3);
            TypeFileName(*dialog, pdf, pdf + QStringLiteral(".pdf"));
            static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        });
        form.SaveasPDF1->trigger();
    }
    QCOMPARE(seen, QStringList{"QFileDialog"});
    QCOMPARE(offered, 1);
    QCOMPARE(PagesAndSize(pdf + QStringLiteral(".pdf")).section(QLatin1Char(' '), 0, 0), QStringLiteral("3"));
    QCOMPARE(form.JobPages, 3);
}

void PrintDialogsTest::aFileThatCannotBeWrittenGoesIntoAnErrorBox()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    const QString pdf = dir.FilePath(QStringLiteral("no such folder/months.pdf"));
    QStringList errors;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                // Past the dialog's own check of the folder, as a folder removed meanwhile.
                TypeFileName(*dialog, pdf, pdf);
                QMetaObject::invokeMethod(dialog, [dialog] { static_cast<QDialog*>(dialog)->QDialog::done(QDialog::Accepted); });
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal)) errors << box->text();
            modal->close();
        });
        windows.MainForm().SaveasPDF1->trigger();
    }
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.front().startsWith(QStringLiteral("Unable to write to")), qPrintable(errors.front()));
}

// Qt's own "print to file" goes through our PDF file, on the paper that the dialog chose.
void PrintDialogsTest::printToAFileWritesThePagesOnThePaperChosen()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    form.JobPages = 4;
    const QString pdf = dir.FilePath(QStringLiteral("printed.pdf"));
    QStringList seen;
    int offered = 0;
    bool pagesShown = false;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            seen << modal->metaObject()->className();
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) return modal->close(), void();
            auto* pages = dialog->findChild<QSpinBox*>(QStringLiteral("PagesSpin"));
            if (!pages) return dialog->reject();
            offered = pages->value();
            pagesShown = pages->isVisible();
            pages->setValue(2);
            dialog->printer()->setOutputFileName(pdf);
            dialog->printer()->setPageSize(QPageSize(QPageSize::Letter));
            dialog->printer()->setCopyCount(1);
            // What the dialog's own OK does, without the widgets' values of a printer
            // that this machine may not have.
            QMetaObject::invokeMethod(dialog, [dialog] { dialog->QDialog::accept(); });
        });
        form.Printto1->trigger();
    }
    QCOMPARE(seen, QStringList{"QPrintDialog"});
    QCOMPARE(offered, 4);
    QVERIFY2(pagesShown, "the Pages tab is hidden behind Options >>");
    QCOMPARE(PagesAndSize(pdf), QStringLiteral("2 792x612"));  // Letter, turned for the landscape page
    QCOMPARE(form.JobPages, 2);
}

// The choice that the dialog leaves in its printer: a PDF file on its paper, or a
// printer by name with its paper and copies.
void PrintDialogsTest::aPrintDialogsFileIsAFileJob()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/tmp/x.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A5));
    const app::PrintToChoice file = app::ChoiceOf(printer, 7);
    QVERIFY(file.ToFile);
    QCOMPARE(QString::fromStdString(file.FilePath), QStringLiteral("/tmp/x.pdf"));
    QVERIFY(file.Sheet.has_value());
    QCOMPARE(qRound(file.Sheet->Width), 420);
    QCOMPARE(qRound(file.Sheet->Height), 595);
    QCOMPARE(file.Pages, 7);
}

// What the dialog leaves in a printer goes to the job: the copies and how they are made,
// and the page range within the job's pages. (Without a printer Qt's PDF engine keeps no
// duplex, so every row is one-sided here.)
void PrintDialogsTest::thePrintersChoicesGoToTheJob_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("two copies, collated") << 2 << true << false << 0 << 0 << 1 << 5;
    QTest::newRow("three uncollated, last page first") << 3 << false << true << 0 << 0 << 1 << 5;
    QTest::newRow("pages 2 to 3 of 5") << 1 << true << false << 2 << 3 << 2 << 3;
    QTest::newRow("pages 4 to 9 of 5") << 1 << true << false << 4 << 9 << 4 << 5;
}

void PrintDialogsTest::thePrintersChoicesGoToTheJob()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(int, from);
    QFETCH(int, to);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    printer.setDuplex(QPrinter::DuplexNone);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    const app::PrintToChoice choice = app::ChoiceOf(printer, 5);
    QVERIFY(!choice.ToFile);
    QCOMPARE(choice.Pages, 5);
    QCOMPARE(choice.Printer.Job.Copies, copies);
    QCOMPARE(choice.Printer.Job.Collate, collate);
    QCOMPARE(choice.Printer.Job.Reverse, reverse);
    QCOMPARE(QString::fromStdString(choice.Printer.Job.Sides), QStringLiteral("one-sided"));
    QTEST(choice.Selection.FirstPage, "first");
    QTEST(choice.LastPage, "last");
    // A printer makes its copies itself: none are drawn.
    QCOMPARE(choice.Selection.Copies, 1);
}

// A file has no printer to make the copies: the pages of the range are drawn into it as
// often as asked, each copy whole.
void PrintDialogsTest::printToAFileDrawsTheRangeAndTheCopies()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    form.JobPages = 3;
    const QString pdf = dir.FilePath(QStringLiteral("copies.pdf"));
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) return modal->close(), void();
            dialog->printer()->setOutputFileName(pdf);
            dialog->printer()->setCopyCount(2);
            dialog->printer()->setCollateCopies(true);
            dialog->printer()->setPrintRange(QPrinter::PageRange);
            dialog->printer()->setFromTo(2, 3);
            QMetaObject::invokeMethod(dialog, [dialog] { dialog->QDialog::accept(); });
        });
        form.Printto1->trigger();
    }
    QCOMPARE(PagesAndSize(pdf).section(QLatin1Char(' '), 0, 0), QStringLiteral("4"));
    QCOMPARE(form.JobPages, 3);
}

// The printer's properties hold the page set-up with its orientation, which each
// calendar type sets for itself: it is shown disabled.
void PrintDialogsTest::theOrientationIsNotOffered()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    QStringList seen;
    QStringList enabled;
    int found = 0;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            seen << modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
                if (seen.size() > 1 || !properties || !properties->isEnabled()) return dialog->reject();
                QMetaObject::invokeMethod(properties, &QPushButton::click, Qt::QueuedConnection);
                return;
            }
            const QRegularExpression orientation(QStringLiteral("^(portrait|landscape|reverseLandscape|reversePortrait)$"));
            for (QWidget* button : modal->findChildren<QWidget*>(orientation)) {
                ++found;
                if (button->isEnabled()) enabled << button->objectName();
            }
            modal->close();
        });
        windows.MainForm().Printto1->trigger();
    }
    if (seen.size() < 2) QSKIP("the dialog offers no printer properties here");
    QCOMPARE(seen.front(), QStringLiteral("QPrintDialog"));
    QVERIFY2(found > 0, qPrintable(seen.join(QLatin1Char(' '))));
    QCOMPARE(enabled, QStringList{});
}

void PrintDialogsTest::thePagesBoxReachesTheLongestJob()
{
    QWidget parent;
    QSpinBox* spin = app::MakePagesSpin(1, &parent);
    spin->setValue(calc::kMaxJobPages);
    QCOMPARE(spin->value(), calc::kMaxJobPages);
    QCOMPARE(spin->maximum(), calc::kMaxJobPages);
    QCOMPARE(spin->minimum(), 1);
}

// The user's name offered and changed, the password typed; Cancel gives none.
void PrintDialogsTest::aPasswordIsAskedForInASmallDialog()
{
    QString said;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            auto* user = modal->findChild<QLineEdit*>(QStringLiteral("UserEdit"));
            auto* password = modal->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"));
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!user || !password || !dialog) return modal->close(), void();
            said = user->text();
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            user->setText(QStringLiteral("alice"));
            password->setText(QStringLiteral("secret"));
            dialog->accept();
        });
        const std::optional<platform::Credentials> answer = app::AskPrinterPassword(nullptr, "Secure", "root");
        QVERIFY(answer.has_value());
        QCOMPARE(QString::fromStdString(answer->User), QStringLiteral("alice"));
        QCOMPARE(QString::fromStdString(answer->Password), QStringLiteral("secret"));
    }
    QCOMPARE(said, QStringLiteral("root"));
    {
        const ModalAnswerer answerer([&](QWidget* modal) { modal->close(); });
        QVERIFY(!app::AskPrinterPassword(nullptr, "Secure", "root").has_value());
    }
}

void PrintDialogsTest::cancellingPrintsNothing()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    QStringList seen;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            seen << modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        });
        form.Printto1->trigger();
        form.SaveasPDF1->trigger();
    }
    QCOMPARE(seen, (QStringList{"QPrintDialog", "QFileDialog"}));
    QCOMPARE(form.JobPages, 1);
    QVERIFY(QDir(dir.Path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// The first month comes from the settings file; "Year on one page" and the first month
// chosen in one dialog are offered again by the other, reach the pages, and are saved by
// Options > Save (the first month; the year page is a choice of these dialogs only).
void PrintDialogsTest::bothOfferTheYearPageAndTheFirstMonth()
{
    const ProgramDir dir;
    app::Settings settings = window_test::PrintableSettings();
    settings.Options.FirstMonth = 9;
    dir.WriteSettings(settings);
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    form.DaySpin->setValue(1);
    form.YearSpin->setValue(2025);
    form.MonthSpin->setValue(3);
    const QString year = dir.FilePath(QStringLiteral("year.pdf"));
    QString offered;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) return modal->close(), void();
            auto* yearPage = dialog->findChild<QCheckBox*>(QStringLiteral("YearPageBox"));
            auto* firstMonth = dialog->findChild<QComboBox*>(QStringLiteral("FirstMonthBox"));
            if (!yearPage || !firstMonth) return dialog->reject();
            offered = QStringLiteral("%1 %2 %3 %4")
                          .arg(yearPage->text())
                          .arg(yearPage->isChecked())
                          .arg(firstMonth->currentText())
                          .arg(firstMonth->count());
            yearPage->setChecked(true);
            TypeFileName(*dialog, year, year);
            static_cast<QDialog*>(dialog)->accept();
        });
        form.SaveasPDF1->trigger();
    }
    QCOMPARE(offered, QStringLiteral("Year on one page 0 September 12"));
    QCOMPARE(PagesAndSize(year), QStringLiteral("1 842x595"));  // A4 in landscape
    const QString yearText = PdfText(year);
    QVERIFY2(yearText.contains(QStringLiteral("2024/2025")), qPrintable(yearText.left(200)));
    QVERIFY(form.JobYearPage);
    QCOMPARE(form.JobFirstMonth, 9);

    const QString half = dir.FilePath(QStringLiteral("half.pdf"));
    offered.clear();
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) return modal->close(), void();
            auto* yearPage = dialog->findChild<QCheckBox*>(QStringLiteral("YearPageBox"));
            auto* firstMonth = dialog->findChild<QComboBox*>(QStringLiteral("FirstMonthBox"));
            if (!yearPage || !firstMonth) return dialog->reject();
            offered = QStringLiteral("%1 %2").arg(yearPage->isChecked()).arg(firstMonth->currentText());
            yearPage->setChecked(false);
            firstMonth->setCurrentIndex(2);  // March
            dialog->printer()->setOutputFileName(half);
            dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
            QMetaObject::invokeMethod(dialog, [dialog] { dialog->QDialog::accept(); });
        });
        form.Printto1->trigger();
    }
    QCOMPARE(offered, QStringLiteral("1 September"));
    // The main window's half year, from March: March to August 2025.
    const QString halfText = PdfText(half);
    QVERIFY2(halfText.contains(QStringLiteral("August")) && !halfText.contains(QStringLiteral("September")),
             qPrintable(halfText.left(200)));
    QVERIFY(!form.JobYearPage);
    QCOMPARE(form.JobFirstMonth, 3);

    form.Saveoptions1->trigger();
    QVERIFY2(dir.ReadSettingsFile().contains(QStringLiteral("\nFirstMonth=3")), qPrintable(dir.ReadSettingsFile()));
}

QTEST_MAIN(PrintDialogsTest)
#include "print_dialogs_test.moc"
