// The jobs of CupsPrinter as the scheduler records them: each choice of JobOptions is an
// attribute of the job, and the notes say what the printer said. Run by
// run-with-private-cups, whose scheduler holds the jobs in a stopped queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "command_output.h"
#include "platform/cups/cups_printer.h"

namespace {

using platform::CupsPrinter;
using platform::JobOptions;

// A PDF of one empty page: the stopped queue never filters it.
constexpr char kOnePage[] =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

std::string Scheduler(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The job's attributes, "name" to the value as ipptool shows it.
std::map<std::string, std::string> JobAttributes(int job)
{
    const std::string test = Scheduler("PRIVATE_CUPS_DIR") + "/job-attributes.test";
    std::ofstream(test) << "{ OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                           " ATTR charset attributes-charset utf-8\n"
                           " ATTR naturalLanguage attributes-natural-language en\n"
                           " ATTR uri printer-uri $uri\n ATTR integer job-id $job\n"
                           // The job's name is shown to its owner only.
                           " ATTR name requesting-user-name $user\n"
                           " ATTR keyword requested-attributes all\n STATUS successful-ok }\n";
    std::istringstream lines(test_support::CommandOutput("ipptool -tv -d user=\"$(id -un)\" -d job=" + std::to_string(job) + " '" +
                                                         Scheduler("PRIVATE_CUPS_URI") + "/printers/DavokTest' '" +
                                                         test + "'"));
    std::map<std::string, std::string> attributes;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.find(" ("), equals = line.find(") = ");
        if (open == std::string::npos || equals == std::string::npos || equals < open) continue;
        const std::size_t name = line.find_first_not_of(' ');
        attributes[line.substr(name, open - name)] = line.substr(equals + 4);
    }
    return attributes;
}

class CupsJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Scheduler("PRIVATE_CUPS_URI").empty()) GTEST_SKIP() << "run by run-with-private-cups only";
    }
    // The scheduler numbers the jobs from 1.
    static int jobs_;
};
int CupsJobTest::jobs_ = 0;

struct Case {
    const char* Name;
    JobOptions Options;
    std::map<std::string, std::string> Expected;  // "" : the attribute is absent
};

TEST_F(CupsJobTest, EveryChoiceBecomesAnAttributeOfTheJob)
{
    JobOptions two;
    two.Copies = 2;
    JobOptions uncollatedReversed;
    uncollatedReversed.Copies = 3;
    uncollatedReversed.Collate = false;
    uncollatedReversed.Reverse = true;
    JobOptions sheet;
    sheet.NumberUp = 4;
    sheet.Sides = "one-sided";
    sheet.Media = "na_letter_8.5x11in";
    sheet.Extra = {{"page-set", "odd"}, {"number-up-layout", "btlr"}};
    const Case cases[] = {
        {"one copy", JobOptions{}, {{"copies", ""}, {"outputorder", ""}, {"number-up", ""}}},
        {"two copies", two,
         {{"copies", "2"}, {"multiple-document-handling", "separate-documents-collated-copies"}}},
        {"three uncollated, reversed", uncollatedReversed,
         {{"copies", "3"}, {"multiple-document-handling", "separate-documents-uncollated-copies"},
          {"outputorder", "reverse"}}},
        {"four on a sheet, odd pages, Letter", sheet,
         {{"number-up", "4"}, {"sides", "one-sided"}, {"media", "na_letter_8.5x11in"}, {"page-set", "odd"},
          {"number-up-layout", "btlr"}}},
    };
    for (const Case& c : cases) {
        CupsPrinter printer;
        const std::vector<std::string> notes = printer.PrintPdf("[DAVOK 2.0 document]", kOnePage, c.Options);
        const int job = ++jobs_;
        EXPECT_EQ(notes, std::vector<std::string>{"Printer DavokTest is stopped: the job waits in its queue"})
            << c.Name;
        const std::map<std::string, std::string> attributes = JobAttributes(job);
        EXPECT_EQ(attributes.count("job-name") ? attributes.at("job-name") : "", "\\[DAVOK 2.0 document]") << c.Name;
        for (const auto& [name, value] : c.Expected) {
            const auto found = attributes.find(name);
            EXPECT_EQ(found == attributes.end() ? std::string() : found->second, value) << c.Name << ": " << name;
        }
    }
}

}  // namespace
