#pragma once
#include <string>

#include "engine/core/Asset.h"

// Base of the data-asset databases: a list of rows that an editor exports to JSON text (Output) and imports
// from a JSON text asset (JsonFile). Nothing in the running game calls these two.
class DatabaseObject : public engine::Asset {
public:
    // Base of every database's row type.
    struct Data {};

    engine::TextAsset* JsonFile = nullptr;
    std::string Output;

    virtual void ToJson() = 0;
    virtual void FromJson() = 0;
};
