// Arbitrary bytes as the arguments of davok's commands without a window: the first byte
// picks eval, holidays, moons or settings, and the rest, split at zero bytes, are the
// arguments. The holiday file and the settings folder are a scratch copy of small files,
// so that the commands read real files; settings is always given that folder and no other
// option, so that it writes nowhere else. Besides the sanitizers: every run ends with exit
// status 0, 1 or 2, and nothing escapes as an exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/engine_commands.h"
#include "cli/settings_command.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

// A folder with a holiday file and a settings file; "@" in an argument stands for it.
const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz_cli.XXXXXX");
        Check(::mkdtemp(pattern.data()) != nullptr);
        std::ofstream(pattern + "/DAVOK.HOL") << "[Sections]\nSample=\n[Sample]\nNew Year=jan 1, H\n"
                                                 "Pay day=last friday in every month, T\nBad=sometime, H\n";
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(ScratchFolder()); }) == 0;
    static_cast<void>(removedAtExit);
    return folder;
}

std::string Expanded(std::string_view argument)
{
    std::string text;
    for (const char c : argument) {
        if (c == '@') text += ScratchFolder();
        else text += c;
    }
    return text;
}

int RestoreStreams(std::streambuf* out, std::streambuf* err)
{
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.push_back(Expanded(input.substr(start, end - start)));
        start = end + 1;
    }
    // The commands print; nothing of it is wanted here.
    std::ostringstream out, err;
    std::streambuf* const savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const savedErr = std::cerr.rdbuf(err.rdbuf());
    int status = 0;
    switch (data[0] % 4) {
    case 0: status = app::RunEvalCommand(arguments); break;
    case 1: status = app::RunHolidaysCommand(arguments); break;
    case 2: status = app::RunMoonsCommand(arguments); break;
    default:
        // settings writes: only ever into the scratch folder, whatever the input says.
        for (const std::string& argument : arguments)
            if (argument.size() > 1 && argument[0] == '-' && argument != "--") return RestoreStreams(savedOut, savedErr);
        arguments.insert(arguments.begin(), {"--dir", ScratchFolder()});
        status = app::RunSettingsCommand(arguments);
        break;
    }
    RestoreStreams(savedOut, savedErr);
    Check(status >= 0 && status <= 2);
    return 0;
}
