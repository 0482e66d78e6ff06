#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "map/engines/providers/credentials_backup.h"
#include "platform/core/listener_handle.h"

class QTimer;

namespace orvane::map {

class ProviderCredentialsStore;

// Keeps the credentials backup current without the user: watches the store
// and the account, waits until they have been quiet for 5 s, then runs the
// backup; a busy or failed backup is retried up to 3 times, 10 minutes
// apart, until the inputs change again. At most one timer is pending. Used
// on the UI loop; one instance for the process.
class CredentialsBackupScheduler {
 public:
  struct Hooks {
    std::function<bool()> isSignedIn;
    // Waits for the user-data sync to be idle, at most the given time.
    std::function<QCoro::Task<bool>(std::chrono::milliseconds)> waitForSyncIdle;
    std::function<QCoro::Task<CredentialsSyncResult>()> runBackup;
    // Registers a listener for changes of the account; the handle removes it.
    std::function<platform::ListenerHandle(std::function<void()>)> listenToAccount;
  };

  static constexpr std::chrono::milliseconds kQuietDelay{5000};
  static constexpr std::chrono::milliseconds kRetryDelay{10 * 60 * 1000};
  static constexpr std::chrono::milliseconds kSyncIdleLimit{15 * 60 * 1000};
  static constexpr int kMaxRetries = 3;

  CredentialsBackupScheduler(ProviderCredentialsStore& store, Hooks hooks);
  ~CredentialsBackupScheduler();
  CredentialsBackupScheduler(const CredentialsBackupScheduler&) = delete;
  CredentialsBackupScheduler& operator=(const CredentialsBackupScheduler&) = delete;

  // The application's scheduler over its store, account and backup.
  static CredentialsBackupScheduler& instance();

  // Once: listens to the store and the account and schedules a first run.
  void start();
  void onInputsChanged();
  void schedule(std::chrono::milliseconds delay);
  void retryLater();
  // The scheduled run; public so that a test can run it without waiting.
  QCoro::Task<> runScheduledBackup();

  // The signature of the inputs: signed in, seed set and the fingerprint.
  std::string inputSignature() const;
  bool started() const { return started_; }
  int retries() const { return retries_; }
  // How many runs were scheduled so far (each restarts the timer).
  int scheduledCount() const { return scheduledCount_; }
  // The pending timer's remaining time; none without one.
  std::optional<std::chrono::milliseconds> pendingDelay() const;

 private:
  ProviderCredentialsStore& store_;
  Hooks hooks_;
  bool started_ = false;
  std::string lastSignature_;
  int retries_ = 0;
  int scheduledCount_ = 0;
  std::unique_ptr<QTimer> timer_;
  std::chrono::milliseconds timerDelay_{0};
  platform::ListenerHandle storeListener_;
  platform::ListenerHandle accountListener_;
};

}  // namespace orvane::map
