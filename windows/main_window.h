// The main window: the date, the calendar type and the title of the page, and every
// command of the program (print, preview, options, the editor and viewer, About).
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "shell/program_files.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class ImageTarget;
class PageTarget;
}  // namespace platform

namespace app {

class MonthGrid;
class RadioGroup;
class SpinBox;
class TAboutBox;
class TOptionsForm;
class TPostcardForm;
class TPreviewForm;
struct PrintRequest;
struct Settings;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // The window for the program's and the user's `files`, set to today's date.
    explicit TMainForm(const ProgramFiles& files, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The windows that the commands open, created after this one and living as long.
    void Attach(TOptionsForm* options, TPreviewForm* preview, TAboutBox* about, TPostcardForm* postcard);

    // Start-up, once the windows are attached: the settings file into the controls of this
    // window and of the Options dialog and into the picked names; the preview image; the two
    // date labels; the Options dialog's lists.
    void LoadSettings();
    void CreatePreviewBitmap();
    void UpdateCalendar();
    void FillOptionLists();

    // The print job of `pages` pages on `target`, made from the controls: year pages when
    // `yearPage` is set, else pages of the calendar type chosen. Whatever fails ends in an
    // error box.
    void PrintCalendar(platform::PageTarget& target, int pages = 1, bool yearPage = false);

    // The number of pages last chosen in File > Print to... or Save as PDF..., which both
    // offer it again, and so their "Year on one page".
    int JobPages = 1;
    bool JobYearPage = false;
    // The month that year and half-year pages begin with, for every job: read from the
    // settings file, chosen in those two dialogs, and saved by Options > Save.
    int JobFirstMonth = 1;

    const ProgramFiles& Files() const { return files_; }

    // The language and holiday set last picked in the Options dialog (or read from the
    // settings file). Options > Save keeps them even when the lists no longer hold them.
    std::string PickedLanguage;
    std::string PickedHolidays;

    // The slide of the About button: the button is held, the pointer's last counted x,
    // and the one-pixel moves so far (never reset).
    bool SlideActive = false;
    int SlideLastX = 0;
    int SlideMoves = 0;

    QGroupBox* CalendarTitleBox = nullptr;
    QLineEdit* CalendarTitle = nullptr;
    QGroupBox* DateBox = nullptr;
    SpinBox* YearSpin = nullptr;
    SpinBox* MonthSpin = nullptr;
    SpinBox* DaySpin = nullptr;
    MonthGrid* Calendar1 = nullptr;
    RadioGroup* CalendarType = nullptr;
    QLabel* DayMonthLabel = nullptr;
    QLabel* YearLabel = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* OptionButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* PrintButton = nullptr;

    QAction* Modifyholidays1 = nullptr;
    QAction* Modifylanguages1 = nullptr;
    QAction* Preview1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Printto1 = nullptr;
    QAction* SaveasPDF1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Edit1 = nullptr;
    QAction* Saveoptions1 = nullptr;
    QAction* Viewdocumentation1 = nullptr;
    QAction* About1 = nullptr;

    void YearSpinChange();
    void MonthSpinChange();
    void DaySpinChange();
    void Calendar1Change();

    void PrintButtonClick();
    // The print dialog: the pages on the printer, paper and copies chosen, or into a file.
    void Printto1Click();
    // The file dialog, then the pages into that PDF file as davok render writes them.
    void SaveasPDF1Click();
    void PreviewButtonClick();
    void OptionButtonClick();
    void Saveoptions1Click();
    void Modifyholidays1Click();
    void Modifylanguages1Click();
    void Viewdocumentation1Click();
    void Exit1Click();

    void SpeedButton1Click();
    void SpeedButton1MouseDown(int x);
    void SpeedButton1MouseMove(int x);
    void SpeedButton1MouseUp();
    void SpeedButton2Click();

protected:
    // The About button's mouse events drive the slide before the button sees them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter that no control took runs the default button, Preview, or presses the focused
    // picture button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeTitleBox();
    QWidget* MakeDateBox();
    QWidget* MakeTypeColumn();
    QWidget* MakeButtonRow();
    void MakeMenus();
    void SetToday();
    void SetPrintEnabled(bool enabled);
    // The job that the controls describe, for one page.
    PrintRequest JobRequest() const;
    // What a screen reader needs beyond Qt's own: the picture buttons' names and Tab
    // stops, the grid's date names in the window's language, the preview's page in words.
    void SetUpAccessibility();
    void UpdateGridLanguage();
    void DescribePreview();
    // The state of every control that the settings file keeps: what Options > Save writes,
    // and what the print job reads.
    Settings CurrentSettings() const;
    // Starts the editor on the user's copy of `file`, made first when the user has none.
    void EditUserFile(UserFile file);
    void OpenInExternalProgram(const QString& programText, const QString& filePath);

    ProgramFiles files_;
    TOptionsForm* options_ = nullptr;
    TPreviewForm* preview_ = nullptr;
    TAboutBox* about_ = nullptr;
    TPostcardForm* postcard_ = nullptr;
    std::unique_ptr<platform::ImageTarget> PreviewBitmap;
};

}  // namespace app
