// What the fuzz targets that write their input to files share: a folder of their own for
// those files, removed with them when the fuzzer ends, and a check that aborts, which
// libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_files {

inline void Check(bool condition)
{
    if (!condition) std::abort();
}

class TempFolder {
public:
    // `prefix` names the folder in /tmp; `files` are the names written in it.
    TempFolder(const std::string& prefix, std::initializer_list<const char*> files) : files_(files.begin(), files.end())
    {
        std::string name = "/tmp/" + prefix + "_XXXXXX";
        Check(mkdtemp(name.data()) != nullptr);
        path_ = name;
    }
    ~TempFolder()
    {
        for (const std::string& file : files_) std::remove((path_ + "/" + file).c_str());
        rmdir(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> files_;
};

inline void WriteFile(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    Check(std::fclose(file) == 0);
}

}  // namespace fuzz_files
