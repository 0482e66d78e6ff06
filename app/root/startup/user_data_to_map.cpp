#include "root/startup/user_data_to_map.h"

#include "map/surface/ports.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::root {

namespace {

QCoro::Task<std::optional<map::SavedMarker>> openNewMarker(QWidget* context, common::GeoPoint point,
                                                         user_data::NewMarkerFields fields, std::string source,
                                                         std::function<void()> onEdited) {
  user_data::MarkerEditorPage page;
  page.record = std::make_shared<user_data::MarkerRecord>(user_data::newMarkerRecord(point, std::move(fields)));
  page.isNew = true;
  page.positionOrigin = user_data::positionOriginFromName(source);
  const nlohmann::json result = co_await user_data::openMarkerEditorPage(context, std::move(page));
  if (!result.is_object()) co_return std::nullopt;
  if (onEdited) onEdited();
  co_return map::SavedMarker{.title = result.value("name", std::string())};
}

}  // namespace

void connectUserDataToMap() {
  map::MarkerEditorPort port;
  port.openMarkerEditor = [](QWidget* context, common::GeoPoint point, std::string title, std::string source,
                             std::function<void()> onEdited) {
    return openNewMarker(context, point, {.title = std::move(title)}, std::move(source), std::move(onEdited));
  };
  port.openSizedMarkerEditor = [](QWidget* context, common::GeoPoint point, double height, double width,
                                  std::string source) {
    return openNewMarker(context, point, {.height = height, .width = width}, std::move(source), {});
  };
  map::markerEditorPort.fill(std::move(port));
}

}  // namespace orvane::root
