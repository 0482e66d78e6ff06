#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// The pages of the small shared views: the feature finder ("ProMigrationPage").
void registerUserDataViewRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
