// The destination of a job, found as lp finds it but with every question to the server on
// the printer's own connection: libcups' own look-up opens connections of its own, each
// with a wait of a minute, when the server does not answer.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "platform/cups/cups_connection.h"
#include "platform/cups/cups_printer.h"

namespace platform::cups_detail {
namespace {

constexpr std::size_t kLongestQueueName = 127;
constexpr std::size_t kLongestLpOptionsLine = 64 * 1024;

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The lpoptions files, the system's first: the user's own lines win.
std::vector<std::string> LpOptionsFiles()
{
    const char* root = std::getenv("CUPS_SERVERROOT");
    std::vector<std::string> files{std::string(root && *root ? root : "/etc/cups") + "/lpoptions"};
    if (const char* home = std::getenv("HOME"); home && *home) files.push_back(std::string(home) + "/.cups/lpoptions");
    return files;
}

// Each "Dest NAME[/INSTANCE] options" or "Default NAME[/INSTANCE] options" line of `path`.
template <typename Visit>
void ForEachLpOptionsLine(const std::string& path, Visit visit)
{
    std::ifstream file(path);
    std::string line;
    while (file && std::getline(file, line)) {
        if (line.size() > kLongestLpOptionsLine) continue;
        std::istringstream words(line);
        std::string keyword, destination;
        if (!(words >> keyword >> destination)) continue;
        const bool isDefault = SameName(keyword, "Default");
        if (!isDefault && !SameName(keyword, "Dest")) continue;
        std::string rest;
        std::getline(words, rest);
        visit(isDefault, destination, rest);
    }
}

// The user's default as lp has it before it asks the server: LPDEST, PRINTER (but for
// the traditional "lp"), the Default line of the user's lpoptions, then the system's.
std::string LocalDefault()
{
    if (const char* lpdest = std::getenv("LPDEST")) return lpdest;
    if (const char* printer = std::getenv("PRINTER"); printer && std::string(printer) != "lp") return printer;
    std::string found;
    const std::vector<std::string> files = LpOptionsFiles();
    for (auto file = files.rbegin(); file != files.rend() && found.empty(); ++file) {
        ForEachLpOptionsLine(*file, [&](bool isDefault, const std::string& destination, const std::string&) {
            if (isDefault) found = destination;
        });
    }
    return found;
}

bool IsQueueName(const std::string& name)
{
    if (name.empty() || name.size() > kLongestQueueName) return false;
    for (const char ch : name)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == '/' || ch == '#' || ch == 127) return false;
    return true;
}

std::string Attribute(ipp_t* response, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? text : std::string();
}

ipp_t* AttributesRequest(ipp_op_t operation)
{
    static const char* const kWanted[] = {"printer-name", "printer-uri-supported", "printer-state"};
    ipp_t* request = ippNewRequest(operation);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(sizeof kWanted / sizeof *kWanted), nullptr, kWanted);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

[[noreturn]] void NoPrinterNamed(const std::string& name)
{
    throw UnknownChoiceError("No printer named '" + name + "'");
}

}  // namespace

void FindDestination(Connection& c, const std::string& name)
{
    // `destination` is NAME or NAME/INSTANCE, as lpoptions and LPDEST write it.
    const std::string destination = name.empty() ? LocalDefault() : name;
    const std::string queue = destination.substr(0, destination.find('/'));
    ipp_t* request = nullptr;
    if (destination.empty()) {
        request = AttributesRequest(IPP_OP_CUPS_GET_DEFAULT);
    } else {
        if (!IsQueueName(queue)) NoPrinterNamed(destination);
        c.Name = queue;
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         queue.c_str());
        request = AttributesRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ipp_t* response = cupsDoRequest(c.Http, request, "/");
    const ipp_status_t status = cupsLastError();
    const std::string found = response ? Attribute(response, "printer-name") : std::string();
    const std::string uri = response ? Attribute(response, "printer-uri-supported") : std::string();
    ipp_attribute_t* state = response ? ippFindAttribute(response, "printer-state", IPP_TAG_ENUM) : nullptr;
    c.Stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    ippDelete(response);

    if (status == IPP_STATUS_ERROR_NOT_FOUND && !c.TimedOut) {
        if (destination.empty()) throw PrintError("No printer is installed");
        NoPrinterNamed(destination);
    }
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE || found.empty() || uri.empty()) c.Fail();

    c.Name = found;
    c.Resource = "/printers/" + found;
    cupsAddDest(found.c_str(), nullptr, 0, &c.Destination);
    if (!c.Destination) throw PrintError("Unable to print on " + found + ": out of memory");
    cups_dest_t& dest = *c.Destination;
    dest.num_options = cupsAddOption("printer-uri-supported", uri.c_str(), dest.num_options, &dest.options);
    // The user's options for the queue (lpoptions), as lp would send them.
    const std::string wanted = destination.empty() ? found : destination;
    for (const std::string& file : LpOptionsFiles()) {
        ForEachLpOptionsLine(file, [&](bool, const std::string& line, const std::string& options) {
            if (SameName(line, wanted)) dest.num_options = cupsParseOptions(options.c_str(), dest.num_options, &dest.options);
        });
    }
}

}  // namespace platform::cups_detail
