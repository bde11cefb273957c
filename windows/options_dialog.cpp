#include "windows/options_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "windows/hidden_picture.h"
#include "shell/language.h"
#include "windows/pictures.h"
#include "windows/spin_box.h"
#include "windows/accessible_interfaces.h"
#include "windows/type_ahead.h"
#include "windows/elided_list.h"
#include "windows/dialog_frame.h"
#include "windows/window_style.h"

namespace app {
namespace {

constexpr int kClientWidth = 465;
constexpr int kClientHeight = 350;
constexpr int kFontPixels = 12;
constexpr int kMargin = 6;
constexpr int kGroupMargin = 6;
constexpr int kRowSpacing = 2;

// What the user may type into the edit boxes; a longer text from the settings file is
// still shown in full.
constexpr int kMaxRuleLength = 63;
constexpr int kMaxProgramLength = 127;

constexpr int kTimeZoneDigits = 3;

// Each hidden picture is centred in an image control of this size that fills its panel.
constexpr int kPictureBox = 38;
// From the dialog's edges to the panels in its corners, clear of the groups above.
constexpr int kCornerInset = 2;
constexpr int kManTag = 1;
constexpr int kLetterTag = 2;

const char* const kManHint = "Dag A. Vok, the man behind DAVOK, on a good hair day";
const char* const kLetterHint = "A hot love letter?";

// The burning letter dropped on the man.
const char* const kLetterOnManMessage =
    "Congratulations!\n\n"
    "You have just sent Dag A. Vok a flaming e-mail.\n"
    "It is smouldering in his inbox right now, and his\n"
    "glasses will steam up when he opens it tomorrow.";

// The man picks up the burning letter.
const char* const kManOnLetterMessage =
    "Dag reads your letter, sighs, and wipes his glasses.\n\n"
    "\"A bug? Impossible. Unless... I knew it! This is what\n"
    "happens when a calendar is compiled with Sluggard Studio:\n"
    "it still thinks every month has 28 days, and it takes\n"
    "those 28 days to compile a Hello World.\"";

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The box keeps `text` whole; until the next text is put in, the user may type up to the
// longer of `maxTyped` and that text's own length.
void SetTextInFull(QLineEdit* edit, const std::string& text, int maxTyped)
{
    const QString value = Text(text);
    edit->setMaxLength(std::max(maxTyped, static_cast<int>(value.size())));
    edit->setText(value);
}

QLineEdit* MakeEdit(const char* name, int maxTyped, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxTyped);
    return edit;
}

QCheckBox* MakeCheckBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// `label` names the list to a screen reader: the caption of its group.
QComboBox* MakeList(const char* name, const QString& label, QWidget* parent)
{
    auto* list = new LabelledList(label, parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);  // a choice among the entries only
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QLabel* MakeLabel(const char* caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(buddy);
    return label;
}

QFrame* MakePicturePanel(const char* name, HiddenPicture* picture, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    picture->setParent(panel);
    picture->setFixedSize(kPictureBox, kPictureBox);
    layout->addWidget(picture);
    panel->hide();
    return panel;
}

// The groups fit into the dialog's 350 pixels only when packed closer than the style
// would place them.
template <typename Layout>
Layout* Packed(Layout* layout)
{
    layout->setContentsMargins(kGroupMargin, kGroupMargin / 2, kGroupMargin, kGroupMargin);
    layout->setSpacing(kRowSpacing);
    return layout;
}

// The closed list is as narrow as its column, but the open one shows every name whole:
// at least as wide as a box that would show the widest name, in every style (some widen
// the open list by themselves, some keep it as narrow as the box).
void FitOpenListToEntries(QComboBox* list)
{
    const QFontMetrics metrics(list->view()->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QSize box = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                      QSize(widest, metrics.height()), list);
    const QScreen* screen = list->screen();
    list->view()->setMinimumWidth(screen ? std::min(box.width(), screen->availableGeometry().width()) : box.width());
}

// The entries in the order of the user's language (QCollator, without regard to case),
// so that "Čeština" and "Íslenska" stand where their readers look for them; the
// selection stays on its entry.
void Fill(QComboBox* list, const OptionList& entries)
{
    QStringList texts;
    for (const std::string& entry : entries.Entries) texts << Text(entry);
    const QString selected = entries.Selected >= 0 ? texts[entries.Selected] : QString();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    list->clear();
    list->addItems(texts);
    list->setCurrentIndex(entries.Selected >= 0 ? static_cast<int>(texts.indexOf(selected)) : -1);
    FitOpenListToEntries(list);
}

}  // namespace

TOptionsForm::TOptionsForm(QWidget* parent)
    : QDialog(parent, kCaptionOnly)
{
    setWindowTitle(QStringLiteral("Options"));
    setFont(ArialFont(kFontPixels));
    setFixedSize(kClientWidth, kClientHeight);
    KeepCentredOnScreen(this);
    KeepInSight(this);

    auto* languageBox = new QGroupBox(QStringLiteral("Language"), this);
    Language = MakeList("Language", QStringLiteral("Language"), languageBox);
    auto* languageLayout = Packed(new QVBoxLayout(languageBox));
    languageLayout->addWidget(Language);

    // "&&" is how a group box shows one ampersand.
    auto* holidaysBox = new QGroupBox(QStringLiteral("Holidays && Quotes"), this);
    Holidays = MakeList("Holidays", QStringLiteral("Holidays & Quotes"), holidaysBox);
    // With a set for each region the list is long, and its names have blanks.
    new TypeAhead(Holidays);
    ElideInTheMiddle(Holidays);
    PaintSundays = MakeCheckBox("PaintSundays", "Paint Sundays", holidaysBox);
    PaintSaturdays = MakeCheckBox("PaintSaturdays", "Paint Saturdays", holidaysBox);
    PaintHolidays = MakeCheckBox("PaintHolidays", "Paint holidays", holidaysBox);
    PrintQuotes = MakeCheckBox("PrintQuotes", "Print quotes", holidaysBox);
    auto* holidaysLayout = Packed(new QVBoxLayout(holidaysBox));
    for (QWidget* control : {static_cast<QWidget*>(Holidays), static_cast<QWidget*>(PaintSundays),
                             static_cast<QWidget*>(PaintSaturdays), static_cast<QWidget*>(PaintHolidays),
                             static_cast<QWidget*>(PrintQuotes)})
        holidaysLayout->addWidget(control);
    holidaysLayout->addStretch();

    auto* timeBox = new QGroupBox(QStringLiteral("Time options"), this);
    UseDST = MakeCheckBox("UseDST", "Use DST", timeBox);
    TimeZone = new SpinBox(kMinTimeZone, kMaxTimeZone, kTimeZoneDigits, timeBox);
    TimeZone->setObjectName(QStringLiteral("TimeZone"));
    DSTOn = MakeEdit("DSTOn", kMaxRuleLength, timeBox);
    DSTOff = MakeEdit("DSTOff", kMaxRuleLength, timeBox);
    auto* timeLayout = Packed(new QGridLayout(timeBox));
    timeLayout->addWidget(UseDST, 0, 0, 1, 2);
    timeLayout->addWidget(MakeLabel("Time zone", TimeZone, timeBox), 1, 0);
    timeLayout->addWidget(TimeZone, 1, 1, Qt::AlignLeft);
    timeLayout->addWidget(MakeLabel("DST On", DSTOn, timeBox), 2, 0);
    timeLayout->addWidget(DSTOn, 2, 1);
    timeLayout->addWidget(MakeLabel("DST Off", DSTOff, timeBox), 3, 0);
    timeLayout->addWidget(DSTOff, 3, 1);
    timeLayout->setColumnStretch(1, 1);
    timeLayout->setHorizontalSpacing(kMargin);

    auto* moonBox = new QGroupBox(QStringLiteral("Moon phases"), this);
    PrintMoons = MakeCheckBox("PrintMoons", "Print moons", moonBox);
    PrintTimes = MakeCheckBox("PrintTimes", "Print moon times", moonBox);
    auto* moonLayout = Packed(new QVBoxLayout(moonBox));
    moonLayout->addWidget(PrintMoons);
    moonLayout->addWidget(PrintTimes);

    auto* weekBox = new QGroupBox(QStringLiteral("Week options"), this);
    PrintNumbers = MakeCheckBox("PrintNumbers", "Print week numbers", weekBox);
    SundaysFirst = MakeCheckBox("SundaysFirst", "Sundays first", weekBox);
    auto* weekLayout = Packed(new QVBoxLayout(weekBox));
    weekLayout->addWidget(PrintNumbers);
    weekLayout->addWidget(SundaysFirst);

    auto* programsBox = new QGroupBox(QStringLiteral("Editor/Viewer"), this);
    Editor = MakeEdit("Editor", kMaxProgramLength, programsBox);
    Viewer = MakeEdit("Viewer", kMaxProgramLength, programsBox);
    auto* programsLayout = Packed(new QGridLayout(programsBox));
    programsLayout->addWidget(MakeLabel("Editor", Editor, programsBox), 0, 0);
    programsLayout->addWidget(Editor, 0, 1);
    programsLayout->addWidget(MakeLabel("Viewer", Viewer, programsBox), 1, 0);
    programsLayout->addWidget(Viewer, 1, 1);
    programsLayout->setHorizontalSpacing(kMargin);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);

