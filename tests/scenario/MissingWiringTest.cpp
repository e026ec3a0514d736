#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/ContentOverlay.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

std::string ShippedText(const std::string& relative) {
    std::ifstream in(std::string(CRUSHWELL_ASSET_DIR) + "/" + relative);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A run of the shipped content with one file replaced by `text`; start-up is done well within its frames.
testsupport::ProcessResult RunWith(const std::string& file, const std::string& text, std::string& root) {
    testsupport::TempDir overlay;
    overlay.Write(file, text);
    testsupport::ContentOverlay content(overlay.str());
    testsupport::TempDir data;
    root = content.root();
    return testsupport::RunProcess(testsupport::GameExecutable(), {"--headless", "--frames", "400", "--assets",
                                                                   content.root(), "--data-dir", data.str()});
}

// A wiring mistake in a shipped file stops start-up (exit 3) naming the file and the field, before a player
// reaches the screen or the mode it would have broken: the level complete screen is not shown before the first
// level is won, and the city builder's screen not before the city is opened.
TEST(MissingWiringTest, AContentReferenceLeftOutStopsStartUpNamingTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"LevelComplete.json", R"("NextButton": {"ref": "Bottom/NoThanks", "component": "Button"},)", "",
         "components[3].NextButton", "LevelCompleteViewRefs on 'LevelComplete' needs 'NextButton' set"},
        {"CBViewController.json", R"("CardContainer": "Footer/Cards",)", R"("CardContainer": null,)",
         ".CardContainer", "CBViewRefs on 'CBViewController' needs 'CardContainer' set"},
        {"CBViewController.json", R"("CardContainer": "Footer/Cards",)", R"("CardContainer": "Footer/Nowhere",)",
         ".CardContainer", "no object at 'Footer/Nowhere'"},
        {"Scenes/Crushwell.json", R"("UiObj": "Crushwell/UI",)", "", ".UiObj",
         "CrushwellRefs on 'Crushwell' needs 'UiObj' set"},
    };
    for (const Case& c : cases) {
        std::string text = ShippedText(c.file);
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
        std::string root;
        auto run = RunWith(c.file, text.replace(at, std::string(c.from).size(), c.to), root);
        EXPECT_EQ(run.exitCode, 3) << c.file << ": " << run.err;
        EXPECT_NE(run.err.find(root + "/" + c.file + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.where), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    }
}

// The mode's references sit beside its controller; a scene whose mode object lacks them stops start-up.
TEST(MissingWiringTest, AModeObjectWithoutItsReferencesComponentStopsStartUp) {
    std::string text = ShippedText("Scenes/Crushwell.json");
    const std::string from = R"("type": "CrushwellRefs",)";
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // The same fields on a component of another type would not read: drop the whole component instead.
    const auto open = text.rfind('{', at);
    int depth = 0;
    std::size_t close = open;
    for (; close < text.size(); ++close) {
        if (text[close] == '{') ++depth;
        if (text[close] == '}' && --depth == 0) break;
    }
    const std::size_t comma = text.find_first_not_of(" \n", close + 1);
    text.erase(open, (text[comma] == ',' ? comma + 1 : close + 1) - open);
    std::string root;
    auto run = RunWith("Scenes/Crushwell.json", text, root);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find(root + "/Scenes/Crushwell.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the mode's object has no CrushwellRefs"), std::string::npos) << run.err;
}

}  // namespace
