#include "cli/qt/page_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <tuple>

#include "cli/command_help.h"
#include "cli/command_line.h"
#include "cli/job_request.h"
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
// printer or paper that does not exist is a bad value of its option.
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
        }
    });
}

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
        const PrintRequest request = JobRequestOf(parsed);

        if (EndsWithIgnoringCase(output, ".pdf")) {
            if (parsed.IsSet("size")) throw UsageError{"--size is for PNG files only"};
            std::optional<platform::PrinterPaper> sheet;
            if (parsed.IsSet("paper")) sheet = platform::NamedPaper(parsed.Value("paper"));
            platform::PdfFileTarget target(output, sheet);
            return RunJob(request, target);
        }
        if (!EndsWithIgnoringCase(output, ".png"))
            throw UsageError{"--output: '" + output + "' is neither a .png nor a .pdf file"};
        if (parsed.IsSet("paper")) throw UsageError{"--paper is for PDF files only"};

        int width = platform::ImageTarget::kDefaultWidth;
        int height = platform::ImageTarget::kDefaultHeight;
        if (parsed.IsSet("size")) std::tie(width, height) = ParseSize(parsed.Value("size"), kLargestImageSide);
        platform::ImageTarget target(width, height);
        // Each page is written once it is drawn, so that a long job holds one image.
        return RunJob(request, target, [&](int page) {
            target.WritePng(PngFileOfPage(output, page, request.PageCount));
        });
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
        const PrintRequest request = JobRequestOf(parsed);
        // A printer that wants a password asks on the terminal, and only there: without
        // one the job fails at once rather than wait for an answer that cannot come.
        platform::SetPasswordPrompt(platform::AskOnTerminal);
        platform::PrinterTarget target(choice);
        const int status = RunJob(request, target);
        for (const std::string& note : target.Notes()) std::cerr << note << "\n";
        return status;
    });
}

}  // namespace app
