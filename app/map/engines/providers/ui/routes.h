#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::map {

// The service-provider page's route; its arguments may name the provider
// ("providerId") and the category ("categoryId") to open it for.
inline constexpr const char* kProviderCredentialsRouteName = "map.providerCredentials";

void registerProviderRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::map
