// The splash window, the About box, the postcard and the program's pictures: their sizes
// and texts, that nothing in them is cut off, and the buttons that close them.
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <memory>

#include "windows/about_box.h"
#include "windows/pictures.h"
#include "windows/postcard_window.h"
#include "windows/splash_window.h"
#include "modal_answerer.h"

namespace app {
namespace {

// Finds a child by object name at any depth below the window. A missing name, or one held by
// another widget type, ends the whole test program through qFatal, so callers use the result
// without a null check. The window keeps ownership of the child.
template <typename T>
T* Child(const QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no %s", name);
    return child;
}

// Every label of `window` shows its whole text on one line.
void CompareLabelsFit(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A label that shows a picture has an empty text, as Image1 in the About box, and has
        // nothing to measure.
        if (label->text().isEmpty()) continue;
        // Flags of 0 mean no word wrap, so a label that would fit only by wrapping its text fails
        // the width check.
        const QSize needed = QFontMetrics(label->font()).size(0, label->text());
        // A failure here returns from this helper only: the calling test is marked as failed but
        // goes on with its next line.
        QVERIFY2(label->contentsRect().width() >= needed.width(), qPrintable(label->text()));
        QVERIFY2(label->contentsRect().height() >= needed.height(), qPrintable(label->text()));
        // A label may sit inside a panel, so its corner is mapped to the window's own coordinates
        // before the two rectangles are compared.
        QVERIFY2(window.rect().contains(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())),
                 qPrintable(label->text()));
    }
}

// The pixels of `icon` at 16 x 16 in `mode`.
QImage GlyphImage(const QIcon& icon, QIcon::Mode mode)
{
    // The ratio of 1.0 asks for 16 x 16 real pixels even when the screen is denser, and ARGB32
    // keeps the alpha values that IsBlank and IsGrey read.
    return icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Blank means that no pixel has any opacity. An image of 0 x 0 counts as blank too, so a picture
// that failed to load is caught by the same check, while a plain white opaque one is not blank.
bool IsBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// Grey means equal red, green and blue: (128, 128, 128) passes, (128, 128, 129) does not.
// Transparent pixels are skipped because their colour is never seen, so a wholly blank image
// passes as grey and callers need IsBlank beside this.
bool IsGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))) return false;
        }
    }
    return true;
}

}  // namespace

