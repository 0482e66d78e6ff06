#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/store/core/user_data_item.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The read side of the user-data store. Only live (not soft-deleted) items
// are listed and counted, except by readItemSids on request.

// The live items of the kind, at most `limit`: without a cursor the newest
// local changes first; with one the next items in sid order after it ("" for
// the first page). A search text (trimmed, ASCII case ignored, every
// character literal) keeps the items whose title or tags contain it; texts
// of three characters or more are looked up in the text index.
std::vector<UserDataItem> queryUserDataItems(UserDataStore& store, OrvaneUserDataKind kind, std::int64_t limit,
                                             std::optional<std::string> cursorSid = std::nullopt,
                                             std::optional<std::string_view> search = std::nullopt);

// The number of live plans whose parent is `parentSid`.
std::int64_t countLiveChildPlans(UserDataStore& store, std::string_view parentSid);

// The number of live items of the kind.
std::int64_t countUserDataItems(UserDataStore& store, OrvaneUserDataKind kind);

// The live markers whose index position lies in the box (degrees, bounds
// inclusive), newest local change first, at most `limit`. The box is not
// split at the 180th meridian: with west greater than east nothing is found.
std::vector<UserDataItem> queryUserDataItemsInBox(UserDataStore& store, std::int64_t limit, double north, double east,
                                                  double south, double west);

// The sids of the kind's rows, soft-deleted ones too unless excluded.
std::set<std::string> readItemSids(UserDataStore& store, OrvaneUserDataKind kind, bool includeDeleted = true);

// The sids of the live items of the kind whose parent is `parentSid`, in
// the table's order.
std::vector<std::string> childItemSids(UserDataStore& store, OrvaneUserDataKind kind, std::string_view parentSid);
// The live items of the kind whose parent is `parentSid`, in the table's order.
std::vector<UserDataItem> childItems(UserDataStore& store, OrvaneUserDataKind kind, std::string_view parentSid);

// One row of a list page. A trimmed item's data lacks the heavy members
// "model" and "pictures"; their sizes are given instead.
struct UserDataItemSummary {
  UserDataItem item{};
  bool trimmed = false;
  std::int64_t modelBytes = 0;    // characters of "model" (its JSON text for an object)
  std::int64_t pictureCount = 0;  // entries of "pictures" when it is an array

  friend bool operator==(const UserDataItemSummary&, const UserDataItemSummary&) = default;
};

// The number of rows of one summary page.
inline constexpr std::int64_t kSummaryPageSize = 1000;

// One page of summaries of the live items of the kind: at most 1000, in sid
// order after `cursorSid` ("" for the first page). Where the database cannot
// trim the JSON (the statement fails), the page holds full items, untrimmed.
std::vector<UserDataItemSummary> queryUserDataItemSummaries(UserDataStore& store, const std::string& cursorSid,
                                                            OrvaneUserDataKind kind);

}  // namespace orvane::user_data
