// save_time_zone PROGRAM_DIR N: saves the time zone N as Options > Save would, for the
// running user of the program in PROGRAM_DIR, and prints the path of the file written.
// The package test runs it as a user without a davok command that saves settings.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "shell/program_files.h"
#include "shell/settings.h"

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: save_time_zone PROGRAM_DIR N\n";
        return 2;
    }
    try {
        const app::ProgramFiles files = app::ProgramFilesOf(argv[1]);
        app::Settings settings = app::LoadSettings(app::FileToRead(files, app::UserFile::Settings));
        settings.Options.TimeZone = std::stoi(argv[2]);
        const std::string path = app::FileToChange(files, app::UserFile::Settings);
        app::SaveSettings(path, settings);
        std::cout << path << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
