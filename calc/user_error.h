// The one exception for errors that the user must see. It carries only its message;
// the print job catches it and shows the message in an error box.
#pragma once

#include <stdexcept>
#include <string>

namespace calc {

class EUserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void RaiseUserError(const std::string& message) { throw EUserError(message); }

}  // namespace calc
