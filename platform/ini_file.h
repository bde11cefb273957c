// INI files in the Windows private-profile form, read and written as the settings, the
// language and the holiday files need them.
//
// A line `[name]` opens a section; the name is the text up to the first "]", blanks and
// tabs around it removed, and anything after the "]" is ignored. A line `key=value` is an
// entry of the section above it; blanks and tabs around the key and the value are removed,
// and a value enclosed in a matching pair of double or single quotes loses them. A line
// whose first character other than a blank is ";" is a comment. Lines without "=", entries
// without a key and entries before the first section are ignored. Section and key names
// match without regard to the case of A to Z; only the first section of a name and its
// first entry of a key count. Lines end in LF or CR LF, and a UTF-8 byte-order mark before
// the first line is skipped.
//
// Limits (calc/limits.h): values and key names are cut to kMaxTextLength characters, a
// line is examined in its first kMaxIniLineBytes bytes, and the key names of a section are
// read in one block of kIniKeyNamesBlockBytes.
//
// Each call opens the file and closes it before it returns, so that changes made by an
// editor meanwhile take effect. A missing file, one that is not a regular file or cannot
// be opened reads as an empty file; a read error part way ends the file there. A CR at the
// very end of the file ends its last line, as the CR LF that lost its LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_error.h"

namespace platform {

// The values of `keys` in `section`, one for each key in the same order: the value of its
// first entry, or nullopt when the section has no entry of that key.
std::vector<std::optional<std::string>> ReadIniStrings(const std::string& path, std::string_view section,
                                                       const std::vector<std::string>& keys);

// The key names of `section` in file order, duplicates included, as long as they fit into
// the block of names.
std::vector<std::string> ReadIniKeyNames(const std::string& path, std::string_view section);

// Sets `key` of `section` to `value`: replaces the line of the key's first entry, or adds
// the entry after the last entry of the section, or adds the section at the end of the
// file. Every other line is kept byte for byte, and added lines end as the file's first
// line does. A value that reading would change (blanks at its ends, enclosing quotes) is
// written in double quotes, so that it reads back as it was given.
//
// The file is replaced as a whole (platform/file_replacement.h): readers see the old file
// or the new one, writers take turns, a link is written at its target, and mode and owner
// stay. Raises IoError "Unable to write to <path>" when the file cannot be written (see
// FileReplacement for the cases), and also when the file is not UTF-8 text, such as a
// UTF-16 file, which an added UTF-8 line would turn into a mix of two encodings; the file
// then stays as it was. Raises std::invalid_argument, before the file is touched, for a
// name that would not read back as given (empty, blanks at its ends, a key with "=" or
// beginning with ";" or "[", a section name with "]"), and for a name or value that holds
// a line break or is not UTF-8 text.
void WriteIniString(const std::string& path, std::string_view section, std::string_view key, std::string_view value);

}  // namespace platform
