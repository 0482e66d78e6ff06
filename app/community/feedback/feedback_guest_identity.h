#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <string_view>

namespace orvane::community {

// Where this device's feedback guest identity is kept: the id in the
// preference store, the secret in the secure key store.
inline constexpr const char* kFeedbackGuestIdKey = "feedback_guest_id_v1";
inline constexpr const char* kFeedbackGuestSecretKey = "feedback_guest_secret_v1";

// How a signed-out device identifies itself to the feedback functions. Each
// value is made once per installation and then kept (also for the rest of
// the run); a stored value of the wrong form is replaced by a new one.

// "guest_" and 32 lower-case hexadecimal digits from the secure random source.
QCoro::Task<std::string> feedbackGuestId();

// Whether a stored text can serve as the guest id: it begins with "guest_"
// and is 38 characters long.
bool isFeedbackGuestId(std::string_view text);
// 64 lower-case hexadecimal digits (32 bytes of the secure random source).
// Calls that overlap while it is first read get the same value.
QCoro::Task<std::string> feedbackGuestSecret();

// Forgets the values kept for the run (tests start from the stores).
void forgetFeedbackGuestIdentityForTesting();

}  // namespace orvane::community
