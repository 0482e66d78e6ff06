#pragma once

#include <optional>
#include <string_view>

namespace orvane::map {

// What the service-provider page asks of the provider it was opened for.
enum class CredentialFocusAction { addKey, enable, none };

// The action for `providerId` on a page opened for `focusProvider`: none for
// any other provider and for one whose key is active; enable for a stored key
// that is switched off; addKey without a key.
CredentialFocusAction credentialFocusActionFor(std::string_view providerId,
                                               std::optional<std::string_view> focusProvider, bool keyActive,
                                               bool hasKey);

}  // namespace orvane::map
