// The parts of fetching a calendar that need no server: the URL of an include line, the
// netrc, the shape of an answer, the CalDAV multistatus, the kept copies, and the holiday
// loader reading a URL include from its copy as it reads a local file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "calendars/calendar_module.h"
#include "fetch/calendar_body.h"
#include "fetch/calendar_fetch.h"
#include "fetch/kept_copy.h"
#include "fetch/netrc.h"
#include "holidays/calendar_url.h"
#include "holidays/holiday_file.h"
#include "holidays/set_include.h"
#include "calc/user_error.h"

namespace {

// The calendar module is built beside davok, not beside the tests.
const bool kModuleFound = (calendars::SetCalendarModuleFolder(DAVOK_CALENDAR_MODULE_DIR), true);

std::string ScratchFolder()
{
    char pattern[] = "/tmp/davok-fetch-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    return made ? made : "/tmp";
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CalendarUrl, GoodForms)
{
    struct Case {
        const char* Written;
        const char* Fetched;
        const char* Host;
        int Port;
        bool Collection;
        const char* User;
    };
    const Case cases[] = {
        {"https://dav.example.org/cal/family/", "https://dav.example.org/cal/family/", "dav.example.org", 0, true, ""},
        {"HTTP://Example.org:8080/club.ics", "http://Example.org:8080/club.ics", "example.org", 8080, false, ""},
        {"webcal://example.org/feed.ics?x=1#top", "https://example.org/feed.ics?x=1", "example.org", 0, false, ""},
        {"webcals://example.org", "https://example.org/", "example.org", 0, true, ""},
        {"https://alice@[::1]:5232/alice/cal/", "https://alice@[::1]:5232/alice/cal/", "::1", 5232, true, "alice"},
        {"https://example.org/dir/?export", "https://example.org/dir/?export", "example.org", 0, true, ""},
    };
    for (const Case& c : cases) {
        holidays::CalendarUrl url;
        std::string reason;
        ASSERT_TRUE(holidays::ParseCalendarUrl(c.Written, url, reason)) << c.Written << ": " << reason;
        EXPECT_EQ(url.Url, c.Fetched);
        EXPECT_EQ(url.Host, c.Host);
        EXPECT_EQ(url.Port, c.Port);
        EXPECT_EQ(url.Collection, c.Collection) << c.Written;
        EXPECT_EQ(url.User, c.User);
    }
}

TEST(CalendarUrl, BadForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://example.org/cal.ics", "unknown scheme 'ftp'"},
        {"file:///etc/passwd", "unknown scheme 'file'"},
        {"https://exa mple.org/", "blank"},
        {"https://example.org/\x7f", "control character"},
        {"https://example.org/caf\xc3\xa9.ics", "outside ASCII"},
        {"https:///cal.ics", "no host"},
        {"https://:443/cal.ics", "no host"},
        {"https://[::1/cal", "closing ']'"},
        {"https://example.org:/cal", "empty port"},
        {"https://example.org:99999/cal", "larger than 65535"},
        {"https://example.org:0/cal", "port is 0"},
        {"https://example.org:8x/cal", "no number"},
        {"https://bob:pw@example.org/cal", "password"},
        {"https://@example.org/cal", "empty user"},
        {"https://ex%61mple.org/", "no host name has"},
    };
    for (const auto& [written, reason] : cases) {
        holidays::CalendarUrl url;
        std::string why;
        EXPECT_FALSE(holidays::ParseCalendarUrl(written, url, why)) << written;
        EXPECT_NE(why.find(reason), std::string::npos) << written << ": " << why;
    }
}

TEST(CalendarUrl, IncludeLinesWithUrls)
{
    holidays::IncludeLine include;
    ASSERT_TRUE(holidays::ParseIncludeLine("@include https://example.org/a,b.ics, H", include));
    EXPECT_TRUE(include.Url);
    EXPECT_FALSE(include.Calendar);
    EXPECT_EQ(include.Target, "https://example.org/a,b.ics");
    EXPECT_EQ(include.TypeLetter, 'H');
    ASSERT_TRUE(holidays::ParseIncludeLine("@include ftp://example.org/x", include));
    EXPECT_TRUE(include.Url);
    ASSERT_TRUE(holidays::ParseIncludeLine("@include family.ics", include));
    EXPECT_FALSE(include.Url);
    EXPECT_TRUE(include.Calendar);
    // "://" after a character that no scheme has: a set name, as before.
    ASSERT_TRUE(holidays::ParseIncludeLine("@include My set://x", include));
    EXPECT_FALSE(include.Url);
}

