#include "windows/postcard_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "windows/author.h"
#include "windows/dialog_frame.h"
#include "windows/window_style.h"

namespace app {
namespace {

constexpr int kClientWidth = 427;
constexpr int kClientHeight = 273;
constexpr int kHalf = kClientWidth / 2;  // the divider
constexpr int kEdge = 14;                // from the card's border to what is drawn on it

constexpr int kMessagePixels = 48;
constexpr int kMessageLineHeight = 56;
constexpr int kButtonPixels = 19;
constexpr QSize kButtonSize(110, 34);

constexpr int kStampSide = 68;
constexpr int kStampPixels = 13;
constexpr int kAddressPixels = 21;
constexpr int kFirstRule = 134;
constexpr int kRuleStep = 36;
constexpr int kRuleLeft = kHalf + kEdge;
constexpr int kRuleRight = kClientWidth - kEdge;

const QColor kCardColour(0xFB, 0xF7, 0xEA);
const QColor kInkColour(0x60, 0x60, 0x60);
const QColor kStampColour(0xF0, 0xEA, 0xD6);

int RuleY(int line) { return kFirstRule + line * kRuleStep; }

// The card itself: the paper, the divider and the rules that the address is written on.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kCardColour);
        painter.setPen(QPen(kInkColour, 1));
        painter.drawLine(kHalf, kEdge, kHalf, height() - kEdge);
        for (std::size_t line = 0; line < kAuthorAddress.size(); ++line) {
            const int y = RuleY(static_cast<int>(line));
            painter.drawLine(kRuleLeft, y, kRuleRight, y);
        }
    }
};

QLabel* MakeLabel(const QString& text, const QFont& font, Qt::Alignment alignment, const QRect& place,
                  QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setGeometry(place);
    return label;
}

}  // namespace

TPostcardForm::TPostcardForm(QWidget* parent)
    : QDialog(parent, kCaptionOnly)
{
    setWindowTitle(QStringLiteral("Postcard"));
    setFixedSize(kClientWidth, kClientHeight);
    KeepCentredOnScreen(this);
    KeepInSight(this);

    auto* card = new Card(this);
    card->setGeometry(0, 0, kClientWidth, kClientHeight);

    const char* const message[] = {"Your", "message", "here..."};
    for (int i = 0; i < 3; ++i)
        MakeLabel(QString::fromLatin1(message[i]), TimesFont(kMessagePixels), Qt::AlignCenter,
                  QRect(0, kEdge + i * kMessageLineHeight, kHalf, kMessageLineHeight), card);

    auto* button = new QPushButton(QStringLiteral("Hit me!"), card);
    button->setObjectName(QStringLiteral("Button1"));
    button->setFont(ArialFont(kButtonPixels));
    button->setGeometry((kHalf - kButtonSize.width()) / 2, kClientHeight - kEdge - kButtonSize.height() - 6,
                        kButtonSize.width(), kButtonSize.height());
    button->setDefault(true);
    button->setFocus();
    const auto Button1Click = [this] { accept(); };
    connect(button, &QPushButton::clicked, this, Button1Click);

    auto* stamp = new QFrame(card);
    stamp->setObjectName(QStringLiteral("Stamp"));
    stamp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stamp->setLineWidth(2);
    stamp->setAutoFillBackground(true);
    QPalette stampColours = stamp->palette();
    stampColours.setColor(QPalette::Window, kStampColour);
    stamp->setPalette(stampColours);
    stamp->setGeometry(kClientWidth - kEdge - kStampSide, kEdge, kStampSide, kStampSide);
    MakeLabel(QStringLiteral("Stamp"), ArialFont(kStampPixels), Qt::AlignCenter,
              QRect(0, 0, kStampSide, kStampSide), stamp);

    // Each line sits on its rule, its descenders just above it.
    for (std::size_t line = 0; line < kAuthorAddress.size(); ++line) {
        const int rule = RuleY(static_cast<int>(line));
        MakeLabel(QString::fromUtf8(kAuthorAddress[line]), ArialFont(kAddressPixels),
                  Qt::AlignLeft | Qt::AlignBottom, QRect(kRuleLeft + 4, rule - kRuleStep, kRuleRight - kRuleLeft - 4, kRuleStep - 1),
                  card);
    }
}

}  // namespace app
