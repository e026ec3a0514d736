#pragma once
// Small owners of SQLite statements for the engine's SQLite files (the save, the analytics queue).
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine::sqlite {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Leaves a statement ready for its next use whatever path the call takes. Bindings point into the caller's
// strings (no copies), so they are cleared before the call returns.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_;
};

// Binds without a copy: the text must live until the statement has run.
inline int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // An empty view may carry no pointer at all, which SQLite would store as NULL rather than as "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

inline std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};  // a NULL written by some other program reads as empty
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace engine::sqlite
