#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/markers/online_marker.h"
#include "user_data/offline_markers/core/marker_search.h"
#include "user_data/store/core/user_data_item.h"

class QObject;

namespace orvane::user_data {
class UserDataStore;
}

namespace orvane::home {

// The marker source of the home search sheet: the user's plan shots and
// markers from the user-data store and the shared markers of the backend.

inline constexpr int kPlanShotHitLimit = 8;
inline constexpr int kPlanItemsExamined = 40;
inline constexpr int kLocalMarkerHitLimit = 8;
inline constexpr int kOnlineMarkerNameLimit = 8;
inline constexpr int kMarkerHitLimit = 10;
// The local scan gives the event loop a turn after this many items.
inline constexpr int kLocalScanSlice = 400;

// The localised name of a marker icon id; empty when it has none.
using MarkerIconName = std::function<std::string(int iconId)>;

// The hit of one stored marker when every token occurs in its searchable
// text (title, `untitled` without one, tags, description, other names, icon
// name and the position with 6 decimals, lower-cased); none without a
// position or a match.
std::optional<user_data::MarkerSearchHit> localMarkerHit(const user_data::UserDataItem& item,
                                                         const std::vector<std::string>& tokens,
                                                         const MarkerIconName& iconName,
                                                         const std::string& untitled = "Untitled marker");

// The hits of the most recently changed local markers matching the query,
// at most 8; "Untitled marker" names come from `untitled`.
QCoro::Task<std::vector<user_data::MarkerSearchHit>> searchLocalMarkers(user_data::UserDataStore& store,
                                                                        std::string query, MarkerIconName iconName,
                                                                        std::string untitled);

// Plan shots whose title or tags hold the query, at most 8: named by their
// title (else `untitled`), with the parent plan's title and the shot's date
// and time at its place as the second line.
std::vector<user_data::MarkerSearchHit> searchPlanShots(user_data::UserDataStore& store, const QObject* context,
                                                        std::string_view query, const std::string& untitled);

// The shared markers whose name holds the query (ASCII case ignored), at
// most 8; active ones only unless the user is staff. Any failure gives an
// empty list (and a log line).
QCoro::Task<std::vector<common::OnlineMarker>> searchOnlineMarkersByName(std::string query);

// The shared markers whose name holds the query: the backend's, or, when it
// gives none, those of the offline store. A failure of the store reaches the caller.
QCoro::Task<std::vector<common::OnlineMarker>> searchOnlineAndOfflineMarkers(std::string query);

// The hit of a shared marker.
user_data::MarkerSearchHit onlineMarkerHit(const common::OnlineMarker& marker, const std::string& untitled);

// What the sheet shows for a query: none for fewer than 2 characters after
// trimming; else the plan-shot hits followed by at most 10 marker hits (local
// ones, then shared ones; local copies of published markers left out unless
// `keepCopies`). Failures of the store reach the caller.
QCoro::Task<std::vector<user_data::MarkerSearchHit>> searchHomeMarkers(const QObject* context, std::string query,
                                                                       bool keepCopies);

// The search sheet's marker source: searches from the home page with the
// map's marker switches (local copies kept while the published originals are
// shown or the shared markers are hidden) and hands `done` the hits, or none
// (with a log line) when the search failed.
void startSheetMarkerSearch(std::string query,
                            std::function<void(std::optional<std::vector<user_data::MarkerSearchHit>>)> done);

}  // namespace orvane::home
