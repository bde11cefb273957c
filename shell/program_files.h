// Where the program's files are: the shipped ones in the program's own folder, and the
// user's own copies.
//
// The program's folder holds the shipped DAVOK.INI, DAVOK.HOL and DAVOK.LNG and the manual
// DAVOK.HTM. The user's folder is the program's folder when that folder is the user's to
// write, as a self-built or portable copy is; it is the user's to write when all three hold:
//   - it lies outside /usr and /opt, where system installs and packages go: a program
//     there never writes its own folder, not even when root runs it;
//   - the effective user owns it;
//   - the effective user may make files in it.
// Otherwise the user's folder is $XDG_CONFIG_HOME/davok, or ~/.config/davok when that
// variable is unset or not an absolute path; ~ is $HOME, or the home of the password
// database when HOME is unset or not absolute, or / when neither is.
//
// Each of DAVOK.INI, DAVOK.HOL and DAVOK.LNG is read from the user's folder when it exists
// there, and otherwise from the program's folder: the shipped files are the defaults.
// Whatever changes one of them (Options > Save, Modify holidays, Modify languages) changes
// the user's copy, which is first made from the shipped file. Nothing outside the user's
// folder is ever written. The manual is always the program's.
//
// The user's files may name the programs that the editor and viewer commands start, so
// nothing in the user's folder is used that someone else could have written: the folder,
// and each file in it, must belong to the user (or to root) and be writable by its owner
// alone, the rule of ssh (platform::TrustOf). A folder refused so is not used at all, and a
// refused file is not read: the shipped files take their place, and for a self-built copy,
// whose own folder is the user's, the built-in defaults do. The files of a folder named by
// the user (`--dir`) are used as they are.
#pragma once

#include <string>
#include <vector>

#include "platform/folders.h"

namespace app {

// The three files that a user may have copies of.
enum class UserFile { Settings, Holidays, Languages };

struct ProgramFiles {
    std::string ProgramDir;  // the shipped files and the manual
    std::string UserDir;     // the user's files: ProgramDir, or the folder in the user's home
    bool CheckTrust = true;  // false for a folder named by the user: its files are used as they are
};

// The variables of the environment that locate the user's folder, empty when unset.
struct UserEnvironment {
    std::string XdgConfigHome;
    std::string Home;
};

// The files of the running user for the program in `programDir`, by the rule above.
ProgramFiles ProgramFilesOf(const std::string& programDir);

// The same for a user who has `access` to `programDir` (a canonical path), and whose home
// is `environment.Home` or else `passwordHome`.
ProgramFiles ProgramFilesFor(const std::string& programDir, const platform::FolderAccess& access,
                             const UserEnvironment& environment, const std::string& passwordHome);

// All files in `dir` alone, shipped and user's alike: the folder of `--dir`.
ProgramFiles ProgramFilesIn(const std::string& dir);

// The messages for what of the user's folder is not used by the rule above, one line each
// naming the folder or file and what to do; empty when everything may be used.
std::vector<std::string> UntrustedFiles(const ProgramFiles& files);

// The file to read: the user's copy when anything stands there and it may be used, else the
// shipped file; empty (no file: the built-in defaults) when the user's folder is the
// program's and it, or the file, may not be used.
std::string FileToRead(const ProgramFiles& files, UserFile file);

// The user's copy, to be written or edited: makes the user's folder (mode 0700) when it is
// missing, and copies the shipped file into it when the user has none. Raises
// platform::IoError "Unable to write to <path>" with the folder's path when the folder
// cannot be made, with the copy's path when the copy cannot be written, and with the
// message of UntrustedFiles when the folder or the copy may not be used.
std::string FileToChange(const ProgramFiles& files, UserFile file);

// The manual, opened in the viewer.
std::string DocumentationFilePath(const ProgramFiles& files);

}  // namespace app
