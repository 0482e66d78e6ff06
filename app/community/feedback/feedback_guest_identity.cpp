/*
 * Supplies the id and secret a signed-out user is known by, and reads or clears what the form
 * keeps in the preferences. Both identity values are looked up in memory first, then in storage,
 * and made only when no valid one is found. The id lives in the preferences, the secret in the
 * secure key store, whose slower access is shared between overlapping callers.
 */
#include "community/feedback/feedback_guest_identity.h"

#include <QSysInfo>

#include <exception>
#include <optional>
#include <vector>

#include "community/feedback/core/feedback_guest_keys.h"
#include "community/feedback/feedback_draft.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"

namespace orvane::community {
namespace {

std::optional<std::string>& idMemo() {
  static std::optional<std::string> memo;
  return memo;
}

struct SecretState {
  std::optional<std::string> memo;
  bool reading = false;
  std::vector<platform::Completer<std::string>> waiters;
};
SecretState& secretState() {
  static SecretState state;
  return state;
}

// A stable identifier of this computer; empty where the system has none.
std::string deviceIdentifier() { return QSysInfo::machineUniqueId().toStdString(); }

// A stored value that fails isFeedbackGuestSecret is treated like a missing one and overwritten by
// a new secret.
QCoro::Task<std::string> readOrMakeSecret() {
  platform::SecureKeyStore& keys = platform::secureKeyStore();
  auto reading = keys.read(kFeedbackGuestSecretKey);
  std::optional<std::string> stored = co_await std::move(reading);
  bool fromPreferences = false;
  if (!stored) {
    // Older installations kept it among the preferences.
    stored = platform::Preferences::instance().getString(kFeedbackGuestSecretKey);
    fromPreferences = stored.has_value();
  }
  if (stored && isFeedbackGuestSecret(*stored)) {
    std::string secret = *stored;
    // Copying it to the key store lets the next read find it there without the preferences.
    if (fromPreferences) {
      auto keeping = keys.write(kFeedbackGuestSecretKey, secret);
      co_await std::move(keeping);
    }
    co_return secret;
  }
  std::string secret = secureRandomHex(32);
  auto keeping = keys.write(kFeedbackGuestSecretKey, secret);
  co_await std::move(keeping);
  co_return secret;
}

}  // namespace

QCoro::Task<std::string> feedbackGuestId() {
  if (auto& memo = idMemo()) co_return std::string(*memo);  // a copy: the task would move a named value out of the memo
  auto& preferences = platform::Preferences::instance();
  const std::string stored = preferences.getString(kFeedbackGuestIdKey).value_or("");
  if (isFeedbackGuestId(stored)) {
    idMemo() = stored;
    co_return stored;
  }
  std::string id = deriveFeedbackGuestId(deviceIdentifier());
  idMemo() = id;
  preferences.setString(kFeedbackGuestIdKey, id);
  co_return id;
}

// The first caller reads while later ones queue as waiters; otherwise two callers finding nothing
// stored could each make a different secret. A failure reaches every waiter and is not remembered,
// so the next call tries again.
QCoro::Task<std::string> feedbackGuestSecret() {
  SecretState& state = secretState();
  if (state.memo) co_return std::string(*state.memo);  // a copy, as above
  if (state.reading) {
    platform::Completer<std::string> waiter;
    state.waiters.push_back(waiter);
    co_return co_await waiter;
  }
  state.reading = true;
  std::exception_ptr failure;
  std::string secret;
  try {
    secret = co_await readOrMakeSecret();
  } catch (...) {
    failure = std::current_exception();
  }
  state.reading = false;
  // The queue is emptied before anyone is woken, so a waiter that calls again cannot alter the
  // list being walked.
  auto waiters = std::exchange(state.waiters, {});
  if (failure) {
    for (const auto& waiter : waiters) waiter.completeError(failure);
    std::rethrow_exception(failure);
  }
  state.memo = secret;
  for (const auto& waiter : waiters) waiter.complete(secret);
  co_return secret;
}

std::map<std::string, std::string> loadFeedbackContact() {
  const auto stored = platform::Preferences::instance().getString(kFeedbackGuestContactKey);
  return stored ? parseFeedbackContact(*stored) : std::map<std::string, std::string>{};
}

void clearFeedbackDraft() { platform::Preferences::instance().remove(kFeedbackDraftPreference); }

// Only the values in memory are dropped; stored ones remain and are read again on the next call.
void forgetFeedbackGuestIdentityForTesting() {
  idMemo().reset();
  secretState().memo.reset();
}

}  // namespace orvane::community