    Image1 = new HiddenPicture(kManTag, kLetterTag, QString::fromUtf8(kLetterOnManMessage),
                               pictures::ManWithGlasses());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QString::fromUtf8(kManHint));
    Panel1 = MakePicturePanel("Panel1", Image1, this);
    Image2 = new HiddenPicture(kLetterTag, kManTag, QString::fromUtf8(kManOnLetterMessage),
                               pictures::BurningLetter());
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setToolTip(QString::fromUtf8(kLetterHint));
    Panel2 = MakePicturePanel("Panel2", Image2, this);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(kMargin);
    leftColumn->addWidget(languageBox);
    leftColumn->addWidget(holidaysBox, 1);
    auto* weekRow = new QHBoxLayout;
    weekRow->setSpacing(kMargin);
    weekRow->addWidget(moonBox);
    weekRow->addWidget(weekBox);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(kMargin);
    rightColumn->addWidget(timeBox, 1);
    rightColumn->addLayout(weekRow);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(kMargin);
    columns->addLayout(leftColumn, 2);
    columns->addLayout(rightColumn, 3);

    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(kMargin);
    bottom->addWidget(line);
    bottom->addWidget(BitBtn1, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addLayout(columns, 1);
    layout->addWidget(programsBox);
    layout->addLayout(bottom);

    // The pictures lie in the bottom corners, over the ends of the line, outside the
    // layout: revealing them moves nothing else.
    const QSize panelSize = Panel1->sizeHint();
    Panel2->setGeometry(QRect(QPoint(kCornerInset, kClientHeight - kCornerInset - panelSize.height()), panelSize));
    Panel1->setGeometry(QRect(QPoint(kClientWidth - kCornerInset - panelSize.width(),
                                     kClientHeight - kCornerInset - panelSize.height()),
                              panelSize));
    Panel1->raise();
    Panel2->raise();

    // Down the left column, then down the right one, as the groups read.
    QWidget* const tabOrder[] = {Language, Holidays, PaintSundays, PaintSaturdays, PaintHolidays,
                                 PrintQuotes, UseDST, TimeZone, DSTOn, DSTOff, PrintMoons, PrintTimes,
                                 PrintNumbers, SundaysFirst, Editor, Viewer, BitBtn1};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Escape would reject the dialog, but there is nothing to cancel: every change is
    // already in force, and OK is the way out. The shortcut takes the key and does nothing.
    new QShortcut(QKeySequence(Qt::Key_Escape), this);

    // The Options dialog's handlers. The lists tell only of the user's picks
    // (QComboBox::activated), never of the entries that FillOptionLists selects.
    const auto LanguageChange = [this](int index) { emit LanguagePicked(Language->itemText(index)); };
    const auto HolidaysChange = [this](int index) { emit HolidaysPicked(Holidays->itemText(index)); };
    const auto SundaysFirstClick = [this](bool checked) { emit SundaysFirstChanged(checked); };
    const auto BitBtn1Click = [this] { accept(); };
    connect(Language, &QComboBox::activated, this, LanguageChange);
    connect(Holidays, &QComboBox::activated, this, HolidaysChange);
    connect(SundaysFirst, &QCheckBox::toggled, this, SundaysFirstClick);
    connect(BitBtn1, &QPushButton::clicked, this, BitBtn1Click);
}

