// The Options dialog: the live store of every option that is not on the main window.
// A change takes effect at once; OK only closes the dialog.
#pragma once

#include <QDialog>
#include <string>

#include "shell/settings.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace app {

class SpinBox;
class HiddenPicture;

class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsForm(QWidget* parent = nullptr);

    // The dialog's keys of the settings file into the controls. Changing SundaysFirst emits
    // SundaysFirstChanged, as a click would.
    void LoadSettings(const Settings& settings);
    // The controls' states into the settings record (Language and Holidays excepted: the
    // main window keeps the names last picked).
    void SaveSettings(Settings& settings) const;

    // Rebuilds both lists from the two files, selecting the stored names (or the first
    // entries), without emitting LanguagePicked or HolidaysPicked.
    void FillOptionLists(const std::string& languageFilePath, const std::string& holidayFilePath,
                         const std::string& storedLanguage, const std::string& storedHolidays);

    // The lists' texts, which the print job reads (empty when nothing is selected), and
    // the texts of the edit boxes.
    std::string LanguageText() const;
    std::string HolidaysText() const;
    std::string DSTOnText() const;
    std::string DSTOffText() const;
    std::string EditorText() const;
    std::string ViewerText() const;

    // Shows the two hidden pictures at the bottom corners, from then on.
    void RevealPictures();

    // The controls, named after their roles.
    QComboBox* Language = nullptr;
    QComboBox* Holidays = nullptr;
    QCheckBox* PaintSundays = nullptr;
    QCheckBox* PaintSaturdays = nullptr;
    QCheckBox* PaintHolidays = nullptr;
    QCheckBox* PrintQuotes = nullptr;
    QCheckBox* UseDST = nullptr;
    SpinBox* TimeZone = nullptr;
    QLineEdit* DSTOn = nullptr;
    QLineEdit* DSTOff = nullptr;
    QCheckBox* PrintMoons = nullptr;
    QCheckBox* PrintTimes = nullptr;
    QCheckBox* PrintNumbers = nullptr;
    QCheckBox* SundaysFirst = nullptr;
    QLineEdit* Editor = nullptr;
    QLineEdit* Viewer = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    HiddenPicture* Image1 = nullptr;
    HiddenPicture* Image2 = nullptr;

signals:
    void SundaysFirstChanged(bool sundaysFirst);
    // The user picked an entry of a list.
    void LanguagePicked(const QString& name);
    void HolidaysPicked(const QString& name);
};

}  // namespace app
