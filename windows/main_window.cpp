#include "windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "windows/about_box.h"
#include "windows/error_box.h"
#include "windows/external_programs.h"
#include "windows/fetch_progress.h"
#include "windows/month_grid.h"
#include "windows/options_dialog.h"
#include "windows/password_dialog.h"
#include "windows/pictures.h"
#include "windows/postcard_window.h"
#include "windows/preview_window.h"
#include "windows/print_dialogs.h"
#include "shell/print_job.h"
#include "windows/radio_group.h"
#include "shell/settings.h"
#include "windows/spin_box.h"
#include "windows/window_style.h"
#include "platform/qt/qt_image_target.h"
#include "platform/qt/qt_print_targets.h"

namespace app {
namespace {

constexpr const char* kCaption = "DAVOK 2.0";
// The labels under the calendar type are English whatever the language file says.
constexpr std::array<const char*, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr calc::Date kPostcardDate = {1969, 12, 6};

// Before Qt's print dialog asks CUPS for its printers, the print server must answer
// within this wait.
constexpr int kPrintServerProbeSeconds = 3;
constexpr const char* kPrintServerSilentMessage = "The print server does not answer.";

constexpr int kClientWidth = 369;
constexpr int kClientHeight = 286;
constexpr int kControlFontPixels = 12;
constexpr int kDateLabelFontPixels = 19;
constexpr int kTitleMaxLength = 40;

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 9999;
constexpr int kYearDigits = 4;
constexpr int kMonthDigits = 2;
constexpr int kDayDigits = 2;

// The About button, and the second button that lies under it until the slide uncovers it.
constexpr int kSpeedButtonWidth = 33;
constexpr int kSpeedButtonHeight = 25;
constexpr int kMaxSlideMoves = 40;

// The window holds its controls in the designed client area: margins and gaps are kept
// closer than the style would set them.
constexpr int kMargin = 6;
constexpr int kSpacing = 4;

template <typename Layout>
Layout* Packed(Layout* layout)
{
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    return layout;
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TMainForm::TMainForm(const ProgramFiles& files, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      files_(files)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(pictures::ProgramIcon());

    auto* client = new QWidget(this);
    client->setFont(ArialFont(kControlFontPixels));
    auto* middle = new QHBoxLayout;
    middle->setSpacing(kSpacing);
    middle->addWidget(MakeDateBox());
    middle->addWidget(MakeTypeColumn(), 1);
    auto* separator = new QFrame(client);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(MakeTitleBox());
    layout->addLayout(middle, 1);
    layout->addWidget(separator);
    layout->addWidget(MakeButtonRow());
    client->setMinimumSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    MakeMenus();

    setTabOrder(CalendarTitle, YearSpin);
    setTabOrder(YearSpin, MonthSpin);
    setTabOrder(MonthSpin, DaySpin);
    setTabOrder(DaySpin, Calendar1);
    // Only the checked item of the type group takes the Tab, so each item needs its place.
    QWidget* previous = Calendar1;
    for (int item = 0; item < CalendarType->Count(); ++item) {
        setTabOrder(previous, CalendarType->Item(item));
        previous = CalendarType->Item(item);
    }
    setTabOrder(previous, OptionButton);
    setTabOrder(OptionButton, PreviewButton);
    setTabOrder(PreviewButton, PrintButton);
    SetUpAccessibility();

    SetToday();
    platform::SetPasswordPrompt([this](const std::string& printer, const std::string& user) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        std::optional<platform::Credentials> answer = AskPrinterPassword(this, printer, user);
        QApplication::restoreOverrideCursor();
        return answer;
    });
    // The window keeps the size that its contents need, at least the designed client area.
    adjustSize();
    setFixedSize(size());
    CentreOnScreen(this);
}

TMainForm::~TMainForm() { platform::SetPasswordPrompt(nullptr); }

QWidget* TMainForm::MakeTitleBox()
{
    CalendarTitleBox = new QGroupBox(QStringLiteral("Calendar title"));
    CalendarTitle = new QLineEdit(CalendarTitleBox);
    CalendarTitle->setMaxLength(kTitleMaxLength);
    auto* layout = Packed(new QHBoxLayout(CalendarTitleBox));
    layout->addWidget(CalendarTitle);
    return CalendarTitleBox;
}

QWidget* TMainForm::MakeDateBox()
{
    DateBox = new QGroupBox(QStringLiteral("Date"));
    YearSpin = new SpinBox(kFirstYear, kLastYear, kYearDigits, DateBox);
    MonthSpin = new SpinBox(1, 12, kMonthDigits, DateBox);
    DaySpin = new SpinBox(1, 31, kDayDigits, DateBox);
    YearSpin->setToolTip(QStringLiteral("Year"));
    MonthSpin->setToolTip(QStringLiteral("Month"));
    DaySpin->setToolTip(QStringLiteral("Day"));
    YearSpin->setAccessibleName(QStringLiteral("Year"));
    MonthSpin->setAccessibleName(QStringLiteral("Month"));
    DaySpin->setAccessibleName(QStringLiteral("Day"));
    const QDate today = QDate::currentDate();
    Calendar1 = new MonthGrid({static_cast<int16_t>(today.year()), static_cast<int16_t>(today.month()),
                               static_cast<int16_t>(today.day())},
                              DateBox);
    Calendar1->setAccessibleName(QStringLiteral("Day of the month"));

    connect(YearSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TMainForm::YearSpinChange);
    connect(MonthSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TMainForm::MonthSpinChange);
    connect(DaySpin, qOverload<int>(&QSpinBox::valueChanged), this, &TMainForm::DaySpinChange);
    connect(Calendar1, &MonthGrid::Changed, this, &TMainForm::Calendar1Change);

    auto* spins = new QHBoxLayout;
    spins->setSpacing(kSpacing);
    spins->addWidget(YearSpin, 4);
    spins->addWidget(MonthSpin, 3);
    spins->addWidget(DaySpin, 3);
    auto* layout = Packed(new QVBoxLayout(DateBox));
    layout->addLayout(spins);
    layout->addWidget(Calendar1, 1);
    return DateBox;
}

QWidget* TMainForm::MakeTypeColumn()
{
    auto* column = new QWidget;
    CalendarType = new RadioGroup(QStringLiteral("Calendar type"),
                                  {QStringLiteral("Half year"), QStringLiteral("Month"), QStringLiteral("Week"),
                                   QStringLiteral("Month box")},
                                  column);
    auto* labels = new QFrame(column);
    labels->setFrameShape(QFrame::Panel);
    labels->setFrameShadow(QFrame::Sunken);
    DayMonthLabel = new QLabel(labels);
    YearLabel = new QLabel(labels);
    for (QLabel* label : {DayMonthLabel, YearLabel}) {
        label->setFont(ArialFont(kDateLabelFontPixels));
        label->setAlignment(Qt::AlignCenter);
    }
    auto* labelLayout = Packed(new QVBoxLayout(labels));
    labelLayout->addWidget(DayMonthLabel);
    labelLayout->addWidget(YearLabel);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    CalendarType->layout()->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin);
    CalendarType->layout()->setSpacing(0);
    layout->addWidget(CalendarType);
    layout->addWidget(labels, 1);
    return column;
}

QWidget* TMainForm::MakeButtonRow()
{
    auto* row = new QWidget;
    // The About button lies over the second button and slides off it to the right.
    auto* track = new QWidget(row);
    track->setFixedSize(kSpeedButtonWidth + kMaxSlideMoves, kSpeedButtonHeight);
    SpeedButton2 = new QToolButton(track);
    SpeedButton1 = new QToolButton(track);
    SpeedButton2->setIcon(pictures::PadlockGlyph());
    SpeedButton1->setIcon(pictures::AboutGlyph());
    SpeedButton1->setToolTip(QStringLiteral("About DAVOK"));
    for (QToolButton* button : {SpeedButton1, SpeedButton2}) {
        button->setGeometry(0, 0, kSpeedButtonWidth, kSpeedButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
    }
    SpeedButton1->raise();
    SpeedButton1->installEventFilter(this);
    // Queued: a screen reader that presses the button through its accessible action waits
    // for the press to return, which a modal box would keep until it is closed.
    connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click, Qt::QueuedConnection);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMainForm::SpeedButton2Click);