void TOptionsForm::LoadSettings(const Settings& settings)
{
    const PrintOptions& options = settings.Options;
    PaintSundays->setChecked(options.PaintSundays);
    PaintSaturdays->setChecked(options.PaintSaturdays);
    PaintHolidays->setChecked(options.PaintHolidays);
    PrintQuotes->setChecked(options.PrintQuotes);
    PrintNumbers->setChecked(options.PrintWeekNumbers);
    PrintMoons->setChecked(options.PrintMoons);
    PrintTimes->setChecked(options.PrintTimes);
    UseDST->setChecked(options.UseDST);
    TimeZone->setValue(options.TimeZone);
    SetTextInFull(DSTOn, settings.DSTOn, kMaxRuleLength);
    SetTextInFull(DSTOff, settings.DSTOff, kMaxRuleLength);
    SundaysFirst->setChecked(options.SundaysFirst);
    SetTextInFull(Editor, settings.Editor, kMaxProgramLength);
    SetTextInFull(Viewer, settings.Viewer, kMaxProgramLength);
}

void TOptionsForm::SaveSettings(Settings& settings) const
{
    PrintOptions& options = settings.Options;
    options.PaintSundays = PaintSundays->isChecked();
    options.PaintSaturdays = PaintSaturdays->isChecked();
    options.PaintHolidays = PaintHolidays->isChecked();
    options.PrintQuotes = PrintQuotes->isChecked();
    options.PrintWeekNumbers = PrintNumbers->isChecked();
    options.PrintMoons = PrintMoons->isChecked();
    options.PrintTimes = PrintTimes->isChecked();
    options.UseDST = UseDST->isChecked();
    options.TimeZone = static_cast<int16_t>(TimeZone->value());
    settings.DSTOn = DSTOnText();
    settings.DSTOff = DSTOffText();
    options.SundaysFirst = SundaysFirst->isChecked();
    settings.Editor = EditorText();
    settings.Viewer = ViewerText();
}

void TOptionsForm::FillOptionLists(const std::string& languageFilePath, const std::string& holidayFilePath,
                                   const std::string& storedLanguage, const std::string& storedHolidays)
{
    Fill(Language, MakeOptionList(ReadLanguageNames(languageFilePath), storedLanguage));
    Fill(Holidays, MakeOptionList(ReadHolidaySetNames(holidayFilePath), storedHolidays));
}

std::string TOptionsForm::LanguageText() const { return Language->currentText().toStdString(); }

std::string TOptionsForm::HolidaysText() const { return Holidays->currentText().toStdString(); }

std::string TOptionsForm::DSTOnText() const { return DSTOn->text().toStdString(); }

std::string TOptionsForm::DSTOffText() const { return DSTOff->text().toStdString(); }

std::string TOptionsForm::EditorText() const { return Editor->text().toStdString(); }

std::string TOptionsForm::ViewerText() const { return Viewer->text().toStdString(); }

void TOptionsForm::RevealPictures()
{
    Panel1->show();
    Panel2->show();
}

}  // namespace app
