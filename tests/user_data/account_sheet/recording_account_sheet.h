#pragma once

#include <qcoro/qcorotask.h>

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/account_sheet_view.h"

namespace orvane::user_data::testing {

// The account view as the actions see it: texts are their keys, messages
// and dialogs are recorded, and the deletion dialog answers what the test
// queued.
class RecordingSheetView : public AccountActionView {
 public:
  bool shown = true;
  std::vector<std::string> messages;
  std::vector<std::string> asked;
  bool confirmAnswer = true;
  // Runs while a dialog is open (a test closes the view there).
  std::function<void()> whileAsking;

  bool isShown() const override { return shown; }
  std::string message(std::string_view key) const override { return std::string(key); }
  void showMessage(std::string text) override { messages.push_back(std::move(text)); }
  void refresh() override { ++refreshes; }
  QCoro::Task<bool> confirmAccountDeletion() override {
    asked.push_back("delete");
    if (whileAsking) whileAsking();
    co_return confirmAnswer;
  }

  int refreshes = 0;
};

class RecordingFieldDialog : public AccountFieldDialog {
 public:
  explicit RecordingFieldDialog(std::string text) : text_(std::move(text)) {}
  bool shown = true;
  bool closed = false;
  bool isShown() const override { return shown; }
  std::string fieldText() const override { return text_; }
  void close() override {
    closed = true;
    shown = false;
  }
  void refresh() override {}

 private:
  std::string text_;
};

// The account and the sync as the actions see them: every call is recorded;
// a queued failure is thrown by the next call that takes one, and a request
// may be held open until the test lets it go.
class RecordingSheetBackend : public AccountSheetBackend {
 public:
  std::optional<CloudUser> user;
  std::vector<std::string> calls;
  // Failures by call name ("updateEmail", "orvaneIdentityRevoke", ...).
  std::map<std::string, std::exception_ptr> failures;
  std::optional<PasswordResetTarget> resetTarget;
  UserDataSyncSnapshot snapshot;
  bool enabled = true;
  int realigned = 0;
  // When set, requests wait on it before they answer.
  std::shared_ptr<platform::Completer<void>> gate;

  std::optional<CloudUser> currentUser() const override { return user; }
  // Listeners are told when a request changes the user, as the account
  // service tells its own.
  std::vector<platform::ListenerHandle> listen(std::function<void()> onChange) override {
    const int id = nextListener++;
    listeners[id] = std::move(onChange);
    std::vector<platform::ListenerHandle> handles;
    handles.emplace_back([this, id] { listeners.erase(id); });
    return handles;
  }
  void notify() {
    const auto current = listeners;
    for (const auto& [id, listener] : current) listener();
  }
  std::map<int, std::function<void()>> listeners;
  int nextListener = 0;
  // Counted apart from the calls: the views start them on their own.
  int restores = 0;
  int syncStarts = 0;
  QCoro::Task<> restoreSessionOnce() override {
    ++restores;
    co_return;
  }
  QCoro::Task<> startSyncOnce() override {
    ++syncStarts;
    co_return;
  }
  QCoro::Task<std::optional<PasswordResetTarget>> requestPasswordReset(std::string identifier,
                                                                       std::string emailLanguage) override {
    co_await step("requestPasswordReset " + identifier + " " + emailLanguage);
    std::optional<PasswordResetTarget> answer = resetTarget;
    co_return answer;
  }
  QCoro::Task<> updateEmail(std::string email) override {
    co_await step("updateEmail " + email);
    if (user) user->email = email;
    notify();
  }
  QCoro::Task<> updateUsername(std::string username) override {
    co_await step("updateUsername " + username);
    if (user) user->username = username;
    notify();
  }
  QCoro::Task<> updateAccountPreferences(std::string language, bool news) override {
    co_await step("updateAccountPreferences " + language + (news ? " news" : " no-news"));
    if (user) {
      user->preferredLanguage = language;
      user->receiveAppNews = news;
    }
    notify();
  }
  // Whether signing out ends the session here as the account service does
  // (the account page follows it); the sheet's tests keep the user.
  bool signOutEndsSession = false;
  QCoro::Task<> signOut() override {
    co_await step("signOut");
    endSession();
  }
  QCoro::Task<> dropSession() override {
    co_await step("dropSession");
    endSession();
  }
  void endSession() {
    if (!signOutEndsSession) return;
    user.reset();
    notify();
  }
  QCoro::Task<nlohmann::json> callCloudFunction(std::string name, nlohmann::json) override {
    co_await step(name);
    co_return nlohmann::json::object();
  }
  QCoro::Task<> syncAll(bool full, bool replace, std::optional<std::set<OrvaneUserDataKind>> kinds) override {
    co_await step(std::string("syncAll") + (full ? " full" : " changes") + (replace ? " replace" : "") +
                  (kinds ? " markers" : ""));
  }
  const UserDataSyncSnapshot& syncSnapshot() const override { return snapshot; }
  bool syncEnabled() const override { return enabled; }
  QCoro::Task<> setUserDataSyncEnabled(bool on) override {
    co_await step(on ? "setUserDataSyncEnabled on" : "setUserDataSyncEnabled off");
    enabled = on;
  }
  QCoro::Task<int> realignStoredMarkers() override {
    co_await step("realignStoredMarkers");
    co_return realigned;
  }

 private:
  QCoro::Task<> step(std::string call) {
    const std::string name = call.substr(0, call.find(' '));
    calls.push_back(std::move(call));
    if (gate) {
      const platform::Completer<void> wait = *gate;
      co_await wait;
    }
    const auto failure = failures.find(name);
    if (failure != failures.end()) std::rethrow_exception(failure->second);
  }
};

}  // namespace orvane::user_data::testing
