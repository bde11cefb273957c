// The headless subcommands that run the whole print job: render and print.
// Each takes its arguments after the subcommand's name and returns the exit code.
#pragma once

#include <QStringList>

namespace app {

int RunRenderCommand(const QStringList& arguments);
int RunPrintCommand(const QStringList& arguments);

}  // namespace app
