#pragma once

#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The two lookup indexes beside user_data_items that keep searches and map
// areas fast at hundreds of thousands of items: the trigram text index of
// titles and tags (kUserDataTextTable) and the R*Tree of marker positions
// (kUserDataMarkerAreaTable). Both are keyed by the item row's rowid and
// kept in step by triggers on every insert, update and delete of the table,
// whoever writes. They only narrow the rows a query reads: each query still
// tests its own conditions on the rows, so a row the indexes name wrongly can
// never enter an answer.

// The R*Tree of the positions of markers (kind marker, lat and lng set).
// Its coordinates are 32-bit floats rounded outwards, so its boxes hold the
// exact positions.
inline constexpr const char* kUserDataMarkerAreaTable = "user_data_marker_area";

// Creates each index that the file lacks, with its triggers, and fills it
// from the rows already stored, each in one transaction, so that a file of
// an earlier version gains them and an interrupted fill leaves nothing
// half-made. A SQLite without FTS5's trigram tokenizer or the R*Tree module
// leaves that index out (logged); the queries then walk the table's indexes.
void ensureUserDataLookupIndexes(UserDataStore& store);

// Whether the file has the text index, or the marker area index.
bool hasUserDataTextIndex(UserDataStore& store);
bool hasUserDataMarkerAreaIndex(UserDataStore& store);

}  // namespace orvane::user_data
