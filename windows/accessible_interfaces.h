// The accessible interfaces of the program's own widgets, which Qt's would leave mute or
// misnamed: the month grid's table of days, the preview as a window with its page as a
// pane, the Options lists by their captions, the About box's note as text to read.
#pragma once

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace app {

// Makes the program's widgets known to Qt's accessibility; once is enough, more is harmless.
void InstallAccessibleInterfaces();

// A drop-down list that a screen reader names by `label`, the caption that it stands
// under, with the picked entry for its value (Qt on Linux would name it by the entry).
class LabelledList : public QComboBox {
    Q_OBJECT

public:
    LabelledList(const QString& label, QWidget* parent = nullptr);
};

// A scroll area that shows one picture: to a screen reader a pane, named and described by
// what the picture shows, where Qt's would be a nameless filler.
class PicturePane : public QScrollArea {
    Q_OBJECT

public:
    explicit PicturePane(QWidget* parent = nullptr);
};

// A note that only shows its text: nothing can be typed, selected or scrolled in it, and
// a screen reader reads it as static text.
class StaticNote : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit StaticNote(QWidget* parent = nullptr);
};

}  // namespace app
