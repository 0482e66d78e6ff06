/*
 * Feeds the usage reports with what the shell and the map know: the map shown, whether a page lies
 * over the home page, the region and the locales. The values are handed over as callbacks, so a
 * report gets the state of the moment it asks. The map usage statistics start last, when both
 * ports are filled and the reporter can find its sources.
 */
#include "root/startup/install_user_data_usage_reports.h"

#include <QLocale>
#include <QString>

#include "common/l10n/chosen_locale.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "map/surface/map_source_rules.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "user_data/plans/ports.h"
#include "user_data/session/core/usage_report_records.h"
#include "user_data/session/ports.h"
#include "user_data/session/usage_reports.h"

namespace orvane::root {
namespace {

// Gathers the current map choices at each call and leaves the form of the key to mapUsageKey.
std::string shownMapUsageKey() {
  const map::HomeMapProvider engine = map::homeMapProviderChoice().value();
  // Stays empty when no style is set, which keeps that case apart from a named style.
  const std::optional<map::HomeMapStyle> override = map::googleEngineTileSource().value();
  // An empty choice is reported below as "satellite", so the layer field is not left blank; a
  // choice such as "wind" goes out unchanged.
  const std::string windy = map::windyOverlayChoice().value();
  return user_data::mapUsageKey({
      .vrShown = false,
      .engine = std::string(map::homeMapProviderName(engine)),
      .rasterStyle = std::string(map::styleId(map::rasterStyleChoice().value())),
      .mapType = std::string(map::homeMapTypeName(map::homeMapTypeChoice().value())),
      .googleStyleOverride = override ? std::optional<std::string>(map::styleId(*override)) : std::nullopt,
      .windyLayer = windy.empty() ? "satellite" : windy,
  });
}

}  // namespace

void installUsageReports() {
  user_data::usageReportPort.fill({
      .mapUsageKey = shownMapUsageKey,
      .pageOverHome =
          [] {
            const platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(platform::ui::defaultView());
            // The bottom route is the home page, so one route gives false and two give true.
            // Without a navigator the answer is false as well.
            return navigator != nullptr && navigator->routes().size() >= 2;
          },
      .inMainlandChina = map::deviceInMainlandChina,
      .deviceLocaleTags =
          [] {
            std::vector<std::string> tags;
            // Keeps the system's order of preference, with the preferred language first.
            for (const QString& language : QLocale::system().uiLanguages()) tags.push_back(language.toStdString());
            return tags;
          },
      .chosenLocale = [] { return common::chosenLocaleNotifier().value(); },
      .cameraGroundElevation = {},
  });

  user_data::PlanRecordsPort records =
      user_data::planRecordsPort.filled() ? user_data::planRecordsPort.get() : user_data::PlanRecordsPort{};
  // The plan is stored already; its hotspot goes out without holding it up.
  records.reportPlanHotspot = [](nlohmann::json plan) -> QCoro::Task<> {
    // The detached task takes the plan over by move, since this hook finishes without waiting for
    // it; a failure of the sending therefore does not reach the caller.
    platform::runDetached(user_data::savePlanHotspot(std::move(plan)));
    co_return;
  };
  user_data::planRecordsPort.fill(std::move(records));

  user_data::mapUsageReporter().startMapUsageStats();
}

}  // namespace orvane::root
