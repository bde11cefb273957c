// The page targets: the preview image and its PNG file, the PDF file (checked with
// poppler's pdfinfo, pdftotext and pdftoppm), and the default printer when there is none.
#include "platform/qt/qt_image_target.h"
#include "platform/qt/qt_print_targets.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "qt_test_environment.h"
#include "command_output.h"

namespace platform {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

using test_support::CommandOutput;

// The value of one "Key: value" line of pdfinfo.
std::string PdfInfo(const std::string& pdf, const std::string& key)
{
    const std::string info = "\n" + CommandOutput("pdfinfo '" + pdf + "'");
    const size_t at = info.find("\n" + key + ":");
    if (at == std::string::npos) return "";
    const size_t start = info.find_first_not_of(' ', at + key.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
}

// The pixels [x, x + width) x [y, y + height) of the device of the PDF's page, rasterised at
// the page's resolution without antialiasing.
QImage Rasterise(const std::string& pdf, int x, int y, int width, int height)
{
    const std::string prefix = pdf + ".crop";
    const int m = PdfFileTarget::kMarginPixels;
    CommandOutput("pdftoppm -r " + std::to_string(PdfFileTarget::kResolution) +
                  " -aa no -aaVector no -gray -png -singlefile -x " + std::to_string(x + m) + " -y " +
                  std::to_string(y + m) + " -W " + std::to_string(width) + " -H " + std::to_string(height) + " '" +
                  pdf + "' '" + prefix + "'");
    return QImage(QString::fromStdString(prefix + ".png"));
}

QByteArray Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

bool DefaultPrinterExists()
{
    try {
        CupsPrinter printer;
        return true;
    } catch (const PrintError&) {
        return false;
    }
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

struct Likeness {
    int darkInReference = 0;
    int darkInRendering = 0;
    int inPlace = 0;    // dark pixels of the reference that are dark in the rendering too
    int unmatched = 0;  // dark pixels with no dark pixel of the other within one pixel
};

// How closely a rendering follows a reference within `area`: exact positions depend on the
// rasteriser.
Likeness Compare(const QImage& reference, const QImage& rendering, const QRect& area)
{
    Likeness likeness;
    const auto nearDark = [&](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (area.contains(x + dx, y + dy) && Dark(image, x + dx, y + dy)) return true;
            }
        }
        return false;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Dark(reference, x, y)) {
                ++likeness.darkInReference;
                if (Dark(rendering, x, y)) ++likeness.inPlace;
                if (!nearDark(rendering, x, y)) ++likeness.unmatched;
            }
            if (Dark(rendering, x, y)) {
                ++likeness.darkInRendering;
                if (!nearDark(reference, x, y)) ++likeness.unmatched;
            }
        }
    }
    return likeness;
}

class TargetTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const
    {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir dir_;
};

TEST_F(TargetTest, PreviewImageIsA1024By768WhitePage)
{
    ImageTarget target;
    EXPECT_FALSE(target.IsPrinter());
    EXPECT_EQ(target.PageWidth(), 1024);
    EXPECT_EQ(target.PageHeight(), 768);
    EXPECT_EQ(target.Image().size(), QSize(1024, 768));
    EXPECT_EQ(target.Image().format(), QImage::Format_RGB32);
    QImage white(1024, 768, QImage::Format_RGB32);
    white.fill(kWhite);
    EXPECT_TRUE(target.Image() == white);

    // The preview has no document to begin or end; drawing goes straight to the image.
    target.SetOrientation(Orientation::Landscape);
    target.BeginDoc();
    target.GetCanvas().SetPixel(5, 6, Color::Black);
    target.EndDoc();
    EXPECT_EQ(target.PageWidth(), 1024);
    EXPECT_EQ(target.Image().pixel(5, 6), kBlack);
}

TEST_F(TargetTest, ImpossibleImageSizesRaisePrintError)
{
    for (const QSize size : {QSize(0, 768), QSize(1024, -1), QSize(16385, 16384), QSize(1 << 20, 1 << 20)}) {
        EXPECT_THROW(ImageTarget(size.width(), size.height()), PrintError) << size.width() << "x" << size.height();
    }
    ImageTarget small(3, 2);
    EXPECT_EQ(small.Image().size(), QSize(3, 2));
}

