// Replacing a file as a whole. The new content goes into a temporary file of its own beside
// the old one, which is then renamed over it: a reader sees the old file or the new one,
// never a part, and a crash or a full disk leaves the old file whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_handle.h"
#include "platform/io_error.h"

namespace platform {

class FileReplacement {
public:
    // Writers of the same folder take turns; one that waits this long gives up.
    static constexpr int kLockWaitMilliseconds = 10'000;

    // Prepares the replacement of the file at `path`, or its creation. A symbolic link is
    // followed to the file it names, which is replaced while the link stays as it is; as the
    // kernel's fs.protected_symlinks rule has it, a link in a sticky folder that everyone may
    // write is followed only when it is the caller's or the folder owner's. Temporaries of
    // the same file that killed writers left behind are removed. Raises IoError "Unable to
    // write to <path>: <cause>" and touches nothing when:
    // - the path names something that is not a regular file (a folder, a device, a FIFO);
    // - the file, or its folder, has no write permission bit at all: that protects it from
    //   every user, root included;
    // - the user may not write the file or the folder;
    // - a link on the way is another user's in a shared folder ("a link owned by another user");
    // - another writer keeps the folder's lock for longer than kLockWaitMilliseconds.
    // The cause is the system's text for the error ("Permission denied") where there is one.
    explicit FileReplacement(const std::string& path);
    // Without Commit the old file stays as it was, and the temporary file is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The old file, open for reading at its start, or -1 when there is none yet.
    int OldFile() const { return old_.Get(); }
    // The new file, open for writing; empty at first.
    int NewFile() const { return new_.Get(); }

    // Appends `bytes` to the new file. Raises IoError "Unable to write to <path>: <cause>",
    // such as "No space left on device".
    void Write(std::string_view bytes);

    // Puts the new file in the old one's place with the old one's mode, owner and group
    // (a new file gets the mode that the umask allows and the user's own owner). Raises
    // IoError "Unable to write to <path>: <cause>" when the data cannot be flushed to the
    // disk or the owner cannot be kept, and the old file then stays; and also when the
    // folder cannot be flushed after the rename, since a crash could then still bring the
    // old file back.
    void Commit();

private:
    std::string FollowLinks() const;
    void RemoveStaleTemporaries() const;
    // The start of the temporaries' names: "." and the file's name and ".".
    std::string TemporaryPrefix() const;
    [[noreturn]] void Fail(const std::string& cause) const;
    [[noreturn]] void Fail(int error) const;

    std::string path_;       // as given, for the message
    std::string target_;     // the file that is replaced: the path with its links followed
    std::string temporary_;  // empty until it is created, and again once it is renamed
    FileHandle folder_;      // holds the lock
    FileHandle old_;
    FileHandle new_;
};

}  // namespace platform
