// The headless subcommands that run the whole print job: render and print. They draw with
// Qt's fonts and need a QGuiApplication. Each takes its arguments after the subcommand's
// name and returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace app {

int RunRenderCommand(const std::vector<std::string>& arguments);
int RunPrintCommand(const std::vector<std::string>& arguments);

}  // namespace app
