// settings/sqlite_registry.h -- the per-user tree in an SQLite database.
//
// The schema is fixed, as users and other tools may read the file:
//   sections (path TEXT PRIMARY KEY COLLATE NOCASE)
//   entries (section, name COLLATE NOCASE, type TEXT DEFAULT 'REG_SZ', data BLOB)
// A connection waits up to kBusyTimeoutMs for another copy of the program that is writing.
#pragma once

#include <memory>
#include <string>

#include "settings/registry_tree.h"

namespace ostrel::settings {

inline constexpr int kBusyTimeoutMs = 5000;

// OpenRegistryForReading()
//
// The tree in the database file at `path`, for reading; nullptr when the file does not exist
// (nothing is created). The only change it may make is SQLite's own recovery: the rollback of
// a save that was cut off part-way. Throws IoError when the file cannot be opened or is not a
// database.
std::unique_ptr<RegistryTree> OpenRegistryForReading(const std::string& path);

// OpenRegistryForWriting()
//
// The tree in the database file at `path`, created with its schema when the file does not exist
// (its folder must exist). Throws IoError when it cannot be opened or created, or is damaged;
// an existing file is never replaced.
std::unique_ptr<RegistryTree> OpenRegistryForWriting(const std::string& path);

}  // namespace ostrel::settings
