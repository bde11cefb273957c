#include "windows/print_dialogs.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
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
    choice.Printer.Job.Copies = printer.copyCount();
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

std::optional<PrintToChoice> AskPrintTo(QWidget* parent, int pages)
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
    dialog.setOptionTabs({tab});

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ChoiceOf(printer, spin->value());
}

std::optional<SaveAsPdfChoice> AskSaveAsPdf(QWidget* parent, int pages, const QString& startPath)
{
    // Qt's own dialog, which takes a row of ours below its file name.
    QFileDialog dialog(parent, QStringLiteral("Save as PDF"), startPath, QStringLiteral("PDF files (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    QSpinBox* spin = MakePagesSpin(pages, &dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromLatin1(kPagesLabel), &dialog), row, 0);
        grid->addWidget(spin, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SaveAsPdfChoice{ToStd(dialog.selectedFiles().front()), spin->value()};
}

}  // namespace app
