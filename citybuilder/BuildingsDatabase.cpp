/*
 * Holds the catalogue of building sets and derives ids, prices, rewards and unlock kinds from each
 * record's place and the cost rows. On loading, OnAfterLoad checks the content, lets Validate
 * recompute the records and warns about stored values that this replaced. PopulateBuildings makes
 * the catalogue anew and clears its purchases within one save transaction. Lookups go from set to
 * variation and return pointers into Buildings, so replacing that vector ends their validity. The
 * cost rows of the meta data file are only compared with the asset's own.
 */
#include "citybuilder/BuildingsDatabase.h"

#include <string>

#include "data/DatabaseManager.h"
#include "data/MetaLoader.h"
#include "data/SaveTransaction.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "frame/Configurations/Configs.h"

namespace {
// Every set is this much dearer, and pays this much more, than the one before it.
constexpr int kSlotStep = 150;
// Bounds both the cost rows and the records of a set, so that the numbers cast to VariationID on
// loading stay between 1 and 3.
constexpr int kVariations = 3;
// The most sets the content may hold; a rebuild makes 11 of them, so content can go further than
// the generated catalogue.
constexpr int kBuildingIds = 20;
}  // namespace

using Keel::Database::DatabaseManager;
using Keel::Database::SaveTransaction;

BuildingsDatabase::BuildingsDatabase() { engine::Log::Info("Buildings Database Initialised..."); }

CBUpgradeCostConfig* BuildingsDatabase::GetCostConfig(Enums::VariationID _VariationID) {
    for (CBUpgradeCostConfig& row : CostConfigs) {
        // The first row wins, so a second row for the same variation would have no effect on
        // prices.
        if (row.VariationID == static_cast<int>(_VariationID)) return &row;
    }
    return nullptr;
}

BuildingDataset* BuildingsDatabase::FindSet(Enums::BuildingID _ID) {
    for (BuildingDataset& set : Buildings) {
        // Set ids count from 1 while levels count from 0, so after validation the set with Id 4 is
        // the one with Level 3.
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
        // Expects a level slot, not a running level number; GetBuildingsByLevel does the wrapping
        // before it calls this.
        if (set.Level == _LevelCount) return &set.Buildings;
    }
    return nullptr;
}

std::vector<BuildingData>* BuildingsDatabase::GetBuildingsByLevel(int _LevelCount) {
    int sets = static_cast<int>(Buildings.size());
    // Levels beyond the catalogue start over: with 11 sets, level 25 gives slot 3, the set with Id
    // 4. An empty catalogue skips the division by zero and ends in a nullptr from GetBuildings.
    int slot = sets == 0 ? _LevelCount : _LevelCount % sets;
    engine::Log::Info(engine::Str("LevelCount: ", _LevelCount, " % Buildings: ", sets, " = ", slot));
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

// Clears the stored purchases of the generated catalogue as well as rebuilding its records.
void BuildingsDatabase::ResetDB() { PopulateBuildings(); }

// The meta data file repeats the cost rows; the asset's are the ones in force. A row that says otherwise is
// worth a warning, so that the two are kept equal.
void BuildingsDatabase::AddConfigsData(const CBUpgradeCostConfig& _Data) {
    const CBUpgradeCostConfig* own = GetCostConfig(static_cast<Enums::VariationID>(_Data.VariationID));
    // A variation with no row in the asset takes the warning path too. Either way nothing is
    // changed.
    if (own && own->BaseCost == _Data.BaseCost && own->BaseReward == _Data.BaseReward &&
        own->UnlockType == _Data.UnlockType) {
        return;
    }
    engine::Log::Warning(engine::Str("Files/metaData: the [BUILDING DATA] row of variation ", _Data.VariationID,
                                     " differs from the cost rows of ", path.empty() ? "the buildings database" : path,
                                     ", which are the ones in force"));
}

// Makes a record's place the single source of its identity, overwriting whatever was stored.
// Buildings[4].Buildings[1] becomes building 5, level 4, variation 2. Reordering sets or records
// in the content therefore changes their keys, and with them the purchases they find in the save.
void BuildingsDatabase::Validate() {
    for (std::size_t i = 0; i < Buildings.size(); ++i) {
        BuildingDataset& set = Buildings[i];
        const int slot = static_cast<int>(i);
        set.Id = slot + 1;
        set.Level = slot;
        for (std::size_t j = 0; j < set.Buildings.size(); ++j) {
            BuildingData& record = set.Buildings[j];
            // The editor looks the row up by the variation the record held before this pass and settles on the
            // record's place on the next one; here the place decides at once.
            record.VariationId = static_cast<Enums::VariationID>(j + 1);
            const CBUpgradeCostConfig* cost = GetCostConfig(record.VariationId);
            record.Id = static_cast<Enums::BuildingID>(slot + 1);
            record.Name = ToString(record.Id);
            record.Level = slot;
            // Without a cost row the record keeps its stored price, reward and unlock kind.
            // OnAfterLoad refuses such content before it gets here.
            if (!cost) continue;
            // The first set costs just the base and each later one a step more: slot 3 with a base
            // cost of 400 gives 3 * 150 + 400 = 850, and a base reward of 300 gives 750.
            record.Price = slot * kSlotStep + cost->BaseCost;
            record.Reward = slot * kSlotStep + cost->BaseReward;
            record.UnlockType = static_cast<Enums::BuildingUnlockType>(cost->UnlockType);
        }
    }
}

namespace {

std::string AssetFile(const std::string& path) { return engine::Resources::Root() + "/" + path + ".json"; }

void CheckCostRows(const std::vector<CBUpgradeCostConfig>& rows, const std::string& file) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CBUpgradeCostConfig& row = rows[i];
        const std::string where = "CostConfigs[" + std::to_string(i) + "]";
        // Variations count from 1, so a row whose VariationID was left at its default of 0 is
        // refused here.
        if (row.VariationID < 1 || row.VariationID > kVariations) {
            throw engine::ContentError(file, where + ".VariationID",
                                       engine::Str("must be a variation from 1 to ", kVariations, ", not ", row.VariationID));
        }
        // Checked before Validate casts the number to the enumeration; the upper bound relies on
        // RV being the last kind.
        if (row.UnlockType < 0 || row.UnlockType > static_cast<int>(Enums::BuildingUnlockType::RV)) {
            throw engine::ContentError(file, where + ".UnlockType",
                                       engine::Str("must be 0 (None), 1 (Locked) or 2 (RV), not ", row.UnlockType));
        }
        if (row.UnlockType == static_cast<int>(Enums::BuildingUnlockType::None)) {
            // Such a variation is bought at a click without a look at the balance.
            engine::Log::Warning(file + ": " + where +
                                 " gives its variation the unlock kind None, bought without enough bricks");
        }
    }
}