// QtTest runs the private slots in the order of their declaration, and a slot whose name ends in
// _data fills the table of rows for the slot of the same name. The tests build their own windows
// and pass nothing on to each other.
class SmallWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void splashWindow()
    {
        TSplashForm splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.size(), QSize(305, 119));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        // The available geometry leaves out taskbars and the like, so the window is centred in the
        // free area and not on the full screen.
        QCOMPARE(splash.geometry().center(), splash.screen()->availableGeometry().center());
        const auto* title = Child<QLabel>(splash, "Label1");
        QCOMPARE(title->text(), QStringLiteral("DAVOK 2.0"));
        // A font sized in points reports a pixelSize of -1, so this also demands that the size was
        // set in pixels.
        QCOMPARE(title->font().pixelSize(), 48);
        QVERIFY(title->font().bold());
        QCOMPARE(Child<QLabel>(splash, "Label2")->text(), QString::fromUtf8(kCreditText));
        // Without this, the comparison above would also pass if the label and the credit text were
        // both empty.
        QVERIFY(!QString::fromUtf8(kCreditText).isEmpty());
        QCOMPARE(Child<QLabel>(splash, "Label3")->text(), QStringLiteral("Loading..."));
        CompareLabelsFit(splash);
    }

    void aboutBox()
    {
        TAboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("About DAVOK"));
        QCOMPARE(about.size(), QSize(417, 429));
        // Equal minimum and maximum sizes mean that the user cannot resize the box.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(!(about.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(about.geometry().center(), about.screen()->availableGeometry().center());
        const auto* product = Child<QLabel>(about, "ProductName");
        QCOMPARE(product->text(), QStringLiteral("DAVOK 2.0"));
        QCOMPARE(product->font().pixelSize(), 32);
        QCOMPARE(Child<QLabel>(about, "Label1")->text(), QString::fromUtf8(kCreditText));
        CompareLabelsFit(about);

        // The note is seventeen lines, each whole within the memo, in black.
        const auto* memo = Child<QPlainTextEdit>(about, "Memo1");
        QVERIFY(memo->isReadOnly());
        QVERIFY(!memo->isEnabled());
        // A block is a paragraph, and a wrapped line adds none, so this count alone would not
        // notice wrapping; the width check below does.
        QCOMPARE(memo->document()->blockCount(), 17);
        QCOMPARE(memo->font().pixelSize(), 11);
        // The memo is disabled, so it draws with the palette's Disabled group, which styles
        // commonly make grey.
        QCOMPARE(memo->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
        const QFontMetrics metrics(memo->font());
        for (QTextBlock line = memo->document()->begin(); line.isValid(); line = line.next())
            QVERIFY2(metrics.horizontalAdvance(line.text()) < memo->viewport()->width(), qPrintable(line.text()));
        QVERIFY(17 * metrics.lineSpacing() < memo->viewport()->height());

        // The signature lies over the memo's lower right corner, clear of the note's text.
        const auto* signature = Child<QLabel>(about, "Image1");
        // The size is divided by the picture's pixel ratio: 256 x 80 pixels at a ratio of 2 also
        // give 128 x 40.
        QCOMPARE(signature->pixmap().deviceIndependentSize().toSize(), QSize(128, 40));
        QCOMPARE(signature->toolTip(), QStringLiteral("Well, what can I say? First try in PainBrush..."));
        // A geometry is relative to the widget's parent, so the comparisons with the memo hold
        // only while Panel2 and Memo1 share one parent.
        const QRect signatureArea = Child<QFrame>(about, "Panel2")->geometry();
        QVERIFY(memo->geometry().contains(signatureArea));
        QVERIFY(signatureArea.top() > memo->geometry().center().y());
        QVERIFY(signatureArea.left() > memo->geometry().center().x());

        const auto* button = Child<QPushButton>(about, "Button1");
        QCOMPARE(button->text(), QString());
        QCOMPARE(button->size(), QSize(401, 25));
        // The gap below the button equals the gap at its sides: (417 - 401) / 2 = 8, so the bottom
        // is 429 - 1 - 8 = 420. The 1 is there because QRect::bottom() is the last row inside the
        // rectangle.
        QCOMPARE(button->geometry().bottom(), about.height() - 1 - (about.width() - 401) / 2);
        QCOMPARE(button->toolTip(), QStringLiteral("Wow, a spacebar! Now, where is that OK button?"));
    }

    void postcard()
    {
        TPostcardForm postcard;
        postcard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&postcard));
        QCOMPARE(postcard.windowTitle(), QStringLiteral("Postcard"));
        QCOMPARE(postcard.size(), QSize(427, 273));
        QVERIFY(!(postcard.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(postcard.geometry().center(), postcard.screen()->availableGeometry().center());
        CompareLabelsFit(postcard);

        // The message on the left half, in large type; the stamp and four address lines
        // on the right.
        QStringList left;
        int rightLines = 0;
        for (const QLabel* label : postcard.findChildren<QLabel*>()) {
            const QRect area(label->mapTo(&postcard, QPoint(0, 0)), label->size());
            // Half of 427 is 213 in whole numbers. A label that crosses the middle does not count
            // as left, and outside the left half only type of 21 pixels is counted as an address
            // line.
            if (area.right() < postcard.width() / 2) {
                left << label->text();
                QCOMPARE(label->font().pixelSize(), 48);
            } else if (label->font().pixelSize() == 21) {
                ++rightLines;
            }
        }
        // The words are compared in the order in which findChildren returns the labels, so a
        // change in the order of the window's children can fail this.
        QCOMPARE(left, QStringList({"Your", "message", "here..."}));
        QCOMPARE(rightLines, 4);
        const QRect stamp = Child<QFrame>(postcard, "Stamp")->geometry();
        QCOMPARE(stamp.width(), stamp.height());
        QVERIFY(stamp.left() > postcard.width() / 2 && stamp.bottom() < postcard.height() / 2);
        const auto* button = Child<QPushButton>(postcard, "Button1");
        QCOMPARE(button->text(), QStringLiteral("Hit me!"));
        QCOMPARE(button->font().pixelSize(), 19);
        QVERIFY(button->geometry().right() < postcard.width() / 2);
    }

    void closedByTheirButtons_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("About box, the spacebar clicked") << true << false;
        QTest::newRow("About box, Enter pressed") << true << true;
        QTest::newRow("postcard, Hit me! clicked") << false << false;
        QTest::newRow("postcard, Enter pressed") << false << true;
    }

    void closedByTheirButtons()
    {
        QFETCH(bool, about);
        QFETCH(bool, byKeyboard);
        std::unique_ptr<QDialog> window;
        if (about) {
            window = std::make_unique<TAboutBox>();
        } else {
            window = std::make_unique<TPostcardForm>();
        }
        // The button is looked up before exec(), which does not return until the dialog has
        // closed.
        auto* button = Child<QPushButton>(*window, "Button1");
        // The answerer has to exist before exec() blocks, since its callback is what closes the
        // dialog.
        test::ModalAnswerer answerer([&](QWidget* modal) {
            QCOMPARE(modal, window.get());
            if (byKeyboard) {
                // The key goes to the dialog and not to the button, so this row passes only if
                // Enter reaches the button as the dialog's default.
                QTest::keyClick(modal, Qt::Key_Return);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        // A dialog that was rejected or merely closed returns 0, so Accepted shows that the
        // button's own way out was taken.
        QCOMPARE(window->exec(), int(QDialog::Accepted));
        QCOMPARE(answerer.Answered(), 1);
        QVERIFY(!window->isVisible());
    }

    void pictureSizes()
    {
        QCOMPARE(pictures::Signature().deviceIndependentSize().toSize(), QSize(128, 40));
        QCOMPARE(pictures::ManWithGlasses().deviceIndependentSize().toSize(), QSize(35, 37));
        QCOMPARE(pictures::BurningLetter().deviceIndependentSize().toSize(), QSize(16, 16));
        const QImage signature = pictures::Signature().toImage();
        // qRgb sets full opacity, so the corner must be opaque white; a transparent one fails.
        QCOMPARE(signature.pixel(0, 0), qRgb(255, 255, 255));
        QVERIFY(signature.pixel(signature.width() - 1, signature.height() - 1) == qRgb(255, 255, 255));
        QVERIFY(!IsBlank(pictures::ManWithGlasses().toImage()));
        QVERIFY(!IsBlank(pictures::BurningLetter().toImage()));
    }

    void glyphs_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("print") << pictures::PrintGlyph();
        QTest::newRow("preview") << pictures::PreviewGlyph();
        QTest::newRow("options") << pictures::OptionsGlyph();
        QTest::newRow("about") << pictures::AboutGlyph();
        QTest::newRow("padlock") << pictures::PadlockGlyph();
    }

    // Each glyph has a coloured normal form and a grey disabled form of its own at 16 x 16,
    // and a sharper picture for screens of twice the density.
    void glyphs()
    {
        QFETCH(QIcon, icon);
        const QImage normal = GlyphImage(icon, QIcon::Normal);
        const QImage disabled = GlyphImage(icon, QIcon::Disabled);
        QCOMPARE(normal.size(), QSize(16, 16));
        QCOMPARE(disabled.size(), QSize(16, 16));
        QVERIFY(!IsBlank(normal));
        QVERIFY(!IsGrey(normal));
        // This has to stand beside the grey check, which an empty picture would pass.
        QVERIFY(!IsBlank(disabled));
        QVERIFY(IsGrey(disabled));
        // The 32 x 32 picture is what a screen with a ratio of 2 needs to draw 16 x 16 without
        // enlarging.
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    }

    void programIcon()
    {
        const QIcon icon = pictures::ProgramIcon();
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)}) {
            // QIcon may return a smaller pixmap than was asked for, so the size is first looked up
            // among those the icon really holds.
            QVERIFY(icon.availableSizes().contains(size));
            QVERIFY(!IsBlank(icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32)));
        }
    }
};

}  // namespace app

QTEST_MAIN(app::SmallWindowsTest)
#include "small_windows_test.moc"
