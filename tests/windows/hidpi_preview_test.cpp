// The preview on a screen of two pixels per point (run with QT_SCALE_FACTOR=2): the page
// is drawn at the screen's pixels, 2048 x 1536, not blown up from 1024 x 768, and shown
// as large as on an ordinary screen.
#include <QAction>
#include <QLabel>
#include <QTest>

#include "windows/main_window.h"
#include "windows/preview_window.h"
#include "windows/startup.h"
#include "window_test_support.h"

using app::ProgramWindows;
using window_test::ProgramDir;

namespace {

// How many 2 x 2 blocks of the image are not of one colour: none in a picture blown up
// from half its size, many in one drawn at its size (lines one pixel wide, text).
int MixedBlocks(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int mixed = 0;
    for (int y = 0; y + 1 < rgb.height(); y += 2)
        for (int x = 0; x + 1 < rgb.width(); x += 2) {
            const QRgb c = rgb.pixel(x, y);
            if (rgb.pixel(x + 1, y) != c || rgb.pixel(x, y + 1) != c || rgb.pixel(x + 1, y + 1) != c) ++mixed;
        }
    return mixed;
}

}  // namespace

class HiDpiPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void thePreviewIsDrawnAtTheScreensPixels();
};

void HiDpiPreviewTest::thePreviewIsDrawnAtTheScreensPixels()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    app::TPreviewForm& preview = windows.PreviewForm();
    if (preview.devicePixelRatioF() < 2) QSKIP("not run with QT_SCALE_FACTOR=2");
    windows.MainForm().Preview1->trigger();
    const QPixmap shown = preview.Image1->pixmap();
    QCOMPARE(shown.size(), QSize(2048, 1536));
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(preview.Image1->size(), QSize(1024, 768));
    QVERIFY2(MixedBlocks(shown.toImage()) > 1000, qPrintable(QString::number(MixedBlocks(shown.toImage()))));
}

QTEST_MAIN(HiDpiPreviewTest)
#include "hidpi_preview_test.moc"