TEST_F(TargetTest, PngFileHoldsThePreviewImage)
{
    ImageTarget target(300, 200);
    Canvas& canvas = target.GetCanvas();
    canvas.SetBrush({Color::Black, BrushStyle::DiagonalCross});
    canvas.Rectangle(10, 10, 120, 90);
    canvas.DotGrid(131, 17, 30, 20, 4);
    const std::string png = Path("page.png");
    target.WritePng(png);
    const QImage read(QString::fromStdString(png));
    EXPECT_TRUE(read.convertToFormat(QImage::Format_RGB32) == target.Image());
}

TEST_F(TargetTest, UnwritablePngRaisesPrintErrorNamingTheFile)
{
    ImageTarget target(30, 20);
    const std::string png = Path("missing/page.png");
    try {
        target.WritePng(png);
        FAIL() << "no error";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.what(), "Unable to write to " + png + ": No such file or directory");
    }
}

// An existing output that is not a regular file, or a link to one, is refused and left as it
// is: a link to a device must not have a PNG renamed over the device node, nor a FIFO be
// replaced by a regular file.
TEST_F(TargetTest, OutputThatIsNotARegularFileIsRefusedAndLeftAlone)
{
    const std::string fifo = Path("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = Path("device.png");
    ASSERT_EQ(::symlink("/dev/full", device.c_str()), 0);
    const std::string folder = Path("folder.png");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));

    for (const auto& [path, cause] : {std::pair{fifo, "not a regular file"}, std::pair{device, "not a regular file"},
                                      std::pair{folder, "Is a directory"}}) {
        ImageTarget image(30, 20);
        try {
            image.WritePng(path);
            ADD_FAILURE() << path << " was written";
        } catch (const PrintError& error) {
            EXPECT_EQ(error.what(), "Unable to write to " + path + ": " + cause);
        }
        const std::string pdf = path.substr(0, path.size() - 3) + "pdf";
        ASSERT_EQ(std::rename(path.c_str(), pdf.c_str()), 0);
        PdfFileTarget target(pdf);
        try {
            target.BeginDoc();
            ADD_FAILURE() << pdf << " was opened";
        } catch (const PrintError& error) {
            EXPECT_EQ(error.what(), "Unable to write to " + pdf + ": " + cause);
        }
        ASSERT_EQ(std::rename(pdf.c_str(), path.c_str()), 0);
    }
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"device.png", "fifo.png", "folder.png"}));
}

TEST_F(TargetTest, OutputLinkIsWrittenAtItsTargetAndStays)
{
    const std::string png = Path("real.png");
    const std::string link = Path("link.png");
    ASSERT_EQ(::symlink("real.png", link.c_str()), 0);
    ImageTarget target(30, 20);
    target.GetCanvas().SetPixel(1, 1, Color::Black);
    target.WritePng(link);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    EXPECT_EQ(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32), target.Image());
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// The address space of the process so far, from /proc/self/status.
rlim_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

