#include "windows/print_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>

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

PrintToChoice ChoiceOf(const QPrinter& printer, int pages)
{
    PrintToChoice choice;
    choice.Pages = pages;
    const QPageSize size = printer.pageLayout().pageSize();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        choice.ToFile = true;
        choice.FilePath = ToStd(printer.outputFileName());
        if (size.isValid()) choice.Sheet = SheetOf(size);
        return choice;
    }
    choice.Printer.Printer = ToStd(printer.printerName());
    if (size.isValid()) choice.Printer.Paper = ToStd(size.key());
    choice.Printer.Copies = printer.copyCount();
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
    // Our job draws every page of its own; Qt's page range and collation do not apply.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);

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

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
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
