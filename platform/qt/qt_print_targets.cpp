#include "platform/qt/qt_print_targets.h"

#include <stdexcept>

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QString>

namespace platform {
namespace {

constexpr char kDocumentTitle[] = "[DAVOK 2.0 document]";
constexpr qreal kPointsPerInch = 72;

QPageLayout::Orientation ToQt(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageSize DefaultPaperSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid()) return printer.defaultPageSize();
    const bool usUnits = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(usUnits ? QPageSize::Letter : QPageSize::A4);
}

void RequireOpenDocument(const QPainter& painter)
{
    if (!painter.isActive()) throw std::logic_error("EndDoc without BeginDoc");
}

}  // namespace

PdfFileTarget::PdfFileTarget(const std::string& path)
    : path_(path), writer_(&file_)
{
    writer_.setTitle(kDocumentTitle);
    writer_.setResolution(kResolution);
    const qreal margin = kMarginPixels * kPointsPerInch / kResolution;
    writer_.setPageLayout(QPageLayout(DefaultPaperSize(), QPageLayout::Portrait,
                                      QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
}

void PdfFileTarget::SetOrientation(Orientation orientation) { writer_.setPageOrientation(ToQt(orientation)); }

void PdfFileTarget::BeginDoc()
{
    try {
        replacement_.emplace(path_);
    } catch (const IoError& error) {
        throw PrintError(error.what());
    }
    if (!file_.open(replacement_->NewFile(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
        !painter_.begin(&writer_)) {
        throw PrintError("Unable to write to " + path_);
    }
    canvas_.Attach(&painter_);
}

void PdfFileTarget::EndDoc()
{
    RequireOpenDocument(painter_);
    canvas_.Attach(nullptr);
    const bool ended = painter_.end();
    const bool flushed = file_.flush() && file_.error() == QFileDevice::NoError;
    file_.close();
    if (!ended || !flushed) throw PrintError("Unable to write to " + path_);
    try {
        replacement_->Commit();
    } catch (const IoError& error) {
        throw PrintError(error.what());
    }
}

PrinterTarget::PrinterTarget() : printer_(QPrinter::HighResolution) { printer_.setDocName(kDocumentTitle); }

void PrinterTarget::SetOrientation(Orientation orientation) { printer_.setPageOrientation(ToQt(orientation)); }

void PrinterTarget::BeginDoc()
{
    // Without any printer, Qt quietly turns the printer into a PDF writer with no file.
    if (printer_.outputFormat() != QPrinter::NativeFormat) throw PrintError("No printer is installed");
    if (!painter_.begin(&printer_)) throw PrintError("Unable to print on " + printer_.printerName().toStdString());
    canvas_.Attach(&painter_);
}

void PrinterTarget::EndDoc()
{
    RequireOpenDocument(painter_);
    canvas_.Attach(nullptr);
    if (!painter_.end()) throw PrintError("Unable to print on " + printer_.printerName().toStdString());
}

}  // namespace platform
