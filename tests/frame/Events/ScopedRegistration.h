#pragma once
// Registers a handler on a hub field for the length of a scope, so that a failing test leaves no handler
// behind on the game's static hubs.
template <class Field, class H>
class ScopedRegistration {
public:
    ScopedRegistration(Field& field, H handler) : field_(field), handler_(handler) { field_ += handler_; }
    ~ScopedRegistration() { field_ -= handler_; }
    ScopedRegistration(const ScopedRegistration&) = delete;
    ScopedRegistration& operator=(const ScopedRegistration&) = delete;

private:
    Field& field_;
    H handler_;
};
