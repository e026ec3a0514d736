#pragma once
#include <vector>

#include "data/DatabaseObject.h"

// One row of the building mass table.
struct MassData : DatabaseObject::Data {
    int Level = 0;
    float Mass = 0;
    float HealthA = 0;  // damage a building takes before it breaks, variant A
    float HealthB = 0;  // the same, variant B
};

// The answer of a look-up: zero values when no row fits.
struct MassInfo {
    int Level = 0;
    float Mass = 0;
    float HealthA = 0;
    float HealthB = 0;
};

// Building mass and strength by level; the table repeats with a period of its number of rows.
class MassDatabase : public DatabaseObject {
public:
    MassDatabase();
    std::vector<::MassData> MassData;

    MassInfo GetMassInfo(int _LevelCount) const;
    void ToJson() override;
    void FromJson() override;
    // The rows are numbered by their place in the table, as the editor numbers them.
    void OnAfterLoad() override;

private:
    void DebugGetData(int _Level) const;
};
