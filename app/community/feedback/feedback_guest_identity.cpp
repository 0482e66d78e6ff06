#include "community/feedback/feedback_guest_identity.h"

#include <QRandomGenerator>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"

namespace orvane::community {
namespace {

constexpr std::size_t kIdLength = 38;
constexpr std::size_t kSecretLength = 64;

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

std::string randomHex(std::size_t bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::vector<std::uint32_t> words((bytes + 3) / 4);
  QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
  std::string text;
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto byte = static_cast<unsigned>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

bool isSecret(const std::string& text) {
  return text.size() == kSecretLength &&
         text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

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
  if (stored && isSecret(*stored)) {
    std::string secret = *stored;
    if (fromPreferences) {
      auto keeping = keys.write(kFeedbackGuestSecretKey, secret);
      co_await std::move(keeping);
    }
    co_return secret;
  }
  std::string secret = randomHex(kSecretLength / 2);
  auto keeping = keys.write(kFeedbackGuestSecretKey, secret);
  co_await std::move(keeping);
  co_return secret;
}

}  // namespace

bool isFeedbackGuestId(std::string_view text) { return text.size() == kIdLength && text.starts_with("guest_"); }

QCoro::Task<std::string> feedbackGuestId() {
  if (auto& memo = idMemo()) co_return std::string(*memo);  // a copy: the task would move a named value out of the memo
  auto& preferences = platform::Preferences::instance();
  const std::string stored = preferences.getString(kFeedbackGuestIdKey).value_or("");
  if (isFeedbackGuestId(stored)) {
    idMemo() = stored;
    co_return stored;
  }
  std::string id = "guest_" + randomHex(16);
  idMemo() = id;
  preferences.setString(kFeedbackGuestIdKey, id);
  co_return id;
}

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
  auto waiters = std::exchange(state.waiters, {});
  if (failure) {
    for (const auto& waiter : waiters) waiter.completeError(failure);
    std::rethrow_exception(failure);
  }
  state.memo = secret;
  for (const auto& waiter : waiters) waiter.complete(secret);
  co_return secret;
}

void forgetFeedbackGuestIdentityForTesting() {
  idMemo().reset();
  secretState().memo.reset();
}

}  // namespace orvane::community