TEST(CalendarUrl, PasswordsGoOverPlainHttpOnlyToLoopback)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://dav.example.org/cal/", true},    {"http://127.0.0.1:5232/cal/", true},
        {"http://127.9.8.7/cal.ics", true},        {"http://[::1]:80/cal/", true},
        {"http://localhost/cal/", true},           {"http://dav.example.org/cal/", false},
        {"http://127.evil.example/cal/", false},   {"http://128.0.0.1/cal/", false},
        {"webcal://club.example.org/x.ics", true}, {"http://[::2]/cal/", false},
        {"http://1270.0.0.1/cal/", false},
    };
    for (const auto& [written, allowed] : cases) {
        holidays::CalendarUrl url;
        std::string reason;
        ASSERT_TRUE(holidays::ParseCalendarUrl(written, url, reason)) << written;
        EXPECT_EQ(fetch::MaySendPassword(url), allowed) << written;
    }
}

TEST(Netrc, Entries)
{
    const std::string text =
        "default login anon password guest\n"
        "machine other.org login x password y\n"
        "macdef init\ncd /\nmachine dav.example.org login evil password evil\n\n"
        "machine dav.example.org\n  login alice\n  password one\n"
        "machine dav.example.org login bob account a password two\n";
    fetch::Credentials found;
    ASSERT_TRUE(fetch::FindNetrcEntry(text, "dav.example.org", "", found));
    EXPECT_EQ(found.User, "alice");
    EXPECT_EQ(found.Password, "one");
    ASSERT_TRUE(fetch::FindNetrcEntry(text, "dav.example.org", "bob", found));
    EXPECT_EQ(found.Password, "two");
    ASSERT_TRUE(fetch::FindNetrcEntry(text, "unknown.org", "", found));
    EXPECT_EQ(found.User, "anon");
    EXPECT_FALSE(fetch::FindNetrcEntry(text, "unknown.org", "carol", found));
    EXPECT_FALSE(fetch::FindNetrcEntry("machine", "machine", "", found));
    EXPECT_FALSE(fetch::FindNetrcEntry("", "x", "", found));
}

TEST(Netrc, OthersMayNotReadIt)
{
    const std::string folder = ScratchFolder();
    const std::string path = folder + "/netrc";
    WriteText(path, "machine h login u password p\n");
    fetch::Credentials found;
    std::string message;
    for (const mode_t mode : {0644, 0640, 0604, 0620}) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_EQ(fetch::ReadNetrc(path, "h", "", found, message), fetch::NetrcStatus::Refused) << mode;
        EXPECT_NE(message.find(path), std::string::npos);
    }
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(fetch::ReadNetrc(path, "h", "", found, message), fetch::NetrcStatus::Found);
    EXPECT_EQ(found.Source, path);
    EXPECT_EQ(fetch::ReadNetrc(path, "other", "", found, message), fetch::NetrcStatus::NotFound);
    EXPECT_EQ(fetch::ReadNetrc(folder + "/none", "h", "", found, message), fetch::NetrcStatus::NotFound);
    const std::string link = folder + "/link";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(fetch::ReadNetrc(link, "h", "", found, message), fetch::NetrcStatus::Found);
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(fetch::ReadNetrc(fifo, "h", "", found, message), fetch::NetrcStatus::Refused);
}

