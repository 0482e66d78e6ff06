#include "planning/exposure/timelapse/ui/auto_exposure_timelapse_route.h"

#include <QPointer>
#include <cmath>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "planning/exposure/timelapse/ports.h"
#include "planning/exposure/timelapse/ramping_range_values.h"
#include "planning/exposure/timelapse/ui/adaptive_timelapse_panel.h"
#include "platform/core/preferences.h"
#include "platform/ui/bottom_sheet_route.h"

namespace orvane::planning {
namespace {

constexpr common::DraggableSheetExtent kSheetExtent{.initial = 0.88, .min = 0.55, .max = 0.96};

int storedGenericInterval() {
  const std::optional<double> stored = platform::Preferences::instance().getDouble("exp.generic_interval");
  if (stored && std::isfinite(*stored) && *stored >= 1 && *stored < 1e6) return static_cast<int>(std::lround(*stored));
  return 5;
}

}  // namespace

std::unique_ptr<platform::ui::Route> buildAutoExposureTimelapseRoute(const nlohmann::json& arguments) {
  AdaptiveTimelapseCamera camera;
  if (const auto& connected = timelapseCameraPort.get().connectedCamera) {
    if (std::optional<AdaptiveTimelapseCamera> found = connected()) camera = std::move(*found);
  }
  if (camera.brandName.empty()) camera.brandName = "—";
  const auto given = arguments.is_object() ? arguments.find("intervalSeconds") : arguments.end();
  if (arguments.is_object() && given != arguments.end() && given->is_number_integer() && given->get<long long>() > 0 &&
      given->get<long long>() < 1000000) {
    camera.intervalSeconds = static_cast<int>(given->get<long long>());
  } else if (camera.intervalSeconds <= 0) {
    camera.intervalSeconds = storedGenericInterval();
  }
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(std::move(camera));
  auto* panel = new AdaptiveTimelapsePanel(state, [] { return readRampingRangeValues(platform::Preferences::instance()); });
  auto* sheet = new common::DraggableSheet(panel, kSheetExtent, {});
  sheet->setObjectName(QStringLiteral("autoExposureTimelapseSheet"));
  // Dragged to its minimum, the sheet closes.
  sheet->setOnClosed([self = QPointer<common::DraggableSheet>(sheet)] {
    if (self) common::closeSheetOrPop(self);
  });
  platform::ui::BottomSheetRouteOptions options;
  options.maxHeightFraction = kSheetExtent.max;
  options.enableDrag = false;  // the sheet follows drags itself
  return std::make_unique<platform::ui::BottomSheetRoute>(
      sheet, platform::ui::RouteSettings{.name = kAutoExposureTimelapseRoute}, options);
}

}  // namespace orvane::planning
