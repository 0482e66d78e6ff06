/*
 * Picks the action for one provider: none unless it is the focused one and its key is inactive,
 * then enable with a key present, else addKey.
 */
#include "map/engines/providers/core/credential_focus_action.h"

namespace orvane::map {

CredentialFocusAction credentialFocusActionFor(std::string_view providerId,
                                               std::optional<std::string_view> focusProvider, bool keyActive,
                                               bool hasKey) {
  if (!focusProvider || *focusProvider != providerId || keyActive) return CredentialFocusAction::none;
  return hasKey ? CredentialFocusAction::enable : CredentialFocusAction::addKey;
}

}  // namespace orvane::map
