/*
 * Connects the viewfinder page to the shared sky search through a port filled with functions. Two
 * of them build the results and target panels; the others read or change the search region, clear
 * the search, expose its change notifications, and pin or release a framing in the sky range
 * service. The lambdas fetch the services when called, so registering does not itself create them.
 */
#include "home/sky_search/sky_search_views_registration.h"

#include <QLocale>
#include <QPointer>

#include "home/sky_ranges/sky_range_service.h"
#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "home/sky_search/ui/sky_search_target_panel.h"
#include "viewfinder/page/ports.h"

namespace orvane::home {

void registerSkySearchViews() {
  viewfinder::skySearchViewsPort.fill({
      .resultsPanel = [](QWidget* parent) -> QWidget* {
        return new SkySearchResultsPane(SkySearchService::instance(), parent);
      },
      .targetPanel =
          [](QWidget* parent, std::function<common::SkyFraming()> framing, std::function<void()> onClose) {
            auto* panel = new SkySearchTargetPanel(
                SkySearchService::instance(),
                [framing = std::move(framing)](SkySearchTarget target) {
                  // The framing function is called when a target is picked, not when the panel is
                  // built, so the search uses the frame as it stands then.
                  SkySearchService::instance().startSkySearch(QLocale().bcp47Name().toStdString(), target, framing(),
                                                              {.origin = SkySearchOrigin::viewfinder});
                },
                std::move(onClose), parent);
            // The parent can delete the panel while the returned view is still held, so placing
            // goes through a QPointer and does nothing once the panel is gone.
            const QPointer<SkySearchTargetPanel> held(panel);
            return viewfinder::SkySearchTargetPanelView{
                .widget = panel, .place = [held](const QRectF& frame, const QSizeF& overlay, double bottomInset) {
                  if (held) held->place(frame, overlay, bottomInset);
                }};
          },
      .searchRegion = []() -> std::optional<common::SkyFraming> {
        const SkySearchService& service = SkySearchService::instance();
        if (!service.target()) return std::nullopt;
        return service.framing();
      },
      .setSearchRegion =
          [](const common::SkyFraming& framing) {
            SkySearchService& service = SkySearchService::instance();
            if (service.target()) service.updateSkyFraming(framing);
          },
      .clearSearch = [] { SkySearchService::instance().clearSkySearch(); },
      .changes = []() -> platform::Listenable* { return &SkySearchService::instance(); },
      .showFramingSweep =
          [](const common::SkyFraming& framing) { SkyRangeService::instance().pinSkyRangeFraming(framing); },
      .clearFramingSweep = [] { SkyRangeService::instance().releaseSkyRangeFraming(); },
  });
}

}  // namespace orvane::home
