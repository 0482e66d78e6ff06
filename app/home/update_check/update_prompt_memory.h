#pragma once

#include <cstdint>
#include <functional>

namespace orvane::home {

// When the update prompt was last shown, per version code: a newer code is
// prompted at once, the same code again 72 hours after its prompt.

// Preference keys.
inline constexpr const char* kUpdateLastPromptCode = "update_last_prompt_code";
inline constexpr const char* kUpdateLastPromptMs = "update_last_prompt_ms";

// True when the prompt for `versionCode` was shown at most 72 hours ago (and
// not in the future, as after the clock was set back); false also when the
// preferences cannot be read.
bool wasPromptedRecently(std::int64_t versionCode);

// Stores `versionCode` and now (milliseconds since the epoch) as the last
// prompt, then tells the update-prompt listener when one is installed.
void rememberUpdatePrompt(std::int64_t versionCode);

// The listener told after every remembered prompt; empty removes it.
void setUpdatePromptListener(std::function<void()> listener);

}  // namespace orvane::home