// What a stored record says that validation changes: a content author's edit that would be lost. A field
// left out (zero) is simply filled in.
void WarnAboutOverwrites(const BuildingData& stored, const BuildingData& validated, const std::string& file,
                         const std::string& where) {
    auto warn = [&](const char* field, int was, int is) {
        // The unlock kind None is also zero, so a stored None that a cost row replaces cannot be
        // told from a missing field and passes without a warning.
        if (was == 0 || was == is) return;
        engine::Log::Warning(engine::Str(file, ": ", where, ".", field, " ", was, " becomes ", is,
                                         ": prices, rewards and unlock kinds come from the cost rows"));
    };
    warn("Price", stored.Price, validated.Price);
    warn("Reward", stored.Reward, validated.Reward);
    warn("UnlockType", static_cast<int>(stored.UnlockType), static_cast<int>(validated.UnlockType));
}

}  // namespace

// All the checks that throw come before Validate, so refused content is never partly rewritten.
void BuildingsDatabase::OnAfterLoad() {
    const std::string file = AssetFile(path);
    CheckCostRows(CostConfigs, file);
    // Validate turns the place of a set into a BuildingID, so the count is limited first.
    if (Buildings.size() > static_cast<std::size_t>(kBuildingIds)) {
        throw engine::ContentError(file, "Buildings",
                                   engine::Str("holds ", Buildings.size(), " sets; there are buildings for ", kBuildingIds));
    }
    // A full copy taken before validation, since WarnAboutOverwrites needs the old values beside
    // the new. Validate adds and removes nothing, so the same indices fit both.
    const std::vector<BuildingDataset> stored = Buildings;
    for (std::size_t i = 0; i < Buildings.size(); ++i) {
        const std::vector<BuildingData>& records = Buildings[i].Buildings;
        const std::string where = "Buildings[" + std::to_string(i) + "].Buildings";
        if (records.size() > static_cast<std::size_t>(kVariations)) {
            throw engine::ContentError(file, where, engine::Str("holds ", records.size(), " records; a building has ",
                                                                kVariations, " variations"));
        }
        for (std::size_t j = 0; j < records.size(); ++j) {
            // Each place needs a price: a set of three records requires rows for variations 1, 2
            // and 3, whatever ids the records themselves carry.
            if (!GetCostConfig(static_cast<Enums::VariationID>(j + 1))) {
                throw engine::ContentError(file, where + "[" + std::to_string(j) + "]",
                                           engine::Str("no row of CostConfigs prices variation ", j + 1));
            }
        }
    }
    Validate();
    // The editor's validation also rebuilds the working copy, which clears the stored purchases: not while the
    // game runs, where the copy is never read.
    for (std::size_t i = 0; i < Buildings.size(); ++i) {
        for (std::size_t j = 0; j < Buildings[i].Buildings.size(); ++j) {
            WarnAboutOverwrites(stored[i].Buildings[j], Buildings[i].Buildings[j], file,
                                "Buildings[" + std::to_string(i) + "].Buildings[" + std::to_string(j) + "]");
        }
    }
}

namespace {
// Clears the stored purchase of a record that is being made: the record itself no longer needs unlocking.
void ClearPurchase(BuildingData& record) {
    // The key comes from Id and VariationId, so both must be set before this call or the flag of
    // another building is cleared.
    DatabaseManager::SetBool(record.Key() + "_Purchased", false);
    record.UnlockType = Enums::BuildingUnlockType::None;
}
}  // namespace

