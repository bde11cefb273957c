#include "cli/qt/page_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "cli/command_help.h"
#include "cli/command_line.h"
#include "cli/job_request.h"
#include "shell/print_job.h"
#include "platform/qt/qt_drawing_setup.h"
#include "platform/qt/qt_image_target.h"
#include "platform/qt/qt_print_targets.h"

namespace app {
namespace {

constexpr int kLargestImageSide = 16384;

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Runs the job and reports its outcome as the program's error box would.
int RunJob(const PrintRequest& request, platform::PageTarget& target,
           const std::function<void(int page)>& pageDone = nullptr)
{
    if (const auto message = PrintCalendar(request, target, nullptr, pageDone)) return ReportFailure(*message);
    return ExitOk;
}

// A failing printer or output file is reported as the program's error box would; a
// printer or paper that does not exist is a bad value of its option. The end of the memory
// is one line that names the page.
template <typename Body>
int GuardedJob(Body body)
{
    return RunGuarded([&] {
        try {
            return body();
        } catch (const platform::UnknownChoiceError& e) {
            throw UsageError{e.what()};
        } catch (const platform::PrintError& e) {
            return ReportFailure(e.what());
        } catch (const OutOfMemoryOnPage& e) {
            return ReportOneLine("out of memory while drawing page " + std::to_string(e.Page) + " of " +
                                 std::to_string(e.Pages));
        }
    });
}

// Before anything is drawn (platform/qt/qt_drawing_setup.h). When that fails, the
// application's destructor could wait for ever, so the process ends here.
void PrepareDrawingOrEnd()
{
    if (platform::PrepareDrawing()) return;
    ReportOneLine("out of memory before drawing");
    std::cerr.flush();
    std::_Exit(ExitFailure);
}

// The files that a job has written so far: removed unless the whole job succeeds, so that a
// failed job leaves nothing of its own behind. Removing needs no memory.
class JobFiles {
public:
    JobFiles() = default;
    JobFiles(const JobFiles&) = delete;
    JobFiles& operator=(const JobFiles&) = delete;
    ~JobFiles()
    {
        if (!kept_)
            for (const std::string& path : paths_) ::unlink(path.c_str());
    }
    // Room for every name is made before the job, so that adding one cannot fail.
    void Reserve(std::size_t count) { paths_.reserve(count); }
    void Add(std::string path) { paths_.push_back(std::move(path)); }
    int Keep(int status)
    {
        kept_ = status == ExitOk;
        return status;
    }

private:
    std::vector<std::string> paths_;
    bool kept_ = false;
};

// The file of page `index` (from 0) of a job of `count` pages written to `output`
// (NAME.png): NAME.png itself for one page, else NAME-01.png, NAME-02.png ..., with three
// digits from the hundredth page on in every name of the job, so that they sort.
std::string PngFileOfPage(const std::string& output, int index, int count)
{
    if (count == 1) return output;
    char number[16];
    std::snprintf(number, sizeof number, count > 99 ? "-%03d" : "-%02d", index + 1);
    const std::size_t stem = output.size() - 4;  // before ".png"
    return output.substr(0, stem) + number + output.substr(stem);
}

}  // namespace

// davok render: the page into a PNG file (the preview surface) or a PDF file (the printed page).
int RunRenderCommand(const std::vector<std::string>& arguments)
{
    return GuardedJob([&] {
        const std::vector<OptionSpec> options = RenderCommandOptions();
        if (ShowHelpIfAsked("render", options, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow(options, arguments);
        RejectPositionals(parsed);
        const std::string output = RequiredValue(parsed, "output");
        PrintRequest request = JobRequestOf(parsed);
        const auto ahead = FetchJobCalendarsAhead(request);
        if (ahead) request.RunFetch = ahead->Runner();

        if (EndsWithIgnoringCase(output, ".pdf")) {
            if (parsed.IsSet("size")) throw UsageError{"--size is for PNG files only"};
            std::optional<platform::PrinterPaper> sheet;
            if (parsed.IsSet("paper")) sheet = platform::NamedPaper(parsed.Value("paper"));
            PrepareDrawingOrEnd();
            platform::PdfFileTarget target(output, sheet);
            return RunJob(request, target);
        }
        if (!EndsWithIgnoringCase(output, ".png"))
            throw UsageError{"--output: '" + output + "' is neither a .png nor a .pdf file"};
        if (parsed.IsSet("paper")) throw UsageError{"--paper is for PDF files only"};

        int width = platform::ImageTarget::kDefaultWidth;
        int height = platform::ImageTarget::kDefaultHeight;
        if (parsed.IsSet("size")) std::tie(width, height) = ParseSize(parsed.Value("size"), kLargestImageSide);
        PrepareDrawingOrEnd();
        platform::ImageTarget target(width, height);
        JobFiles written;
        written.Reserve(static_cast<std::size_t>(request.PageCount));
        // Each page is written once it is drawn, so that a long job holds one image.
        return written.Keep(RunJob(request, target, [&](int page) {
            std::string path = PngFileOfPage(output, page, request.PageCount);
            // A file that was there before is replaced only once the page is whole: from
            // then on it is the job's.
            target.WritePng(path);
            written.Add(std::move(path));
        }));
    });
}

// davok print: the pages on the system's default printer or the one named, as one job.
int RunPrintCommand(const std::vector<std::string>& arguments)
{
    return GuardedJob([&] {
        const std::vector<OptionSpec> options = PrintCommandOptions();
        if (ShowHelpIfAsked("print", options, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow(options, arguments);
        RejectPositionals(parsed);
        platform::PrintChoice choice;
        if (parsed.IsSet("printer")) {
            choice.Printer = parsed.Value("printer");
            if (choice.Printer.empty()) throw UsageError{"--printer: the name is empty"};
        }
        if (parsed.IsSet("paper")) {
            choice.Paper = parsed.Value("paper");
            if (!platform::PwgMediaName(choice.Paper)) throw UsageError{"No paper named '" + choice.Paper + "'"};
        }
        if (parsed.IsSet("copies"))
            choice.Job.Copies = ParseNumber("--copies", parsed.Value("copies"), 1, platform::CupsPrinter::kMaxCopies);
        PrintRequest request = JobRequestOf(parsed);
        const auto ahead = FetchJobCalendarsAhead(request);
        if (ahead) request.RunFetch = ahead->Runner();
        // A printer that wants a password asks on the terminal, and only there: without
        // one the job fails at once rather than wait for an answer that cannot come.
        platform::SetPasswordPrompt(platform::AskOnTerminal);
        PrepareDrawingOrEnd();
        platform::PrinterTarget target(choice);
        const int status = RunJob(request, target);
        for (const std::string& note : target.Notes()) std::cerr << note << "\n";
        return status;
    });
}

}  // namespace app
