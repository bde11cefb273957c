// ReadCalendarDays through the davok-calendars module, loaded on first use from the
// folder of the running program (or the one named by SetCalendarModuleFolder).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "calendars/calendar_days.h"
#include "calendars/calendar_module.h"

namespace calendars {
namespace {

std::string& ModuleFolder()
{
    static std::string folder;
    return folder;
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

// The entry, or null with the reason.
CalendarModuleEntry LoadEntry(std::string& why)
{
    static CalendarModuleEntry entry = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string path = (ModuleFolder().empty() ? ProgramFolder() : ModuleFolder()) + "/" + kCalendarModuleName;
        // Kept loaded until the program ends: the calendars it keeps parsed live in it.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* reason = dlerror();
            failure = "Unable to read iCalendar files: " + path + " cannot be loaded (" +
                      (reason != nullptr ? reason : "unknown reason") + ")";
        } else {
            entry = reinterpret_cast<CalendarModuleEntry>(dlsym(module, kCalendarModuleEntry));
            if (entry == nullptr) failure = "Unable to read iCalendar files: " + path + " is not DAVOK's calendar module";
        }
    }
    why = failure;
    return entry;
}

}  // namespace

void SetCalendarModuleFolder(const std::string& folder) { ModuleFolder() = folder; }

CalendarDays ReadCalendarDays(const std::string& path, calc::Date start, calc::Date end, const LocalClock& clock)
{
    std::string error;
    const CalendarModuleEntry entry = LoadEntry(error);
    if (entry == nullptr) throw CalendarError(error);
    CalendarDays days;
    if (!entry(path, start, end, clock, days, error)) throw CalendarError(error);
    return days;
}

}  // namespace calendars
