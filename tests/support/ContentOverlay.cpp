#include "support/ContentOverlay.h"

#include <filesystem>
#include <memory>

#include "support/TempDir.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {
// Links every entry of `base` into `target`, descending into folders that the overlay also has.
void Link(const fs::path& base, const fs::path& overlay, const fs::path& target) {
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(base)) {
        const fs::path name = entry.path().filename();
        const fs::path replaced = overlay / name;
        if (entry.is_directory() && fs::is_directory(replaced)) {
            Link(entry.path(), replaced, target / name);
        } else if (!fs::exists(replaced)) {
            fs::create_symlink(entry.path(), target / name);
        }
    }
    if (!fs::is_directory(overlay)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(overlay)) {
        const fs::path at = target / entry.path().filename();
        if (!fs::exists(at)) fs::copy(entry.path(), at, fs::copy_options::recursive);
    }
}
}  // namespace

ContentOverlay::ContentOverlay(const std::string& overlay, const std::string& base) {
    TempDir scratch;  // only for a fresh unique name; the overlay is laid out under it below
    root_ = (scratch.path().string() + "-content");
    Link(base, overlay, root_);
}

ContentOverlay::~ContentOverlay() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

const std::string& TestGameAssets() {
    static const auto content = std::make_unique<ContentOverlay>(std::string(CRUSHWELL_TEST_DATA) + "/TestGameAssets");
    return content->root();
}

}  // namespace testsupport
