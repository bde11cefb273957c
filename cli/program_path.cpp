/*
 * Finds the running executable's directory through Linux's /proc and joins file names to
 * directories.
 */
#include "cli/program_path.h"

#include <limits.h>
#include <unistd.h>

namespace app {

std::optional<std::string> ExecutableDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts silently, so a full buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::nullopt;
    const std::string file(path, static_cast<std::size_t>(length));
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

std::string PathInDirectory(std::string dir, const std::string& name)
{
    // "/" keeps its slash, and an empty directory becomes ".".
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) dir = ".";
    return dir.back() == '/' ? dir + name : dir + '/' + name;
}

}  // namespace app
