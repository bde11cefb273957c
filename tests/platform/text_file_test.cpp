/*
 * Checks how TextFileReader splits a file into lines and which paths it refuses. The content tests
 * pass raw bytes to ReadAll, which writes them to a temporary file, reads it back until ReadLine
 * returns false and gives the lines to compare. The error tests construct a reader directly and
 * expect IoError.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader opens it. Binary mode keeps CR LF as given.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    std::vector<std::string> ReadAll(const std::string& bytes, std::size_t maxChars = 255)
    {
        TextFileReader reader(Write(bytes));
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line, maxChars)) lines.push_back(line);
        return lines;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string path_ = ::testing::TempDir() + "text_file_test.txt";
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, LinesEndInLfOrCrLf)
{
    EXPECT_EQ(ReadAll("one\ntwo\r\nthree"), (Lines{"one", "two", "three"}));
    // A final LF ends a line and starts no new one, so two LFs give two lines, not three.
    EXPECT_EQ(ReadAll("one\n\n"), (Lines{"one", ""}));
    EXPECT_EQ(ReadAll(""), Lines{});
}

TEST_F(TextFileTest, ByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF[Sweden]\r\nx=1\r\n"), (Lines{"[Sweden]", "x=1"}));
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF"), Lines{});
    // Shorter than the three-byte mark, yet both bytes must come back.
    EXPECT_EQ(ReadAll("ab"), (Lines{"ab"}));
}

TEST_F(TextFileTest, LongLinesAreCutAtCharactersNotBytes)
{
    EXPECT_EQ(ReadAll("abcdef\nxy\n", 4), (Lines{"abcd", "xy"}));
    // Four two-byte characters are kept whole.
    EXPECT_EQ(ReadAll("\xC3\xA5\xC3\xA4\xC3\xB6\xC3\xA9\xC3\xBC\n", 4), (Lines{"\xC3\xA5\xC3\xA4\xC3\xB6\xC3\xA9"}));
    // A CR LF after the cut is dropped with the rest of the line.
    EXPECT_EQ(ReadAll("abcd\r\nz", 4), (Lines{"abcd", "z"}));
}

TEST_F(TextFileTest, MissingFileRaisesIoError)
{
    EXPECT_THROW(TextFileReader("/nonexistent/davok/file.txt"), IoError);
}

// The open must not wait for a FIFO's writer, nor the reader stream /dev/zero for ever.
TEST_F(TextFileTest, WhatIsNotARegularFileRaisesIoError)
{
    const std::string fifo = path_ + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), ::testing::TempDir()})
        EXPECT_THROW(TextFileReader{path}, IoError) << path;
    // TearDown removes only path_, and a leftover FIFO would make the next mkfifo fail.
    std::remove(fifo.c_str());
}

TEST_F(TextFileTest, LinesAcrossBlocksOfTheReader)
{
    // The limit equals the length, so nothing may be cut.
    const std::string longLine(100'000, 'x');
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF" + longLine + "\r\nend", 100'000), (Lines{longLine, "end"}));
}

}  // namespace
}  // namespace platform
