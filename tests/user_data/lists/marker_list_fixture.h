#pragma once

#include <string>
#include <vector>

#include <QWidget>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/lists/user_data_row_texts.h"
#include "user_data/lists/user_marker_list_state.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data::testing_support {

// The English texts for a view tree rooted at `host`.
inline void provideEnglish(QObject* host) {
  common::LocalizationScope::provide(host, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
}

inline UserDataRowBuilder englishRowTexts() {
  return userDataRowBuilderFor(*l10n::viviz::makeLocaleMessages("en"), *l10n::cards::makeLocaleMessages("en"));
}

inline UserDataSyncService& sync() { return userDataSyncService(); }

// Deletes every live marker of the shared test store.
inline void removeAllMarkers() {
  UserDataStore& store = *orvane::testing::runTask(sync().getUserDataStore());
  const std::set<std::string> sids = readItemSids(store, OrvaneUserDataKind::marker, false);
  orvane::testing::runTask(
      sync().deleteUserDataItems(OrvaneUserDataKind::marker, std::vector<std::string>(sids.begin(), sids.end())));
}

// Stores the markers in one batch; answers their sids in order.
inline std::vector<std::string> storeMarkers(const std::vector<std::pair<std::string, nlohmann::json>>& markers) {
  std::vector<UserDataBatchEntry> entries;
  for (const auto& [sid, json] : markers) entries.push_back({json.dump(), sid});
  return orvane::testing::runTask(sync().importUserDataItems(std::move(entries), OrvaneUserDataKind::marker),
                                  std::chrono::seconds(60));
}

// The state's first frame, its load and its filter pass.
inline void waitForRows(UserMarkerListState& state) {
  platform::FrameScheduler::instance().pumpFrame();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !state.loading(); }, std::chrono::seconds(60)));
}

// Runs a pass to its end; it overtakes the one a setter started.
inline void settle(UserMarkerListState& state) { orvane::testing::runTask(state.runMarkerFilterPass()); }

inline std::vector<std::string> sidsOf(const std::vector<UserDataListRow>& rows) {
  std::vector<std::string> sids;
  for (const auto& row : rows) sids.push_back(row.sid);
  return sids;
}

}  // namespace orvane::user_data::testing_support
