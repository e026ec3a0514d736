/*
 * Gives every object, copies included, its own life token and the next id; destruction marks the
 * token dead.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : token_(std::make_shared<detail::LifeToken>()), id_(NextId()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { token_->alive = false; }

}  // namespace engine
