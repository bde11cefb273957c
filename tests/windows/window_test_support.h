// What the window tests share: a program directory of their own, and a closer of the
// modal boxes that the commands open, so that no test waits for a user.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "shell/settings.h"
#include "modal_answerer.h"

namespace window_test {

// Closes every modal window that opens while it lives, each as its OK button would, and
// notes what each was: a message box's text, or the class name of another window.
class ModalBoxes {
public:
    ModalBoxes();
    QStringList Seen;

private:
    app::test::ModalAnswerer answerer_;
};

// A directory holding the language file and a holiday file of tests/shell/data, as the
// program's files; the settings file is written on request.
class ProgramDir {
public:
    // `holidayFile` is the name of the file in tests/shell/data that becomes DAVOK.HOL.
    explicit ProgramDir(const QString& holidayFile = QStringLiteral("DAVOK.HOL"));

    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    void WriteSettings(const app::Settings& settings) const;
    // The settings file as the program wrote it.
    QString ReadSettingsFile() const;

private:
    QTemporaryDir dir_;
};

// Settings that can be printed with: the English language and a holiday set of the file.
app::Settings PrintableSettings(const std::string& holidaySet = "Sverige");

}  // namespace window_test
