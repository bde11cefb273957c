// The error of a file that cannot be opened, read or written; it carries only its message.
#pragma once

#include <stdexcept>

namespace platform {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
