// The small dialog in which a printer that wants a password gets one.
#pragma once

#include <optional>
#include <string>

#include "platform/cups/cups_printer.h"

class QWidget;

namespace app {

// Asks for the user's name (`user` offered) and the password for `printer`, modally;
// nothing when the user cancels.
std::optional<platform::Credentials> AskPrinterPassword(QWidget* parent, const std::string& printer,
                                                        const std::string& user);

}  // namespace app
