#include "root/startup/user_data_to_map.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/selection/ui/tracks/ports.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/core/marker_record.h"
#include "user_data/tracks/core/place_fix.h"
#include "user_data/tracks/page/ui/recording_banner.h"
#include "user_data/tracks/recording/ui/place_fix_result.h"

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
  map::trackListRecordingPort.fill({.recordingBanner = [](QWidget* parent) -> QWidget* {
    return new user_data::RecordingBanner(parent);
  }});
  map::trackPlaceFixPort.fill({
      .showWalkedCentre = [](QWidget* context, std::vector<user_data::KmlPoint> samples,
                             QString label) -> QCoro::Task<> {
        QPointer<QWidget> view = context;
        auto measuring = platform::runInBackground(
            [samples = std::move(samples)] { return user_data::findWalkedCentre(samples); });
        const user_data::PlaceFixResult result = co_await std::move(measuring);
        if (!view) co_return;
        user_data::showPlaceFixResult(view, result, label.toStdString());
      },
  });
}

}  // namespace orvane::root
