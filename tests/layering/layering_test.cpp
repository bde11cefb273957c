// The layers of the program: each source may include only headers of its own library and
// of the libraries it links, and a library that reaches no Qt library includes no Qt
// header. The link graph comes from CMake; a fixture tree shows that the check catches
// each kind of fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Library {
    std::string Name;
    std::string Folder;  // relative to the source root
    std::vector<std::string> Links;
};

// Lines of "name<TAB>folder<TAB>linked targets separated by blanks".
std::vector<Library> ReadLinkGraph(const fs::path& path)
{
    std::vector<Library> graph;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Library library;
        std::getline(fields, library.Name, '\t');
        std::getline(fields, library.Folder, '\t');
        std::string link;
        while (fields >> link) library.Links.push_back(link);
        if (!library.Name.empty()) graph.push_back(library);
    }
    return graph;
}

bool IsQtTarget(const std::string& name) { return name.rfind("Qt6::", 0) == 0 || name.rfind("Qt::", 0) == 0; }

// <QWidget>, <QtMath>, <QtCore/qglobal.h>
bool IsQtHeader(const std::string& name)
{
    return name.size() > 1 && name[0] == 'Q' && (std::isupper(static_cast<unsigned char>(name[1])) || name[1] == 't');
}

// What the libraries of each folder may include: the folders of every library they reach,
// and whether they reach Qt.
struct FolderRules {
    std::set<std::string> Reachable;
    bool UsesQt = false;
};

std::map<std::string, FolderRules> RulesOf(const std::vector<Library>& graph)
{
    std::map<std::string, const Library*> byName;
    for (const auto& library : graph) byName[library.Name] = &library;

    std::map<std::string, FolderRules> rules;
    for (const auto& library : graph) {
        FolderRules& folder = rules[library.Folder];
        std::vector<const Library*> pending{&library};
        std::set<std::string> seen{library.Name};
        while (!pending.empty()) {
            const Library* current = pending.back();
            pending.pop_back();
            folder.Reachable.insert(current->Folder);
            for (const auto& link : current->Links) {
                if (IsQtTarget(link)) folder.UsesQt = true;
                const auto next = byName.find(link);
                if (next != byName.end() && seen.insert(link).second) pending.push_back(next->second);
            }
        }
    }
    return rules;
}

// The folder of a header named "a/b/c.h": "a/b".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsOutsideProduct(const std::string& relative)
{
    static const std::regex excluded(R"(^(tests|bench|fuzz|data|build[^/]*|\.[^/]*)(/|$))");
    return std::regex_search(relative, excluded);
}

// One line per fault, sorted.
std::vector<std::string> LayeringViolations(const fs::path& root, const std::vector<Library>& graph)
{
    const auto rules = RulesOf(graph);
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> faults;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (IsOutsideProduct(relative)) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;

        const std::string folder = FolderOf(relative);
        const auto own = rules.find(folder);
        if (own == rules.end()) {
            faults.push_back(relative + ": no library builds " + folder);
            continue;
        }
        std::ifstream in(it->path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[2];
            if (match[1] == "<") {
                if (IsQtHeader(header) && !own->second.UsesQt)
                    faults.push_back(relative + ": includes <" + header + "> but " + folder + " links no Qt");
                continue;
            }
            const std::string headerFolder = FolderOf(header);
            if (rules.count(headerFolder) == 0)
                faults.push_back(relative + ": includes " + header + ", which no library's folder holds");
            else if (own->second.Reachable.count(headerFolder) == 0)
                faults.push_back(relative + ": includes " + header + " but " + folder + " does not link " + headerFolder);
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

TEST(Layering, EveryProductIncludeFollowsTheLinkGraph)
{
    const auto graph = ReadLinkGraph(DAVOK_LINK_GRAPH);
    ASSERT_GE(graph.size(), 8u) << "the link graph lists too few libraries: " << DAVOK_LINK_GRAPH;
    EXPECT_EQ(LayeringViolations(DAVOK_SOURCE_ROOT, graph), std::vector<std::string>{});
}

// davok itself (app, with cli) is among them: its engine commands start without Qt.
TEST(Layering, TheEngineLibrariesReachNoQt)
{
    const auto rules = RulesOf(ReadLinkGraph(DAVOK_LINK_GRAPH));
    for (const char* folder : {"calc", "calendars", "holidays", "astro", "pages", "platform", "shell", "cli", "app"}) {
        ASSERT_EQ(rules.count(folder), 1u) << folder;
        EXPECT_FALSE(rules.at(folder).UsesQt) << folder;
    }
}

// A small tree with one fault of each kind: an include from a layer above, a Qt header in a
// library without Qt, an include of a folder that is no library's, a source that no library
// builds. Through an intermediate library, an include two layers down is allowed.
TEST(Layering, TheFixtureTreeShowsEachKindOfFault)
{
    const fs::path fixture = DAVOK_TEST_DATA "/tree";
    const std::vector<Library> graph = {
        {"low", "low", {}},
        {"middle", "middle", {"low"}},
        {"high", "high/qt", {"middle", "Qt6::Widgets"}},
    };
    const std::vector<std::string> expected = {
        "high/qt/window.cpp: includes nowhere/x.h, which no library's folder holds",
        "low/bad.cpp: includes <QString> but low links no Qt",
        "low/bad.cpp: includes middle/middle.h but low does not link middle",
        "orphan/lost.cpp: no library builds orphan",
    };
    EXPECT_EQ(LayeringViolations(fixture, graph), expected);
}

}  // namespace