    OptionButton = new QPushButton(pictures::OptionsGlyph(), QStringLiteral("&Options"), row);
    PreviewButton = new QPushButton(pictures::PreviewGlyph(), QStringLiteral("Pre&view"), row);
    PrintButton = new QPushButton(pictures::PrintGlyph(), QStringLiteral("&Print"), row);
    // Alt+O opens the Options menu, as the menu's key comes before a button's; the menu's
    // Edit opens the dialog.
    OptionButton->setShortcut(QKeySequence());
    // As in a dialog: Enter clicks the focused button, and Preview when no button has the focus.
    for (QPushButton* button : {OptionButton, PreviewButton, PrintButton}) button->setAutoDefault(true);
    PreviewButton->setDefault(true);
    connect(OptionButton, &QPushButton::clicked, this, &TMainForm::OptionButtonClick);
    connect(PreviewButton, &QPushButton::clicked, this, &TMainForm::PreviewButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TMainForm::PrintButtonClick);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(track);
    layout->addStretch(1);
    layout->addWidget(OptionButton);
    layout->addWidget(PreviewButton);
    layout->addWidget(PrintButton);
    return row;
}

void TMainForm::MakeMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    Modifyholidays1 = file->addAction(QStringLiteral("Modify &holidays"), this, &TMainForm::Modifyholidays1Click);
    Modifylanguages1 = file->addAction(QStringLiteral("Modify &languages"), this, &TMainForm::Modifylanguages1Click);
    file->addSeparator();
    Preview1 = file->addAction(QStringLiteral("Pre&view"), this, &TMainForm::PreviewButtonClick);
    Print1 = file->addAction(QStringLiteral("&Print"), this, &TMainForm::PrintButtonClick);
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Printto1 = file->addAction(QStringLiteral("Print &to..."), this, &TMainForm::Printto1Click);
    Printto1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    SaveasPDF1 = file->addAction(QStringLiteral("Save as P&DF..."), this, &TMainForm::SaveasPDF1Click);
    file->addSeparator();
    Exit1 = file->addAction(QStringLiteral("E&xit"), this, &TMainForm::Exit1Click);
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    Edit1 = options->addAction(QStringLiteral("&Edit"), this, &TMainForm::OptionButtonClick);
    Saveoptions1 = options->addAction(QStringLiteral("&Save"), this, &TMainForm::Saveoptions1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    Viewdocumentation1 = help->addAction(QStringLiteral("&View documentation"), this,
                                         &TMainForm::Viewdocumentation1Click);
    Viewdocumentation1->setShortcut(QKeySequence(Qt::Key_F1));
    About1 = help->addAction(QStringLiteral("&About"), this, &TMainForm::SpeedButton1Click);
}

