#pragma once
#include <string>

namespace testsupport {

// The shipped content with some of its files replaced by those of an overlay folder (same relative paths):
// a content root for runs that need other tables or settings. The shipped files are linked, not copied.
class ContentOverlay {
public:
    explicit ContentOverlay(const std::string& overlay, const std::string& base = CRUSHWELL_ASSET_DIR);
    ~ContentOverlay();
    ContentOverlay(const ContentOverlay&) = delete;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// The test mode's content: the shipped content with a level table of "TestGame" levels and "TestGame" as the
// game type drawn when the table runs out (tests/data/TestGameAssets). Made once per test run.
const std::string& TestGameAssets();

}  // namespace testsupport
