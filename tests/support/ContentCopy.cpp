/*
 * Copies the whole asset folder into a temporary root once, then edits files there by reading them
 * whole and writing them back, so the shipped files stay as they are.
 */
#include "support/ContentCopy.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

ContentCopy::ContentCopy() {
    std::filesystem::copy(CRUSHWELL_ASSET_DIR, root.path(), std::filesystem::copy_options::recursive);
}

std::string ContentCopy::Replace(const std::string& relative, const std::string& from, const std::string& to) {
    std::string file = (root.path() / relative).string();
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find(from);
    // Checked before the file is opened for writing, so a failed replacement leaves it unchanged.
    // A file that cannot be read counts as empty text.
    if (at == std::string::npos) throw std::runtime_error("no '" + from + "' in " + relative);
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
    return file;
}

std::string ContentCopy::Write(const std::string& relative, const std::string& text) {
    std::string file = (root.path() / relative).string();
    std::ofstream(file, std::ios::trunc) << text;
    return file;
}

}  // namespace testsupport