// Each assignment runs its box's handler, so that the grid follows.
void TMainForm::SetToday()
{
    const QDate today = QDate::currentDate();
    YearSpin->setValue(today.year());
    MonthSpin->setValue(today.month());
    DaySpin->setValue(today.day());
}

void TMainForm::Attach(TOptionsForm* options, TPreviewForm* preview, TAboutBox* about, TPostcardForm* postcard)
{
    options_ = options;
    preview_ = preview;
    about_ = about;
    postcard_ = postcard;
    connect(options_, &TOptionsForm::SundaysFirstChanged, this,
            [this](bool sundaysFirst) { Calendar1->SetStartOfWeek(sundaysFirst ? 0 : 1); });
    connect(options_, &TOptionsForm::LanguagePicked, this,
            [this](const QString& name) {
                PickedLanguage = name.toStdString();
                UpdateGridLanguage();
            });
    connect(options_, &TOptionsForm::HolidaysPicked, this,
            [this](const QString& name) { PickedHolidays = name.toStdString(); });
}

void TMainForm::LoadSettings()
{
    // Said once, at start; the reads of the run go on without these files.
    std::string untrusted;
    for (const std::string& message : UntrustedFiles(files_)) untrusted += (untrusted.empty() ? "" : "\n") + message;
    if (!untrusted.empty()) ShowErrorBox(this, ToQString(untrusted));
    RunGuarded(this, [&] {
        const Settings settings = app::LoadSettings(FileToRead(files_, UserFile::Settings));
        options_->LoadSettings(settings);
        PickedLanguage = settings.Options.Language;
        PickedHolidays = settings.Options.Holidays;
        // The limit is for typing only: a longer title from the file is kept whole.
        const QString title = ToQString(settings.CalendarTitle);
        CalendarTitle->setMaxLength(std::max(kTitleMaxLength, static_cast<int>(title.size())));
        CalendarTitle->setText(title);
        CalendarType->SetItemIndex(settings.Options.CalendarType - 1);
        JobFirstMonth = settings.Options.FirstMonth;
    });
}

