#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"

class QWidget;

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// Registers the model builder's pages: "MarkerModelBuilderPage" (arguments
// {"text": model text or null, "latitude", "longitude"}, closing with the
// saved text), "MarkerModelSourceEditor" ({"text"}, closing with the edited
// text) and "ObjExGrammarReferencePage".
void registerModelBuilderRoutes(platform::ui::RouteRegistry& registry);

// The marker editor's way into the builder: pushes "MarkerModelBuilderPage"
// on the navigator of `context` with the marker's model text and position
// and gives the text it was saved with, or none when the user went back.
QCoro::Task<std::optional<std::string>> openModelBuilder(QWidget* context, std::string modelText,
                                                         common::GeoPoint location);

}  // namespace orvane::user_data
