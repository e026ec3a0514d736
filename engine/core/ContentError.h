#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Bad content: a file that cannot be read or does not say what the game needs. Names the file, where in it
// (a JSON path such as children[2].components[0].mass, or a line) and the problem.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string where, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, where_, problem_;
};

}  // namespace engine
