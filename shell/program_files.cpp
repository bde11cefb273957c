#include "shell/program_files.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace app {
namespace {

// Where system installs and packages put programs.
constexpr std::array<std::string_view, 2> kSystemFolders = {"/usr", "/opt"};

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool LiesIn(std::string_view path, std::string_view folder)
{
    return path.substr(0, folder.size()) == folder && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string Join(const std::string& dir, std::string_view name)
{
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string_view FileName(UserFile file)
{
    switch (file) {
    case UserFile::Settings: return "DAVOK.INI";
    case UserFile::Holidays: return "DAVOK.HOL";
    case UserFile::Languages: return "DAVOK.LNG";
    }
    return "DAVOK.INI";
}

std::string EnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why `path` is not used, when it is not.
std::optional<std::string> RefusalOf(const ProgramFiles& files, const std::string& path)
{
    if (!files.CheckTrust) return std::nullopt;
    switch (platform::TrustOf(path)) {
    case platform::Trust::Trusted:
    case platform::Trust::Missing: return std::nullopt;
    case platform::Trust::OthersMayWrite:
        return "Not using " + path + ": other users can write to it (chmod go-w " + path + " makes it yours alone)";
    case platform::Trust::OwnedByAnother:
        return "Not using " + path + ": it belongs to another user (remove it, or make it yours)";
    }
    return std::nullopt;
}

constexpr UserFile kUserFiles[] = {UserFile::Settings, UserFile::Holidays, UserFile::Languages};

bool IsUsersToWrite(const std::string& programDir, const platform::FolderAccess& access)
{
    for (const std::string_view folder : kSystemFolders)
        if (LiesIn(programDir, folder)) return false;
    return access.OwnedByUser && access.Writable;
}

}  // namespace

ProgramFiles ProgramFilesFor(const std::string& programDir, const platform::FolderAccess& access,
                             const UserEnvironment& environment, const std::string& passwordHome)
{
    if (IsUsersToWrite(programDir, access)) return {programDir, programDir};
    std::string config = environment.XdgConfigHome;
    if (!IsAbsolute(config)) {
        // Without any home, a folder at the top that only root could make: never one
        // relative to the current folder.
        const std::string home = IsAbsolute(environment.Home) ? environment.Home
                                 : IsAbsolute(passwordHome)   ? passwordHome
                                                              : "/";
        config = Join(home, ".config");
    }
    return {programDir, Join(config, "davok")};
}

ProgramFiles ProgramFilesOf(const std::string& programDir)
{
    const std::string dir = platform::CanonicalPath(programDir);
    return ProgramFilesFor(dir, platform::AccessOf(dir),
                           {EnvironmentVariable("XDG_CONFIG_HOME"), EnvironmentVariable("HOME")},
                           platform::PasswordDatabaseHome());
}

ProgramFiles ProgramFilesIn(const std::string& dir) { return {dir, dir, false}; }

std::vector<std::string> UntrustedFiles(const ProgramFiles& files)
{
    if (const auto folder = RefusalOf(files, files.UserDir)) return {*folder};
    std::vector<std::string> messages;
    for (const UserFile file : kUserFiles)
        if (const auto message = RefusalOf(files, Join(files.UserDir, FileName(file)))) messages.push_back(*message);
    return messages;
}

std::string FileToRead(const ProgramFiles& files, UserFile file)
{
    const std::string users = Join(files.UserDir, FileName(file));
    const bool usable = !RefusalOf(files, files.UserDir) && !RefusalOf(files, users);
    if (files.UserDir == files.ProgramDir) return usable ? users : std::string();
    return usable && platform::Exists(users) ? users : Join(files.ProgramDir, FileName(file));
}

std::string FileToChange(const ProgramFiles& files, UserFile file)
{
    const std::string users = Join(files.UserDir, FileName(file));
    if (const auto folder = RefusalOf(files, files.UserDir)) throw platform::IoError(*folder);
    platform::MakeFolders(files.UserDir);
    if (files.UserDir != files.ProgramDir) platform::CopyFileIfMissing(Join(files.ProgramDir, FileName(file)), users);
    if (const auto copy = RefusalOf(files, users)) throw platform::IoError(*copy);
    return users;
}

std::string DocumentationFilePath(const ProgramFiles& files) { return Join(files.ProgramDir, "DAVOK.HTM"); }

}  // namespace app
