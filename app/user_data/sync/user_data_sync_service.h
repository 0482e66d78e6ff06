#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/listener_handle.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_change_notifier.h"
#include "user_data/sync/user_data_sync_run.h"
#include "user_data/sync/user_data_sync_snapshot.h"

class QTimer;

namespace orvane::user_data {

class AccountService;
class UserDataSyncClient;

inline constexpr const char* kSyncEnabledKey = "orvane_user_data_sync_enabled";
inline constexpr const char* kLastAutomaticSyncKeyPrefix = "orvane_user_data_last_automatic_sync_ms_";
inline constexpr const char* kLastFailedAutomaticSyncKeyPrefix = "orvane_user_data_last_failed_automatic_sync_ms_";

// The one owner of the user's data at run time: opens the user-data store on
// first use and shares it, takes every local write that must reach the cloud,
// runs the syncs with the signed-in account one at a time and publishes their
// snapshot (listeners hear of new snapshots, of sync switched on and of the
// loaded switch). Runs are cancelled cooperatively by a generation counter.
// Everything runs on the UI loop; the object must outlive its coroutines.
class UserDataSyncService : public common::CoalescedNotifier {
 public:
  using DataHook = std::function<QCoro::Task<std::string>(OrvaneUserDataKind, std::string, std::string)>;

  UserDataSyncService(AccountService& account, platform::HttpClient http = {});
  ~UserDataSyncService() override;
  UserDataSyncService(const UserDataSyncService&) = delete;
  UserDataSyncService& operator=(const UserDataSyncService&) = delete;

  // Hooks filled by start-up; each may stay empty.
  std::function<QCoro::Task<>()> settingsPreSyncHook{};
  std::function<QCoro::Task<>()> settingsPostSyncHook{};
  DataHook outgoingDataHook{};  // marker pictures before upload
  DataHook incomingDataHook{};  // marker pictures after download
  // Whether a sync may start now (the application is in the foreground);
  // empty answers true.
  std::function<bool()> allowedNowHook{};

  UserDataChangeNotifier& changes() { return changes_; }
  const UserDataSyncSnapshot& snapshot() const { return snapshot_; }
  bool enabled() const { return enabled_; }
  bool running() const { return running_; }
  bool isSyncAllowedNow() const { return !allowedNowHook || allowedNowHook(); }

  // Run control.
  QCoro::Task<> startSyncService();
  void disposeSyncService();
  QCoro::Task<> setUserDataSyncEnabled(bool on);
  // All kinds (or `kinds`): push, then pull each kind. Dropped while off,
  // signed out or busy.
  QCoro::Task<UserDataSyncResult> syncAll(bool full = false, bool replaceFromCloud = false,
                                          std::optional<std::set<OrvaneUserDataKind>> kinds = std::nullopt);
  QCoro::Task<UserDataSyncResult> syncKind(OrvaneUserDataKind kind);
  // Pushes the dirty and deleted items only.
  QCoro::Task<UserDataSyncResult> syncPending();
  // After a local write: syncPending now when allowed, or after the active run.
  void requestPendingSync();
  // At most one per 5 minutes (unless forced) and one per 30 minutes after a failure.
  QCoro::Task<UserDataSyncResult> runAutomaticSync(bool force = false);
  // True at once without a run, else whether it ends within `limit`.
  QCoro::Task<bool> waitForSyncIdle(std::chrono::milliseconds limit);
  QCoro::Task<> refreshSyncStatus();
  // The shared store, opened once (concurrent callers share the opening; a
  // failed opening is tried again by the next call). Never null.
  QCoro::Task<UserDataStore*> getUserDataStore();
  // What the opening of the shared store repaired, for the notice that tells
  // the user; none while it is not open or opened as it was. Listeners hear
  // when it is set.
  const std::optional<UserDataStoreRecovery>& storeRecovery() const { return storeRecovery_; }
  // Closes the shared store and forgets its repair, so that the next use
  // opens the file at the store's path again: for tests that start the
  // application on a store file of their own. Not while a run is active.
  void closeStoreForTesting();

