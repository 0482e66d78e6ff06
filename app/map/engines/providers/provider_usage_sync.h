#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"

class QTimer;

namespace orvane::user_data {
class AccountService;
class UserDataSyncService;
}  // namespace orvane::user_data

namespace orvane::map {

class ProviderCredentialsStore;

// Shares the request counters between the user's devices. Each device
// publishes its own counts as the settings item "cred_usage:" + its device
// id ({"v": 1, "usage": {...}}) and reads the other devices' items into the
// store's remote usage. Uploads wait 60 s after the last counted request.
// Nothing here fails to its caller: a failed exchange is tried again by the
// next count or refresh. Used on the UI loop.
class ProviderUsageSync {
 public:
  static constexpr std::chrono::seconds kUploadDelay{60};

  ProviderUsageSync(ProviderCredentialsStore& store, user_data::UserDataSyncService& sync,
                    user_data::AccountService& account);
  ~ProviderUsageSync();
  ProviderUsageSync(const ProviderUsageSync&) = delete;
  ProviderUsageSync& operator=(const ProviderUsageSync&) = delete;

  static ProviderUsageSync& instance();

  // Once at start-up: uploads after counted requests, pulls now and after
  // every completed sync, sign-in and sign-out. Later calls do nothing.
  void start();
  // (Re)starts the upload timer.
  void scheduleUpload();
  bool uploadPending() const;
  QCoro::Task<> upload();
  QCoro::Task<> pullRemote();
  // Pull, upload, sync the settings kind, pull again: when a usage view opens.
  QCoro::Task<> refresh();

 private:
  QCoro::Task<> uploadOnce();
  QCoro::Task<> pullOnce();
  void onSyncChanged();

  ProviderCredentialsStore& store_;
  user_data::UserDataSyncService& sync_;
  user_data::AccountService& account_;
  std::unique_ptr<QTimer> uploadTimer_;
  bool started_ = false;
  std::optional<base::DateTime> lastSeenSyncTime_;
  bool lastSeenSignedIn_ = false;
  platform::ListenerHandle syncListener_;
};

// Counts a keyed request of the application's store (the callers' port).
void recordProviderUsage(std::string_view providerId, int count = 1);

}  // namespace orvane::map
