#pragma once
#include <string>

#include "engine/core/Resources.h"
#include "engine/physics/PhysicsSettings.h"

namespace vehicle_test {

// The shipped content as the asset root, with its layers and tags, for one test. The root is switched only when
// it is another one: switching drops every loaded asset, which assets that other code still holds must outlive.
class ShippedContent {
public:
    ShippedContent() : previous_(engine::Resources::Root()) {
        if (previous_ != CRUSHWELL_ASSET_DIR) engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
        engine::LoadPhysicsSettings();
    }
    ~ShippedContent() {
        if (previous_ != CRUSHWELL_ASSET_DIR) engine::Resources::SetRoot(previous_);
    }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

private:
    std::string previous_;
};

}  // namespace vehicle_test
