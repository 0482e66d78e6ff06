/*
 * Checks the decision made when a server version of an item meets the local row. Each case gives
 * the stored row, the incoming data and timestamp and whether the write is forced, and
 * `mergeServerItem` answers with an action and three flags. The table goes from a missing row
 * through clean and dirty rows to deletions, conflicts and forced writes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "user_data/store/core/server_item_merge.h"

namespace orvane::user_data {
namespace {

using Action = ServerItemMerge::Action;

// The defaults describe a clean, live row whose data differs from the "server" text of the cases,
// so a case names only what matters to it.
struct StoredRow {
  bool dirty = false;
  bool deleted = false;
  bool conflict = false;
  std::int64_t serverTimestamp = 0;
  std::int64_t localUpdatedAt = 0;
  const char* data = "local";
};

UserDataItem itemOf(const StoredRow& row) {
  return {.sid = "a",
          .data = row.data,
          .localUpdatedAt = row.localUpdatedAt,
          .serverTimestamp = row.serverTimestamp,
          .dirty = row.dirty,
          .deleted = row.deleted,
          .conflict = row.conflict};
}

// `kindChanged` is expected where writing the server version changes what the item shows: a new
// item, other data, or a deletion that comes back even with equal data. `markConflict` has a
// default because a single case sets it.
struct MergeCase {
  const char* name;
  // Empty when there is no local row.
  std::optional<StoredRow> stored;
  const char* serverData;
  std::int64_t serverTimestamp;
  bool force;
  Action action;
  bool clearConflict;
  bool kindChanged;
  bool markConflict = false;
};

TEST(ServerItemMergeTest, DecidesBetweenTheLocalAndTheServerVersion) {
  // A dirty row already based on the incoming timestamp is ignored, even if edited at 50. Against
  // a newer version at 120, an edit at 120 stays and one at 119 gives way. Equal data settles it
  // for the server despite an edit at 500, but not for a deletion: made at 130 it stays, made at
  // 110 it is undone and marked as a conflict. Force skips these comparisons, so version 100
  // replaces an edit at 900.
  const MergeCase cases[] = {
      {"new item", std::nullopt, "server", 100, false, Action::writeServer, false, true},
      {"clean row, same data", StoredRow{.serverTimestamp = 90, .data = "server"}, "server", 100, false,
       Action::writeServer, false, false},
      {"clean row, other data", StoredRow{.serverTimestamp = 90}, "server", 100, false, Action::writeServer, false,
       true},
      {"dirty row based on this version", StoredRow{.dirty = true, .serverTimestamp = 100, .localUpdatedAt = 50},
       "server", 100, false, Action::ignore, false, false},
      {"dirty row edited after the newer version", StoredRow{.dirty = true, .serverTimestamp = 100,
                                                               .localUpdatedAt = 120},
       "server", 120, false, Action::keepLocal, false, false},
      {"dirty row edited before the newer version", StoredRow{.dirty = true, .serverTimestamp = 100,
                                                                .localUpdatedAt = 119},
       "server", 120, false, Action::writeServer, false, true},
      {"dirty row holding the newer version's data", StoredRow{.dirty = true, .serverTimestamp = 100,
                                                                 .localUpdatedAt = 500, .data = "server"},
       "server", 120, false, Action::writeServer, false, false},
      {"deletion after the newer version", StoredRow{.dirty = true, .deleted = true, .serverTimestamp = 100,
                                                       .localUpdatedAt = 130, .data = "server"},
       "server", 120, false, Action::keepLocal, false, false},
      {"deletion before the newer version revives in conflict", StoredRow{.dirty = true, .deleted = true,
                                                                            .serverTimestamp = 100,
                                                                            .localUpdatedAt = 110, .data = "server"},
       "server", 120, false, Action::writeServer, false, true, true},
      {"forced over a deletion, no conflict", StoredRow{.dirty = true, .deleted = true, .serverTimestamp = 100,
                                                          .localUpdatedAt = 130},
       "server", 120, true, Action::writeServer, false, true, false},
      {"conflict kept clears the flag", StoredRow{.conflict = true, .serverTimestamp = 100, .localUpdatedAt = 130},
       "server", 120, false, Action::keepLocal, true, false},
      {"force overrides a newer local edit", StoredRow{.dirty = true, .serverTimestamp = 200,
                                                         .localUpdatedAt = 900},
       "server", 100, true, Action::writeServer, false, true},
      {"clean row ignores nothing, even an older version", StoredRow{.serverTimestamp = 200, .localUpdatedAt = 200,
                                                                      .data = "server"},
       "server", 100, false, Action::writeServer, false, false},
  };
  for (const MergeCase& c : cases) {
    // A case without a row must reach the merge as an empty optional, not as an item with default
    // values.
    const std::optional<UserDataItem> stored = c.stored ? std::optional(itemOf(*c.stored)) : std::nullopt;
    const ServerItemMerge merge = mergeServerItem(stored, c.serverData, c.serverTimestamp, c.force);
    EXPECT_EQ(merge.action, c.action) << c.name;
    EXPECT_EQ(merge.clearConflict, c.clearConflict) << c.name;
    EXPECT_EQ(merge.kindChanged, c.kindChanged) << c.name;
    EXPECT_EQ(merge.markConflict, c.markConflict) << c.name;
  }
}

}  // namespace
}  // namespace orvane::user_data
