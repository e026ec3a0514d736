#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Content loaded by path and kept for the life of the app: templates, text, configuration records, clips.
class Asset : public Object {
public:
    // The resource path it was loaded from ("Assets/AppConfigs"), empty for assets made in code.
    std::string path;
    // Called once its fields have been read from content (checks and derived values belong here).
    virtual void OnAfterLoad() {}
};

// A text resource, read whole.
class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace engine
