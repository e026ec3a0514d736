#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Template.h"

namespace engine {
class World;
class GameObject;
}

namespace crushwell {

// Tells the player when the save could not be written: a strip at the top of the screen, over every other
// screen, for a few seconds after each failed write. The game plays on, but what it has not saved is gone at
// the next start, and the player should hear that now rather than find out then.
class SaveFailureNotice final : public engine::Subsystem {
public:
    static constexpr float kShowSeconds = 4.0f;

    explicit SaveFailureNotice(engine::World& world);

    void Update() override;
    // The notice's object while it shows, else null (tests).
    engine::GameObject* shown() const;

private:
    engine::GameObject& Notice();

    engine::World& world_;
    std::unique_ptr<engine::Template> template_;
    engine::Ref<engine::GameObject> notice_;
    int failuresSeen_ = 0;
    double hideAt_ = 0;
};

}  // namespace crushwell
