/*
 * Covers two awkward inputs to the holiday loader: paths that are no regular file, and an entry
 * line that contains a zero byte. The fixture gives each test its own temporary directory, and the
 * shared December 2024 request paints Sundays, so even a load without entries yields a known table
 * to compare with.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/user_error.h"
#include "holidays/holiday_file.h"
#include "platform/io_error.h"
#include "table_dump.h"

namespace holidays {
namespace {

using namespace std::string_literals;

HolidayRequest DecemberRequest(const std::string& path)
{
    HolidayRequest request;
    request.FilePath = path;
    request.SetName = "Set";
    request.JobYear = 2024;
    request.Start = {2024, 12, 1};
    request.End = {2024, 12, 31};
    request.PaintSundays = true;
    return request;
}

class HolidayFileEdgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer; TearDown deletes the
        // resulting directory.
        std::string pattern = ::testing::TempDir() + "holiday_edges.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
};

// Anything but a regular file counts as unreadable: no entries and no message, and above
// all no open that waits for a FIFO's writer and no endless read of a device.
TEST_F(HolidayFileEdgesTest, NonRegularFilesGiveNoEntries)
{
    // The table for a missing file is the reference: the five Sundays of December 2024 (1, 8, 15,
    // 22 and 29) and no entries.
    HolidayTable sundays;
    LoadHolidays(DecemberRequest(dir_ + "/missing.hol"), sundays);
    ASSERT_EQ(Dump(sundays).size(), 5u);

    const std::string fifo = dir_ + "/fifo.hol";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, "/dev/zero"s, dir_}) {
        HolidayTable table;
        LoadHolidays(DecemberRequest(path), table);
        EXPECT_EQ(Dump(table), Dump(sundays)) << path;
        std::vector<std::string> lines;
        EXPECT_THROW(ReadHolidaySection(path, "Set", lines), platform::IoError) << path;
    }
}

TEST_F(HolidayFileEdgesTest, ZeroByteInALineIsShownInTheMessage)
{
    const std::string path = dir_ + "/zero.hol";
    // The s suffix keeps the literal's full length; as a plain C string the write would stop at
    // the zero byte.
    std::ofstream(path, std::ios::binary) << "[Set]\nBad=some\0time, H\n"s;
    HolidayTable table;
    try {
        LoadHolidays(DecemberRequest(path), table);
        FAIL() << "no error";
    } catch (const calc::EUserError& error) {
        EXPECT_EQ(std::string(error.what()), "Syntax error in " + path + "\r\r[Set]\rBad=some<NUL>time, H");
    }
}

}  // namespace
}  // namespace holidays
