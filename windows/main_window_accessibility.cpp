// The main window's part for screen readers and the keyboard: what Qt cannot know of the
// program's own widgets.
#include <QPushButton>
#include <QToolButton>
#include <exception>

#include "windows/main_window.h"
#include "windows/month_grid.h"
#include "windows/options_dialog.h"
#include "windows/preview_window.h"
#include "shell/language.h"
#include "shell/page_words.h"
#include "shell/print_job.h"
#include "windows/error_box.h"
#include "platform/qt/qt_image_target.h"

namespace app {
namespace {

constexpr const char* kAboutButtonName = "About";
// The second button, once bare, unlocks the hidden pictures of the Options dialog.
constexpr const char* kPadlockButtonName = "Unlock";

}  // namespace

// The picture buttons stand at the left of Options, Preview and Print, and come after them
// in the Tab order. A click still leaves the focus where it was. The second button takes
// the Tab only once the slide has uncovered it.
void TMainForm::SetUpAccessibility()
{
    SpeedButton1->setAccessibleName(QString::fromLatin1(kAboutButtonName));
    SpeedButton2->setAccessibleName(QString::fromLatin1(kPadlockButtonName));
    // Qt orders only widgets that take the focus: the second button takes it for as long
    // as it is put in its place.
    SpeedButton1->setFocusPolicy(Qt::TabFocus);
    SpeedButton2->setFocusPolicy(Qt::TabFocus);
    setTabOrder(PrintButton, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
}

void TMainForm::UpdateGridLanguage()
{
    RunGuarded(this, [&] {
        Calendar1->SetLanguage(LoadLanguageTexts(FileToRead(files_, UserFile::Languages), options_->LanguageText()));
    });
}

// The words come from the same request as the picture. Where the job drew nothing, the old
// picture and its words stay; where its holidays failed, the picture is blank. The job has
// shown its error box already.
void TMainForm::DescribePreview()
{
    try {
        const PrintRequest request = JobRequest();
        const std::optional<PageContents> contents = ContentsOfPage(request, *PreviewBitmap);
        if (!contents) return;
        const LanguageTexts language = LoadLanguageTexts(request.LanguageFilePath, request.Options.Language);
        preview_->DescribePicture(QString::fromStdString(PageName(*contents, language)),
                                  QString::fromStdString(PageDescription(*contents)));
    } catch (const std::exception&) {
        preview_->DescribePicture(QString(), QString());
    }
}

}  // namespace app
