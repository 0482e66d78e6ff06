#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// Registers the model builder's pages: "MarkerModelBuilderPage" (arguments
// {"text": model text or null, "latitude", "longitude"}, closing with the
// saved text), "MarkerModelSourceEditor" ({"text"}, closing with the edited
// text) and "ObjExGrammarReferencePage".
void registerModelBuilderRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