// The largest image, when its memory or the encoder's runs out: the message says so, instead
// of blaming the file; the encoder's end of the memory is a std::bad_alloc that the job
// reports in one line, so neither Qt nor libpng may add words of their own.
TEST_F(TargetTest, LargestImageOutOfMemorySaysSo)
{
    if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer needs more address space than any limit here";
    const std::string png = Path("big.png");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
    // What `body` raises with `spare` bytes of address space left: "bad_alloc", the
    // message of a PrintError, or "no error".
    const auto withAddressSpace = [&](rlim_t spare, auto body) -> std::string {
        rlimit limited = saved;
        limited.rlim_cur = AddressSpaceInUse() + spare;
        EXPECT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
        std::string raised = "no error";
        try {
            body();
        } catch (const PrintError& error) {
            raised = error.what();
        } catch (const std::bad_alloc&) {
            raised = "bad_alloc";
        }
        ::setrlimit(RLIMIT_AS, &saved);
        return raised;
    };
    constexpr int kSide = 16384;  // the image alone takes 1 GiB
    EXPECT_EQ(withAddressSpace(rlim_t{512} << 20, [] { ImageTarget target(kSide, kSide); }),
              "Out of memory for an image of 16384x16384 pixels");
    ::testing::internal::CaptureStderr();
    const std::string encoded = withAddressSpace(rlim_t{1280} << 20, [&] {
        ImageTarget target(kSide, kSide);
        target.WritePng(png);
    });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(encoded, "bad_alloc");
    EXPECT_EQ(said, "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(png)));
}

// The paper of the default printer or of the locale; on a machine without a printer in the
// C locale, which the tests run in, that is A4.
TEST_F(TargetTest, PdfIsOneA4PageUnderTheDocumentTitleInEitherOrientation)
{
    if (DefaultPrinterExists()) GTEST_SKIP() << "a printer sets the paper";
    struct OrientationCase {
        const char* name;
        Orientation orientation;
        const char* pageSize;
    };
    const OrientationCase cases[] = {
        {"portrait", Orientation::Portrait, "595 x 842 pts (A4)"},
        {"landscape", Orientation::Landscape, "842 x 595 pts (A4)"},
    };
    constexpr double kPixelsPerPoint = PdfFileTarget::kResolution / 72.0;
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = Path(std::string(c.name) + ".pdf");
        PdfFileTarget target(pdf);
        EXPECT_TRUE(target.IsPrinter());
        target.SetOrientation(c.orientation);
        target.BeginDoc();
        target.GetCanvas().Rectangle(0, 0, target.PageWidth(), target.PageHeight());
        target.EndDoc();

        EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
        EXPECT_EQ(PdfInfo(pdf, "Title"), "[DAVOK 2.0 document]");
        EXPECT_EQ(PdfInfo(pdf, "Page size"), c.pageSize);
        const bool landscape = c.orientation == Orientation::Landscape;
        const int paperWidth = static_cast<int>((landscape ? 842 : 595) * kPixelsPerPoint);
        const int paperHeight = static_cast<int>((landscape ? 595 : 842) * kPixelsPerPoint);
        EXPECT_NEAR(target.PageWidth(), paperWidth - 2 * PdfFileTarget::kMarginPixels, 2);
        EXPECT_NEAR(target.PageHeight(), paperHeight - 2 * PdfFileTarget::kMarginPixels, 2);
    }
}

// A little of everything a page draws, in a 900 x 300 pixel corner of the page.

void DrawSampler(Canvas& canvas)
{
    int x = 2;
    for (int size = 2; size <= 12; ++size) {
        canvas.SetBrush({Color::Black, size % 2 ? BrushStyle::DiagonalCross : BrushStyle::Clear});
        canvas.Rectangle(x, 3, x + size, 3 + size);
        canvas.Rectangle(x, 20, x + size, 21);  // a one-pixel rule
        canvas.Rectangle(x, 24, x + 1, 24 + size);
        x += size + 3;
    }
    canvas.SetBrush({Color::Black, BrushStyle::Clear});
    canvas.Rectangle(200, 2, 700, 120);
    canvas.SetPen({Color::Black, PenStyle::Dotted});
    for (int i = 0; i < 8; ++i) {
        canvas.MoveTo(210, 10 + 7 * i);
        canvas.LineTo(690 - 37 * i, 10 + 7 * i);
    }
    canvas.MoveTo(690, 115);
    canvas.LineTo(690, 70);
    canvas.SetPen({Color::Black, PenStyle::Solid});
    canvas.MoveTo(210, 100);
    canvas.LineTo(400, 70);

    // A filled moon: its outline, then the vertical lines inside.
    constexpr int kMoonX = 760, kMoonY = 60, kRadius = 40;
    canvas.Ellipse(kMoonX - kRadius, kMoonY - kRadius, kMoonX + kRadius, kMoonY + kRadius);
    for (int i = 1 - kRadius; i <= 0; ++i) {
        int h = 0;
        while ((h + 1) * (h + 1) <= kRadius * kRadius - i * i) ++h;
        canvas.MoveTo(kMoonX + i, kMoonY - h);
        canvas.LineTo(kMoonX + i, kMoonY + h);
    }

    canvas.DotGrid(1, 151, 224, 5, 4);  // odd origin
    canvas.DotGrid(5, 180, 40, 30, 4);
    canvas.SetBrush({Color::White, BrushStyle::Solid});
    canvas.SetPen({Color::White, PenStyle::Solid});
    canvas.Rectangle(20, 200, 60, 240);  // erased from the dots
    canvas.SetPen({Color::Black, PenStyle::Solid});
    canvas.SetBrush({Color::Black, BrushStyle::Clear});
    canvas.DotGrid(300, 181, 149, 25, 4);
}

