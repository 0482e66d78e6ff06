/*
 * Keeps the version code and time of the last update prompt in the preferences and tells whether
 * that code is still in its quiet period. There is one slot, so a prompt for another code replaces
 * the earlier one. Standard exceptions from the preferences are logged here and do not reach the
 * caller.
 */
#include "home/update_check/update_prompt_memory.h"

#include <exception>
#include <string>

#include "base/date_time.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::home {

namespace {

constexpr std::int64_t kPromptQuietMicros = 259'200'000'000;  // 72 hours

std::function<void()>& promptListener() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

bool wasPromptedRecently(std::int64_t versionCode) {
  try {
    const platform::Preferences& preferences = platform::Preferences::instance();
    const std::optional<std::int64_t> code = preferences.getInt(kUpdateLastPromptCode);
    const std::optional<std::int64_t> shownMs = preferences.getInt(kUpdateLastPromptMs);
    // A code that was never stored is an empty optional, which is unequal to every number.
    if (code != versionCode || !shownMs) return false;
    const std::int64_t elapsed = base::DateTime::now().microsecondsSinceEpoch() - *shownMs * 1000;
    // A prompt 71 hours old gives 255'600'000'000 microseconds and is recent; at exactly 72 hours
    // it no longer is.
    return elapsed >= 0 && elapsed < kPromptQuietMicros;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[update] the last prompt could not be read: ") + error.what());
    return false;
  }
}

void rememberUpdatePrompt(std::int64_t versionCode) {
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    preferences.setInt(kUpdateLastPromptCode, versionCode);
    preferences.setInt(kUpdateLastPromptMs, base::DateTime::now().microsecondsSinceEpoch() / 1000);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[update] the prompt could not be remembered: ") + error.what());
    return;
  }
  // Reached only after both values were set without an exception. Calling an empty std::function
  // would throw, hence the test.
  if (const auto& listener = promptListener()) listener();
}

void setUpdatePromptListener(std::function<void()> listener) { promptListener() = std::move(listener); }

}  // namespace orvane::home
