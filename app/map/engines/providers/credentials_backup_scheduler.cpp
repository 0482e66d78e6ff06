#include "map/engines/providers/credentials_backup_scheduler.h"

#include <QTimer>
#include <exception>

#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/account/account_service.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

CredentialsBackupScheduler::CredentialsBackupScheduler(ProviderCredentialsStore& store, Hooks hooks)
    : store_(store), hooks_(std::move(hooks)) {}

CredentialsBackupScheduler::~CredentialsBackupScheduler() = default;

CredentialsBackupScheduler& CredentialsBackupScheduler::instance() {
  static CredentialsBackupScheduler scheduler(
      ProviderCredentialsStore::instance(),
      Hooks{.isSignedIn = [] { return user_data::accountService().currentUser().has_value(); },
            .waitForSyncIdle = [](std::chrono::milliseconds limit) {
              return user_data::userDataSyncService().waitForSyncIdle(limit);
            },
            .runBackup = [] { return backupCredentials(); },
            .listenToAccount = [](std::function<void()> listener) {
              return user_data::accountService().listeners().addListener(std::move(listener));
            }});
  return scheduler;
}

std::string CredentialsBackupScheduler::inputSignature() const {
  const bool signedIn = hooks_.isSignedIn && hooks_.isSignedIn();
  return std::string(signedIn ? "true" : "false") + "|" + (store_.seed().empty() ? "false" : "true") + "|" +
         store_.fingerprint();
}

void CredentialsBackupScheduler::start() {
  if (started_) return;
  started_ = true;
  storeListener_ = store_.addListener([this] { onInputsChanged(); });
  if (hooks_.listenToAccount) accountListener_ = hooks_.listenToAccount([this] { onInputsChanged(); });
  lastSignature_ = inputSignature();
  schedule(kQuietDelay);
}

void CredentialsBackupScheduler::onInputsChanged() {
  std::string signature = inputSignature();
  // Notifications without a real change must not postpone a pending run.
  if (signature == lastSignature_) return;
  lastSignature_ = std::move(signature);
  retries_ = 0;
  schedule(kQuietDelay);
}

void CredentialsBackupScheduler::schedule(std::chrono::milliseconds delay) {
  ++scheduledCount_;
  timer_ = std::make_unique<QTimer>();
  timer_->setSingleShot(true);
  timerDelay_ = delay;
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { platform::runDetached(runScheduledBackup()); });
  timer_->start(delay);
}

void CredentialsBackupScheduler::retryLater() {
  if (retries_ >= kMaxRetries) return;
  ++retries_;
  schedule(kRetryDelay);
}

std::optional<std::chrono::milliseconds> CredentialsBackupScheduler::pendingDelay() const {
  if (!timer_ || !timer_->isActive()) return std::nullopt;
  return std::chrono::milliseconds(timer_->remainingTime());
}

QCoro::Task<> CredentialsBackupScheduler::runScheduledBackup() {
  // The timer may be the one that called: stop it, delete it later.
  if (timer_) {
    timer_->stop();
    timer_.release()->deleteLater();
  }
  if (!hooks_.isSignedIn || !hooks_.isSignedIn()) co_return;
  co_await store_.load();
  if (store_.keys().empty()) co_return;
  if (!store_.seed().empty() && store_.syncedFingerprint() == store_.fingerprint()) co_return;
  try {
    if (hooks_.waitForSyncIdle) co_await hooks_.waitForSyncIdle(kSyncIdleLimit);
    const CredentialsSyncResult result = co_await hooks_.runBackup();
    if (result.status == CredentialsSyncStatus::failed || result.status == CredentialsSyncStatus::busy) retryLater();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[credentials] scheduled backup failed: ") + error.what());
    retryLater();
  }
}

}  // namespace orvane::map
