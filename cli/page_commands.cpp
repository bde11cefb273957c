/*
 * Builds one print request from command-line options and runs it against an image, a PDF file or
 * the default printer. Both commands register the shared job options, parse, refuse positionals
 * and then call RequestOf, which lays the options over the loaded settings. Only after that is a
 * page target made and handed to RunJob with the request. Bad arguments leave as UsageError
 * exceptions, while print failures become an exit code inside GuardedJob.
 */
#include "cli/page_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "shell/language.h"
#include "shell/print_job.h"
#include "shell/program_files.h"
#include "shell/settings.h"
#include "platform/qt/qt_image_target.h"
#include "platform/qt/qt_print_targets.h"

namespace app {
namespace {

// Bounds width and height separately, so 16384x16384 is still accepted.
constexpr int kLargestImageSide = 16384;

// In the order of the main window's calendar-type group, whose index Settings::CalendarType keeps.
constexpr const char* kCalendarTypeNames[] = {"halfyear", "month", "week", "monthbox"};

// The options that override a key of the settings file for one run, named after the key.
struct BoolOverride {
    const char* Option;
    bool Settings::*Member;
};
// One row both registers the option in AddJobOptions and applies it in RequestOf, so a new
// override needs no other code here.
constexpr BoolOverride kBoolOverrides[] = {
    {"paint-sundays", &Settings::PaintSundays},     {"paint-saturdays", &Settings::PaintSaturdays},
    {"paint-holidays", &Settings::PaintHolidays},   {"print-quotes", &Settings::PrintQuotes},
    {"print-week-numbers", &Settings::PrintWeekNumbers}, {"print-moons", &Settings::PrintMoons},
    {"print-times", &Settings::PrintTimes},         {"use-dst", &Settings::UseDST},
    {"sundays-first", &Settings::SundaysFirst},
};
struct TextOverride {
    const char* Option;
    std::string Settings::*Member;
};
// These texts are stored as given. The language and holidays values are then only a wish, which
// RequestOf matches against the names in the files.
constexpr TextOverride kTextOverrides[] = {
    {"dst-on", &Settings::DSTOn},
    {"dst-off", &Settings::DSTOff},
    {"language", &Settings::Language},
    {"holidays", &Settings::Holidays},
};

// The third string of each option is its value name; since it is not empty, Qt makes the option
// take a value. The switches therefore need an explicit 0 or 1, which lets a run turn off what the
// settings file turns on.
void AddJobOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {QStringLiteral("type"), QString(), QStringLiteral("halfyear|month|week|monthbox")},
        {QStringLiteral("date"), QString(), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("title"), QString(), QStringLiteral("TEXT")},
        {QStringLiteral("dir"), QString(), QStringLiteral("DIR")},
        {QStringLiteral("time-zone"), QString(), QStringLiteral("N")},
    });
    for (const auto& o : kBoolOverrides) parser.addOption({QLatin1String(o.Option), QString(), QStringLiteral("0|1")});
    for (const auto& o : kTextOverrides) parser.addOption({QLatin1String(o.Option), QString(), QStringLiteral("TEXT")});
}

// The position in kCalendarTypeNames is the result, so "week" gives 2. The comparison is
// case-sensitive: "Week" is refused.
int CalendarTypeIndexOf(const QString& name)
{
    for (int i = 0; i < static_cast<int>(std::size(kCalendarTypeNames)); ++i)
        if (name == QLatin1String(kCalendarTypeNames[i])) return i;
    throw UsageError{QStringLiteral("--type: '%1' is not halfyear, month, week or monthbox").arg(name)};
}

// The files of the job: those that the program would read, or those in --dir alone.
ProgramFiles FilesOf(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("dir")))
        return ProgramFilesOf(QCoreApplication::applicationDirPath().toStdString());
    const QString dir = parser.value(QStringLiteral("dir"));
    // Refuses a missing path as well as a plain file, before any file name is built from it.
    if (!QFileInfo(dir).isDir()) throw UsageError{QStringLiteral("--dir: '%1' is not a directory").arg(dir)};
    return ProgramFilesIn(dir.toStdString());
}

// The entry that the option list of `names` selects for `storedName`; empty when the list is.
std::string SelectedName(std::vector<std::string> names, const std::string& storedName)
{
    const OptionList list = MakeOptionList(std::move(names), storedName);
    // Selected is negative when there is nothing to select, and must not be used as an index then.
    return list.Selected >= 0 ? list.Entries[list.Selected] : std::string();
}

