#pragma once

namespace engine {

// A browser's page keeps the files in memory and copies them to IndexedDB after each commit: a write-ahead log
// would need shared memory that file system lacks, and a rollback journal, gone after each commit, leaves the one
// database file to copy, whole. Every SQLite file of the game uses this mode.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kSqliteJournalMode = "delete";
#else
inline constexpr const char* kSqliteJournalMode = "wal";
#endif

}  // namespace engine
