// Running a shell command from a test, for the tools that check printed output
// (pdftoppm, pdfinfo, ImageMagick).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace test_support {

// What `command` prints on standard output; fails the test when the command fails.
inline std::string CommandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return text;
    }
    char buffer[4096];
    std::size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return text;
}

}  // namespace test_support