// The whole catalogue and the clearing of its purchases are one change of the save: the sets in memory are
// replaced only when the save has taken it, so a failed rebuild leaves catalogue and purchases as they were.
void BuildingsDatabase::PopulateBuildings() {
    // Opened ahead of the loops so that the flags cleared by ClearPurchase belong to this change.
    SaveTransaction rebuild;
    std::vector<BuildingDataset> sets;
    // Eleven sets, slots 0 to 10, with ids 1 to 11.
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
            // Comes before the cost row is applied, because it resets the unlock kind to None and
            // would otherwise wipe the kind the row gives.
            ClearPurchase(record);
            if (const CBUpgradeCostConfig* cost = GetCostConfig(record.VariationId)) {
                record.Price = slot * kSlotStep + cost->BaseCost;
                record.Reward = slot * kSlotStep + cost->BaseReward;
                record.UnlockType = static_cast<Enums::BuildingUnlockType>(cost->UnlockType);
            }
            set.Buildings.push_back(record);
        }
        sets.push_back(set);
    }
    // Made before the commit because DefaultsOf clears purchase flags too, and those writes have
    // to fall inside the same transaction.
    std::vector<BuildingDataset> defaults = DefaultsOf(sets);
    if (!rebuild.Commit()) {
        engine::Log::Error("the catalogue could not be rebuilt: the save did not take the cleared purchases");
        return;
    }
    // The old sets are released here, so record pointers obtained before a rebuild must be looked
    // up again.
    Buildings = std::move(sets);
    DefaultBuildingsData = std::move(defaults);
}

// Copies the records field by field but leaves the unlock kind out, so the defaults hold None even
// where the catalogue says Locked or RV.
std::vector<BuildingDataset> BuildingsDatabase::DefaultsOf(const std::vector<BuildingDataset>& sets) {
    std::vector<BuildingDataset> defaults;
    for (const BuildingDataset& set : sets) {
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
            ClearPurchase(duplicate);
            copy.Buildings.push_back(duplicate);
        }
        defaults.push_back(copy);
    }
    return defaults;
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
    // A missing member and one that is not a number both give the fallback, so one odd field does
    // not stop the reading.
    return value && value->isNumber() ? static_cast<int>(value->asInteger()) : fallback;
}

}  // namespace

// Writes the sets under the member names that FromJson reads, so a member added to one must be
// added to the other. The cost rows are not part of this text.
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
    // With no file attached the catalogue stays as it is.
    if (!JsonFile) return;
    engine::Value sets = engine::Value::Parse(JsonFile->text, JsonFile->path);
    std::vector<BuildingDataset> read;
    for (const engine::Value& setJson : sets.items()) {
        BuildingDataset set;
        // The fallbacks equal the defaults of the structures, so a member left out reads like a
        // freshly made set or record.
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
    // Swapped in only after the whole text was read, so an exception on the way leaves the old
    // catalogue in place. Values are taken as written; prices are not recomputed from the cost
    // rows here.
    Buildings = std::move(read);
}

// DefaultBuildingsData and Output are not listed, as the code above produces them instead of
// taking them from content.
REFLECT_ASSET(BuildingsDatabase, "BuildingsDatabase") {
    type.Field("JsonFile", &BuildingsDatabase::JsonFile)
        .Field("Buildings", &BuildingsDatabase::Buildings)
        .Field("CostConfigs", &BuildingsDatabase::CostConfigs);
}

namespace {
// The constant exists for its initialiser, which registers the asset during static initialisation,
// before anything asks for it by name.
[[maybe_unused]] const bool registered =
    Keel::Configurations::Configs::Register(Keel::Configurations::Configs::BuildingsDatabase, "BuildingsDatabase");
}  // namespace

namespace {
using Keel::DataLoader::MetaLoader;

// The catalogue's cost rows of the meta data file; they are read and checked, and the asset's rows win.
void LoadBuildingData(const std::vector<std::string>& cells) {
    // The row is checked cell by cell even though its values are not adopted, so a malformed one
    // is noticed. The catalogue asset must already be in Configs when the rows are read, because
    // the finished row goes straight to it.
    MetaLoader::RequireCells(cells, 6);
    CBUpgradeCostConfig row;
    row.VariationID = MetaLoader::IntCell(cells, 1);
    row.BaseCost = MetaLoader::IntCellAtLeast(cells, 3, 0, "the price");
    row.BaseReward = MetaLoader::IntCellAtLeast(cells, 4, 0, "the reward");
    row.UnlockType = MetaLoader::IntCell(cells, 5);
    MetaLoader::IntCell(cells, 6);  // read but not kept: it must still be a number
    Keel::Configurations::Configs::BuildingsDatabase->AddConfigsData(row);
}

// Ties the heading in the meta data file to its reader; the heading has to match the file's text
// exactly for its rows to arrive here.
const MetaLoader::Table BuildingsMetaTable = {{"[BUILDING DATA]", LoadBuildingData}};
[[maybe_unused]] const bool metaTableAdded = MetaLoader::AddMetaTable(BuildingsMetaTable);
}  // namespace
