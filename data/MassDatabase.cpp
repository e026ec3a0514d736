/*
 * Gives each level its mass and two health values from a table of rows that repeats once the
 * levels outnumber it. Loading refuses an empty table and renumbers the rows, which the lookup
 * depends on. The reflection blocks at the end tie the fields to their JSON names and ranges.
 */
#include "data/MassDatabase.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "frame/Configurations/Configs.h"

using engine::FieldRange;

MassDatabase::MassDatabase() { engine::Log::Info("MassDatabase ------> Initialised."); }

MassInfo MassDatabase::GetMassInfo(int _LevelCount) const {
    int count = static_cast<int>(MassData.size());
    // With 5 rows, level 12 uses the row whose Level is 2. The zero test avoids a modulo by zero.
    int index = count == 0 ? _LevelCount : _LevelCount % count;
    for (const auto& row : MassData) {
        if (row.Level == index) return {row.Level, row.Mass, row.HealthA, row.HealthB};
    }
    // Reached when no row matches, for example for a negative level: -1 % 5 is -1.
    return {};
}

void MassDatabase::DebugGetData(int _Level) const {
    MassInfo info = GetMassInfo(_Level);
    engine::Log::Debug(engine::Str("Level: ", info.Level, " Mass: ", info.Mass));
}

// An empty table would leave every level's buildings without mass or strength.
void MassDatabase::OnAfterLoad() {
    if (MassData.empty()) {
        throw engine::ContentError(engine::Resources::Root() + "/" + path + ".json", "MassData",
                                   "needs at least one row: the buildings of every level take their mass from it");
    }
    // Position replaces whatever Level the data held, so every index from 0 to count - 1 has
    // exactly one row.
    for (std::size_t i = 0; i < MassData.size(); ++i) MassData[i].Level = static_cast<int>(i);
}

// The leading :: picks the row type; inside the class the plain name means the member list.
void MassDatabase::ToJson() { Output = engine::Codec<std::vector<::MassData>>::Write(MassData).Dump(4); }

void MassDatabase::FromJson() {
    if (!JsonFile) return;
    engine::ReadContext context(JsonFile->path);
    engine::Codec<std::vector<::MassData>>::Read(engine::Value::Parse(JsonFile->text, JsonFile->path), MassData,
                                                  context);
}

REFLECT_STRUCT(MassData, "MassData") {
    type.Field("Level", &MassData::Level)
        .Field("Mass", &MassData::Mass, FieldRange::Positive())
        .Field("HealthA", &MassData::HealthA, FieldRange::Positive())
        .Field("HealthB", &MassData::HealthB, FieldRange::Positive());
}

REFLECT_ASSET(MassDatabase, "MassDatabase") {
    type.Field("JsonFile", &MassDatabase::JsonFile).Field("MassData", &MassDatabase::MassData);
}

namespace {
// Initialising this constant performs the registration at program start-up; its value is not read.
[[maybe_unused]] const bool registered =
    Keel::Configurations::Configs::Register(Keel::Configurations::Configs::MassDatabase, "MassDatabase");
}  // namespace
