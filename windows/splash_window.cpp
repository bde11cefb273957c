#include "windows/splash_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "windows/window_style.h"

namespace app {

const char* const kCreditText = "A calendar printer, hand-made by Dag A. Vok";

namespace {

constexpr int kClientWidth = 305;
constexpr int kClientHeight = 119;
constexpr int kTitlePixels = 48;
constexpr int kTextPixels = 13;

QLabel* MakeLabel(const char* name, const QFont& font, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(kClientWidth, kClientHeight);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto* label1 = MakeLabel("Label1", ArialFont(kTitlePixels, true), Qt::AlignCenter, panel);
    auto* label2 = MakeLabel("Label2", ArialFont(kTextPixels), Qt::AlignCenter, panel);
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* label3 = MakeLabel("Label3", ArialFont(kTextPixels), Qt::AlignRight | Qt::AlignVCenter, panel);
    label3->setText(QStringLiteral("Loading..."));

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 4, 8, 4);
    panelLayout->setSpacing(2);
    panelLayout->addWidget(label1);
    panelLayout->addWidget(label2);
    panelLayout->addWidget(line);
    panelLayout->addWidget(label3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    KeepCentredOnScreen(this);

    // FormCreate
    label1->setText(QStringLiteral("DAVOK 2.0"));
    label2->setText(QString::fromUtf8(kCreditText));
}

}  // namespace app
