#pragma once

namespace orvane::root {

// The preference that records the user's acceptance of the privacy terms.
inline constexpr const char* kPrivacyAcceptedKey = "privacy_accepted";

// True when "privacy_accepted" holds true.
bool readPrivacyAccepted();
// Stores true under "privacy_accepted" and writes it out; false when the
// preference store reports that it could not keep it.
bool writePrivacyAccepted();

}  // namespace orvane::root
