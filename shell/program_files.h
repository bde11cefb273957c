// The four files of the program, kept in the program's own directory.
#pragma once

#include <string>

namespace app {

struct ProgramFiles {
    std::string HolidayFilePath;
    std::string LanguageFilePath;
    std::string SettingsFilePath;
    std::string DocumentationFilePath;  // an HTML manual, opened in the viewer
};

// The full paths of the four files in `programDir`, never shortened.
inline ProgramFiles ProgramFilesIn(const std::string& programDir)
{
    const std::string dir = programDir.empty() || programDir.back() == '/' ? programDir : programDir + '/';
    return {dir + "DAVOK.HOL", dir + "DAVOK.LNG", dir + "DAVOK.INI", dir + "DAVOK.HTM"};
}

}  // namespace app