// The job as the program would run it with these settings: the option lists select the
// stored language and holiday set, or their first entries.
PrintRequest RequestOf(const QCommandLineParser& parser)
{
    const ProgramFiles files = FilesOf(parser);
    // Loaded first, so that the options below replace stored values and those not given keep them.
    Settings settings = LoadSettings(FileToRead(files, UserFile::Settings));
    for (const auto& o : kBoolOverrides)
        if (parser.isSet(QLatin1String(o.Option)))
            settings.*o.Member = ParseNumber(QStringLiteral("--%1").arg(QLatin1String(o.Option)),
                                             parser.value(QLatin1String(o.Option)), 0, 1) != 0;
    // An option given with an empty value still counts as set: "--holidays=" replaces the stored
    // name with an empty one.
    for (const auto& o : kTextOverrides)
        if (parser.isSet(QLatin1String(o.Option))) settings.*o.Member = parser.value(QLatin1String(o.Option)).toStdString();
    if (parser.isSet(QStringLiteral("time-zone")))
        settings.TimeZone = ParseNumber(QStringLiteral("--time-zone"), parser.value(QStringLiteral("time-zone")), kMinTimeZone,
                                        kMaxTimeZone);
    // Date and type come from the command line alone; a type kept in the settings file is
    // overwritten, not used as a default.
    const calc::Date date = ParseDate(QStringLiteral("--date"), RequiredValue(parser, QStringLiteral("date")));
    settings.CalendarType = CalendarTypeIndexOf(RequiredValue(parser, QStringLiteral("type")));
    // Set without asking whether the option was given, so a run without --title has an empty title
    // even if the settings hold one.
    settings.CalendarTitle = parser.value(QStringLiteral("title")).toStdString();

    // Every override must be in the settings by now, because the request is made from them.
    PrintRequest request = PrintRequestOf(settings, date);
    request.LanguageFilePath = FileToRead(files, UserFile::Languages);
    request.HolidayFilePath = FileToRead(files, UserFile::Holidays);
    // The names are read from the same file that the request points to, so a chosen name is one
    // that this file offers.
    request.Options.Language = SelectedName(ReadLanguageNames(request.LanguageFilePath), settings.Language);
    request.Options.Holidays = SelectedName(ReadHolidaySetNames(request.HolidayFilePath), settings.Holidays);
    return request;
}

// Runs the job and reports its outcome as the program's error box would.
int RunJob(const PrintRequest& request, platform::PageTarget& target)
{
    // PrintCalendar hands back a message only when the job failed; no message means success.
    if (const auto message = PrintCalendar(request, target)) return ReportFailure(*message);
    return ExitOk;
}

// A failing printer or output file is reported as the program's error box would.
template <typename Body>
int GuardedJob(Body body)
{
    // PrintError is caught inside the guarded body, so it becomes a reported failure; other
    // exceptions, UsageError among them, pass on to RunGuarded.
    return RunGuarded([&] {
        try {
            return body();
        } catch (const platform::PrintError& e) {
            return ReportFailure(e.what());
        }
    });
}

}  // namespace

// davok render: the page into a PNG file (the preview surface) or a PDF file (the printed page).
int RunRenderCommand(const QStringList& arguments)
{
    return GuardedJob([&] {
        QCommandLineParser parser;
        AddJobOptions(parser);
        parser.addOptions({
            {QStringLiteral("size"), QString(), QStringLiteral("WxH")},
            {QStringLiteral("output"), QString(), QStringLiteral("FILE")},
        });
        ParseOrThrow(parser, "render", arguments);
        RejectPositionals(parser);
        const QString output = RequiredValue(parser, QStringLiteral("output"));
        const PrintRequest request = RequestOf(parser);

        // The ending of the output name alone picks the format, in any case: "Page.PDF" is a PDF
        // file.
        if (output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            if (parser.isSet(QStringLiteral("size"))) throw UsageError{QStringLiteral("--size is for PNG files only")};
            platform::PdfFileTarget target(output.toStdString());
            return RunJob(request, target);
        }
        if (!output.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            throw UsageError{QStringLiteral("--output: '%1' is neither a .png nor a .pdf file").arg(output)};

        int width = platform::ImageTarget::kDefaultWidth;
        int height = platform::ImageTarget::kDefaultHeight;
        if (parser.isSet(QStringLiteral("size"))) {
            // Needs a lower-case x and digits only: "1024x768" yields 1024 and 768, "-5x10" does
            // not match. "0x10" does match, and is left to the lower limit of 1 below.
            static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)$"));
            const auto match = pattern.match(parser.value(QStringLiteral("size")));
            if (!match.hasMatch()) throw UsageError{QStringLiteral("--size: write WIDTHxHEIGHT, e.g. 1024x768")};
            width = ParseNumber(QStringLiteral("--size width"), match.captured(1), 1, kLargestImageSide);
            height = ParseNumber(QStringLiteral("--size height"), match.captured(2), 1, kLargestImageSide);
        }
        platform::ImageTarget target(width, height);
        const int status = RunJob(request, target);
        // The image is written only after the whole job succeeded, so a failed job writes no PNG
        // file. The call stays within GuardedJob, which reports a PrintError from it.
        if (status == ExitOk) target.WritePng(output.toStdString());
        return status;
    });
}

// davok print: the page on the system's default printer.
int RunPrintCommand(const QStringList& arguments)
{
    return GuardedJob([&] {
        QCommandLineParser parser;
        AddJobOptions(parser);
        ParseOrThrow(parser, "print", arguments);
        RejectPositionals(parser);
        const PrintRequest request = RequestOf(parser);
        // Made after the request, so that bad arguments end the command before there is a printer
        // target.
        platform::PrinterTarget target;
        return RunJob(request, target);
    });
}

}  // namespace app
