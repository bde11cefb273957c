// Where ReadCalendarDays finds the davok-calendars module: beside the running program,
// as it is installed and built; a program that lives elsewhere (a test) names the folder.
#pragma once

#include <string>

namespace calendars {

// Takes effect before the first calendar is read.
void SetCalendarModuleFolder(const std::string& folder);

}  // namespace calendars
