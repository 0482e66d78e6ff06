/*
 * Carries this device's request counts out and usage records in, both as settings items of the
 * user data sync. A counted request reaches scheduleUpload() through the store's hook, and when
 * the timer runs out upload() saves the local counts as one record. pullRemote() goes the other
 * way: it reads the settings items of the user data store and hands the collected counts to the
 * credentials store. Both wrap a worker, uploadOnce() or pullOnce(), and log its standard
 * exceptions instead of passing them on.
 */
#include "map/engines/providers/provider_usage_sync.h"

#include <QTimer>
#include <exception>

#include "map/engines/providers/core/provider_usage.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using user_data::OrvaneUserDataKind;

constexpr std::int64_t kPulledItems = 1000;
constexpr std::chrono::seconds kIdleLimit{30};

void logFailure(const char* what, const std::exception& error) {
  platform::logLine(std::string("[credentials] usage ") + what + " failed: " + error.what());
}

}  // namespace

ProviderUsageSync::ProviderUsageSync(ProviderCredentialsStore& store, user_data::UserDataSyncService& sync,
                                     user_data::AccountService& account)
    : store_(store), sync_(sync), account_(account) {}

ProviderUsageSync::~ProviderUsageSync() = default;

ProviderUsageSync& ProviderUsageSync::instance() {
  static ProviderUsageSync usageSync(ProviderCredentialsStore::instance(), user_data::userDataSyncService(),
                                     user_data::accountService());
  return usageSync;
}

void ProviderUsageSync::start() {
  if (started_) return;
  started_ = true;
  store_.setUsageChangedHook([this] { scheduleUpload(); });
  // Planned without waiting for a new count, so that counts the store already holds are published
  // too.
  scheduleUpload();
  platform::runDetached(pullRemote());
  syncListener_ = sync_.addListener([this] { onSyncChanged(); });
}

void ProviderUsageSync::scheduleUpload() {
  if (!uploadTimer_) {
    uploadTimer_ = std::make_unique<QTimer>();
    uploadTimer_->setSingleShot(true);
    QObject::connect(uploadTimer_.get(), &QTimer::timeout, [this] { platform::runDetached(upload()); });
  }
  // Each call starts the wait anew: requests counted at 0 s and 50 s lead to one upload at 110 s.
  uploadTimer_->start(kUploadDelay);
}

bool ProviderUsageSync::uploadPending() const { return uploadTimer_ && uploadTimer_->isActive(); }

QCoro::Task<> ProviderUsageSync::upload() {
  // A direct call, as from refresh(), takes the place of the pending upload.
  if (uploadTimer_) uploadTimer_->stop();
  try {
    co_await uploadOnce();
  } catch (const std::exception& error) {
    logFailure("upload", error);
  }
}

QCoro::Task<> ProviderUsageSync::uploadOnce() {
  if (!account_.currentUser()) co_return;
  if (!store_.loaded()) co_await store_.load();
  // A copy, so counts added while the save is suspended cannot change this record; they restart
  // the timer through the hook.
  const ProviderUsage copy = store_.localUsage();
  if (copy.empty()) co_return;
  co_await sync_.saveUserDataItem(usageRecordJson(copy), OrvaneUserDataKind::settings,
                                  usageRecordSid(store_.usageDeviceId()));
}

QCoro::Task<> ProviderUsageSync::pullRemote() {
  try {
    co_await pullOnce();
  } catch (const std::exception& error) {
    logFailure("pull", error);
  }
}

QCoro::Task<> ProviderUsageSync::pullOnce() {
  if (!account_.currentUser()) {
    // After a sign-out the counts of the account's devices must not stay in the totals.
    store_.setRemoteProviderUsage({});
    co_return;
  }
  if (!store_.loaded()) co_await store_.load();
  user_data::UserDataStore& local = *co_await sync_.getUserDataStore();
  DeviceUsage result;
  for (const user_data::UserDataItem& item : user_data::queryUserDataItems(local, OrvaneUserDataKind::settings, kPulledItems)) {
    if (item.deleted) continue;
    // Other settings items share this kind; those whose sid names no device are passed over
    // silently.
    const auto device = usageRecordDevice(item.sid);
    if (!device) continue;
    auto usage = readUsageRecord(item.data);
    if (!usage) {
      platform::logLine("[credentials] usage record of another device is not readable; skipped");
      continue;
    }
    if (!usage->empty()) result[*device] = std::move(*usage);
  }
  // Set once after the loop, so an exception before it leaves the former remote usage in place.
  store_.setRemoteProviderUsage(std::move(result));
}

QCoro::Task<> ProviderUsageSync::refresh() {
  // Brings in what is already on the device before the slower exchange begins.
  co_await pullRemote();
  if (!account_.currentUser()) co_return;
  co_await upload();
  try {
    // The upload asked for a pending sync; a kind sync is dropped while a
    // run is active.
    co_await sync_.waitForSyncIdle(kIdleLimit);
    co_await sync_.syncKind(OrvaneUserDataKind::settings);
  } catch (const std::exception& error) {
    // The pull below still reads what the device holds.
    logFailure("sync", error);
  }
  co_await pullRemote();
}

void ProviderUsageSync::onSyncChanged() {
  const std::optional<base::DateTime> lastRun = sync_.snapshot().lastRunAt;
  const bool signedIn = account_.currentUser().has_value();
  // Notifications that change neither the last run nor the sign-in state are ignored. The
  // remembered state starts as signed out, so the first one with a user signed in pulls.
  if (lastRun == lastSeenSyncTime_ && signedIn == lastSeenSignedIn_) return;
  lastSeenSyncTime_ = lastRun;
  lastSeenSignedIn_ = signedIn;
  platform::runDetached(pullRemote());
}

// Needs no call to the sync object: the hook set by start() schedules the upload.
void recordProviderUsage(std::string_view providerId, int count) {
  ProviderCredentialsStore::instance().recordProviderUsage(providerId, count);
}

}  // namespace orvane::map
