#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/markers/online_model_marker.h"
#include "user_data/lists/user_data_list_row.h"
#include "user_data/store/core/user_data_item.h"
#include "user_data/store/user_data_queries.h"

namespace orvane::user_data {

// The conversions of stored items into the records the features use. Item
// documents are outside data written by many versions: a document that is no
// JSON object reads as an empty one, and every value is read leniently.

// The id of the autosaved working session, a plan.
inline constexpr std::string_view kSessionAutosaveSid = "sessionautosave000000000";
bool isSessionAutosaveSid(std::string_view sid);

// A document's "modifiedAt" in ms since the epoch. The plan sheet writes
// seconds, other writers and older versions milliseconds: a value below
// 100,000,000,000 in size is seconds (as milliseconds it would lie before
// March 1973, as seconds it reaches the year 5138).
std::int64_t modifiedAtMilliseconds(std::int64_t stored);

// When the item last changed, ms since the epoch: the document's "modifiedAt"
// as an integer when it reads as one (modifiedAtMilliseconds), else the
// item's local update time, which is taken as `nowMs` when it lies more than
// five minutes after it.
std::int64_t itemModifiedAt(const UserDataItem& item, std::int64_t nowMs);
std::int64_t itemModifiedAt(const UserDataItem& item);

// A full item as a list summary: not trimmed, no model size, no pictures counted.
UserDataItemSummary summaryOfItem(const UserDataItem& item);

// The list row of a summary, with the locale's texts.
UserDataListRow userDataListRowFromItem(const UserDataItemSummary& summary, const UserDataRowBuilder& texts,
                                        std::int64_t nowMs);
UserDataListRow userDataListRowFromItem(const UserDataItemSummary& summary, const UserDataRowBuilder& texts);
// The list row of a full item.
UserDataListRow listRowFromItem(const UserDataItem& item, const UserDataRowBuilder& texts);

// A user marker as the 3D scene shows it, with its model text ("" without
// one); none when the marker is neither shown in the scene nor named there,
// is inactive, carries a hidden tag or has no position.
std::optional<std::pair<common::OnlineModelMarker, std::string>> sceneMarkerFromItem(
    const UserDataItem& item, const std::set<std::string>& hiddenTags);

// The digest that keys a local model in the scene's geometry cache: the text's
// length in UTF-16 units, ":" and a hash of its bytes that is the same in
// every run.
std::string localModelDigest(std::string_view modelText);

}  // namespace orvane::user_data
