// Folders, and whole files copied between them: what the user's own copies of the
// program's files need of the operating system.
#pragma once

#include <string>

#include "platform/io_error.h"

namespace platform {

// What the effective user may do with a folder. Both are false when `dir` is no folder or
// cannot be examined.
struct FolderAccess {
    bool OwnedByUser = false;  // the effective user owns it
    bool Writable = false;     // the effective user may make files in it (root: unless the file system is read-only)
};
FolderAccess AccessOf(const std::string& dir);

// Whether the effective user may let what `path` holds decide anything, as ssh judges its
// own files: what another user may change could name the program that DAVOK starts. Links
// are followed, so a link counts as what it names.
enum class Trust {
    Trusted,         // owned by the user or by root, and only its owner may write it
    Missing,         // nothing there, or a link to nothing
    OthersMayWrite,  // its group or all users may write it
    OwnedByAnother,  // another user owns it
};
Trust TrustOf(const std::string& path);

// `path` with every symbolic link, "." and ".." resolved; `path` itself when it cannot be.
std::string CanonicalPath(const std::string& path);

// Whether anything stands at `path`: a file, a folder, a link (even a broken one).
bool Exists(const std::string& path);

// The effective user's home folder in the password database; empty when there is none.
std::string PasswordDatabaseHome();

// Makes the folder `dir` and each missing folder above it, each new one with mode 0700
// whatever the umask. Raises IoError "Unable to write to <dir>" when one cannot be made or
// something other than a folder stands in the way.
void MakeFolders(const std::string& dir);

// Copies the regular file `from` to `to`, byte for byte, when nothing stands at `to`. The
// copy is made under a temporary name and then linked into place, so that `to` is never
// seen half written and a file that appeared there meanwhile is kept. Copies nothing when
// `from` is missing or is no readable regular file (a FIFO or a device is never opened for
// reading long enough to block). Raises IoError "Unable to write to <to>" when the copy
// cannot be written.
void CopyFileIfMissing(const std::string& from, const std::string& to);

}  // namespace platform
