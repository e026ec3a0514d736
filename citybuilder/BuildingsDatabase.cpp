#include "citybuilder/BuildingsDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

BuildingsDatabase::BuildingsDatabase() { engine::Log::Debug("Buildings Database Initialised..."); }

CBUpgradeCostConfig* BuildingsDatabase::GetCostConfig(Enums::VariationID _VariationID) {
    for (CBUpgradeCostConfig& row : CostConfigs) {
        if (row.VariationID == static_cast<int>(_VariationID)) return &row;
    }
    return nullptr;
}

BuildingDataset* BuildingsDatabase::FindSet(Enums::BuildingID _ID) {
    for (BuildingDataset& set : Buildings) {
        if (set.Id == static_cast<int>(_ID)) return &set;
    }
    return nullptr;
}

BuildingData* BuildingsDatabase::GetBuildingData(Enums::BuildingID _ID, Enums::VariationID _VariationId) {
    BuildingDataset* set = FindSet(_ID);
    return set ? set->GetBuildingData(_VariationId) : nullptr;
}

std::vector<BuildingData>* BuildingsDatabase::GetBuildings(int _LevelCount) {
    for (BuildingDataset& set : Buildings) {
        if (set.Level == _LevelCount) return &set.Buildings;
    }
    return nullptr;
}

std::vector<BuildingData>* BuildingsDatabase::GetBuildingsByLevel(int _LevelCount) {
    int sets = static_cast<int>(Buildings.size());
    int slot = sets == 0 ? _LevelCount : _LevelCount % sets;
    engine::Log::Debug(engine::Str("LevelCount: ", _LevelCount, " % Buildings: ", sets, " = ", slot));
    return GetBuildings(slot);
}

std::vector<BuildingData*> BuildingsDatabase::GetPurchasedBuildings(Enums::BuildingID _ID) {
    BuildingDataset* set = FindSet(_ID);
    return set ? set->GetPurchasedBuildings() : std::vector<BuildingData*>{};
}

std::vector<BuildingData*> BuildingsDatabase::GetLockedBuildings(Enums::BuildingID _ID) {
    BuildingDataset* set = FindSet(_ID);
    return set ? set->GetLockedBuildings() : std::vector<BuildingData*>{};
}

void BuildingsDatabase::PurchaseBuilding(Enums::BuildingID _ID, Enums::VariationID _VariationId) {
    if (BuildingData* building = GetBuildingData(_ID, _VariationId)) building->PurchaseBuilding(true);
}

void BuildingsDatabase::UnlockBuilding(Enums::BuildingID _ID, Enums::VariationID _VariationId) {
    if (BuildingData* building = GetBuildingData(_ID, _VariationId)) building->UnlockBuilding(true);
}

void BuildingsDatabase::ResetDB() { PopulateBuildings(); }

void BuildingsDatabase::AddConfigsData(const CBUpgradeCostConfig&) {}

void BuildingsDatabase::PopulateBuildings() {
    Buildings.clear();
    for (int slot = 0; slot <= 10; ++slot) {
        BuildingDataset set;
        set.Id = slot + 1;
        set.Level = slot;
        for (int v = 1; v <= 3; ++v) {
            BuildingData record;
            record.Id = static_cast<Enums::BuildingID>(slot + 1);
            record.Name = ToString(record.Id);
            record.Level = slot;
            record.VariationId = static_cast<Enums::VariationID>(v);
            record.PurchaseBuilding(false);
            if (const CBUpgradeCostConfig* cost = GetCostConfig(record.VariationId)) {
                record.Price = slot * 150 + cost->BaseCost;
                record.Reward = slot * 150 + cost->BaseReward;
                record.UnlockType = static_cast<Enums::BuildingUnlockType>(cost->UnlockType);
            }
            set.Buildings.push_back(record);
        }
        Buildings.push_back(set);
    }
    PopulateDefault();
}

void BuildingsDatabase::PopulateDefault() {
    DefaultBuildingsData.clear();
    for (const BuildingDataset& set : Buildings) {
        BuildingDataset copy;
        copy.Id = set.Id;
        copy.Level = set.Level;
        for (const BuildingData& record : set.Buildings) {
            BuildingData duplicate;
            duplicate.Id = record.Id;
            duplicate.Name = record.Name;
            duplicate.Price = record.Price;
            duplicate.VariationId = record.VariationId;
            duplicate.Level = record.Level;
            duplicate.Reward = record.Reward;
            duplicate.PurchaseBuilding(false);
            copy.Buildings.push_back(duplicate);
        }
        DefaultBuildingsData.push_back(copy);
    }
}

namespace {

// The stored form: enumerations as their numbers.
engine::Value RecordToJson(const BuildingData& record) {
    engine::Value out = engine::Value::MakeObject();
    out.set("Name", record.Name);
    out.set("Price", record.Price);
    out.set("Id", static_cast<int>(record.Id));
    out.set("VariationId", static_cast<int>(record.VariationId));
    out.set("Level", record.Level);
    out.set("Reward", record.Reward);
    out.set("UnlockType", static_cast<int>(record.UnlockType));
    return out;
}

int IntMember(const engine::Value& object, const char* key, int fallback) {
    const engine::Value* value = object.find(key);
    return value && value->isNumber() ? static_cast<int>(value->asInteger()) : fallback;
}

}  // namespace

void BuildingsDatabase::ToJson() {
    engine::Value sets = engine::Value::MakeArray();
    for (const BuildingDataset& set : Buildings) {
        engine::Value out = engine::Value::MakeObject();
        out.set("Id", set.Id);
        out.set("Level", set.Level);
        engine::Value records = engine::Value::MakeArray();
        for (const BuildingData& record : set.Buildings) records.push_back(RecordToJson(record));
        out.set("Buildings", records);
        sets.push_back(out);
    }
    Output = sets.Dump(4);
}

void BuildingsDatabase::FromJson() {
    if (!JsonFile) return;
    engine::Value sets = engine::Value::Parse(JsonFile->text, JsonFile->path);
    std::vector<BuildingDataset> read;
    for (const engine::Value& setJson : sets.items()) {
        BuildingDataset set;
        set.Id = IntMember(setJson, "Id", 0);
        set.Level = IntMember(setJson, "Level", 1);
        if (const engine::Value* records = setJson.find("Buildings")) {
            for (const engine::Value& recordJson : records->items()) {
                BuildingData record;
                if (const engine::Value* name = recordJson.find("Name"); name && name->isString()) record.Name = name->asString();
                record.Price = IntMember(recordJson, "Price", 0);
                record.Id = static_cast<Enums::BuildingID>(IntMember(recordJson, "Id", 1));
                record.VariationId = static_cast<Enums::VariationID>(IntMember(recordJson, "VariationId", 1));
                record.Level = IntMember(recordJson, "Level", 1);
                record.Reward = IntMember(recordJson, "Reward", 0);
                record.UnlockType = static_cast<Enums::BuildingUnlockType>(IntMember(recordJson, "UnlockType", 0));
                set.Buildings.push_back(record);
            }
        }
        read.push_back(std::move(set));
    }
    Buildings = std::move(read);
}

REFLECT_ASSET(BuildingsDatabase, "BuildingsDatabase") {
    type.Field("JsonFile", &BuildingsDatabase::JsonFile)
        .Field("Buildings", &BuildingsDatabase::Buildings)
        .Field("CostConfigs", &BuildingsDatabase::CostConfigs);
}
