#include "user_data/sync/user_data_sync_service.h"

#include <memory>
#include <vector>

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/app_lifecycle.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/sync/kind_sync_state.h"
#include "user_data/sync/sync_cancelled.h"
#include "user_data/sync/sync_exchange.h"
#include "user_data/sync/sync_failure_notice.h"
#include "user_data/sync/sync_failure_text.h"
#include "user_data/sync/user_data_sync_client.h"

namespace orvane::user_data {
namespace {

using Stage = OrvaneUserDataSyncStage;
using Kind = OrvaneUserDataKind;

// Every loop over kinds takes this order.
constexpr Kind kSyncKindOrder[] = {Kind::plan,           Kind::marker,   Kind::legacyShot,  Kind::track,
                                   Kind::markerOverride, Kind::settings, Kind::credentials, Kind::cameraElevation};

constexpr std::int64_t kHourMs = 60 * 60 * 1000;
constexpr std::int64_t kAutomaticSyncSpacingMs = 5 * 60 * 1000;
constexpr std::int64_t kFailureBackoffMs = 30 * 60 * 1000;
constexpr auto kResumeDebounce = std::chrono::seconds(2);

Stage stageForKind(Kind kind) {
  switch (kind) {
    case Kind::plan:
    case Kind::legacyShot:
      return Stage::downloadingPlans;
    case Kind::marker:
      return Stage::downloadingMarkers;
    default:
      return Stage::downloadingUserData;
  }
}

std::int64_t pendingItemCount(UserDataStore& store) {
  const UserDataResultSet result =
      queryUserData(store, "SELECT count(*) AS c FROM user_data_items WHERE dirty = 1 OR deleted = 1");
  return result.rows.empty() ? 0 : result.rows.front().integer("c");
}

QCoro::Task<> awaitRelease(platform::Completer<void> release) { co_await release; }

// A debugging dump that earlier editions left in the documents folder. A
// failure to remove it never stops a sync; it is only logged.
void removeSyncDebugFile() {
  try {
    std::error_code ignored;
    std::filesystem::remove(platform::documentsDirectory() / "orvane_sync_debug.txt", ignored);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Orvane sync debug file not removed: ") + error.what());
  }
}

bool hasCompletedOnce(const UserDataKindSyncState& state) {
  return state.lastServerTimestamp > 0 && state.lastFullSyncMs > 0;
}

}  // namespace

UserDataSyncService::UserDataSyncService(AccountService& account, platform::HttpClient http)
    : account_(account), http_(std::move(http)) {}

UserDataSyncService::~UserDataSyncService() = default;

// ---- the store ------------------------------------------------------------

QCoro::Task<UserDataStore*> UserDataSyncService::getUserDataStore() {
  if (store_) co_return store_.get();
  if (opening_) {
    platform::Completer<void> waiter;
    openWaiters_.push_back(waiter);
    co_await waiter;
    co_return store_.get();
  }
  opening_ = true;
  std::exception_ptr failure;
  try {
    UserDataStore opened = co_await openUserDataStore();
    if (disposed_) {
      closeUserDataStore(opened);
      throw SyncCancelled();
    }
    store_ = std::make_unique<UserDataStore>(std::move(opened));
    storeRecovery_ = store_->recovery();
  } catch (...) {
    failure = std::current_exception();
  }
  opening_ = false;
  // Forgetting a failed opening lets the next call try again.
  for (const auto& waiter : std::exchange(openWaiters_, {})) {
    if (failure) {
      waiter.completeError(failure);
    } else {
      waiter.complete();
    }
  }
  if (failure) std::rethrow_exception(failure);
  if (storeRecovery_) notifyChanged();
  co_return store_.get();
}

void UserDataSyncService::closeStoreForTesting() {
  // Work an earlier test left running (the start-up migrations) may still
  // hold the store: it is closed and kept, so that work fails with "closed"
  // instead of reaching freed memory.
  static auto* retired = new std::vector<std::unique_ptr<UserDataStore>>();
  if (store_) {
    closeUserDataStore(*store_);
    retired->push_back(std::move(store_));
  }
  storeRecovery_.reset();
}

void UserDataSyncService::closeSyncStore() {
  if (store_) closeUserDataStore(*store_);
}

// ---- publishing -----------------------------------------------------------

void UserDataSyncService::flushChangedKinds() {
  if (disposed_ || !store_) return;
  changes_.publishChangedKinds(store_->takeChangedKinds());
}

void UserDataSyncService::publishSyncSnapshot(UserDataSyncSnapshot::Changes changes, bool freshCounts) {
  flushChangedKinds();
  if (freshCounts && store_ && store_->isOpen()) changes.counts = readUserDataCounts(*store_);
  changes.clearFailure = !changes.message && changes.stage && *changes.stage != Stage::failed;
  if (!changes.message) changes.offline.reset();
  snapshot_ = snapshot_.copyWith(changes);
  if (!disposed_) notifyChanged();
}

void UserDataSyncService::publishRunFinished() {
  publishSyncSnapshot({.stage = Stage::idle,
                       .done = 0,
                       .lastRunAt = base::DateTime::now(),
                       .fullDownload = false,
                       .clearTotal = true});
}

void UserDataSyncService::applyProgress(const SyncProgressUpdate& update) {
  UserDataSyncSnapshot::Changes changes{.done = update.done};
  if (update.setTotal) {
    changes.total = update.total;
    changes.clearTotal = !update.total;
  }
  publishSyncSnapshot(changes, update.freshCounts);
}

QCoro::Task<> UserDataSyncService::refreshSyncStatus() {
  try {
    co_await getUserDataStore();
    publishSyncSnapshot({});
  } catch (...) {
    platform::logLine("Orvane user data status refresh failed: " + platform::describeError(std::current_exception()));
  }
}

// ---- the switch -----------------------------------------------------------

QCoro::Task<> UserDataSyncService::ensureSyncPreferenceLoaded() {
  if (preferenceLoaded_) co_return;
  preferenceLoaded_ = true;
  try {
    enabled_ = platform::Preferences::instance().getBool(kSyncEnabledKey).value_or(true);
  } catch (...) {
    enabled_ = true;
    platform::logLine("Orvane user data sync preference load failed: " +
                      platform::describeError(std::current_exception()));
  }
  if (!disposed_) notifyChanged();
}

QCoro::Task<> UserDataSyncService::setUserDataSyncEnabled(bool on) {
  co_await ensureSyncPreferenceLoaded();
  if (on == enabled_) co_return;
  enabled_ = on;
  if (!on) {
    // A run in flight stops at its next check.
    ++generation_;
    pendingRequested_ = false;
    rerunRequested_ = false;
    publishSyncSnapshot({.stage = Stage::idle, .done = 0, .clearTotal = true});
    platform::Preferences::instance().setBool(kSyncEnabledKey, false);
    co_return;
  }
  if (!disposed_) notifyChanged();
  platform::Preferences::instance().setBool(kSyncEnabledKey, true);
  if (running_) {
    rerunRequested_ = true;
  } else {
    platform::runDetached(syncAll());
  }
}

// ---- the run frame --------------------------------------------------------

std::optional<OrvaneUserDataSyncSkipReason> UserDataSyncService::runGate() const {
  if (!enabled_) return OrvaneUserDataSyncSkipReason::syncOff;
  if (!account_.currentUser()) return OrvaneUserDataSyncSkipReason::signedOut;
  if (running_) return OrvaneUserDataSyncSkipReason::busy;
  return std::nullopt;
}

void UserDataSyncService::beginRun() {
  running_ = true;
  runGeneration_ = generation_;
}

void UserDataSyncService::checkRun() const {
  if (runGeneration_ != generation_) throw SyncCancelled();
}

std::unique_ptr<UserDataSyncClient> UserDataSyncService::makeClient() {
  const std::int64_t generation = *runGeneration_;
  UserDataSyncRun run{
      .isCurrent = [this, generation] { return generation_ == generation; },
      .publish = [this](const SyncProgressUpdate& update) { applyProgress(update); },
      .currentTotal = [this] { return snapshot_.total; },
      .incomingData = incomingDataHook,
      .outgoingData = outgoingDataHook,
  };
  return std::make_unique<UserDataSyncClient>(http_, *account_.currentUser(), std::move(run),
                                              dropRefusedSession(account_));
}

void UserDataSyncService::reportRunFailure(const RunFailure& failure, bool publishWithoutStore) {
  platform::logLine(failure.logPrefix + platform::describeError(failure.error));
  const std::string text = describeNetworkError(failure.error);
  reportSyncFailure(failure.error, "", failure.phase, text);
  const bool offline = isTransientSyncFailure(failure.error);
  if (store_ && store_->isOpen()) {
    publishSyncSnapshot({.stage = Stage::failed, .message = text, .offline = offline});
  } else if (publishWithoutStore) {
    publishSyncSnapshot({.stage = Stage::failed, .message = text, .offline = offline}, false);
  }
}

void UserDataSyncService::finishSyncRun() {
  running_ = false;
  runGeneration_.reset();
  for (const auto& waiter : std::exchange(idleWaiters_, {})) waiter->complete();
  flushChangedKinds();
  if (disposed_) {
    closeSyncStore();
    return;
  }
  if (rerunRequested_ && enabled_) {
    rerunRequested_ = false;
    pendingRequested_ = false;
    platform::runDetached(syncAll());
    return;
  }
  if (pendingRequested_) {
    pendingRequested_ = false;
    if (isSyncAllowedNow()) platform::runDetached(syncPending());
  }
}

QCoro::Task<bool> UserDataSyncService::runFramed(std::function<QCoro::Task<>()> startBody,
                                                 RunFailure failureLabels, bool publishWithoutStore) {
  beginRun();
  bool cancelled = false;
  std::optional<RunFailure> failure;
  try {
    QCoro::Task<> body = startBody();
    co_await std::move(body);
  } catch (const SyncCancelled&) {
    cancelled = true;
  } catch (...) {
    failureLabels.error = std::current_exception();
    failure = std::move(failureLabels);
  }
  try {
    if (failure) reportRunFailure(*failure, publishWithoutStore);
  } catch (...) {
    finishSyncRun();
    throw;
  }
  finishSyncRun();
  co_return cancelled;
}

QCoro::Task<UserDataSyncResult> UserDataSyncService::syncAll(bool full, bool replaceFromCloud,
                                                             std::optional<std::set<OrvaneUserDataKind>> kinds) {
  removeSyncDebugFile();
  co_await ensureSyncPreferenceLoaded();
  if (runGate()) co_return UserDataSyncResult{};
  // Named before the await: GCC 12 misplaces temporaries made inside one.
  std::function<QCoro::Task<>()> body = [this, full, replaceFromCloud, kinds = std::move(kinds)] {
    return syncAllBody(full, replaceFromCloud, kinds);
  };
  RunFailure labels{nullptr, "syncAll", "Orvane user data sync failed: "};
  co_await runFramed(std::move(body), std::move(labels), true);
  co_return UserDataSyncResult{};
}

QCoro::Task<UserDataSyncResult> UserDataSyncService::syncKind(OrvaneUserDataKind kind) {
  co_await ensureSyncPreferenceLoaded();
  if (const auto skip = runGate()) co_return UserDataSyncResult{skip};
  std::function<QCoro::Task<>()> body = [this, kind] { return syncKindBody(kind); };
  RunFailure labels{nullptr, "syncKind", "Orvane user data kind sync failed: "};
  const bool cancelled = co_await runFramed(std::move(body), std::move(labels), false);
  UserDataSyncResult result;
  if (cancelled) {
    result.skipReason =
        account_.currentUser() ? OrvaneUserDataSyncSkipReason::syncOff : OrvaneUserDataSyncSkipReason::signedOut;
  }
  co_return result;
}

QCoro::Task<UserDataSyncResult> UserDataSyncService::syncPending() {
  co_await ensureSyncPreferenceLoaded();
  if (runGate()) co_return UserDataSyncResult{};
  std::function<QCoro::Task<>()> body = [this] { return syncPendingBody(); };
  RunFailure labels{nullptr, "syncPending", "Orvane user data pending sync failed: "};
  co_await runFramed(std::move(body), std::move(labels), false);
  co_return UserDataSyncResult{};
}

// ---- the bodies -----------------------------------------------------------

QCoro::Task<> UserDataSyncService::syncAllBody(bool full, bool replaceFromCloud,
                                               std::optional<std::set<OrvaneUserDataKind>> kinds) {
  const bool settingsIncluded = !kinds || kinds->contains(Kind::settings);
  if (settingsIncluded && !replaceFromCloud && settingsPreSyncHook) {
    auto hook = settingsPreSyncHook;
    co_await hook();
    checkRun();
  }
  UserDataStore& store = *co_await getUserDataStore();
  checkRun();
  auto client = makeClient();
  const std::string userId = client->user().objectId;
  const std::int64_t pending = pendingItemCount(store);
  std::map<Kind, UserDataKindSyncState> states;
  for (const Kind kind : kSyncKindOrder) states[kind] = loadKindSyncState(store, kind, userId);
  const std::optional<RemoteSyncState> remote = co_await client->fetchRemoteSyncState();
  checkRun();
  const bool fullDownload =
      full || std::any_of(states.begin(), states.end(), [](const auto& entry) { return !hasCompletedOnce(entry.second); });
  publishSyncSnapshot({.stage = Stage::uploading, .done = 0, .total = pending, .fullDownload = fullDownload});
  if (!replaceFromCloud) {
    co_await pushPending(store, *client, std::nullopt);
    checkRun();
  }
  const std::optional<std::int64_t> feedStart = remote ? remote->changeFeedSince : std::nullopt;
  for (const Kind kind : kSyncKindOrder) {
    if (kinds && !kinds->contains(kind)) continue;
    const UserDataKindSyncState& state = states[kind];
    const std::int64_t now = syncNowMs();
    bool needsFull = full || replaceFromCloud || state.lastServerTimestamp < 1 || state.lastFullSyncMs < 1;
    std::optional<std::int64_t> remoteRevision;
    if (remote && remote->kinds.contains(kind)) remoteRevision = remote->kinds.at(kind).revision;
    std::optional<std::int64_t> since;
    if (!needsFull) {
      if (remoteRevision && state.lastRemoteRevision >= *remoteRevision) {
        const bool feedCurrent = state.lastFeedSyncedAt > 0 && state.lastFeedSyncedAt <= now + kHourMs;
        if (!feedStart || feedCurrent) continue;
      }
      since = incrementalSince(remote.value_or(RemoteSyncState{}), state, now);
      needsFull = !since;
    }
    const bool noCount = needsFull && !replaceFromCloud;
    std::optional<std::int64_t> total;
    if (!noCount) {
      total = co_await client->countRemoteUserData(kind, since);
      checkRun();
    }
    publishSyncSnapshot(
        {.stage = stageForKind(kind), .done = 0, .total = total, .fullDownload = fullDownload, .clearTotal = !total});
    co_await pullKind(store, *client, kind, feedStart, needsFull, remoteRevision, since, replaceFromCloud);
    checkRun();
  }
  if (settingsIncluded && settingsPostSyncHook) {
    auto hook = settingsPostSyncHook;
    co_await hook();
    checkRun();
  }
  publishRunFinished();
}

QCoro::Task<> UserDataSyncService::syncKindBody(OrvaneUserDataKind kind) {
  UserDataStore& store = *co_await getUserDataStore();
  checkRun();
  auto client = makeClient();
  co_await pushPending(store, *client, kind);
  checkRun();
  const UserDataKindSyncState state = loadKindSyncState(store, kind, client->user().objectId);
  bool needsFull = !hasCompletedOnce(state);
  std::optional<RemoteSyncState> remote;
  if (!needsFull) {
    remote = co_await client->fetchRemoteSyncState();
    checkRun();
  }
  const std::int64_t now = syncNowMs();
  std::optional<std::int64_t> remoteRevision;
  if (remote && remote->kinds.contains(kind)) remoteRevision = remote->kinds.at(kind).revision;
  const bool upToDate =
      remoteRevision && state.lastRemoteRevision >= *remoteRevision && !needsFeedCheck(remote, state, now);
  std::optional<std::int64_t> since;
  if (!needsFull && !upToDate) {
    since = incrementalSince(remote.value_or(RemoteSyncState{}), state, now);
    needsFull = !since;
  }
  if (!upToDate || needsFull) {
    const std::optional<std::int64_t> feedStart = remote ? remote->changeFeedSince : std::nullopt;
    co_await pullKind(store, *client, kind, feedStart, needsFull, remoteRevision, since, false);
    checkRun();
  }
  publishRunFinished();
}

QCoro::Task<> UserDataSyncService::syncPendingBody() {
  UserDataStore& store = *co_await getUserDataStore();
  checkRun();
  const std::int64_t pending = pendingItemCount(store);
  if (pending == 0) {
    publishSyncSnapshot({});
    co_return;
  }
  publishSyncSnapshot({.stage = Stage::uploading, .done = 0, .total = pending, .fullDownload = false});
  auto client = makeClient();
  co_await pushPending(store, *client, std::nullopt);
  checkRun();
  publishRunFinished();
}

// ---- requests and triggers ------------------------------------------------

void UserDataSyncService::requestPendingSync() {
  if (disposed_) return;
  if (running_) {
    pendingRequested_ = true;
    return;
  }
  if (isSyncAllowedNow()) platform::runDetached(syncPending());
}

QCoro::Task<bool> UserDataSyncService::waitForSyncIdle(std::chrono::milliseconds limit) {
  if (!running_) co_return true;
  auto waiter = std::make_shared<platform::Completer<void>>();
  idleWaiters_.push_back(waiter);
  auto released = awaitRelease(*waiter);
  try {
    co_await platform::withTimeout(std::move(released), limit);
    co_return true;
  } catch (const platform::TimeoutError&) {
  }
  std::erase(idleWaiters_, waiter);
  // Ends the wait that withTimeout left behind.
  waiter->complete();
  co_return false;
}

bool UserDataSyncService::automaticSyncDue(const std::string& userId) const {
  try {
    const auto last = platform::Preferences::instance().getInt(kLastAutomaticSyncKeyPrefix + userId);
    if (!last || *last < 1) return true;
    return syncNowMs() - *last >= kAutomaticSyncSpacingMs;
  } catch (...) {
    platform::logLine("Orvane user data automatic sync preference load failed: " +
                      platform::describeError(std::current_exception()));
    return true;
  }
}

bool UserDataSyncService::failureBackoffPassed(const std::string& userId) const {
  const auto failed = platform::Preferences::instance().getInt(kLastFailedAutomaticSyncKeyPrefix + userId);
  if (!failed || *failed <= 0) return true;
  return syncNowMs() - *failed > kFailureBackoffMs - 1;
}

QCoro::Task<UserDataSyncResult> UserDataSyncService::runAutomaticSync(bool force) {
  co_await ensureSyncPreferenceLoaded();
  if (!enabled_ || running_ || !account_.currentUser()) co_return UserDataSyncResult{};
  const std::string userId = account_.currentUser()->objectId;
  co_await refreshSyncStatus();
  if (!force && (!automaticSyncDue(userId) || !failureBackoffPassed(userId))) co_return UserDataSyncResult{};
  const std::int64_t generation = generation_;
  const UserDataSyncResult result = co_await syncAll();
  if (generation == generation_) {
    auto& preferences = platform::Preferences::instance();
    if (snapshot_.stage == Stage::failed) {
      preferences.setInt(kLastFailedAutomaticSyncKeyPrefix + userId, syncNowMs());
    } else {
      try {
        preferences.setInt(kLastAutomaticSyncKeyPrefix + userId, syncNowMs());
      } catch (...) {
        platform::logLine("Orvane user data automatic sync preference save failed: " +
                          platform::describeError(std::current_exception()));
      }
      preferences.remove(kLastFailedAutomaticSyncKeyPrefix + userId);
    }
  }
  co_return result;
}

void UserDataSyncService::syncSignedInUserOnce() {
  const auto& user = account_.currentUser();
  if (!enabled_ || !user || user->objectId.empty() || lastForcedUserId_ == user->objectId) return;
  lastForcedUserId_ = user->objectId;
  platform::runDetached(runAutomaticSync(true));
}

void UserDataSyncService::onAccountChanged() {
  if (disposed_) return;
  const auto& user = account_.currentUser();
  if (!user || user->objectId.empty()) {
    lastUserId_.reset();
    lastForcedUserId_.reset();
    return;
  }
  if (lastUserId_ == user->objectId) return;
  lastUserId_ = user->objectId;
  if (failureBackoffPassed(user->objectId)) platform::runDetached(runAutomaticSync(true));
}

void UserDataSyncService::onLifecycle() {
  resumeTimer_->start(kResumeDebounce);
}

QCoro::Task<> UserDataSyncService::startSyncService() {
  accountListener_ = account_.listeners().addListener([this] { onAccountChanged(); });
  const auto& user = account_.currentUser();
  lastUserId_ = user && !user->objectId.empty() ? std::optional(user->objectId) : std::nullopt;
  if (!lifecycleListener_.active()) {
    resumeTimer_ = std::make_unique<QTimer>();
    resumeTimer_->setSingleShot(true);
    QObject::connect(resumeTimer_.get(), &QTimer::timeout, [this] {
      const auto state = platform::services::AppLifecycle::instance().state();
      if (disposed_ || (state && *state != platform::services::AppLifecycleState::resumed)) return;
      platform::runDetached(runAutomaticSync());
    });
    lifecycleListener_ = platform::services::AppLifecycle::instance().addObserver(
        [this](platform::services::AppLifecycleState state) {
          if (state == platform::services::AppLifecycleState::resumed) onLifecycle();
        });
  }
  co_await refreshSyncStatus();
  co_await ensureSyncPreferenceLoaded();
  syncSignedInUserOnce();
}

void UserDataSyncService::disposeSyncService() {
  disposed_ = true;
  ++generation_;
  pendingRequested_ = false;
  rerunRequested_ = false;
  accountListener_.remove();
  lifecycleListener_.remove();
  resumeTimer_.reset();
  if (!running_) closeSyncStore();
}

// ---- local writes ---------------------------------------------------------

QCoro::Task<> UserDataSyncService::afterLocalWrite() {
  publishSyncSnapshot({});
  requestPendingSync();
  co_return;
}

QCoro::Task<UserDataItem> UserDataSyncService::saveUserDataItem(std::string json, OrvaneUserDataKind kind,
                                                                std::optional<std::string> sid,
                                                                std::optional<std::int64_t> localUpdatedAt) {
  UserDataStore& store = *co_await getUserDataStore();
  if (sid) {
    const auto stored = readStoredItem(store, kind, *sid);
    // The same text over a live, conflict-free item is no change.
    if (stored && !stored->deleted && !stored->conflict && stored->data == json) co_return std::as_const(*stored);
  }
  UserDataItem item = writeUserDataItem(store, json, kind, std::move(sid), localUpdatedAt);
  co_await afterLocalWrite();
  co_return item;
}

QCoro::Task<UserDataItem> UserDataSyncService::savePlanRecord(std::string json, std::string sid,
                                                              std::optional<std::int64_t> localUpdatedAt) {
  co_return co_await saveUserDataItem(std::move(json), Kind::plan, std::move(sid), localUpdatedAt);
}

QCoro::Task<UserDataItem> UserDataSyncService::saveCredentialsItem(std::string text) {
  co_return co_await saveUserDataItem(std::move(text), Kind::credentials, std::string("credentials"));
}

QCoro::Task<UserDataItem> UserDataSyncService::saveSettingsItem(std::string json, std::string sid) {
  co_return co_await saveUserDataItem(std::move(json), Kind::settings, std::move(sid));
}

QCoro::Task<> UserDataSyncService::deleteUserDataItem(OrvaneUserDataKind kind, std::string sid) {
  UserDataStore& store = *co_await getUserDataStore();
  markUserDataItemDeleted(store, kind, sid, std::nullopt);
  co_await afterLocalWrite();
}

QCoro::Task<> UserDataSyncService::deletePlanRecord(std::string sid) {
  co_await deleteUserDataItem(Kind::plan, std::move(sid));
}

QCoro::Task<> UserDataSyncService::deleteMarkerItem(std::string sid, std::optional<std::int64_t> deletedAt) {
  UserDataStore& store = *co_await getUserDataStore();
  markUserDataItemDeleted(store, Kind::marker, sid, deletedAt);
  co_await afterLocalWrite();
}

QCoro::Task<> UserDataSyncService::deleteUserDataItems(OrvaneUserDataKind kind, std::vector<std::string> sids) {
  if (sids.empty()) co_return;
  UserDataStore& store = *co_await getUserDataStore();
  markUserDataItemsDeleted(store, kind, sids);
  co_await afterLocalWrite();
}

QCoro::Task<std::vector<std::string>> UserDataSyncService::importUserDataItems(std::vector<UserDataBatchEntry> entries,
                                                                               OrvaneUserDataKind kind) {
  if (entries.empty()) co_return std::vector<std::string>{};
  UserDataStore& store = *co_await getUserDataStore();
  std::vector<std::string> sids = writeUserDataItems(store, entries, kind);
  co_await afterLocalWrite();
  co_return sids;
}

QCoro::Task<std::vector<std::vector<std::string>>> UserDataSyncService::importUserDataItemBatches(
    std::vector<std::pair<OrvaneUserDataKind, std::vector<UserDataBatchEntry>>> batches) {
  UserDataStore& store = *co_await getUserDataStore();
  std::vector<std::vector<std::string>> sids = runUserDataTransaction(store, [&] {
    std::vector<std::vector<std::string>> written;
    for (const auto& [kind, entries] : batches) {
      written.push_back(entries.empty() ? std::vector<std::string>{} : writeUserDataItems(store, entries, kind));
    }
    return written;
  });
  co_await afterLocalWrite();
  co_return sids;
}

QCoro::Task<std::set<std::string>> UserDataSyncService::listItemIds(OrvaneUserDataKind kind) {
  UserDataStore& store = *co_await getUserDataStore();
  co_return readItemSids(store, kind);
}

UserDataSyncService& userDataSyncService() {
  static UserDataSyncService service(accountService());
  return service;
}

}  // namespace orvane::user_data
