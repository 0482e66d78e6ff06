#include "aerospace/station_transits/station_transits_registration.h"

#include <memory>

#include "aerospace/station_transits/armed_transit_alerts.h"
#include "aerospace/station_transits/pass_shoot_planner_state.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_pass_overlay.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "aerospace/station_transits/ui/framing_previews.h"
#include "aerospace/station_transits/ui/pass_shoot_planner.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "aerospace/station_transits/ui/station_passes_page.h"
#include "aerospace/station_transits/ui/station_transit_card.h"
#include "aerospace/station_transits/ui/station_transit_shoot_page.h"
#include "aerospace/station_transits/ui/station_transits_page_view.h"
#include "common/widgets/cards/feature_card_pages.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"

namespace orvane::aerospace {
namespace {

using common::widgets::featureCardPageFactory;

// The detail view's shoot button opens the transit shoot page and follows the
// armed transit; the shoot page heads itself with the detail view.
void registerTransitCapture() {
  transitDetailCapturePort.fill({
      .armedTransit = []() -> std::optional<std::pair<std::string, base::DateTime>> {
        const auto& target = armedTransitTarget().value();
        if (!target) return std::nullopt;
        return std::pair{target->satelliteName, target->transitTime};
      },
      .armedTransitChanged = []() -> platform::Listenable* { return &armedTransitTarget(); },
      .openTransitShootPage = openStationTransitShootPage,
  });
  transitShootSummaryBuilder() = [](const StationTransitPrediction& prediction, const TleRecord& satelliteRef,
                                    QWidget* parent) -> QWidget* {
    return new StationTransitCard({.prediction = prediction,
                                   .satelliteRef = satelliteRef,
                                   .embedded = false,
                                   .initiallyExpanded = true,
                                   .openable = false,
                                   .showShootButton = false},
                                  parent);
  };
}

// The pass cards open the pass shoot planner and show the armed pass.
void registerPassShoot() {
  PassShootHooks& hooks = passShootHooks();
  hooks.openPlanner = [](const QWidget* context, const StationPass& pass, const std::string& title) {
    platform::runDetached(openPassShootPlanner(context, pass, title));
  };
  hooks.isArmed = [](const StationPass& pass) { return isArmedPass(passShootKeyOf(pass)); };
  hooks.armedChanges = &armedPassNotifier();
}

}  // namespace

void offerPassShootPreview() {
  if (embeddedViewfinderPort.filled()) passPreviewPort.fill({.buildPreview = buildPassShootPreview});
}

void registerStationTransits() {
  registerTransitCapture();
  featureCardPageFactory("station_transits") = [] { return new StationTransitsPageView(); };
  // As a tool page the list stands away from the map: a tap moves only the
  // planning time, so the map never keeps a pass no page shows.
  featureCardPageFactory("station_passes") = [] {
    auto* page = new StationPassesPage();
    page->setMapHosted(false);
    return page;
  };
  registerPassShoot();
  // The home map draws the pass a page beside it publishes; from here on
  // such a page is map-hosted. One overlay for the process.
  static std::unique_ptr<StationPassOverlay> overlay;
  if (!overlay) overlay = std::make_unique<StationPassOverlay>(map::homeMapItems());
}

}  // namespace orvane::aerospace
