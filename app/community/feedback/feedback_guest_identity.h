#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <string>

#include "community/feedback/core/feedback_guest_keys.h"

namespace orvane::community {

// Where this device's feedback guest identity is kept: the id in the
// preference store, the secret in the secure key store.
inline constexpr const char* kFeedbackGuestIdKey = "feedback_guest_id_v1";
inline constexpr const char* kFeedbackGuestSecretKey = "feedback_guest_secret_v1";
// The contact a signed-out user left, as JSON text (read only).
inline constexpr const char* kFeedbackGuestContactKey = "feedback_guest_contact_v1";

// How a signed-out device identifies itself to the feedback functions. Each
// value is made once per installation and then kept (also for the rest of
// the run); a stored value of the wrong form is replaced by a new one.

// "guest_" and 32 lower-case hexadecimal digits (deriveFeedbackGuestId of
// this computer's unique id, where the system tells one).
QCoro::Task<std::string> feedbackGuestId();

// 64 lower-case hexadecimal digits (32 bytes of the secure random source).
// Calls that overlap while it is first read get the same value.
QCoro::Task<std::string> feedbackGuestSecret();

// The remembered contact ("name", "email", "wechatId"; every value as text):
// empty when none is stored or it cannot be read (parseFeedbackContact).
std::map<std::string, std::string> loadFeedbackContact();

// Removes the stored feedback draft (after a new submission went out).
void clearFeedbackDraft();

// Forgets the values kept for the run (tests start from the stores).
void forgetFeedbackGuestIdentityForTesting();

}  // namespace orvane::community
