// Starting the external editor and viewer on the program's files, without waiting.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace app {

// Starts `programText` detached on `filePath`. The text is split into the program and its
// own arguments at blanks, a part in double quotes staying one word, but no shell runs it,
// so that no character of the settings or of the path becomes a command; the path follows
// as one final argument, whole. Returns the message for the error box when nothing
// could be started, an empty program text included: "Could not execute", a blank, the
// command line (the program text, a blank, the path) in double quotes, and a full stop.
// A program that then ends with a failure within a second (xdg-open without a program for
// the file's type) calls `failedAtOnce` with the same message, from the event loop.
std::optional<QString> StartExternalProgram(const QString& programText, const QString& filePath,
                                            const std::function<void(const QString& message)>& failedAtOnce = nullptr);

}  // namespace app