// The same drawing on the preview image and in the PDF, rasterised at the PDF's own
// resolution: the rules, lines, hatches, dots and moon land on the image's pixels, within
// the tolerance of a rasteriser's rounding, and nearly all in place.
TEST_F(TargetTest, PdfPageRasterisesToThePreviewPixels)
{
    constexpr int kWidth = 900;
    constexpr int kHeight = 300;
    ImageTarget image(kWidth, kHeight);
    DrawSampler(image.GetCanvas());

    const std::string pdf = Path("sampler.pdf");
    PdfFileTarget target(pdf);
    target.SetOrientation(Orientation::Landscape);
    target.BeginDoc();
    DrawSampler(target.GetCanvas());
    target.EndDoc();

    const QImage rendering = Rasterise(pdf, 0, 0, kWidth, kHeight);
    ASSERT_EQ(rendering.size(), QSize(kWidth, kHeight));
    const Likeness drawing = Compare(image.Image(), rendering, rendering.rect());
    EXPECT_GT(drawing.darkInReference, 10000);
    EXPECT_NEAR(drawing.darkInRendering, drawing.darkInReference, drawing.darkInReference / 100);
    EXPECT_GE(drawing.inPlace, drawing.darkInReference * 98 / 100);
    EXPECT_EQ(drawing.unmatched, 0);
}

// 600,000 dots as one tiling pattern: a small file, every dot still there. One drawing
// call per dot would take over a megabyte.
TEST_F(TargetTest, PdfDotGridOfAWholePageStaysSmall)
{
    constexpr int kColumns = 1000;
    constexpr int kRows = 600;
    const std::string pdf = Path("dots.pdf");
    PdfFileTarget target(pdf);
    target.SetOrientation(Orientation::Landscape);
    target.BeginDoc();
    target.GetCanvas().DotGrid(3, 1, kColumns, kRows, 4);
    target.EndDoc();

    EXPECT_LT(QFileInfo(QString::fromStdString(pdf)).size(), 100 * 1024);
    // The last 100 x 100 dots of the grid, at the far end of their rows.
    const QImage corner = Rasterise(pdf, 3 + 4 * (kColumns - 100), 1 + 4 * (kRows - 100), 400, 400);
    ASSERT_EQ(corner.size(), QSize(400, 400));
    QImage reference(400, 400, QImage::Format_RGB32);
    reference.fill(kWhite);
    for (int y = 0; y < 400; y += 4) {
        for (int x = 0; x < 400; x += 4) reference.setPixel(x, y, kBlack);
    }
    const Likeness likeness = Compare(reference, corner, corner.rect());
    EXPECT_EQ(likeness.darkInRendering, 100 * 100);
    EXPECT_EQ(likeness.inPlace, 100 * 100);
}

// The whole page of the PDF as poppler's pdftoppm or as Ghostscript rasterises it at the
// page's resolution, without antialiasing. The two round an image that lies exactly on
// their pixel grid in opposite ways.
QImage RasterisePage(const std::string& pdf, bool ghostscript)
{
    const std::string page = pdf + (ghostscript ? ".gs.pgm" : ".poppler.pgm");
    const std::string dpi = std::to_string(PdfFileTarget::kResolution);
    CommandOutput(ghostscript ? "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -r" + dpi + " -sOutputFile='" +
                                    page + "' '" + pdf + "'"
                              : "pdftoppm -r " + dpi + " -aa no -aaVector no -gray -singlefile '" + pdf + "' '" +
                                    pdf + ".poppler'");
    // Qt refuses images over 128 MB by default; a page of A4 at 600 dpi takes 139 MB as RGB32.
    QImageReader::setAllocationLimit(256);
    return QImage(QString::fromStdString(page));
}

