#pragma once
#include "data/DatabaseObject.h"

// A data asset for the electricity boxes. It holds nothing and nothing reads it; it is not one of the assets
// loaded at start-up.
class ElectricityBoxConfig : public DatabaseObject {
public:
    void ToJson() override {}
    void FromJson() override {}
};