void TMainForm::CreatePreviewBitmap()
{
    RunGuarded(this, [&] {
        // On a screen of more pixels than points the page is drawn at the screen's own
        // pixels (the page scales with its size), and shown 1024 x 768 points large.
        const int ratio = std::max(1, qRound(preview_->devicePixelRatioF()));
        PreviewBitmap = std::make_unique<platform::ImageTarget>(platform::ImageTarget::kDefaultWidth * ratio,
                                                                platform::ImageTarget::kDefaultHeight * ratio);
        preview_->ShowPicture(PreviewBitmap->Image());
    });
}

void TMainForm::UpdateCalendar()
{
    DayMonthLabel->setText(QStringLiteral("%1 %2").arg(Calendar1->Day()).arg(
        QString::fromLatin1(kMonthAbbreviations[static_cast<std::size_t>(Calendar1->Month() - 1)])));
    YearLabel->setText(QString::number(Calendar1->Year()));
}

void TMainForm::FillOptionLists()
{
    RunGuarded(this, [&] {
        options_->FillOptionLists(FileToRead(files_, UserFile::Languages), FileToRead(files_, UserFile::Holidays),
                                  PickedLanguage, PickedHolidays);
    });
    UpdateGridLanguage();
}

// The year and month handlers lower the day until the date exists. Each pass lowers the
// day box, which the grid follows, so the loop ends at the latest when the day is 1; if
// even that is refused, the box goes back to the grid's year and nothing changes.
void TMainForm::YearSpinChange()
{
    while (!Calendar1->SetYear(YearSpin->value())) {
        const int day = DaySpin->value();
        DaySpin->setValue(day - 1);
        if (DaySpin->value() >= day) {
            YearSpin->setValue(Calendar1->Year());
            return;
        }
    }
}

void TMainForm::MonthSpinChange()
{
    while (!Calendar1->SetMonth(MonthSpin->value())) {
        const int day = DaySpin->value();
        DaySpin->setValue(day - 1);
        if (DaySpin->value() >= day) {
            MonthSpin->setValue(Calendar1->Month());
            return;
        }
    }
}

// A day that the month does not have is refused, and the box shows the grid's day again.
void TMainForm::DaySpinChange()
{
    // The grid ignores a day beyond its month rather than refusing it: nothing to undo.
    static_cast<void>(Calendar1->SetDay(DaySpin->value()));
    DaySpin->setValue(Calendar1->Day());
}

// The grid changes only its day by itself; the year and month boxes show its year and
// month already.
void TMainForm::Calendar1Change()
{
    DaySpin->setValue(Calendar1->Day());
    UpdateCalendar();
    if (Calendar1->Date() == kPostcardDate && postcard_) postcard_->exec();
}

void TMainForm::SetPrintEnabled(bool enabled)
{
    PrintButton->setEnabled(enabled);
    Print1->setEnabled(enabled);
    Printto1->setEnabled(enabled);
    SaveasPDF1->setEnabled(enabled);
}