  // Local writes: each publishes fresh counts and requests a pending sync.
  QCoro::Task<UserDataItem> saveUserDataItem(std::string json, OrvaneUserDataKind kind,
                                             std::optional<std::string> sid = std::nullopt,
                                             std::optional<std::int64_t> localUpdatedAt = std::nullopt);
  QCoro::Task<UserDataItem> savePlanRecord(std::string json, std::string sid,
                                           std::optional<std::int64_t> localUpdatedAt = std::nullopt);
  QCoro::Task<UserDataItem> saveCredentialsItem(std::string text);
  // A settings document (such as "airplane_sources") under its item id.
  QCoro::Task<UserDataItem> saveSettingsItem(std::string json, std::string sid);
  QCoro::Task<> deletePlanRecord(std::string sid);
  QCoro::Task<> deleteMarkerItem(std::string sid, std::optional<std::int64_t> deletedAt = std::nullopt);
  QCoro::Task<> deleteUserDataItem(OrvaneUserDataKind kind, std::string sid);
  QCoro::Task<> deleteUserDataItems(OrvaneUserDataKind kind, std::vector<std::string> sids);
  QCoro::Task<std::vector<std::string>> importUserDataItems(std::vector<UserDataBatchEntry> entries,
                                                            OrvaneUserDataKind kind);
  // Batches of several kinds in one transaction: all are stored or, on a
  // failure, none. Answers each batch's sids in entry order.
  QCoro::Task<std::vector<std::vector<std::string>>> importUserDataItemBatches(
      std::vector<std::pair<OrvaneUserDataKind, std::vector<UserDataBatchEntry>>> batches);
  QCoro::Task<std::set<std::string>> listItemIds(OrvaneUserDataKind kind);

 private:
  struct RunFailure {
    std::exception_ptr error;
    std::string phase;
    std::string logPrefix;
  };

  QCoro::Task<> ensureSyncPreferenceLoaded();
  QCoro::Task<> syncAllBody(bool full, bool replaceFromCloud, std::optional<std::set<OrvaneUserDataKind>> kinds);
  QCoro::Task<> syncKindBody(OrvaneUserDataKind kind);
  QCoro::Task<> syncPendingBody();
  // Starts a run when the gate allows one; none when it does not.
  std::optional<OrvaneUserDataSyncSkipReason> runGate() const;
  void beginRun();
  void checkRun() const;
  void reportRunFailure(const RunFailure& failure, bool publishWithoutStore);
  void finishSyncRun();
  // Runs the body `startBody` starts as one sync run: begun before the body
  // starts (tasks run at once), its failure (but not a cancellation) logged
  // and reported, always finished. True when the run was cancelled.
  QCoro::Task<bool> runFramed(std::function<QCoro::Task<>()> startBody, RunFailure failureLabels,
                              bool publishWithoutStore);
  std::unique_ptr<UserDataSyncClient> makeClient();
  void publishSyncSnapshot(UserDataSyncSnapshot::Changes changes, bool freshCounts = true);
  // Back to idle after a completed run, stamped with the run's end.
  void publishRunFinished();
  void applyProgress(const SyncProgressUpdate& update);
  void flushChangedKinds();
  QCoro::Task<> afterLocalWrite();
  void onAccountChanged();
  void onLifecycle();
  bool automaticSyncDue(const std::string& userId) const;
  bool failureBackoffPassed(const std::string& userId) const;
  void syncSignedInUserOnce();
  void closeSyncStore();

  AccountService& account_;
  platform::HttpClient http_;
  UserDataChangeNotifier changes_;
  std::unique_ptr<UserDataStore> store_;
  std::optional<UserDataStoreRecovery> storeRecovery_;
  bool opening_ = false;
  std::vector<platform::Completer<void>> openWaiters_;
  platform::ListenerHandle accountListener_;
  platform::ListenerHandle lifecycleListener_;
  std::unique_ptr<QTimer> resumeTimer_;
  bool preferenceLoaded_ = false;
  std::optional<std::string> lastUserId_;
  std::optional<std::string> lastForcedUserId_;
  bool running_ = false;
  bool pendingRequested_ = false;
  bool rerunRequested_ = false;
  bool enabled_ = true;
  bool disposed_ = false;
  std::int64_t generation_ = 0;
  std::optional<std::int64_t> runGeneration_;
  UserDataSyncSnapshot snapshot_{};
  std::vector<std::shared_ptr<platform::Completer<void>>> idleWaiters_;
};

// The application's service, made on first use with the application's account.
UserDataSyncService& userDataSyncService();

}  // namespace orvane::user_data
