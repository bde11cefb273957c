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
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "windows/main_window.h"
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
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            seen << modal->metaObject()->className();
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) return modal->close(), void();
            auto* pages = dialog->findChild<QSpinBox*>(QStringLiteral("PagesSpin"));
            if (!pages) return dialog->reject();
            offered = pages->value();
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
