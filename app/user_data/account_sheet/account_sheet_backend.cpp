/*
 * Forwards what the account sheet asks for to two services: session and profile requests go to the
 * account service, sync requests and the marker re-alignment to the sync service. It keeps
 * references to both and no state of its own. Where a service answers a changed user or a sync
 * result, that value is dropped here, and the sheet reads the new state through currentUser() and
 * syncSnapshot(). Exceptions of an awaited request reach the caller unchanged.
 */
#include "user_data/account_sheet/account_sheet_backend.h"

#include <utility>

#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_sheet/ports.h"
#include "user_data/markers/china_marker_realignment.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
std::optional<CloudUser> ServiceAccountSheetBackend::currentUser() const { return account_.currentUser(); }

std::vector<platform::ListenerHandle> ServiceAccountSheetBackend::listen(std::function<void()> onChange) {
  std::vector<platform::ListenerHandle> handles;
  // The first registration copies the callback and the second moves it; moving it here would leave
  // the sync service with an emptied function.
  handles.push_back(account_.listeners().addListener(onChange));
  handles.push_back(sync_.addListener(std::move(onChange)));
  return handles;
}

QCoro::Task<> ServiceAccountSheetBackend::restoreSessionOnce() {
  // The flag is read on entry, so a session already restored completes without awaiting anything.
  if (!account_.restored()) co_await account_.restoreStoredSession();
}

QCoro::Task<> ServiceAccountSheetBackend::startSyncOnce() {
  if (!sync_.running()) co_await sync_.startSyncService();
}

QCoro::Task<std::optional<PasswordResetTarget>> ServiceAccountSheetBackend::requestPasswordReset(
    std::string identifier, std::string emailLanguage) {
  // The user_data:: prefix is needed: inside the class the plain name finds this member, which
  // hides the free function taking the account service.
  QCoro::Task<std::optional<PasswordResetTarget>> request =
      user_data::requestPasswordReset(account_, std::move(identifier), std::move(emailLanguage));
  std::optional<PasswordResetTarget> target = co_await std::move(request);
  co_return target;
}

QCoro::Task<> ServiceAccountSheetBackend::updateEmail(std::string email) {
  // The task is named before it is awaited, so that the argument made from the moved string is no
  // temporary of the co_await expression; the other requests with arguments do the same.
  QCoro::Task<CloudUser> request = account_.changeEmail(std::move(email));
  co_await std::move(request);
}

QCoro::Task<> ServiceAccountSheetBackend::updateUsername(std::string username) {
  QCoro::Task<CloudUser> request = account_.changeUsername(std::move(username));
  co_await std::move(request);
}

QCoro::Task<> ServiceAccountSheetBackend::updateAccountPreferences(std::string emailLanguage, bool receiveAppNews) {
  QCoro::Task<CloudUser> request = account_.updatePreferences(std::move(emailLanguage), receiveAppNews);
  co_await std::move(request);
}

QCoro::Task<> ServiceAccountSheetBackend::signOut() { co_await account_.logout(); }

QCoro::Task<> ServiceAccountSheetBackend::dropSession() { co_await account_.clearStoredSession(); }

QCoro::Task<nlohmann::json> ServiceAccountSheetBackend::callCloudFunction(std::string name,
                                                                          nlohmann::json parameters) {
  QCoro::Task<nlohmann::json> request = account_.callCloudFunction(std::move(name), std::move(parameters));
  nlohmann::json result = co_await std::move(request);
  co_return result;
}

QCoro::Task<> ServiceAccountSheetBackend::syncAll(bool full, bool replaceFromCloud,
                                                  std::optional<std::set<OrvaneUserDataKind>> kinds) {
  QCoro::Task<UserDataSyncResult> run = sync_.syncAll(full, replaceFromCloud, std::move(kinds));
  co_await std::move(run);
}

const UserDataSyncSnapshot& ServiceAccountSheetBackend::syncSnapshot() const { return sync_.snapshot(); }

bool ServiceAccountSheetBackend::syncEnabled() const { return sync_.enabled(); }

QCoro::Task<> ServiceAccountSheetBackend::setUserDataSyncEnabled(bool on) {
  QCoro::Task<> switching = sync_.setUserDataSyncEnabled(on);
  co_await std::move(switching);
}

QCoro::Task<int> ServiceAccountSheetBackend::realignStoredMarkers() {
  QCoro::Task<int> realigning = realignChinaMarkers(sync_);
  co_return co_await std::move(realigning);
}

AccountSheetBackend& applicationAccountSheetBackend() {
  // A function-local static: both services are first asked for on the first call, and later calls
  // return the same object. It holds plain references, so the services must outlive its use.
  static ServiceAccountSheetBackend backend(accountService(), userDataSyncService());
  return backend;
}

}  // namespace orvane::user_data
