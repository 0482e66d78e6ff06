#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "user_data/marker_editor/marker_editor_state.h"

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::user_data {

// The marker editor page. Its arguments: "record" (marker JSON), "sid", and
// optionally "lat"/"lng" (WGS-84; else the record's "latW"/"lngW"), "isNew",
// "positionOrigin" ("selectedPoint", "mapCenter", "cameraPin", "scenePin")
// and "entry": "" for the full editor, "model" or "cameraPosition" for the
// placement editor alone, "publish" to start publishing once it is open. It
// completes with {"name", "sid", "added", "record"} after a save, else null.
inline constexpr const char* kMarkerEditorRoute = "MarkerEditorPage";

// The page's configuration from the route's arguments; none without a record.
std::optional<MarkerEditorPage> markerEditorPageFromArguments(const nlohmann::json& arguments);

// Pushes the editor page over `context` for a record its opener holds; the
// page edits that object in place.
QCoro::Task<nlohmann::json> openMarkerEditorPage(const QWidget* context, MarkerEditorPage page);

void registerMarkerEditorRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
