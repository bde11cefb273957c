#include "platform/qt/qt_print_targets.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace platform {
namespace {

constexpr char kDocumentTitle[] = "[DAVOK 2.0 document]";
constexpr qreal kPointsPerInch = 72;

QPageLayout::Orientation ToQt(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageSize LocalePaperSize()
{
    const bool usUnits = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(usUnits ? QPageSize::Letter : QPageSize::A4);
}

QPageSize ToQt(const PrinterPaper& paper)
{
    return QPageSize(QSizeF(paper.Width, paper.Height), QPageSize::Point);
}

// A file's paper is only a default: a print server that is slow to tell it is not waited
// for long.
constexpr int kPaperLookupSeconds = 3;

std::optional<PrinterPaper> DefaultPrinterPaper()
{
    try {
        return CupsPrinter(std::string(), kPaperLookupSeconds).DefaultPaper();
    } catch (const PrintError&) {
        return std::nullopt;
    }
}

QPageSize DefaultPaperSize()
{
    const std::optional<PrinterPaper> paper = DefaultPrinterPaper();
    return paper ? ToQt(*paper) : LocalePaperSize();
}

// The printer's margins, given for the portrait sheet, for the sheet as it is turned: a
// landscape page is the portrait sheet turned a quarter anticlockwise.
QMarginsF OrientedMargins(const PrinterPaper& paper, Orientation orientation)
{
    if (orientation == Orientation::Portrait) return {paper.Left, paper.Top, paper.Right, paper.Bottom};
    return {paper.Top, paper.Right, paper.Bottom, paper.Left};
}

void RequireOpenDocument(const QPainter& painter)
{
    if (!painter.isActive()) throw std::logic_error("EndDoc without BeginDoc");
}

void StartNextPage(QPdfWriter& writer, const QPainter& painter, const std::string& where)
{
    RequireOpenDocument(painter);
    if (!writer.newPage()) throw PrintError("Unable to add a page to " + where);
}

}  // namespace

PdfFileTarget::PdfFileTarget(const std::string& path, const std::optional<PrinterPaper>& sheet)
    : path_(path), writer_(std::make_unique<QPdfWriter>(&file_)), painter_(std::make_unique<QPainter>())
{
    writer_->setTitle(kDocumentTitle);
    writer_->setResolution(kResolution);
    const qreal margin = kMarginPixels * kPointsPerInch / kResolution;
    writer_->setPageLayout(QPageLayout(sheet ? ToQt(*sheet) : DefaultPaperSize(), QPageLayout::Portrait,
                                      QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
}

namespace {

// Ends an unfinished drawing, whose output is dropped anyway. Not while an exception
// unwinds, which may be the end of the memory: ending writes the fonts into the document,
// which needs memory again, and Qt crashes when it finds none. The painter and the writer
// are then left undestroyed, since destroying them would end the drawing too; so are they
// when the end itself throws, as a painter that stays active would throw again.
void EndQuietly(std::unique_ptr<QPainter>& painter, std::unique_ptr<QPdfWriter>& writer) noexcept
{
    if (!painter->isActive()) return;
    if (std::uncaught_exceptions() == 0) {
        try {
            painter->end();
            return;
        } catch (...) {
        }
    }
    static_cast<void>(painter.release());
    static_cast<void>(writer.release());
}

}  // namespace

PdfFileTarget::~PdfFileTarget() { EndQuietly(painter_, writer_); }

void PdfFileTarget::SetOrientation(Orientation orientation) { writer_->setPageOrientation(ToQt(orientation)); }

void PdfFileTarget::BeginDoc()
{
    try {
        replacement_.emplace(path_);
    } catch (const IoError& error) {
        throw PrintError(error.what());
    }
    if (!file_.open(replacement_->NewFile(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw PrintError("Unable to write to " + path_ + ": " + file_.errorString().toStdString());
    if (!painter_->begin(writer_.get()))
        throw PrintError("Unable to write to " + path_ + ": the document could not be begun");
    canvas_.Attach(painter_.get());
}

void PdfFileTarget::NewPage() { StartNextPage(*writer_, *painter_, path_); }

void PdfFileTarget::EndDoc()
{
    RequireOpenDocument(*painter_);
    canvas_.Attach(nullptr);
    const bool ended = painter_->end();
    const bool flushed = file_.flush() && file_.error() == QFileDevice::NoError;
    // Qt words the system's error as the system does ("No space left on device").
    const std::string cause = file_.error() != QFileDevice::NoError ? file_.errorString().toStdString()
                                                                     : std::string("the document could not be ended");
    file_.close();
    if (!ended || !flushed) throw PrintError("Unable to write to " + path_ + ": " + cause);
    try {
        replacement_->Commit();
    } catch (const IoError& error) {
        throw PrintError(error.what());
    }
}

PrinterTarget::PrinterTarget(PrintChoice choice)
    : choice_(std::move(choice)),
      buffer_(&pdf_),
      writer_(std::make_unique<QPdfWriter>(&buffer_)),
      painter_(std::make_unique<QPainter>())
{
    writer_->setTitle(kDocumentTitle);
    writer_->setResolution(kResolution);
}

PrinterTarget::~PrinterTarget() { EndQuietly(painter_, writer_); }

void PrinterTarget::SetOrientation(Orientation orientation)
{
    orientation_ = orientation;
    writer_->setPageOrientation(ToQt(orientation));
}

void PrinterTarget::ApplyLayout()
{
    const qreal margin = PdfFileTarget::kMarginPixels * kPointsPerInch / PdfFileTarget::kResolution;
    const QPageLayout layout =
        paper_ ? QPageLayout(ToQt(*paper_), ToQt(orientation_), OrientedMargins(*paper_, orientation_), QPageLayout::Point)
               : QPageLayout(LocalePaperSize(), ToQt(orientation_), QMarginsF(margin, margin, margin, margin),
                             QPageLayout::Point);
    writer_->setPageLayout(layout);
}

void PrinterTarget::BeginDoc()
{
    if (choice_.Job.Copies < 1 || choice_.Job.Copies > CupsPrinter::kMaxCopies)
        throw UnknownChoiceError("The number of copies must lie from 1 to " + std::to_string(CupsPrinter::kMaxCopies));
    printer_ = std::make_unique<CupsPrinter>(choice_.Printer);
    paper_ = choice_.Paper.empty() ? printer_->DefaultPaper() : printer_->Paper(choice_.Paper);
    ApplyLayout();
    if (!buffer_.open(QIODevice::WriteOnly) || !painter_->begin(writer_.get()))
        throw PrintError("Unable to print on " + printer_->Name() + ": the document could not be opened");
    canvas_.Attach(painter_.get());
}

void PrinterTarget::NewPage()
{
    ApplyLayout();
    StartNextPage(*writer_, *painter_, printer_ ? printer_->Name() : std::string("the printer"));
}

void PrinterTarget::EndDoc()
{
    RequireOpenDocument(*painter_);
    canvas_.Attach(nullptr);
    if (!painter_->end()) throw PrintError("Unable to print on " + printer_->Name() + ": the document could not be made");
    buffer_.close();
    JobOptions job = choice_.Job;
    job.Media = paper_ && !choice_.Paper.empty() ? paper_->Media : std::string();
    notes_ = printer_->PrintPdf(kDocumentTitle,
                                std::string_view(pdf_.constData(), static_cast<std::size_t>(pdf_.size())), job);
}

}  // namespace platform
