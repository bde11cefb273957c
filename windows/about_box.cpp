/*
 * Builds a fixed-size dialog: a sunken header with the product name and credit, a read-only
 * donation note with a signature picture over its lower right corner, and a wide button that
 * accepts the dialog. The constructor does all the work, placing the parts from the pixel
 * constants and filling in texts from the helpers. Every widget is a child of the dialog or of one
 * of its panels, so Qt deletes them along with it.
 */
#include "windows/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "windows/accessible_interfaces.h"
#include "windows/author.h"
#include "windows/pictures.h"
#include "windows/splash_window.h"
#include "windows/dialog_frame.h"
#include "windows/window_style.h"

namespace app {
namespace {

// The heights must add up to the client height: 8 + 72 + 8 for the header and its margins, 300
// left over for the note, then 8 + 25 + 8 around the button, 429 in all. A taller header or button
// therefore shrinks the note.
constexpr int kClientWidth = 417;
constexpr int kClientHeight = 429;
constexpr int kMargin = 8;
constexpr int kInnerWidth = kClientWidth - 2 * kMargin;  // 401, the width of the spacebar
constexpr int kHeaderHeight = 72;
constexpr int kButtonHeight = 25;
constexpr int kSignatureBorder = 2;
constexpr int kProductPixels = 32;
constexpr int kCreditPixels = 13;
constexpr int kNotePixels = 11;

const char* const kSignatureHint = "Well, what can I say? First try in PainBrush...";
const char* const kButtonHint = "Wow, a spacebar! Now, where is that OK button?";

// The donation note, 17 lines with the author's address in the middle.
QString DonationNote()
{
    QStringList lines = {
        "Hello there, calendar lover!",
        "",
        "DAVOK is yours to use, copy and give away for free. But if it has",
        "saved you from a bare wall or a forgotten birthday, I would love",
        "to get something back: a T-shirt, a little money, a postcard, or",
        "whatever you think the program is worth to you. Please send it to:",
        "",
    };
    // Each address line is indented by eight spaces. Seven lines come before the address and six
    // after it, so a longer address makes the note longer, and the memo neither wraps nor shows
    // scroll bars to reach text that does not fit.
    for (const char* line : kAuthorAddress) lines << QStringLiteral("        ") + QString::fromUtf8(line);
    lines << ""
          << "I collect T-shirts from all over the world (size L, any colour but"
          << "beige), and yours will be worn with pride on every printing day."
          << "Please put your mail address in, so that I can write back."
          << ""
          << "Thank you, and have a well-organised year!";
    return lines.join(QLatin1Char('\n'));
}

QLabel* MakeLabel(const char* name, const QFont& font, QWidget* parent)
{
    // The parent owns the label. The object name lets findChild or a style sheet reach it.
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, kCaptionOnly)
{
    setWindowTitle(QStringLiteral("About DAVOK"));
    setFixedSize(kClientWidth, kClientHeight);
    KeepCentredOnScreen(this);
    KeepInSight(this);

    // The box is laid out in pixels because the signature lies over the memo's corner.
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel1"));
    header->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    header->setGeometry(kMargin, kMargin, kInnerWidth, kHeaderHeight);
    auto* productName = MakeLabel("ProductName", TimesFont(kProductPixels), header);
    auto* credit = MakeLabel("Label1", ArialFont(kCreditPixels), header);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(4, 4, 4, 6);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(productName);
    headerLayout->addWidget(credit);

    const int buttonTop = kClientHeight - kMargin - kButtonHeight;
    const int memoTop = kMargin + kHeaderHeight + kMargin;
    // What is left between header and button: buttonTop is 429 - 8 - 25 = 396 and memoTop is 88,
    // so 396 - 8 - 88 = 300.
    const int memoHeight = buttonTop - kMargin - memoTop;

    auto* memo = new StaticNote(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(kMargin, memoTop, kInnerWidth, memoHeight);
    memo->setFont(ArialFont(kNotePixels));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(DonationNote());
    // Disabled only so that the note cannot be selected or scrolled: it stays black on white.
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    memo->setPalette(palette);

    const QPixmap signature = pictures::Signature();
    // Size in layout units, not raw pixels: a 200 x 100 picture with device pixel ratio 2 takes up
    // 100 x 50 here.
    const QSize signatureSize = signature.deviceIndependentSize().toSize();
    auto* signaturePanel = new QFrame(this);
    signaturePanel->setObjectName(QStringLiteral("Panel2"));
    signaturePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    signaturePanel->setLineWidth(kSignatureBorder);
    const QSize panelSize = signatureSize + QSize(2 * kSignatureBorder, 2 * kSignatureBorder);
    // Sets the panel one margin inside the memo's right and bottom edges. A 100 x 50 picture gives
    // a 104 x 54 panel at x = 297, y = 326, ending at 401 and 380 where the memo ends at 409 and
    // 388.
    signaturePanel->setGeometry(kMargin + kInnerWidth - panelSize.width() - kMargin,
                                memoTop + memoHeight - panelSize.height() - kMargin, panelSize.width(),
                                panelSize.height());
    auto* image = new QLabel(signaturePanel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(signature);
    // Inset by the border width, so that the picture does not cover the panel's raised edge.
    image->setGeometry(kSignatureBorder, kSignatureBorder, signatureSize.width(), signatureSize.height());
    image->setToolTip(QString::fromUtf8(kSignatureHint));
    // The memo is a sibling that the panel overlaps, so the panel has to stay above it in the
    // stacking order.
    signaturePanel->raise();

    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Button1"));
    button->setGeometry(kMargin, buttonTop, kInnerWidth, kButtonHeight);
    button->setToolTip(QString::fromUtf8(kButtonHint));
    // The button shows no text, so a screen reader needs this name to announce it.
    button->setAccessibleName(QStringLiteral("OK"));
    button->setDefault(true);
    button->setFocus();
    // Accepting hides the dialog and sets its result to Accepted.
    const auto Button1Click = [this] { accept(); };
    connect(button, &QPushButton::clicked, this, Button1Click);

    // FormCreate
    productName->setText(QStringLiteral("DAVOK 2.0"));
    credit->setText(QString::fromUtf8(kCreditText));
}

}  // namespace app
