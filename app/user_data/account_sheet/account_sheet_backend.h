#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

#include "user_data/account/cloud_user.h"
#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/account_sheet/password_reset_target.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/sync/user_data_sync_snapshot.h"

namespace orvane::user_data {

// Everything the account sheet's actions ask of the account and the sync:
// one small interface, so that the sheet depends on no more of them than it
// uses. Requests fail with CloudRequestException (network failures pass on
// as they come).
class AccountSheetBackend {
 public:
  virtual ~AccountSheetBackend() = default;

  virtual std::optional<CloudUser> currentUser() const = 0;
  // Calls `onChange` whenever the session or the sync's snapshot changes.
  virtual std::vector<platform::ListenerHandle> listen(std::function<void()> onChange) = 0;
  // Reads the stored session unless that has been done; never fails.
  virtual QCoro::Task<> restoreSessionOnce() = 0;
  // Starts the sync service unless it runs.
  virtual QCoro::Task<> startSyncOnce() = 0;
  virtual QCoro::Task<std::optional<PasswordResetTarget>> requestPasswordReset(std::string identifier,
                                                                               std::string emailLanguage) = 0;
  virtual QCoro::Task<> updateEmail(std::string email) = 0;
  virtual QCoro::Task<> updateUsername(std::string username) = 0;
  virtual QCoro::Task<> updateAccountPreferences(std::string emailLanguage, bool receiveAppNews) = 0;
  // Tells the backend, then forgets the session here.
  virtual QCoro::Task<> signOut() = 0;
  // Forgets the session here only (after the account was deleted).
  virtual QCoro::Task<> dropSession() = 0;
  // POSTs "/functions/<name>" with the signed-in user's session; the reply.
  virtual QCoro::Task<nlohmann::json> callCloudFunction(std::string name, nlohmann::json parameters) = 0;

  virtual QCoro::Task<> syncAll(bool full, bool replaceFromCloud,
                                std::optional<std::set<OrvaneUserDataKind>> kinds) = 0;
  virtual const UserDataSyncSnapshot& syncSnapshot() const = 0;
  // Whether sync is switched on; switching it on stores the choice and starts
  // a sync (or marks one pending), switching it off stops further syncs.
  virtual bool syncEnabled() const = 0;
  virtual QCoro::Task<> setUserDataSyncEnabled(bool on) = 0;
  // Re-aligns the stored markers' display coordinates to the Chinese map
  // datum where they still equal their WGS-84 ones; the number changed.
  virtual QCoro::Task<int> realignStoredMarkers() = 0;
};

class AccountService;
class UserDataSyncService;

// The application's account service and sync service behind the interface;
// the profile requests come through AccountSheetProfilePort.
class ServiceAccountSheetBackend : public AccountSheetBackend {
 public:
  ServiceAccountSheetBackend(AccountService& account, UserDataSyncService& sync) : account_(account), sync_(sync) {}

  std::optional<CloudUser> currentUser() const override;
  std::vector<platform::ListenerHandle> listen(std::function<void()> onChange) override;
  QCoro::Task<> restoreSessionOnce() override;
  QCoro::Task<> startSyncOnce() override;
  QCoro::Task<std::optional<PasswordResetTarget>> requestPasswordReset(std::string identifier,
                                                                       std::string emailLanguage) override;
  QCoro::Task<> updateEmail(std::string email) override;
  QCoro::Task<> updateUsername(std::string username) override;
  QCoro::Task<> updateAccountPreferences(std::string emailLanguage, bool receiveAppNews) override;
  QCoro::Task<> signOut() override;
  QCoro::Task<> dropSession() override;
  QCoro::Task<nlohmann::json> callCloudFunction(std::string name, nlohmann::json parameters) override;
  QCoro::Task<> syncAll(bool full, bool replaceFromCloud, std::optional<std::set<OrvaneUserDataKind>> kinds) override;
  const UserDataSyncSnapshot& syncSnapshot() const override;
  bool syncEnabled() const override;
  QCoro::Task<> setUserDataSyncEnabled(bool on) override;
  QCoro::Task<int> realignStoredMarkers() override;

 private:
  AccountService& account_;
  UserDataSyncService& sync_;
};

// The application's account and sync services behind the interface, made on
// first use.
AccountSheetBackend& applicationAccountSheetBackend();

}  // namespace orvane::user_data
