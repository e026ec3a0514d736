/*
 * Joins file, place and problem with colons into the exception's message, leaving out an empty
 * place.
 */
#include "engine/core/ContentError.h"

namespace engine {
namespace {
std::string Compose(const std::string& file, const std::string& where, const std::string& problem) {
    std::string text = file.empty() ? std::string("<content>") : file;
    if (!where.empty()) text += ": " + where;
    return text + ": " + problem;
}
}  // namespace

// The base is initialised first, so Compose reads the strings before the fields move them away.
ContentError::ContentError(std::string file, std::string where, std::string problem)
    : std::runtime_error(Compose(file, where, problem)),
      file_(std::move(file)),
      where_(std::move(where)),
      problem_(std::move(problem)) {}

}  // namespace engine
