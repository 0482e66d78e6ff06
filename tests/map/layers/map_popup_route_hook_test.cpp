/*
 * Checks which open map overlays a newly pushed route closes. For each kind of route it mounts a
 * fresh popup and a fresh overlay flow, passes the route to dismissMapPopupsOnPush and looks at
 * which are left.
 */
#include "map/state/map_popup_overlay.h"
#include "map/surface/map_popup_route_hook.h"

#include <gtest/gtest.h>

#include "layers_fixture.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::map {
namespace {

class MapPopupRouteHookTest : public testing::LayersWindowTest {};

TEST_F(MapPopupRouteHookTest, PushedRoutesCloseWhatTheirKindCovers) {
  struct Case {
    const char* what;
    std::unique_ptr<platform::ui::Route> route;
    bool popupStays;
    bool flowStays;
  };
  // A page closes both, a side panel or overlay page only the popup, a dialog or bottom sheet
  // neither.
  Case cases[] = {
      {"page", std::make_unique<platform::ui::PageRoute>(new QWidget), false, false},
      {"dialog", std::make_unique<platform::ui::DialogRoute>(new QWidget), true, true},
      {"bottom sheet", std::make_unique<platform::ui::BottomSheetRoute>(new QWidget), true, true},
      {"side panel", std::make_unique<platform::ui::SidePanelRoute>(new QWidget), false, true},
      {"overlay page", std::make_unique<platform::ui::OverlayPageRoute>(new QWidget), false, true},
  };
  for (Case& c : cases) {
    platform::ui::OverlayEntry flow = host->insert(new QWidget);
    setOverlayFlow(flow);
    setMapPopupOverlay(host->insert(new QWidget));
    dismissMapPopupsOnPush(c.route.get());
    EXPECT_EQ(mapPopupOverlayShown(), c.popupStays) << c.what;
    EXPECT_EQ(flow.isMounted(), c.flowStays) << c.what;
    // A dialog or bottom sheet leaves both open, so they are closed by hand before the next case
    // mounts its own.
    dismissMapPopupOverlay();
    dismissOverlayFlow();
  }
  EXPECT_EQ(mapPopupDismissalFor(nullptr), MapPopupDismissal::none);
}

}  // namespace
}  // namespace orvane::map
