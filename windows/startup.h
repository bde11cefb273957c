// The start of the program: davok without a command.
#pragma once

#include <QString>
#include <memory>

#include "shell/program_files.h"

namespace app {

class TAboutBox;
class TMainForm;
class TOptionsForm;
class TPostcardForm;
class TPreviewForm;

// The windows of the program, each made once and kept until the program ends.
class ProgramWindows {
public:
    // Makes the main window, the Options dialog, the preview window, the About box and
    // the postcard, in this order, for the program's and the user's `files`; reads the
    // settings file into them, makes the preview image, shows the date in the labels and
    // fills the Options dialog's lists. No window is shown. Needs a QApplication.
    explicit ProgramWindows(const ProgramFiles& files);
    // The same for the running user of the program in `programDir`.
    explicit ProgramWindows(const QString& programDir);
    ~ProgramWindows();

    TMainForm& MainForm() const { return *mainForm_; }
    TOptionsForm& OptionsForm() const { return *optionsForm_; }
    TPreviewForm& PreviewForm() const { return *previewForm_; }
    TAboutBox& AboutBox() const { return *aboutBox_; }
    TPostcardForm& PostcardForm() const { return *postcardForm_; }

private:
    // Destroyed in the reverse order: the main window, which uses the others, goes last.
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TOptionsForm> optionsForm_;
    std::unique_ptr<TPreviewForm> previewForm_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TPostcardForm> postcardForm_;
};

// Runs the program: the splash window for two seconds while the windows are made, then
// the main window until it is closed. Where no display can be opened it says so in one
// line on standard error and ends the process with the exit status 1. Returns the exit
// status of the event loop.
int RunProgram(int argc, char* argv[]);

}  // namespace app
