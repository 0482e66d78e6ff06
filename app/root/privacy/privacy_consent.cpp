#include "root/privacy/privacy_consent.h"

#include "platform/core/preferences.h"

namespace orvane::root {

bool readPrivacyAccepted() { return platform::Preferences::instance().getBool(kPrivacyAcceptedKey) == true; }

bool writePrivacyAccepted() {
  auto& prefs = platform::Preferences::instance();
  prefs.setBool(kPrivacyAcceptedKey, true);
  prefs.flush();
  // A damaged file was moved aside and the store writes anew; the other
  // problems mean the value is not on disk.
  const auto problem = prefs.problem();
  return !problem || problem->kind == platform::PreferencesProblemKind::damaged;
}

}  // namespace orvane::root
