/*
 * Turns the text of the metadata resource into typed records; the readers defined here fire an
 * event for each row. LoadData binds the section readers, finds and reads the file, and passes the
 * text to LoadDataUsingCSV, which walks it block by block: a section name, a header line, rows,
 * then "[END]". A row is split into cells and given to the reader bound to its section name.
 * Readers check cells through RequireCells and the IntCell helpers, whose RowError the loop turns
 * into a ContentError with the line number. The bindings live in one shared map, so tables must be
 * added before they are bound.
 */
#include "data/MetaLoader.h"

#include <memory>
#include <optional>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Shared/CrushwellLevelDataModel.h"
#include "frame/Shared/TestGameLevelDataModel.h"
#include "frame/Shared/VehicleData.h"
#include "frame/Shared/VehicleDataModel.h"
#include "frame/Utilities/Utility.h"

namespace Keel::DataLoader {
namespace {

using Keel::Configurations::Configs;
using Keel::Events::EventManager;

constexpr const char* kResource = "Files/metaData";

using RowError = MetaLoader::RowError;

// The third cell is a flag: 1 gives true and any other whole number false. RequireCells must come
// first, because cells[1] and IntCell index the row without a bounds check.
void LoadLevelData(const std::vector<std::string>& cells) {
    MetaLoader::RequireCells(cells, 3);
    LevelDataModel model(MetaLoader::IntCellAtLeast(cells, 1, 0, "the level id"), GameType{cells[1]}, MetaLoader::IntCell(cells, 3) == 1);
    EventManager::DoFireAddLevelDataEvent(model);
}

// An interval of 0 is refused, unlike the ids in the other sections, which may be 0.
void LoadVipLevelInterval(const std::vector<std::string>& cells) {
    MetaLoader::RequireCells(cells, 1);
    EventManager::DoFireSetVipGameIntevalEvent(MetaLoader::IntCellAtLeast(cells, 1, 1, "the interval"));
}

// The row carries no game type, so the reader supplies it: the row "5,20" becomes level 5 with a
// brick reward of 20.
void LoadCrushwellData(const std::vector<std::string>& cells) {
    MetaLoader::RequireCells(cells, 2);
    auto record = std::make_shared<CrushwellLevelDataModel>(MetaLoader::IntCellAtLeast(cells, 1, 0, "the level id"),
                                                            GameType{"Crushwell"},
                                                            MetaLoader::IntCellAtLeast(cells, 2, 0, "the brick reward"));
    EventManager::DoFireAddGameLevelDataEvent(GameLevelDataModel{record});
}

void LoadVehicleData(const std::vector<std::string>& cells) {
    MetaLoader::RequireCells(cells, 3);
    auto vehicle = std::make_shared<VehicleData>();
    vehicle->Id = MetaLoader::IntCellAtLeast(cells, 1, 0, "the vehicle id");
    vehicle->Name = cells[1];
    vehicle->LevelToUnlock = MetaLoader::IntCellAtLeast(cells, 3, 0, "the unlock level");
    CrushwellEventManager::DoFireAddVehicleDataEvent(VehicleDataModel(vehicle));
}

void LoadTestGameData(const std::vector<std::string>& cells) {
    MetaLoader::RequireCells(cells, 1);
    auto record = std::make_shared<TestGameLevelDataModel>(MetaLoader::IntCellAtLeast(cells, 1, 0, "the level id"),
                                                           GameType{"TestGame"});
    EventManager::DoFireAddGameLevelDataEvent(GameLevelDataModel{record});
}

// Lines end at a line feed, a carriage return, or both; a final line break starts no further line.
class LineReader {
public:
    // Holds a view, not a copy, so the text must outlive the reader and the lines it returns.
    explicit LineReader(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next() {
        if (position_ >= text_.size()) return std::nullopt;
        std::size_t end = text_.find_first_of("\r\n", position_);
        std::string_view line = text_.substr(position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
        if (end == std::string_view::npos) {
            position_ = text_.size();
        } else {
            position_ = end + 1;
            // A "\r\n" pair is one line end. For "a\r\nb" the first call returns "a" and moves
            // from index 1 past both characters to 3; otherwise the "\n" would come back as an
            // empty line and shift the line numbers.
            if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
        }
        ++lineNumber_;
        return line;
    }
    int lineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
};

// Splits at every comma, with no quoting, and keeps empty cells: "a,,b" gives three cells and "a,"
// gives two. An empty line still gives one empty cell, so callers may use front() without a test.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    while (true) {
        std::size_t comma = line.find(',');
        cells.emplace_back(line.substr(0, comma));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return cells;
}

}  // namespace

const MetaLoader::Table MetaLoader::LevelMetaTable = {{"[LEVEL DATA]", LoadLevelData}};
const MetaLoader::Table MetaLoader::VipLevelIntervalMetaTable = {{"[VIP LEVEL INTERVAL]", LoadVipLevelInterval}};
const MetaLoader::Table MetaLoader::CrushwellMetaTable = {{"[CRUSHWELL DATA]", LoadCrushwellData}};
const MetaLoader::Table MetaLoader::VehicleMetaTable = {{"[VEHICLE DATA]", LoadVehicleData}};
const MetaLoader::Table MetaLoader::TestGameMetaTable = {{"[TESTGAME DATA]", LoadTestGameData}};

void MetaLoader::RequireCells(const std::vector<std::string>& cells, std::size_t count) {
    if (cells.size() < count) {
        throw RowError{"the row has " + std::to_string(cells.size()) + " cells; this section reads " +
                       std::to_string(count)};
    }
}

// Needs an earlier RequireCells for at least this column, since column - 1 is used as an index as
// it stands. A FormatError becomes a RowError so that the loading loop can add the file and line.
int MetaLoader::IntCell(const std::vector<std::string>& cells, std::size_t column) {
    try {
        return Utility::ToInt(cells[column - 1]);
    } catch (const FormatError& error) {
        throw RowError{"column " + std::to_string(column) + ": " + error.what()};
    }
}

int MetaLoader::IntCellAtLeast(const std::vector<std::string>& cells, std::size_t column, int min, const char* what) {
    const int value = IntCell(cells, column);
    if (value < min) {
        throw RowError{"column " + std::to_string(column) + ": " + what + " must be at least " + std::to_string(min) +
                       ", not " + std::to_string(value)};
    }
    return value;
}

// Created on first use, so a table can be added while static objects of other files are still
// being initialised, whatever their order.
std::vector<MetaLoader::Table>& MetaLoader::AddedMetaTables() {
    static std::vector<Table> tables;
    return tables;
}

// The constant result lets a caller register from the initialiser of a static variable.
bool MetaLoader::AddMetaTable(const Table& table) {
    AddedMetaTables().push_back(table);
    return true;
}

std::map<std::string, MetaLoader::RowReader>& MetaLoader::AllMetaTables() {
    static std::map<std::string, RowReader> tables;
    return tables;
}

// May run more than once: emplace leaves a bound name alone, so a later call adds only new names.
// For the same reason a built-in section wins over an added one of the same name.
void MetaLoader::BindMetaTables() {
    for (const Table* table : {&LevelMetaTable, &VipLevelIntervalMetaTable, &CrushwellMetaTable, &VehicleMetaTable,
                               &TestGameMetaTable}) {
        for (const auto& [name, reader] : *table) AllMetaTables().emplace(name, reader);
    }
    for (const Table& table : AddedMetaTables()) {
        for (const auto& [name, reader] : table) AllMetaTables().emplace(name, reader);
    }
}

void MetaLoader::LoadData() {
    BindMetaTables();
    auto file = engine::Resources::FindFile(kResource, {"", ".txt", ".csv"});
    // When no file was found the error still needs a path, so the expected one is built without an
    // extension.
    std::string shown = file.value_or(engine::Resources::Root() + "/" + kResource);
    if (!file) throw engine::ContentError(shown, "", "Invalid or incomplete file: the file is missing");
    auto text = engine::Resources::ReadFile(*file);
    if (!text) throw engine::ContentError(shown, "", "Invalid or incomplete file: the file cannot be read");
    if (!LoadDataUsingCSV(*text, shown)) {
        throw engine::ContentError(shown, "", "Invalid or incomplete file: every section must be present, in one "
                                              "block, with at least one row");
    }
}

bool MetaLoader::LoadDataUsingCSV(std::string_view data, const std::string& file) {
    // Serves callers that did not come through LoadData. Once the map is filled, a table added
    // later stays unknown here until LoadData binds again.
    if (AllMetaTables().empty()) BindMetaTables();
    const auto& tables = AllMetaTables();
    LineReader reader(data);
    std::string previousSection;
    std::size_t sectionCount = 0;
    while (auto sectionLine = reader.Next()) {
        // A blank line between blocks would be taken for a section name and the real name for its
        // header, so blocks must follow each other directly.
        std::string section = SplitCells(*sectionLine).front();
        auto header = reader.Next();
        if (!header) break;
        if (SplitCells(*header).front() == "[END]") continue;
        while (auto line = reader.Next()) {
            std::vector<std::string> cells = SplitCells(*line);
            if (cells.front() == "[END]") break;
            auto table = tables.find(section);
            // Rows of an unknown section are passed over one by one, so that the loop still
            // reaches the block's "[END]".
            if (table == tables.end()) continue;
            // Counting waits for a first row, so a block with only a header does not count.
            // Neighbouring blocks of the same name count once.
            if (section != previousSection) {
                ++sectionCount;
                previousSection = section;
            }
            try {
                table->second(cells);
            } catch (const RowError& error) {
                throw engine::ContentError(file, "line " + std::to_string(reader.lineNumber()) + " (" + section + ")",
                                           error.problem);
            }
        }
    }
    return sectionCount == tables.size();
}

}  // namespace Keel::DataLoader