Settings TMainForm::CurrentSettings() const
{
    Settings settings;
    options_->SaveSettings(settings);
    settings.Options.Language = PickedLanguage;
    settings.Options.Holidays = PickedHolidays;
    settings.CalendarTitle = CalendarTitle->text().toStdString();
    settings.Options.CalendarType = static_cast<int16_t>(CalendarType->ItemIndex() + 1);
    settings.Options.FirstMonth = static_cast<int16_t>(JobFirstMonth);
    return settings;
}

PrintRequest TMainForm::JobRequest() const
{
    PrintRequest request = PrintRequestOf(CurrentSettings(), Calendar1->Date());
    // The job reads the names that the lists show, which are the picked names or,
    // when the files no longer hold those, the first entries.
    request.Options.Language = options_->LanguageText();
    request.Options.Holidays = options_->HolidaysText();
    request.LanguageFilePath = FileToRead(files_, UserFile::Languages);
    request.HolidayFilePath = FileToRead(files_, UserFile::Holidays);
    return request;
}

void TMainForm::PrintCalendar(platform::PageTarget& target, int pages, const PageSelection& selection,
                              bool yearPage)
{
    RunGuarded(this, [&] {
        PrintRequest request = JobRequest();
        request.PageCount = pages;
        request.Selection = selection;
        if (yearPage) request.Options.CalendarType = kYearPageType;
        request.RunFetch = [this](const fetch::FetchRequest& fetch) { return FetchWithProgress(this, fetch); };
        std::vector<std::string> notices;
        request.Notice = [&](const std::string& line) { notices.push_back(line); };

        const auto message = app::PrintCalendar(request, target, [this](bool enabled) { SetPrintEnabled(enabled); });
        // What the calendars on servers said (a kept copy used in place of the server's)
        // comes before an error that ended the job.
        if (!notices.empty()) ShowNoticeBox(this, notices);
        if (message) ShowErrorBox(this, ToQString(*message));
    });
}

void TMainForm::PrintOnPrinter(platform::PrinterTarget& printer, int pages, const PageSelection& selection,
                               bool yearPage)
{
    // The job waits for the print server, within its bound: the menu that started it is
    // taken off the screen first, and the pointer shows the wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PrintCalendar(printer, pages, selection, yearPage);
    QApplication::restoreOverrideCursor();
    if (!printer.Notes().empty()) {
        QStringList notes;
        for (const std::string& note : printer.Notes()) notes << ToQString(note) + QLatin1Char('.');
        QMessageBox::information(this, QString::fromLatin1(kCaption), notes.join(QLatin1Char('\n')));
    }
}

void TMainForm::PrintButtonClick()
{
    RunGuarded(this, [&] {
        platform::PrinterTarget printer;
        PrintOnPrinter(printer);
    });
}

void TMainForm::Printto1Click()
{
    RunGuarded(this, [&] {
        // Qt's print dialog asks CUPS for its printers on this thread, without a bound:
        // a server that takes the connection and says nothing would freeze the window.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool answers = platform::PrintServerAnswers(kPrintServerProbeSeconds);
        QApplication::restoreOverrideCursor();
        if (!answers) return ShowErrorBox(this, QString::fromLatin1(kPrintServerSilentMessage));
        const std::optional<PrintToChoice> choice = AskPrintTo(this, JobPages, {JobYearPage, JobFirstMonth});
        if (!choice) return;
        JobPages = choice->Pages;
        JobYearPage = choice->Year.YearPage;
        JobFirstMonth = choice->Year.FirstMonth;
        // The dialog only chooses: the pages go through our own printing, which reports
        // what CUPS answers, where Qt's own would not.
        if (choice->ToFile) {
            platform::PdfFileTarget file(choice->FilePath, choice->Sheet);
            PrintCalendar(file, choice->LastPage, choice->Selection, JobYearPage);
        } else {
            platform::PrinterTarget printer(choice->Printer);
            PrintOnPrinter(printer, choice->LastPage, choice->Selection, JobYearPage);
        }
    });
}

