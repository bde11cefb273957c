#include "windows/print_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "calc/limits.h"

namespace app {
namespace {

constexpr const char* kPagesLabel = "Pages:";
constexpr const char* kYearPageText = "Year on one page";
constexpr const char* kFirstMonthLabel = "First month:";
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

YearChoice YearChoiceOf(const QCheckBox* yearPage, const QComboBox* firstMonth)
{
    return {yearPage->isChecked(), firstMonth->currentIndex() + 1};
}

// The print engine's property under which Qt's print dialog leaves the options that it
// gives CUPS.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// The orientation buttons of the page set-up in the printer's properties.
constexpr const char* kOrientations[] = {"portrait", "landscape", "reverseLandscape", "reversePortrait"};
constexpr const char* kPropertiesDialog = "QPrintPropertiesDialog";

// Keeps the orientation of the printer's properties disabled whenever they are shown:
// each page follows its calendar type.
class OrientationLock : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits(kPropertiesDialog)) {
            for (const char* name : kOrientations)
                for (QWidget* button : watched->findChildren<QWidget*>(QLatin1String(name))) button->setEnabled(false);
        }
        return QObject::eventFilter(watched, event);
    }
};

std::string ToStd(const QString& text) { return text.toStdString(); }

// The paper as a sheet in points, for a file: Qt's page size, portrait.
platform::PrinterPaper SheetOf(const QPageSize& size)
{
    const QSizeF points = size.definitionUnits() == QPageSize::Point ? size.definitionSize()
                                                                      : size.size(QPageSize::Point);
    platform::PrinterPaper sheet;
    sheet.Width = std::min(points.width(), points.height());
    sheet.Height = std::max(points.width(), points.height());
    return sheet;
}

}  // namespace

PrintToChoice ChoiceOf(QPrinter& printer, int pages)
{
    PrintToChoice choice;
    choice.Pages = pages;
    choice.LastPage = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        choice.LastPage = std::clamp(printer.toPage(), 1, pages);
        choice.Selection.FirstPage = std::clamp(printer.fromPage(), 1, choice.LastPage);
    }
    const int copies = std::clamp(printer.copyCount(), 1, platform::CupsPrinter::kMaxCopies);
    const bool collate = printer.collateCopies();
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    const QPageSize size = printer.pageLayout().pageSize();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        choice.ToFile = true;
        choice.FilePath = ToStd(printer.outputFileName());
        if (size.isValid()) choice.Sheet = SheetOf(size);
        choice.Selection.Copies = copies;
        choice.Selection.Collate = collate;
        choice.Selection.Reverse = reverse;
        return choice;
    }
    choice.Printer.Printer = ToStd(printer.printerName());
    if (size.isValid()) choice.Printer.Paper = ToStd(size.key());
    platform::JobOptions& job = choice.Printer.Job;
    job.Copies = copies;
    job.Collate = collate;
    job.Reverse = reverse;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: job.Sides = "one-sided"; break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide: job.Sides = "two-sided-long-edge"; break;
    case QPrinter::DuplexShortSide: job.Sides = "two-sided-short-edge"; break;
    }
    // What Qt's dialog keeps for CUPS (pages per sheet and their layout, page set,
    // banners, the printer's own options), as key, value, key, value. The page range is
    // ours: the job prints only those pages.
    const QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("page-ranges")) continue;
        job.Extra.emplace_back(ToStd(options[i]), ToStd(options[i + 1]));
    }
    return choice;
}

QSpinBox* MakePagesSpin(int pages, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QStringLiteral("PagesSpin"));
    spin->setRange(1, calc::kMaxJobPages);
    spin->setValue(pages);
    return spin;
}

QCheckBox* MakeYearPageBox(bool yearPage, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(kYearPageText), parent);
    box->setObjectName(QStringLiteral("YearPageBox"));
    box->setChecked(yearPage);
    return box;
}

QComboBox* MakeFirstMonthBox(int firstMonth, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("FirstMonthBox"));
    for (const char* name : kMonthNames) box->addItem(QString::fromLatin1(name));
    box->setCurrentIndex(firstMonth >= 1 && firstMonth <= 12 ? firstMonth - 1 : 0);
    return box;
}

std::optional<PrintToChoice> AskPrintTo(QWidget* parent, int pages, const YearChoice& year)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print to"));
    // The page range selects pages of the job; there is no current page or selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setMinMax(1, calc::kMaxJobPages);
    OrientationLock lock;
    qApp->installEventFilter(&lock);

    auto* tab = new QWidget;
    tab->setWindowTitle(QStringLiteral("Pages"));
    auto* form = new QFormLayout(tab);
    QSpinBox* spin = MakePagesSpin(pages, tab);
    form->addRow(QString::fromLatin1(kPagesLabel), spin);
    QCheckBox* yearPage = MakeYearPageBox(year.YearPage, tab);
    form->addRow(yearPage);
    QComboBox* firstMonth = MakeFirstMonthBox(year.FirstMonth, tab);
    form->addRow(QString::fromLatin1(kFirstMonthLabel), firstMonth);
    dialog.setOptionTabs({tab});

    // The dialog hides its tabs behind "Options >>": they are shown from the start, with
    // ours, the number of pages, in front.
    QTimer::singleShot(0, &dialog, [&dialog, tab] {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QPrintDialog::tr("&Options >>")) button->click();
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
            if (tabs->indexOf(tab) >= 0) tabs->setCurrentWidget(tab);
    });
    const int result = dialog.exec();
    qApp->removeEventFilter(&lock);
    if (result != QDialog::Accepted) return std::nullopt;
    PrintToChoice choice = ChoiceOf(printer, spin->value());
    choice.Year = YearChoiceOf(yearPage, firstMonth);
    return choice;
}

std::optional<SaveAsPdfChoice> AskSaveAsPdf(QWidget* parent, int pages, const QString& startPath,
                                            const YearChoice& year)
{
    // Qt's own dialog, which takes a row of ours below its file name.
    QFileDialog dialog(parent, QStringLiteral("Save as PDF"), startPath, QStringLiteral("PDF files (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    QSpinBox* spin = MakePagesSpin(pages, &dialog);
    QCheckBox* yearPage = MakeYearPageBox(year.YearPage, &dialog);
    QComboBox* firstMonth = MakeFirstMonthBox(year.FirstMonth, &dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromLatin1(kPagesLabel), &dialog), row, 0);
        // The pages, the year page and the first month on the one row.
        auto* choices = new QHBoxLayout;
        choices->addWidget(spin);
        choices->addWidget(yearPage);
        auto* firstMonthLabel = new QLabel(QString::fromLatin1(kFirstMonthLabel), &dialog);
        firstMonthLabel->setBuddy(firstMonth);
        choices->addWidget(firstMonthLabel);
        choices->addWidget(firstMonth);
        choices->addStretch();
        grid->addLayout(choices, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SaveAsPdfChoice{ToStd(dialog.selectedFiles().front()), spin->value(), YearChoiceOf(yearPage, firstMonth)};
}

}  // namespace app
