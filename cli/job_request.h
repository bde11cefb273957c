// The page that render and print draw: the settings file read as the program reads it, with
// the options of one run laid over it.
#pragma once

#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "shell/print_job.h"
#include "shell/program_files.h"
#include "shell/settings.h"

namespace app {

// The files of a job: those that the program would read (the user's copies where they
// exist, the program's own otherwise), or those in --dir alone. UsageError when --dir
// names no directory.
ProgramFiles JobFilesOf(const ParsedArguments& parsed);

// What of the user's folder is not used (UntrustedFiles), on standard error, one line
// each, before a run that goes on without it. SettingsOf and JobRequestOf say it.
void SayUntrustedFiles(const ProgramFiles& files);

// The settings file as the program reads it: DAVOK.INI in --dir, else the user's copy
// where there is one, else the program's; the defaults when there is none.
Settings SettingsOf(const ParsedArguments& parsed);

// The holiday file and the set that a job reads: --dir or the program's files, and --holidays
// or the stored set, as JobRequestOf selects them.
struct HolidaySetChoice {
    std::string FilePath;
    std::string SetName;
};
HolidaySetChoice JobHolidaySetOf(const ParsedArguments& parsed);

// --type, --date, --title, --dir, --pages, --first-month, and one option for each key of the settings file that a
// run may override: --time-zone, 0 or 1 for each boolean, and the texts.
std::vector<OptionSpec> JobOptions();
// The options of render (JobOptions, --output, --size, --paper) and of print (JobOptions,
// --printer, --paper, --copies).
std::vector<OptionSpec> RenderCommandOptions();
std::vector<OptionSpec> PrintCommandOptions();

// The job as the program would run it with these settings: the option lists select the
// stored language and holiday set, or their first entries. DAVOK.INI, DAVOK.LNG and
// DAVOK.HOL are read in --dir, or where the program reads them (shell/program_files.h).
// A bad value raises UsageError.
PrintRequest JobRequestOf(const ParsedArguments& parsed);

}  // namespace app