void TMainForm::SaveasPDF1Click()
{
    RunGuarded(this, [&] {
        const QString start = QDir(QDir::homePath()).filePath(QStringLiteral("calendar.pdf"));
        const std::optional<SaveAsPdfChoice> choice =
            AskSaveAsPdf(this, JobPages, start, {JobYearPage, JobFirstMonth});
        if (!choice) return;
        JobPages = choice->Pages;
        JobYearPage = choice->Year.YearPage;
        JobFirstMonth = choice->Year.FirstMonth;
        // The file's paper is the default printer's, which the print server tells.
        std::optional<platform::PdfFileTarget> file;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            file.emplace(choice->Path);
        }
        PrintCalendar(*file, choice->Pages, {}, JobYearPage);
    });
}

void TMainForm::PreviewButtonClick()
{
    RunGuarded(this, [&] {
        ShowPreview();
        if (!PreviewBitmap) return;
        PrintCalendar(*PreviewBitmap);
        preview_->ShowPicture(PreviewBitmap->Image());
        DescribePreview();
        // An error box of the job has given the main window the front again.
        ShowPreview();
    });
}

// Brought back also when it was minimized, and to the front.
void TMainForm::ShowPreview()
{
    preview_->setWindowState(preview_->windowState() & ~Qt::WindowMinimized);
    preview_->showNormal();
    preview_->raise();
    preview_->activateWindow();
}

void TMainForm::OptionButtonClick()
{
    FillOptionLists();
    options_->exec();
    UpdateGridLanguage();
}

void TMainForm::Saveoptions1Click()
{
    RunGuarded(this, [&] { app::SaveSettings(FileToChange(files_, UserFile::Settings), CurrentSettings()); });
}

void TMainForm::OpenInExternalProgram(const QString& programText, const QString& filePath)
{
    RunGuarded(this, [&] {
        const QPointer<TMainForm> window(this);
        const auto failedAtOnce = [window, filePath](const QString& message) {
            if (window) ShowErrorBox(window, message, filePath);
        };
        if (const auto message = StartExternalProgram(programText, filePath, failedAtOnce))
            ShowErrorBox(this, *message, filePath);
    });
}

void TMainForm::EditUserFile(UserFile file)
{
    RunGuarded(this, [&] {
        const std::string path = FileToChange(files_, file);
        OpenInExternalProgram(ToQString(options_->EditorText()), ToQString(path));
    });
}

void TMainForm::Modifyholidays1Click() { EditUserFile(UserFile::Holidays); }

void TMainForm::Modifylanguages1Click() { EditUserFile(UserFile::Languages); }

void TMainForm::Viewdocumentation1Click()
{
    OpenInExternalProgram(ToQString(options_->ViewerText()), ToQString(DocumentationFilePath(files_)));
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::SpeedButton1Click() { about_->exec(); }

void TMainForm::SpeedButton1MouseDown(int x)
{
    SlideActive = true;
    SlideLastX = x;
}

// One pixel to the right for each move of the pointer to the right while the button is
// held, 40 in all: then the second button lies bare.
void TMainForm::SpeedButton1MouseMove(int x)
{
    if (!SlideActive || SlideMoves >= kMaxSlideMoves || x <= SlideLastX) return;
    SpeedButton1->move(SpeedButton1->x() + 1, SpeedButton1->y());
    SlideLastX = x;
    ++SlideMoves;
    // Uncovered, the second button takes its Tab stop.
    if (SlideMoves == kMaxSlideMoves) SpeedButton2->setFocusPolicy(Qt::TabFocus);
}

void TMainForm::SpeedButton1MouseUp() { SlideActive = false; }

void TMainForm::SpeedButton2Click()
{
    SpeedButton2->setEnabled(false);
    options_->RevealPictures();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpeedButton1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) SpeedButton1MouseDown(mouse->position().toPoint().x());
            break;
        }
        case QEvent::MouseMove:
            SpeedButton1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x());
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) SpeedButton1MouseUp();
            break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A picture button with the focus takes Enter as the push buttons do.
    if (auto* button = qobject_cast<QToolButton*>(focusWidget()); enter && button) {
        button->click();
        return;
    }
    if (enter && PreviewButton->isEnabled()) {
        PreviewButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace app
