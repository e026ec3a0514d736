/*
 * Tests the checker that holds the source tree to the layer table of the architecture document.
 * LayerTable::Parse turns the Markdown table into folders and what they may include, and
 * FindIncludeViolations applies it to a tree on disk and returns one line for each problem. Most
 * tests write a small tree into a temporary folder and compare the complete list, so its order and
 * wording count as well. The last test runs the same check on the real sources.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "support/IncludeCheck.h"
#include "support/LayerTable.h"
#include "support/ScreenshotImage.h"
#include "support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::FindIncludeViolations;
using testsupport::LayerTable;
using testsupport::LayerTableError;
using testsupport::TempDir;

namespace {

// The heading and the closing text are part of the sample on purpose: the parser has to find the
// table between them.
const char* const kTable = R"(# Layers

| folder | may include |
|--------|-------------|
| `engine` | — |
| `frame` | `engine` |
| `data` | `engine`, `frame` |
| `app` | `engine`, `frame`, `data` |

Text after the table.
)";

// The message a table is rejected with, or "" when it is accepted.
std::string TableError(const std::string& markdown) {
    try {
        // Only the table's own error becomes a text; any other exception leaves the function and
        // fails the test.
        LayerTable::Parse(markdown);
    } catch (const LayerTableError& error) {
        return error.what();
    }
    return "";
}

// Each row of kTable needs its folder, or the checker would add a line about the missing one to
// every result. An empty header is enough to make it.
void WriteLayeredFolders(const TempDir& tree) {
    for (const char* folder : {"engine", "frame", "data", "app"}) tree.Write(std::string(folder) + "/Keep.h", "");
}

}  // namespace

TEST(IncludeOrderTest, ReportsEveryIncludeTheTableDoesNotAllow) {
    TempDir tree;
    WriteLayeredFolders(tree);
    tree.Write("engine/core/World.h", "#pragma once\n#include \"frame/Enums.h\"\n");
    tree.Write("frame/Enums.h", "#pragma once\n#include \"engine/core/World.h\"\n");
    tree.Write("frame/Events/EventManager.h",
               "#pragma once\n\n#include <string>\n\n#include \"frame/Enums.h\"\n#include \"data/Currency.h\"\n");
    // The relative path leads from frame/ into data/, so it counts as an include of data, but the
    // report quotes it as it was written.
    tree.Write("frame/Pool.cpp", "#include \"../data/Currency.h\"\n");
    tree.Write("frame/Notes.txt", "#include \"app/Session.h\"\n");  // not a source file
    // The second line has spaces before and after the hash sign, which is still a valid include
    // and must be found.
    tree.Write("data/Currency.h", "#include \"frame/Enums.h\"\n  #  include \"app/Session.h\"\n");
    tree.Write("app/Session.h", "#include \"data/Currency.h\"\n#include \"frame/Enums.h\"\n");
    tree.Write("tests/frame/EnumsTest.cpp", "#include \"app/Session.h\"\n");  // the tests may include any folder

    // The reports come sorted by file path, not in the order the files were written. Allowed
    // includes, such as the one from frame to engine, do not appear.
    EXPECT_THAT(FindIncludeViolations(tree.path(), kTable),
                ElementsAre("data/Currency.h:2 includes \"app/Session.h\": data may not include app",
                            "engine/core/World.h:2 includes \"frame/Enums.h\": engine may not include frame",
                            "frame/Events/EventManager.h:6 includes \"data/Currency.h\": frame may not include data",
                            "frame/Pool.cpp:1 includes \"../data/Currency.h\": frame may not include data"));
}

TEST(IncludeOrderTest, ReportsPlatformHeadersOutsideTheEngineAndTheBenchmarks) {
    struct Case {
        const char* header;
        const char* library;
    };
    const std::vector<Case> cases = {
        {"SDL2/SDL.h", "SDL"}, {"SDL.h", "SDL"}, {"btBulletDynamicsCommon.h", "Bullet"},
        {"BulletCollision/CollisionDispatch/btCollisionWorld.h", "Bullet"}, {"LinearMath/btVector3.h", "Bullet"},
        {"GL/gl.h", "GL"}, {"GLES3/gl3.h", "GL"}, {"epoxy/gl.h", "GL"}, {"sqlite3.h", "SQLite"},
        {"nlohmann/json.hpp", "JSON library"}, {"stb_truetype.h", "stb"}, {"stb/stb_image.h", "stb"}};
    std::string includes = "#include <vector>\n";  // each header then sits on the line of its case + 2
    for (const Case& c : cases) includes += std::string("#include <") + c.header + ">\n";
    TempDir tree;
    WriteLayeredFolders(tree);
    // Tests may include any layer, but platform headers are refused there too. The files are
    // listed in path order because the expected list is built in the order of the reports.
    const std::vector<std::string> reported = {"app/main.cpp", "frame/Window.cpp", "tests/support/Image.cpp"};
    for (const std::string& file : reported) tree.Write(file, includes);
    // The same includes in engine/ and bench/ must add nothing to the list.
    tree.Write("engine/render/Gl.cpp", includes);
    tree.Write("bench/RenderBench.cpp", includes);

    std::vector<std::string> expected;
    for (const std::string& file : reported) {
        for (size_t i = 0; i < cases.size(); ++i) {
            expected.push_back(file + ":" + std::to_string(i + 2) + " includes <" + cases[i].header + ">: " +
                               cases[i].library + " headers are for engine/ and bench/ only");
        }
    }
    EXPECT_EQ(FindIncludeViolations(tree.path(), kTable), expected);
}

TEST(IncludeOrderTest, PassesATreeThatKeepsTheLayers) {
    TempDir tree;
    WriteLayeredFolders(tree);
    // The quoted path is looked up beside the including file first and is found in engine/ui/.
    // Taken as the top-level data folder, it would be a violation, because engine may include no
    // other layer.
    tree.Write("engine/ui/Font.cpp", "#include <stb_truetype.h>\n#include \"data/Glyphs.h\"\n");
    tree.Write("engine/ui/data/Glyphs.h", "#pragma once\n");  // beside the includer, not the data folder
    tree.Write("frame/Events/EventManager.h", "#include \"Observable.h\"\n#include \"engine/core/World.h\"\n");
    tree.Write("frame/Events/Observable.h", "#include <functional>\n");
    tree.Write("data/Currency.inl", "#include \"frame/Events/EventManager.h\"\n#include <glm/glm.hpp>\n");
    tree.Write("app/Session.hpp", "#include \"data/Currency.inl\"\n#include \"engine/render/GlRenderer.h\"\n");
    tree.Write("tests/app/SessionTest.cpp",
               "#include <gtest/gtest.h>\n#include \"app/Session.hpp\"\n#include \"support/TempDir.h\"\n");
    tree.Write("bench/SessionBench.cpp", "#include <benchmark/benchmark.h>\n#include <SDL2/SDL.h>\n");
    // Neither a source file nor a folder with a row: a tools folder holding only scripts needs no
    // entry in the table.
    tree.Write("tools/make_city.py", "# #include \"app/Session.hpp\"\n");
    // The cache file is what marks the folder as a build tree; the SDL source below it must then
    // be passed over.
    tree.Write("build/CMakeCache.txt", "");  // a build tree holds the libraries' own sources
    tree.Write("build/_deps/sdl/src/SDL.cpp", "#include <SDL2/SDL.h>\n");
    // This would break two rules, a folder without a row and a platform header, so it passes only
    // if hidden folders are skipped.
    tree.Write(".cache/clangd/Index.h", "#include <sqlite3.h>\n");

    EXPECT_THAT(FindIncludeViolations(tree.path(), kTable), ElementsAre());
}

TEST(IncludeOrderTest, ReportsSourceFoldersWithoutARowAndRowsWithoutAFolder) {
    TempDir tree;
    // The app folder is left out on purpose, so that its row has nothing to match.
    for (const char* folder : {"engine", "frame", "data"}) tree.Write(std::string(folder) + "/Keep.h", "");
    tree.Write("net/Socket.cpp", "#include \"engine/core/World.h\"\n");
    // The docs folder has no row either, but it holds no sources and so is not reported.
    tree.Write("docs/architecture.md", kTable);

    EXPECT_THAT(FindIncludeViolations(tree.path(), kTable),
                ElementsAre("app/ has a row in the layer table but is not a folder of the source tree",
                            "net/ holds sources but has no row in the layer table"));
}

TEST(IncludeOrderTest, RejectsACyclicTableNamingTheCycle) {
    // The cycle runs over three rows, and the row of `a` also names the harmless `engine`, which
    // must not appear in the message.
    const char* cyclic = "| folder | may include |\n|---|---|\n| `engine` | — |\n| `a` | `b`, `engine` |\n"
                         "| `b` | `c` |\n| `c` | `a` |\n";
    EXPECT_EQ(TableError(cyclic), "the layer table has a cycle: `a` -> `b` -> `c` -> `a`");
    TempDir tree;
    // The tree is empty, so the error comes from the table alone: a bad table throws instead of
    // being returned as one more violation.
    EXPECT_THROW(FindIncludeViolations(tree.path(), cyclic), LayerTableError);
    EXPECT_EQ(TableError("| folder | may include |\n|---|---|\n| `a` | `a` |\n"), "");  // its own folder: no cycle
}

TEST(IncludeOrderTest, RejectsAMissingOrMalformedTable) {
    const std::string head = "# Layers\n\n| folder | may include |\n|---|---|\n";
    struct Case {
        std::string markdown;
        const char* problem;
    };
    for (const Case& c : {
             Case{"# Layers\n\nNo table here.\n", "no layer table: no header row \"| folder | may include |\""},
             {"| folder | may include |\n| `a` | — |\n", "line 2: expected the separator row"},
             {head + "| frame | `engine` |\n", "line 5: expected a folder in backticks (`frame`), found \"frame\""},
             {head + "| `engine` | — |\n| `frame` | engine, `data` |\n", "line 6: expected a folder in backticks"},
             {head + "| `frame/Events` | — |\n", "line 5: expected a folder in backticks"},
             {head + "| `engine` | — | extra |\n", "line 5: a row has two cells"},
             {head + "| `engine` |  |\n", "line 5: the \"may include\" cell is empty; write — for none"},
             {head + "| `engine` | — |\n| `frame` | `engine`, |\n", "line 6: the \"may include\" list ends with"},
             {head + "| `engine` | — |\n| `frame` | `engine` |\n| `engine` | — |\n",
              "line 7: `engine` has a second row (the first is line 5)"},
             {head + "| `engine` | — |\n| `frame` | `egnine` |\n",
              "line 6: `frame` may include `egnine`, which has no row of its own"},
             {head + "\nA table without rows.\n", "line 5: the layer table has no rows"},
             {head + "| `engine` | — |\n\n" + head + "| `frame` | — |\n", "line 9: a second layer table"},
         }) {
        EXPECT_THAT(TableError(c.markdown), HasSubstr(c.problem)) << c.markdown;
    }
}

TEST(IncludeOrderTest, ReadsTheTableInItsOwnOrder) {
    // Looser forms that must be read as well: colons in the separator, cells without spaces, a
    // plain hyphen for none and no line break at the end. The row of `app` also names `frame`
    // before that folder has its own row.
    std::string reordered = "| folder | may include |\n| :-- | :-- |\n| `engine` | - |\n|`app`|`engine`,`frame`|\n"
                            "| `frame` | `engine` |";
    LayerTable table = LayerTable::Parse(reordered);
    // The folders keep the order of their rows; they are sorted neither by name nor by what they
    // depend on.
    EXPECT_EQ(table.Folders(), (std::vector<std::string>{"engine", "app", "frame"}));
    EXPECT_TRUE(table.MayInclude("app", "frame"));
    // A folder may include itself although its row does not say so.
    EXPECT_TRUE(table.MayInclude("frame", "frame"));
    EXPECT_FALSE(table.MayInclude("frame", "app"));
    EXPECT_FALSE(table.MayInclude("engine", "frame"));
}

// The real tree against the table in docs/architecture.md: see "## Layers" there for what to do on a failure.
TEST(IncludeOrderTest, SourceTreeKeepsTheLayers) {
    // A macro that has to be set by the build, so that the test finds the sources whatever folder
    // it is started from.
    std::filesystem::path root = CRUSHWELL_SOURCE_DIR;
    std::vector<std::string> problems =
        FindIncludeViolations(root, testsupport::ReadText((root / "docs/architecture.md").string()));
    // Joins the problems one to a line, so that a single failure shows them all.
    std::string listed = std::accumulate(problems.begin(), problems.end(), std::string(),
                                         [](const std::string& text, const std::string& line) { return text + line + "\n"; });
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " includes break the layers of docs/architecture.md (## Layers):\n"
                                  << listed;
}
