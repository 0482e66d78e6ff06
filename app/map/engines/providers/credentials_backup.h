#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {
class AccountService;
class UserDataSyncService;
}  // namespace orvane::user_data

namespace orvane::map {

class ProviderCredentialsStore;

// How a credentials sync ended.
enum class CredentialsSyncStatus {
  synced,            // the backup holds the keys of this device
  signedOut,         // nobody is signed in
  seedNeeded,        // no encryption seed on this device
  backupUnreadable,  // the cloud holds a backup this seed cannot open
  noKeys,            // nothing to back up and nothing to restore
  busy,              // the user-data sync was running; try later
  failed,            // the exchange with the cloud failed
};

// The message key of a status's text.
std::string_view credentialsSyncStatusKey(CredentialsSyncStatus status);

struct CredentialsSyncResult {
  CredentialsSyncStatus status = CredentialsSyncStatus::failed;
  // The providers whose keys came from the backup in this run.
  std::vector<std::string> restoredIds{};
};

// The encrypted cloud backup of the provider keys. The backup is the
// user-data item "credentials" of kind credentials: {"backup": <cipher
// text>}, the keys as a JSON object by provider id encrypted under the
// user's seed, so the server never holds a readable key. A sync fetches the
// cloud's item, restores the keys this device lacks from it, and uploads the
// keys of this device. Runs one after the other. Used on the UI loop.
class CredentialsBackup {
 public:
  CredentialsBackup(ProviderCredentialsStore& store, user_data::UserDataSyncService& sync,
                    user_data::AccountService& account);
  ~CredentialsBackup();
  CredentialsBackup(const CredentialsBackup&) = delete;
  CredentialsBackup& operator=(const CredentialsBackup&) = delete;

  // The application's backup over its store, sync service and account.
  static CredentialsBackup& instance();

  // Runs a sync after any earlier run has ended. `allowOverwrite` replaces
  // a backup this seed cannot open.
  QCoro::Task<CredentialsSyncResult> sync(bool allowOverwrite = false);
  // Whether `seed` opens the cloud's backup; true when there is none.
  QCoro::Task<bool> seedOpensBackup(std::string seed);

 private:
  QCoro::Task<CredentialsSyncResult> syncOnce(bool allowOverwrite);
  // The cloud's backup text after pulling the kind; none without one.
  QCoro::Task<std::optional<std::string>> fetchBackupText(bool& busy);

  ProviderCredentialsStore& store_;
  user_data::UserDataSyncService& sync_;
  user_data::AccountService& account_;
  struct Chain;
  std::unique_ptr<Chain> chain_;
};

// Runs the application's backup (the scheduler's run).
QCoro::Task<CredentialsSyncResult> backupCredentials();

}  // namespace orvane::map
