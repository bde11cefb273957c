// Where the running executable lives, found without Qt: the files of the program and its
// windowed half sit beside it.
#pragma once

#include <optional>
#include <string>

namespace app {

// The directory of the running executable with every link resolved (the launcher on the
// PATH is a link to it); nothing when the system does not say.
std::optional<std::string> ExecutableDirectory();

// `name` in the directory `dir`: one separator between them, whether or not `dir` ends with one.
std::string PathInDirectory(std::string dir, const std::string& name);

}  // namespace app
