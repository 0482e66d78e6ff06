#pragma once

#include <optional>
#include <string_view>

namespace orvane::user_data {

// The web identity providers a user may sign in with through the browser.
enum class FederatedProvider { apple, google, wechat };

inline constexpr FederatedProvider kFederatedProviders[] = {FederatedProvider::apple, FederatedProvider::google,
                                                            FederatedProvider::wechat};

// The value of "provider" in the backend requests: "apple", "google", "wechat".
std::string_view providerMemberName(FederatedProvider provider);
// The provider by its member name; none for another text.
std::optional<FederatedProvider> providerFromMemberName(std::string_view name);
// The name shown to the user, never translated: "Apple", "Google", "WeChat".
std::string_view providerDisplayName(FederatedProvider provider);
// The one host whose https pages may ask the user to authorize with the
// provider: the browser is opened with no other.
std::string_view authorizationHost(FederatedProvider provider);

}  // namespace orvane::user_data