TEST(CalendarBody, Shapes)
{
    EXPECT_TRUE(fetch::LooksLikeICalendar("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    EXPECT_TRUE(fetch::LooksLikeICalendar("\xEF\xBB\xBF\r\nbegin:vcalendar\nEND:VCALENDAR"));
    EXPECT_FALSE(fetch::LooksLikeICalendar("<html>BEGIN:VCALENDAR</html>"));
    EXPECT_FALSE(fetch::LooksLikeICalendar("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n"));
    EXPECT_FALSE(fetch::LooksLikeICalendar(std::string("BEGIN:VCALENDAR\0END:VCALENDAR", 29)));
    EXPECT_FALSE(fetch::LooksLikeICalendar(""));
    EXPECT_TRUE(fetch::IsCalendarContentType("text/calendar; charset=utf-8"));
    EXPECT_TRUE(fetch::IsCalendarContentType(""));
    EXPECT_TRUE(fetch::IsCalendarContentType("Application/Octet-Stream"));
    EXPECT_FALSE(fetch::IsCalendarContentType("text/html; charset=utf-8"));
    EXPECT_FALSE(fetch::IsCalendarContentType("application/json"));
}

TEST(CalendarBody, QueryCoversThePeriodWithADayToSpare)
{
    const std::string query = fetch::CalendarQuery({2027, 3, 1}, {2027, 3, 31});
    EXPECT_NE(query.find("start=\"20270228T000000Z\""), std::string::npos) << query;
    EXPECT_NE(query.find("end=\"20270402T000000Z\""), std::string::npos) << query;
    EXPECT_NE(query.find("calendar-query"), std::string::npos);
}

TEST(CalendarBody, Multistatus)
{
    const std::string zone = "BEGIN:VTIMEZONE&#13;\nTZID:Europe/Berlin&#13;\nEND:VTIMEZONE&#13;\n";
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
        "<response><href>/a.ics</href><propstat><prop><getetag>\"1\"</getetag>"
        "<C:calendar-data>BEGIN:VCALENDAR&#13;\nVERSION:2.0&#13;\n" + zone +
        "BEGIN:VEVENT&#13;\nUID:a&#13;\nSUMMARY:Tom &amp; Jerry &lt;3&#13;\nEND:VEVENT&#13;\nEND:VCALENDAR&#13;\n"
        "</C:calendar-data></prop></propstat></response>"
        "<response><href>/b.ics</href><propstat><prop>"
        "<C:calendar-data><![CDATA[BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
        "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Caf\xc3\xa9 &amp; more\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n]]>"
        "</C:calendar-data></prop></propstat></response>"
        "<response><href>/c.ics</href><propstat><prop><C:calendar-data/></prop><status>HTTP/1.1 404</status>"
        "</propstat></response></multistatus>";
    const auto calendar = fetch::CalendarOfMultistatus(xml);
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(fetch::LooksLikeICalendar(*calendar));
    EXPECT_NE(calendar->find("SUMMARY:Tom & Jerry <3\r\n"), std::string::npos) << *calendar;
    EXPECT_NE(calendar->find("SUMMARY:Caf\xc3\xa9 &amp; more\r\n"), std::string::npos);
    EXPECT_EQ(calendar->find("TZID:Europe/Berlin"), calendar->rfind("TZID:Europe/Berlin"));
    EXPECT_EQ(calendar->find("BEGIN:VCALENDAR"), calendar->rfind("BEGIN:VCALENDAR"));

    // A period without events: an empty multistatus, written either way.
    for (const char* nothing : {"<d:multistatus xmlns:d=\"DAV:\"></d:multistatus>",
                                "<?xml version='1.0' encoding='utf-8'?>\n<multistatus xmlns=\"DAV:\" />",
                                "<D:multistatus xmlns:D=\"DAV:\"/>"}) {
        const auto empty = fetch::CalendarOfMultistatus(nothing);
        ASSERT_TRUE(empty) << nothing;
        EXPECT_TRUE(fetch::LooksLikeICalendar(*empty));
        EXPECT_EQ(empty->find("BEGIN:VEVENT"), std::string::npos);
    }
    EXPECT_FALSE(fetch::CalendarOfMultistatus("<multistatuses/>"));
    EXPECT_FALSE(fetch::CalendarOfMultistatus("<p>no multistatus />"));

    EXPECT_FALSE(fetch::CalendarOfMultistatus("<html><body>Login</body></html>"));
    EXPECT_FALSE(fetch::CalendarOfMultistatus("<multistatus><C:calendar-data>not a calendar</C:calendar-data>"
                                              "</multistatus>"));
    EXPECT_FALSE(fetch::CalendarOfMultistatus("<multistatus><calendar-data>BEGIN:VCALENDAR &bogus; END:VCALENDAR"
                                              "</calendar-data></multistatus>"));
    EXPECT_FALSE(fetch::CalendarOfMultistatus("<multistatus><calendar-data>BEGIN:VCALENDAR"));
}

TEST(CalendarBody, CollectionTag)
{
    const std::string radicale =
        "<?xml version='1.0' encoding='utf-8'?>\n<multistatus xmlns=\"DAV:\" xmlns:CS=\"http://calendarserver.org/ns/\">"
        "<response><href>/alice/big/</href><propstat><prop><CS:getctag>\"f37d\"</CS:getctag></prop>"
        "<status>HTTP/1.1 200 OK</status></propstat></response></multistatus>";
    EXPECT_EQ(fetch::CollectionTagOf(radicale), "\"f37d\"");
    const std::string longest(fetch::kMaxCollectionTagBytes, 'x');
    const auto answer = [](const std::string& propstats) {
        return "<d:multistatus xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\"><d:response>"
               "<d:href>/c/</d:href>" + propstats + "</d:response></d:multistatus>";
    };
    const auto propstat = [](const std::string& prop, const std::string& status) {
        return "<d:propstat><d:prop>" + prop + "</d:prop><d:status>" + status + "</d:status></d:propstat>";
    };
    const struct {
        const char* Name;
        std::string Xml;
        std::string Tag;
    } cases[] = {
        {"the 200 beside a 404", answer(propstat("<cs:getctag/>", "HTTP/1.1 404 Not Found") +
                                        propstat("<cs:getctag> 3145 </cs:getctag>", "HTTP/1.1 200 OK")), "3145"},
        {"no reason phrase", answer(propstat("<cs:getctag>7</cs:getctag>", "HTTP/1.1 200")), "7"},
        {"entities", answer(propstat("<cs:getctag>&quot;a&amp;b&quot;</cs:getctag>", "HTTP/1.1 200 OK")),
         "\"a&b\""},
        {"the longest", answer(propstat("<cs:getctag>" + longest + "</cs:getctag>", "HTTP/1.1 200 OK")), longest},
        {"not found", answer(propstat("<cs:getctag/>", "HTTP/1.1 404 Not Found")), ""},
        {"a tag under a 404", answer(propstat("<cs:getctag>9</cs:getctag>", "HTTP/1.1 404 Not Found")), ""},
        {"a 2000 is no 200", answer(propstat("<cs:getctag>9</cs:getctag>", "HTTP/1.1 2000 OK")), ""},
        {"empty", answer(propstat("<cs:getctag>  </cs:getctag>", "HTTP/1.1 200 OK")), ""},
        {"a line break", answer(propstat("<cs:getctag>a&#10;b</cs:getctag>", "HTTP/1.1 200 OK")), ""},
        {"too long", answer(propstat("<cs:getctag>" + longest + "y</cs:getctag>", "HTTP/1.1 200 OK")), ""},
        {"an unknown entity", answer(propstat("<cs:getctag>&bogus;</cs:getctag>", "HTTP/1.1 200 OK")), ""},
        {"no multistatus", "<propstat><prop><getctag>1</getctag></prop><status>HTTP/1.1 200 OK</status></propstat>",
         ""},
        {"cut off", answer(propstat("<cs:getctag>1</cs:getctag>", "HTTP/1.1 200 OK")).substr(0, 140), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fetch::CollectionTagOf(c.Xml), c.Tag) << c.Name;
}

TEST(KeptCopy, WrittenReadAndCheckedAgainstItsRecord)
{
    const std::string folder = ScratchFolder() + "/cache/davok";
    fetch::KeptCopy copy;
    copy.Url = "https://example.org/cal/";
    copy.ETag = "\"abc\"";
    copy.LastModified = "Tue, 01 Jan 2030 00:00:00 GMT";
    copy.Tag = "\"3145 92\"";
    copy.HasPeriod = true;
    copy.From = {2027, 3, 1};
    copy.To = {2027, 3, 31};
    fetch::WriteKeptCopy(folder, copy, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    auto read = fetch::ReadKeptCopy(folder, copy.Url);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ETag, copy.ETag);
    EXPECT_EQ(read->LastModified, copy.LastModified);
    EXPECT_EQ(read->Tag, copy.Tag);
    const std::string record = folder + "/" + fetch::KeptCopyPath(folder, copy.Url).substr(folder.size() + 1, 16) +
                               ".fetched";
    const timespec old[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, record.c_str(), old, 0), 0);
    EXPECT_EQ(fetch::ReadKeptCopy(folder, copy.Url)->FetchedSeconds, 1'700'000'000);
    fetch::ConfirmKeptCopy(folder, copy.Url);
    EXPECT_GT(fetch::ReadKeptCopy(folder, copy.Url)->FetchedSeconds, 1'700'000'000 + 86400);
    EXPECT_TRUE(read->HasPeriod);
    EXPECT_EQ(read->To, copy.To);
    EXPECT_FALSE(fetch::ReadKeptCopy(folder, "https://example.org/other/"));

    // A copy changed behind the record's back has no validators to offer.
    WriteText(fetch::KeptCopyPath(folder, copy.Url), "BEGIN:VCALENDAR\r\nX:1\r\nEND:VCALENDAR\r\n");
    EXPECT_FALSE(fetch::ReadKeptCopy(folder, copy.Url));
}

TEST(KeptCopy, FolderAndAge)
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string saved = cache ? cache : "";
    setenv("XDG_CACHE_HOME", "/var/tmp/c", 1);
    EXPECT_EQ(fetch::KeptCopyFolder(), "/var/tmp/c/davok");
    setenv("XDG_CACHE_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(fetch::KeptCopyFolder(), "/home/someone/.cache/davok");
    EXPECT_EQ(fetch::HomeFolder(), "/home/someone");
    if (home) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
    if (cache) {
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }

    EXPECT_EQ(fetch::AgeText(100, 101), "1 second");
    EXPECT_EQ(fetch::AgeText(0, 59), "59 seconds");
    EXPECT_EQ(fetch::AgeText(0, 7200), "2 hours");
    EXPECT_EQ(fetch::AgeText(0, 3 * 86400 + 5), "3 days");
    EXPECT_EQ(fetch::AgeText(50, 10), "0 seconds");
}

// The same calendar, once as a local include and once as a URL include read from its
// copy: the same days, kinds and texts.
TEST(UrlInclude, ReadAsALocalCalendarIs)
{
    const std::string folder = ScratchFolder();
    const std::string ics = folder + "/club.ics";
    WriteText(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20240101T000000Z\r\n"
                   "DTSTART:20270309T180000Z\r\nSUMMARY:Club night\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const std::string hol = folder + "/DAVOK.HOL";
    WriteText(hol, "[Local]\n@include club.ics, S\n[Remote]\n@include Nested\n[Nested]\n"
                   "@include webcal://example.org/club.ics, S\n@include Remote\n@include https://x.org/b/\n"
                   "@include ftp://bad/\n");
    const auto load = [&](const std::string& set, std::vector<std::string>& asked) {
        holidays::HolidayRequest request;
        request.FilePath = hol;
        request.SetName = set;
        request.JobYear = 2027;
        request.Start = {2027, 3, 1};
        request.End = {2027, 3, 31};
        request.KeptCopy = [&](const std::string& url) {
            asked.push_back(url);
            return ics;
        };
        holidays::HolidayTable table;
        holidays::LoadHolidays(request, table);
        std::vector<std::string> lines;
        for (const auto& entry : table)
            lines.push_back(std::to_string(entry.Day) + " " + std::to_string(entry.Kind) + " " + entry.Texts[0]);
        return lines;
    };
    std::vector<std::string> asked;
    const std::vector<std::string> local = load("Local", asked);
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(local.size(), 1u);

    EXPECT_EQ(holidays::IncludedCalendarUrls(hol, "Remote"),
              (std::vector<std::string>{"https://example.org/club.ics", "https://x.org/b/"}));
    // A set that includes itself, listed once; a bad URL line stops the job, naming the set
    // and the line.
    WriteText(hol, "[Remote]\n@include Nested\n[Nested]\n@include webcal://example.org/club.ics, S\n"
                   "@include ftp://bad/\n");
    try {
        load("Remote", asked);
        FAIL() << "no error";
    } catch (const calc::EUserError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("unknown scheme 'ftp'"), std::string::npos) << message;
        EXPECT_NE(message.find("[Nested]\r@include ftp://bad/"), std::string::npos) << message;
    }
    WriteText(hol, "[Remote]\n@include webcal://example.org/club.ics, S\n");
    asked.clear();
    EXPECT_EQ(load("Remote", asked), local);
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.org/club.ics"});
}

TEST(UrlInclude, WithoutAFetcherItSaysSo)
{
    const std::string folder = ScratchFolder();
    const std::string hol = folder + "/DAVOK.HOL";
    WriteText(hol, "[S]\n@include https://example.org/c.ics\n");
    holidays::HolidayRequest request;
    request.FilePath = hol;
    request.SetName = "S";
    request.Start = request.End = {2027, 3, 1};
    request.JobYear = 2027;
    holidays::HolidayTable table;
    EXPECT_THROW(holidays::LoadHolidays(request, table), calc::EUserError);
}

}  // namespace
