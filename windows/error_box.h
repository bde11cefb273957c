// The error box: the one way in which the windows tell the user that something failed.
// The program goes on after it.
#pragma once

#include <QString>
#include <exception>
#include <new>

class QWidget;

namespace app {

// A modal box with `message` as plain text, an error sign and an OK button. A carriage
// return in the message, as the holiday loader writes them, starts a new line.
void ShowErrorBox(QWidget* parent, const QString& message);

// The same box for a message that holds `whole`, a file path for instance: its lines break
// only at blanks outside `whole`, so that `whole` stays on one line wherever it fits (the
// box is as wide as for any message; a longer part is broken where it must be).
void ShowErrorBox(QWidget* parent, const QString& message, const QString& whole);

// Runs `body` and shows the message of anything that it raises in an error box, so that
// no exception leaves a Qt event handler, where it would end the program.
template <typename Body>
void RunGuarded(QWidget* parent, Body&& body)
{
    try {
        body();
    } catch (const std::bad_alloc&) {
        ShowErrorBox(parent, QStringLiteral("Out of memory."));
    } catch (const std::exception& e) {
        ShowErrorBox(parent, QString::fromStdString(e.what()));
    } catch (...) {
        ShowErrorBox(parent, QStringLiteral("An unexpected error occurred."));
    }
}

}  // namespace app
