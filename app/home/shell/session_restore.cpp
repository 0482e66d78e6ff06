/*
 * Restores the last working session from stored user data, trying the active plan first and the
 * autosaved session second. Reads and applies go through the replaceable functions of
 * SessionRestoreSources, with withDefaults filling the empty ones. As the work spans several
 * waits, each restore takes a new number from a process-wide counter and compares it after waiting
 * to learn whether a later one has begun. hasSessionToRestore looks at the same two choices
 * without applying anything.
 */
#include "home/shell/session_restore.h"

#include "base/json_parse.h"
#include "home/shell/home_app_slots.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_records.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

bool restoreBegun = false;
// Neither variable is atomic, so restores have to start and resume on one thread.
std::int64_t restoreGeneration = 0;

SessionRestoreSources withDefaults(SessionRestoreSources sources) {
  if (!sources.activePlanSid) {
    sources.activePlanSid = []() -> QCoro::Task<std::optional<std::string>> {
      std::optional<std::string> sid = platform::Preferences::instance().getString(user_data::kActivePlanSidKey);
      // An empty stored sid counts as no active plan, so no row is looked up for it.
      if (sid && sid->empty()) sid.reset();
      co_return sid;
    };
  }
  if (!sources.store) {
    sources.store = []() -> QCoro::Task<user_data::UserDataStore*> {
      QCoro::Task<user_data::UserDataStore*> opening = user_data::userDataSyncService().getUserDataStore();
      co_return co_await opening;
    };
  }
  if (!sources.applyStoredPlan) {
    sources.applyStoredPlan = [](user_data::UserDataStore& store, user_data::UserDataItem item,
                                 user_data::PlanningTimeSetter setter) -> QCoro::Task<> {
      // The plan generation is taken when the plan is applied, not when the defaults are filled
      // in, so each apply gets its own.
      QCoro::Task<> opening =
          user_data::openStoredPlan(store, user_data::nextPlanGeneration(), std::move(item), std::move(setter));
      co_await opening;
    };
  }
  if (!sources.applyPlanDocument) {
    sources.applyPlanDocument = [](nlohmann::json document, user_data::PlanningTimeSetter setter) -> QCoro::Task<> {
      QCoro::Task<> applying =
          user_data::applyPlanJson(std::move(document), user_data::nextPlanGeneration(), std::move(setter));
      co_await applying;
    };
  }
  return sources;
}

// An item marked deleted can still be read from the store; it is treated as absent here.
std::optional<user_data::UserDataItem> liveAutosave(user_data::UserDataStore& store) {
  std::optional<user_data::UserDataItem> item =
      user_data::readStoredItem(store, user_data::OrvaneUserDataKind::plan, user_data::kSessionAutosaveSid);
  if (item && item->deleted) item.reset();
  return item;
}

}  // namespace

bool sessionRestoreBegun() { return restoreBegun; }
std::int64_t sessionRestoreGeneration() { return restoreGeneration; }

void resetSessionRestoreForTesting() {
  restoreBegun = false;
  // Counts on instead of returning to zero. After a return to 0 the next restore would take 1, a
  // number that a restore still waiting may hold, and both would think themselves the newest.
  ++restoreGeneration;
}

QCoro::Task<bool> applyLastSessionPlan(user_data::PlanningTimeSetter onPlanningTime, SessionRestoreSources sources) {
  // Set before the first wait, and it stays set even when nothing is found to restore.
  restoreBegun = true;
  // With the counter at 4 this call holds 5; a later call raises it to 6, and current() answers
  // false here from then on.
  const std::int64_t generation = ++restoreGeneration;
  const auto current = [generation] { return restoreGeneration == generation; };
  sources = withDefaults(std::move(sources));

  // Tasks are named before they are awaited: GCC 12 may destroy a temporary
  // of a co_await expression twice.
  QCoro::Task<std::optional<std::string>> reading = sources.activePlanSid();
  const std::optional<std::string> activeSid = co_await reading;
  if (!current()) co_return false;
  QCoro::Task<user_data::UserDataStore*> opening = sources.store();
  user_data::UserDataStore* store = co_await opening;
  if (!current() || store == nullptr) co_return false;

  if (activeSid) {
    // An active sid without a loadable row does not end the restore; the autosaved session is
    // tried next.
    if (std::optional<user_data::UserDataItem> plan = user_data::loadPlanRow(*store, *activeSid)) {
      QCoro::Task<> applying = sources.applyStoredPlan(*store, std::move(*plan), onPlanningTime);
      co_await applying;
      // The plan has been applied by now, so false here means only that a newer restore began
      // during the wait.
      co_return current();
    }
  }
  if (const std::optional<user_data::UserDataItem> autosave = liveAutosave(*store)) {
    nlohmann::json document = base::parseJsonOrDiscarded(autosave->data);
    // Both unreadable text and valid JSON of another kind, such as an array, end up here and are
    // replaced by an empty document.
    if (!document.is_object()) {
      platform::logLine("[plan] the autosaved session does not read as a JSON object; restoring an empty one");
      document = nlohmann::json::object();
    }
    QCoro::Task<> applying = sources.applyPlanDocument(std::move(document), onPlanningTime);
    co_await applying;
    // Checked before the reset, so that a superseded restore does not clear the undo history of
    // the newer session.
    if (!current()) co_return false;
    if (const auto reset = sceneHistoryReset().current()) (*reset)();
    co_return true;
  }
  co_return false;
}

// Takes no generation number, so it neither cancels a running restore nor gives up when one
// starts.
QCoro::Task<bool> hasSessionToRestore(SessionRestoreSources sources) {
  sources = withDefaults(std::move(sources));
  QCoro::Task<std::optional<std::string>> reading = sources.activePlanSid();
  const std::optional<std::string> activeSid = co_await reading;
  QCoro::Task<user_data::UserDataStore*> opening = sources.store();
  user_data::UserDataStore* store = co_await opening;
  if (store == nullptr) co_return false;
  // As in the restore, a sid whose row does not load leaves the answer to the autosave.
  if (activeSid && user_data::loadPlanRow(*store, *activeSid)) co_return true;
  co_return liveAutosave(*store).has_value();
}

}  // namespace orvane::home