// Both rasterisers put every dot on its own pixel at the PDF's resolution, wherever the
// grid begins: at each of the 16 places within a cell, near each corner of the page, in
// either orientation. A grid sparser than a pattern cell allows is drawn by rows, exact too.
TEST_F(TargetTest, PdfDotsLandOnTheirPixelsFromAnyOrigin)
{
    struct Grid {
        int x, y, step;
    };
    for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        const std::string pdf = Path("origins.pdf");
        PdfFileTarget target(pdf);
        target.SetOrientation(orientation);
        target.BeginDoc();
        const int width = target.PageWidth();
        const int height = target.PageHeight();
        // 10 x 10 dots from each origin, 48 pixels apart, in the four corners of the page.
        std::vector<Grid> grids;
        for (const QPoint corner : {QPoint(0, 0), QPoint(width - 200, 0), QPoint(0, height - 200),
                                    QPoint(width - 200, height - 200)}) {
            for (int i = 0; i < 16; ++i) {
                grids.push_back({corner.x() + 49 * (i % 4), corner.y() + 49 * (i / 4), 4});
            }
        }
        grids.push_back({width / 2 + 3, height / 2 + 2, 65});
        for (const Grid& grid : grids) target.GetCanvas().DotGrid(grid.x, grid.y, 10, 10, grid.step);
        target.EndDoc();

        for (const bool ghostscript : {false, true}) {
            const QImage page = RasterisePage(pdf, ghostscript);
            ASSERT_FALSE(page.isNull());
            for (const Grid& grid : grids) {
                SCOPED_TRACE(std::string(ghostscript ? "Ghostscript " : "pdftoppm ") +
                             (orientation == Orientation::Landscape ? "landscape" : "portrait") + " grid at " +
                             std::to_string(grid.x) + "," + std::to_string(grid.y) + " step " +
                             std::to_string(grid.step));
                const int side = 9 * grid.step + 5;  // with two pixels around the dots
                const QImage rendering = page.copy(grid.x - 2 + PdfFileTarget::kMarginPixels,
                                                   grid.y - 2 + PdfFileTarget::kMarginPixels, side, side);
                QImage reference(side, side, QImage::Format_RGB32);
                reference.fill(kWhite);
                for (int j = 0; j < 10; ++j) {
                    for (int i = 0; i < 10; ++i) reference.setPixel(2 + grid.step * i, 2 + grid.step * j, kBlack);
                }
                const Likeness likeness = Compare(reference, rendering, rendering.rect());
                EXPECT_EQ(likeness.darkInRendering, 100);
                EXPECT_EQ(likeness.inPlace, 100);
            }
        }
    }
}

// Steps far beyond any page's: only the dots on the page show, and the file stays small.
TEST_F(TargetTest, PdfDotGridOfHugeStepsShowsTheDotsOnThePage)
{
    const std::string pdf = Path("sparse.pdf");
    PdfFileTarget target(pdf);
    target.BeginDoc();
    Canvas& canvas = target.GetCanvas();
    canvas.DotGrid(7, 9, 3, 3, 1 << 20);
    canvas.DotGrid(30, 40, 3, 3, INT_MIN);  // counted back from (30, 40), which alone is near
    canvas.DotGrid(100, 70, 2, 2, 65);
    canvas.DotGrid(-60000, 60, 2, 1, 100000);  // its dots lie off the paper on both sides
    target.EndDoc();

    EXPECT_LT(QFileInfo(QString::fromStdString(pdf)).size(), 20 * 1024);
    QImage reference(200, 200, QImage::Format_RGB32);
    reference.fill(kWhite);
    for (const QPoint dot : {QPoint(7, 9), QPoint(30, 40), QPoint(100, 70), QPoint(165, 70), QPoint(100, 135),
                             QPoint(165, 135)}) {
        reference.setPixel(dot, kBlack);
    }
    const QImage rendering = Rasterise(pdf, 0, 0, 200, 200);
    ASSERT_EQ(rendering.size(), QSize(200, 200));
    const Likeness likeness = Compare(reference, rendering, rendering.rect());
    EXPECT_EQ(likeness.darkInRendering, 6);
    EXPECT_EQ(likeness.inPlace, 6);
}

// The pixels of the PDF's page over [x, x + width) x [y, y + height) of its device, as a
// viewer shows them on a 100-dpi screen: antialiased, in whole screen pixels.
QImage RasteriseOnScreen(const std::string& pdf, int x, int y, int width, int height)
{
    constexpr int kScreenDpi = 100;
    const std::string prefix = pdf + ".screen";
    const auto screen = [&](int pixels) { return std::to_string(pixels * kScreenDpi / PdfFileTarget::kResolution); };
    const int m = PdfFileTarget::kMarginPixels;
    CommandOutput("pdftoppm -r " + std::to_string(kScreenDpi) + " -gray -png -singlefile -x " + screen(x + m) +
                  " -y " + screen(y + m) + " -W " + screen(width) + " -H " + screen(height) + " '" + pdf + "' '" +
                  prefix + "'");
    return QImage(QString::fromStdString(prefix + ".png"));
}

