/*
 * Builds the bottom-sheet route for the timelapse panel from the connected camera and the caller's
 * JSON arguments. The camera record is filled in first, then moved into a shared state object that
 * the panel works on. The panel is wrapped in a draggable sheet, and the sheet goes into the
 * route. Stored exposure settings are restored before anything reads them, since the fallback
 * interval is taken from them.
 */
#include "planning/exposure/timelapse/ui/auto_exposure_timelapse_route.h"

#include <QPointer>
#include <cmath>

#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "planning/exposure/timelapse/ports.h"
#include "planning/exposure/timelapse/ui/adaptive_timelapse_panel.h"
#include "platform/ui/bottom_sheet_route.h"

namespace orvane::planning {
namespace {

constexpr common::DraggableSheetExtent kSheetExtent{.initial = 0.88, .min = 0.55, .max = 0.96};

// The plan's generic interval in whole seconds, at least 1.
int planInterval() {
  // NaN, infinity, values below 1 and values from 1e6 up give 1; others are rounded, so 2.5
  // becomes 3.
  const double seconds = common::exposureSettings().genericInterval.value();
  if (!std::isfinite(seconds) || seconds < 1 || seconds >= 1e6) return 1;
  return static_cast<int>(std::lround(seconds));
}

}  // namespace

std::unique_ptr<platform::ui::Route> buildAutoExposureTimelapseRoute(const nlohmann::json& arguments) {
  // The interval and the ramping ranges come from the stored exposure plan.
  common::restoreExposureSettings();
  AdaptiveTimelapseCamera camera;
  if (const auto& connected = timelapseCameraPort.get().connectedCamera) {
    if (std::optional<AdaptiveTimelapseCamera> found = connected()) camera = std::move(*found);
  }
  if (camera.brandName.empty()) camera.brandName = "—";
  const auto given = arguments.is_object() ? arguments.find("intervalSeconds") : arguments.end();
  // A whole number from 1 to 999999 overrides even the camera's own interval. A value such as 30.0
  // is a JSON float, so it is ignored.
  if (arguments.is_object() && given != arguments.end() && given->is_number_integer() && given->get<long long>() > 0 &&
      given->get<long long>() < 1000000) {
    camera.intervalSeconds = static_cast<int>(given->get<long long>());
  } else if (camera.intervalSeconds <= 0) {
    camera.intervalSeconds = planInterval();
  }
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(std::move(camera));
  auto* panel = new AdaptiveTimelapsePanel(state);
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
