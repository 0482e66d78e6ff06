#pragma once

#include <string_view>

#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The tables and indexes of the user-data database, and their migrations.
//
// user_data_items holds one row per item, keyed by (kind, sid), with the
// item's JSON, the columns the lists filter and sort on (taken from the JSON
// when it is written), the server copy it mirrors and the dirty, deleted and
// conflict flags. user_data_sync_state holds the download position of each
// signed-in user and kind. The text and marker area lookup indexes are
// user_data_lookup_indexes.h, the counts of live items beside them
// user_data_live_counts.h.

// Prepares an opened store: write-ahead journal (or a fallback when the file
// system refuses it), tables, indexes, then what files of older versions
// lack: the sync-state columns, the lookup indexes and the live counts.
// Safe to run on an up-to-date file: it changes nothing.
void ensureUserDataSchema(UserDataStore& store);

// "PRAGMA journal_mode=WAL"; on an I/O error "PRAGMA journal_mode=DELETE";
// on another I/O error the engine's default journal stays. Other errors pass on.
void setUserDataJournalMode(UserDataStore& store);

// Adds `column` ("INTEGER NOT NULL DEFAULT 0") to user_data_sync_state when
// the table lacks it. `column` is one of this system's own column names.
void addMissingSyncStateColumn(UserDataStore& store, std::string_view column);

}  // namespace orvane::user_data