double Darkness(QRgb pixel) { return 1.0 - qGray(pixel) / 255.0; }

// A painted day of a half-year page as a viewer shows the PDF on screen: light grey, so
// that its day number stays readable, and not left out either. One dashed line per row
// would be drawn a screen pixel wide each and paint the day black.
TEST_F(TargetTest, PdfPaintedDayLooksLightGreyOnScreen)
{
    const std::string pdf = Path("day.pdf");
    PdfFileTarget target(pdf);
    target.SetOrientation(Orientation::Landscape);
    target.BeginDoc();
    target.GetCanvas().DotGrid(1201, 601, 271, 32, 4);  // 1085 x 129 pixels
    target.EndDoc();

    const QImage day = RasteriseOnScreen(pdf, 1201 + 12, 601 + 12, 1085 - 24, 129 - 24);  // its inside
    ASSERT_FALSE(day.isNull());
    double darkness = 0;
    for (int y = 0; y < day.height(); ++y) {
        for (int x = 0; x < day.width(); ++x) darkness += Darkness(day.pixel(x, y));
    }
    darkness /= day.width() * day.height();
    EXPECT_GT(darkness, 0.02);
    EXPECT_LT(darkness, 0.2);
}

// A hatched box, its right third over a black box. On screen the hatch is an even light
// grey: stroked hairlines would each be widened to a screen pixel, and the box would show
// dark stripes. At the page's resolution it is a fine diagonal cross-hatch, whose gaps
// show what lies beneath.
TEST_F(TargetTest, PdfCrossHatchIsDiagonalOnPaperAndEvenOnScreen)
{
    constexpr int kLeft = 600, kTop = 600, kWidth = 1800, kHeight = 600;
    constexpr int kUnderneath = kLeft + 1200;  // where the black box begins
    const std::string pdf = Path("hatch.pdf");
    PdfFileTarget target(pdf);
    target.SetOrientation(Orientation::Landscape);
    target.BeginDoc();
    Canvas& canvas = target.GetCanvas();
    canvas.SetBrush({Color::Black, BrushStyle::Solid});
    canvas.Rectangle(kUnderneath, kTop, kLeft + kWidth, kTop + kHeight);
    canvas.SetBrush({Color::Black, BrushStyle::DiagonalCross});
    canvas.Rectangle(kLeft, kTop, kLeft + kWidth, kTop + kHeight);
    target.EndDoc();

    {
        SCOPED_TRACE("on screen");
        const QImage screen = RasteriseOnScreen(pdf, kLeft + 24, kTop + 24, kUnderneath - kLeft - 48, kHeight - 48);
        ASSERT_FALSE(screen.isNull());
        std::vector<double> rows(screen.height()), columns(screen.width());
        double mean = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const double darkness = Darkness(screen.pixel(x, y));
                rows[y] += darkness / screen.width();
                columns[x] += darkness / screen.height();
                mean += darkness / (screen.width() * screen.height());
            }
        }
        EXPECT_GT(mean, 0.05);
        EXPECT_LT(mean, 0.4);
        for (int y = 0; y < screen.height(); ++y) EXPECT_LT(rows[y], mean * 1.25) << "row " << y;
        for (int x = 0; x < screen.width(); ++x) EXPECT_LT(columns[x], mean * 1.25) << "column " << x;
    }
    {
        SCOPED_TRACE("on paper, over white");
        const QImage paper = Rasterise(pdf, kLeft + 8, kTop + 8, 400, 200);
        ASSERT_EQ(paper.size(), QSize(400, 200));
        // Every row is part dark, part the white beneath; each of its dark pixels continues
        // a dark pixel of the row above one column to the left or to the right, and the
        // hatch runs both ways.
        int unevenRows = 0, unshifted = 0, fromLeft = 0, fromRight = 0;
        for (int y = 0; y < paper.height(); ++y) {
            int dark = 0;
            for (int x = 1; x + 1 < paper.width(); ++x) {
                if (!Dark(paper, x, y)) continue;
                ++dark;
                if (y == 0) continue;
                const bool left = Dark(paper, x - 1, y - 1);
                const bool right = Dark(paper, x + 1, y - 1);
                fromLeft += left;
                fromRight += right;
                unshifted += !left && !right;
            }
            unevenRows += dark == 0 || dark > paper.width() / 2;
        }
        EXPECT_EQ(unevenRows, 0);
        EXPECT_EQ(unshifted, 0);
        EXPECT_GT(fromLeft, paper.height() * paper.width() / 32);
        EXPECT_GT(fromRight, paper.height() * paper.width() / 32);
    }
    {
        SCOPED_TRACE("on paper, over black");
        const QImage paper = Rasterise(pdf, kUnderneath + 8, kTop + 8, 400, 200);
        ASSERT_EQ(paper.size(), QSize(400, 200));
        int light = 0;
        for (int y = 0; y < paper.height(); ++y) {
            for (int x = 0; x < paper.width(); ++x) light += !Dark(paper, x, y);
        }
        EXPECT_EQ(light, 0);
    }
}

