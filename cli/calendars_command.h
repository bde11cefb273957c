// davok calendars: the calendars on servers that the settings' holiday set includes, with
// the age of each kept copy, and --refresh to fetch them all now.
#pragma once

#include <string>
#include <vector>

namespace app {

int RunCalendarsCommand(const std::vector<std::string>& arguments);

}  // namespace app
