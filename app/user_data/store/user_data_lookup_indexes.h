#pragma once

#include <string>
#include <string_view>

#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The two lookup indexes that keep searches and map areas fast at hundreds of
// thousands of items: the trigram text index of titles and tags
// (kUserDataTextTable), a virtual table beside user_data_items keyed by the
// item row's rowid and kept in step by triggers on every insert, update and
// delete, whoever writes; and the index of marker positions
// (kUserDataMarkerAreaIndex) on user_data_items itself. They only narrow the
// rows a query reads: each query still tests its own conditions on the rows,
// so a row the text index names wrongly can never enter an answer.

// The index of the live and deleted markers by latitude band, longitude and
// latitude. A band is a tenth of a degree (markerLatitudeBand); a box query
// seeks the longitude range of each band the box spans, so its cost follows
// the markers near the box and not the store's size.
inline constexpr const char* kUserDataMarkerAreaIndex = "user_data_marker_area_bands";

// The SQL expression of the latitude band of `latitude` (a column or a bound
// parameter): the latitude clamped to [-90, 90], shifted and scaled to tenths
// of a degree and truncated, from 0 at the south pole to 1800 at the north
// pole. Never smaller for a larger latitude, so every latitude between two
// bounds lies in a band between theirs.
std::string markerLatitudeBand(std::string_view latitude);

// Creates what the file lacks, each in one transaction so that an
// interrupted change leaves nothing half-made: the text index with its
// triggers, filled from the rows already stored (a SQLite without FTS5's
// trigram tokenizer leaves it out, logged; searches then walk the table's
// indexes); the marker position index. A file of an earlier version loses
// its R*Tree of marker positions, whose per-row upkeep cost more than the
// rest of a write, and the text index trigger of that version, which
// removed an entry before adding one in two statements.
void ensureUserDataLookupIndexes(UserDataStore& store);

// Whether the file has the text index.
bool hasUserDataTextIndex(UserDataStore& store);

}  // namespace orvane::user_data