// A page is laid out from TextWidth and TextHeight: the PDF must measure as the preview does.
TEST_F(TargetTest, PdfMeasuresTextAsThePreviewDoes)
{
    ImageTarget image;
    PdfFileTarget pdf(Path("text.pdf"));
    pdf.BeginDoc();
    for (const int height : {9, 12, 40, 133, 400}) {
        for (const FontStyle style : {FontStyle::Regular, FontStyle::BoldItalic}) {
            const Font font{"Times New Roman", height, style};
            image.GetCanvas().SetFont(font);
            pdf.GetCanvas().SetFont(font);
            for (const char* text : {"Mo", "September 1996", "Printed by DAVOK 2.0", "\xC3\x85r 53"}) {
                SCOPED_TRACE(std::to_string(height) + " " + text);
                EXPECT_EQ(pdf.GetCanvas().TextWidth(text), image.GetCanvas().TextWidth(text));
                EXPECT_EQ(pdf.GetCanvas().TextHeight(text), image.GetCanvas().TextHeight(text));
            }
        }
    }
    pdf.GetCanvas().TextOut(100, 100, "Juli 1996");
    pdf.EndDoc();
    EXPECT_NE(CommandOutput("pdftotext '" + Path("text.pdf") + "' -").find("Juli 1996"), std::string::npos);
}

TEST_F(TargetTest, UnwritablePdfRaisesPrintErrorNamingTheFile)
{
    const std::string pdf = Path("missing/page.pdf");
    PdfFileTarget target(pdf);
    try {
        target.BeginDoc();
        FAIL() << "no error";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.what(), "Unable to write to " + pdf + ": No such file or directory");
    }
    EXPECT_THROW(target.GetCanvas().Rectangle(0, 0, 10, 10), std::logic_error);
}

// A document that is begun but never ended leaves the file as it was.
TEST_F(TargetTest, UnfinishedPdfLeavesTheOldFile)
{
    const std::string pdf = Path("old.pdf");
    {
        PdfFileTarget target(pdf);
        target.BeginDoc();
        target.GetCanvas().Rectangle(0, 0, 100, 100);
        target.EndDoc();
    }
    const QByteArray before = Bytes(pdf);
    {
        PdfFileTarget target(pdf);
        target.BeginDoc();
        target.GetCanvas().DotGrid(0, 0, 50, 50, 4);
    }
    EXPECT_EQ(Bytes(pdf), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"old.pdf"});

    {
        PdfFileTarget target(Path("never.pdf"));
        target.BeginDoc();
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("never.pdf"))));
}

// Without a printer Qt would quietly make a PDF writer of the printer; the target refuses
// to begin, and nothing is printed or written.
TEST_F(TargetTest, DefaultPrinterWithoutAnyPrinterRaisesPrintError)
{
    if (DefaultPrinterExists()) GTEST_SKIP() << "a printer is installed";
    PrinterTarget target;
    EXPECT_TRUE(target.IsPrinter());
    target.SetOrientation(Orientation::Landscape);
    try {
        target.BeginDoc();
        FAIL() << "no error";
    } catch (const PrintError& error) {
        EXPECT_STREQ(error.what(), "No printer is installed");
    }
    EXPECT_THROW(target.GetCanvas().Rectangle(0, 0, 10, 10), std::logic_error);
    EXPECT_THROW(target.EndDoc(), std::logic_error);
}

}  // namespace
}  // namespace platform
