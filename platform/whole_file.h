// Reading a whole file into memory, up to a size limit, without blocking on a FIFO or a
// device that stands where a file is expected.
#pragma once

#include <cstddef>
#include <string>

#include "platform/io_error.h"

namespace platform {

// The bytes of the regular file `path`. Raises IoError with a message that names the
// file when it cannot be opened or read, is no regular file, or holds more than
// `maxBytes` bytes.
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace platform
