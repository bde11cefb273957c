// How the program's dialogs (Options, About, the postcard) sit under a window manager:
// a border and a caption, and no title-bar buttons, for each has a button of its own that
// closes it; and a modal dialog that never vanishes while it blocks the main window.
#pragma once

#include <Qt>

class QDialog;

namespace app {

// A dialog frame with a caption and no buttons in it: no minimize, no maximize and no
// close. Window managers that keep offering some of them anyway (openbox keeps minimize
// and close) are met by KeepInSight.
constexpr Qt::WindowFlags kCaptionOnly = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// While `dialog` is shown modally it blocks every other window of the program, so it must
// stay where the user can reach it: when the window manager minimizes it, it comes back at
// once, and when a window that it blocks is activated (clicked, or restored from the
// taskbar), the dialog is restored and raised above it. A close from the window manager
// closes the dialog as its own button does.
void KeepInSight(QDialog* dialog);

}  // namespace app
