#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Keel::DataLoader {

// Reads the game's tables from the comma-separated resource "Files/metaData" once at start-up and hands each row
// to its keeper. Every known section must deliver rows; a file that does not, or a row that cannot be read,
// stops start-up with a ContentError naming the file and the line.
class MetaLoader {
public:
    using RowReader = std::function<void(const std::vector<std::string>& cells)>;
    using Table = std::map<std::string, RowReader>;

    static const Table LevelMetaTable;
    static const Table VipLevelIntervalMetaTable;
    static const Table CrushwellMetaTable;
    static const Table VehicleMetaTable;
    static const Table TestGameMetaTable;

    // A section whose keeper lives above the data layer ("[BUILDING DATA]": the buildings database) registers its
    // reader beside the keeper, so that the loader names no subsystem above it.
    static bool AddMetaTable(const Table& table);

    // For readers: a row that cannot be read, and the checked cell accessors (columns count from 1).
    struct RowError {
        std::string problem;
    };
    static void RequireCells(const std::vector<std::string>& cells, std::size_t count);
    static int IntCell(const std::vector<std::string>& cells, std::size_t column);
    // A number that counts, prices or names a row: below `min` it would make levels unplayable.
    static int IntCellAtLeast(const std::vector<std::string>& cells, std::size_t column, int min, const char* what);

    static void LoadData();
    // The reading loop on a file's text; false when a known section delivered no rows. `file` names it in errors.
    static bool LoadDataUsingCSV(std::string_view data, const std::string& file);

private:
    static void BindMetaTables();
    static std::map<std::string, RowReader>& AllMetaTables();
    static std::vector<Table>& AddedMetaTables();
};

}  // namespace Keel::DataLoader
