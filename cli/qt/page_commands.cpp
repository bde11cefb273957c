#include "cli/qt/page_commands.h"

#include <algorithm>
#include <cctype>
#include <tuple>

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
int RunJob(const PrintRequest& request, platform::PageTarget& target)
{
    if (const auto message = PrintCalendar(request, target)) return ReportFailure(*message);
    return ExitOk;
}

// A failing printer or output file is reported as the program's error box would.
template <typename Body>
int GuardedJob(Body body)
{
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
int RunRenderCommand(const std::vector<std::string>& arguments)
{
    return GuardedJob([&] {
        std::vector<OptionSpec> options = JobOptions();
        options.push_back({"size", true});
        options.push_back({"output", true});
        const ParsedArguments parsed = ParseOrThrow(options, arguments);
        RejectPositionals(parsed);
        const std::string output = RequiredValue(parsed, "output");
        const PrintRequest request = JobRequestOf(parsed);

        if (EndsWithIgnoringCase(output, ".pdf")) {
            if (parsed.IsSet("size")) throw UsageError{"--size is for PNG files only"};
            platform::PdfFileTarget target(output);
            return RunJob(request, target);
        }
        if (!EndsWithIgnoringCase(output, ".png"))
            throw UsageError{"--output: '" + output + "' is neither a .png nor a .pdf file"};

        int width = platform::ImageTarget::kDefaultWidth;
        int height = platform::ImageTarget::kDefaultHeight;
        if (parsed.IsSet("size")) std::tie(width, height) = ParseSize(parsed.Value("size"), kLargestImageSide);
        platform::ImageTarget target(width, height);
        const int status = RunJob(request, target);
        if (status == ExitOk) target.WritePng(output);
        return status;
    });
}

// davok print: the page on the system's default printer.
int RunPrintCommand(const std::vector<std::string>& arguments)
{
    return GuardedJob([&] {
        const ParsedArguments parsed = ParseOrThrow(JobOptions(), arguments);
        RejectPositionals(parsed);
        const PrintRequest request = JobRequestOf(parsed);
        platform::PrinterTarget target;
        return RunJob(request, target);
    });
}

}  // namespace app
