/*
 * Checks how a map selection reaches the home page's map presentation: a selected location brings
 * up a sheet at its foot, and the selected map centre brings up a crosshair. Both widgets come
 * from builders in the page's view port, so a test fills the port before open(). From then on the
 * tests work through the shared selection state and call settle() before they look at the widgets.
 * The selection and the sheet registry belong to the process and are cleared around each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVBoxLayout>

#include "home/page/home_page.h"
#include "home/page/home_page_fixture.h"
#include "home/page/map_presentation.h"
#include "home/page/ports.h"
#include "map/legend/map_legend.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/ui/centre_selection_layer.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/crosshair_press_recorder.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

QWidget* standInMap(bool) { return new orvane::testing::SolidWidget(QColor(0x7d, 0x93, 0x78), nullptr); }

// A sheet like the location sheet: the panel of the point and an action row.
QWidget* locationSheet(const map::SelectionSheetContext& context) {
  // The sheet is returned without a parent, so the caller has to take it over. The layout makes
  // the panel and the action bar children of the sheet, and they are destroyed with it. The
  // builder is registered for the location kind alone because it reads the request's location
  // directly; a location without a title is shown as "Selected point".
  auto* sheet = new QWidget();
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new map::SelectionPanel({.point = context.request.location->point,
                                             .title = QString::fromStdString(
                                                 context.request.location->title.value_or("Selected point"))}));
  column->addWidget(new map::SheetActionBar(
      {{.icon = "photo_camera_outlined", .label = "Pin camera", .id = std::string("pinCamera")},
       {.icon = "landscape_outlined", .label = "Pin scene", .id = std::string("pinScene")},
       {.icon = "share", .label = "Share", .id = std::string("share")}},
      std::string("point")));
  return sheet;
}

class HomeSelectionSheetTest : public HomePageFixture {
 protected:
  void SetUp() override {
    map::resetHomeSelectionForTesting();
    map::SelectionSheetRegistry::instance().add(map::SelectionSheetKind::location, locationSheet);
  }
  // The window is destroyed and its pending work finished before the registry and the selection
  // are cleared, so no living page sees its sheet builder disappear or reacts to the reset.
  void TearDown() override {
    window.reset();
    settle();
    map::SelectionSheetRegistry::instance().clearForTesting();
    map::resetHomeSelectionForTesting();
  }
};

TEST_F(HomeSelectionSheetTest, ASelectedLocationShowsItsSheetAtTheFootOfTheMap) {
  // The page knows the sheet host only as a plain widget and places it through the port. The cast
  // in placeSelectionSheet is valid because the builder just above it makes a host of exactly that
  // type, so the two entries have to be changed together.
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) {
    port.buildMapView = standInMap;
    port.buildSelectionSheetHost = [](QWidget* parent) -> QWidget* { return new map::SelectionSheetHost(parent); };
    port.placeSelectionSheet = [](QWidget* host, QRect area, int bottomCover) {
      static_cast<map::SelectionSheetHost*>(host)->place(area, bottomCover);
    };
  });
  open();
  MapPresentation* presentation = page->mapPresentation();
  ASSERT_NE(presentation, nullptr);
  auto* host = dynamic_cast<map::SelectionSheetHost*>(presentation->selectionSheetHost());
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(host->isVisible()) << "nothing selected, no sheet";
  snapshot("home_selection_sheet_none");

  map::selectMapLocation(common::GeoPoint{46.55, 7.98}, std::string("Kleine Scheidegg"));
  settle();
  // The host was built with the page and stays the same object; selecting a location only gives it
  // a sheet and shows it.
  ASSERT_NE(host->sheet(), nullptr);
  EXPECT_TRUE(host->isVisible());
  EXPECT_EQ(host->kindWord(), "location");
  // At the foot of the map, above the date-time panel's cover.
  EXPECT_GT(host->geometry().top(), presentation->height() / 3);
  EXPECT_LE(host->geometry().bottom(), presentation->height());
  // The sheet stands over the map's corner controls.
  QWidget* top = presentation->childAt(host->geometry().right() - 3, host->geometry().center().y());
  while (top != nullptr && top != host && top->parentWidget() != presentation) top = top->parentWidget();
  // childAt() finds the innermost widget at a point 3 px inside the sheet's right edge, at half
  // its height. The loop climbs from there to the direct child of the presentation, which is the
  // host only if no other control covers that point.
  EXPECT_EQ(top, host) << (top != nullptr ? top->metaObject()->className() : "none") << " "
                       << (top != nullptr ? top->objectName().toStdString() : "");
  snapshot("home_selection_sheet_location");

  // Dismissing works in both directions: the host hides, and the shared selection is emptied with
  // it.
  host->dismissSelectionSheet();
  settle();
  EXPECT_FALSE(host->isVisible());
  EXPECT_FALSE(map::selectedMapLocation().value());
}

// The layer fills the presentation from the start but has a crosshair only while the centre is
// selected. The stacking check relies on Qt keeping sibling widgets in children() from bottom to
// top, so the legend's higher index means it is drawn over the layer.
TEST_F(HomeSelectionSheetTest, TheSelectedMapCentreShowsItsCrosshairOverTheMap) {
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) {
    port.buildMapView = standInMap;
    port.buildCentreSelectionLayer = [](QWidget* parent) -> QWidget* { return new map::CentreSelectionLayer(parent); };
  });
  open();
  MapPresentation* presentation = page->mapPresentation();
  ASSERT_NE(presentation, nullptr);
  auto* layer = dynamic_cast<map::CentreSelectionLayer*>(presentation->centreSelectionLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->geometry(), presentation->rect());
  EXPECT_EQ(layer->crosshair(), nullptr);

  map::selectMapCentre();
  settle();
  ASSERT_NE(layer->crosshair(), nullptr);
  // The crosshair's centre is converted to the presentation's coordinates, so the check still
  // holds if the layer is moved or nested.
  EXPECT_EQ(layer->crosshair()->mapTo(presentation, layer->crosshair()->rect().center()),
            presentation->rect().center());
  // The controls stay above the layer.
  EXPECT_GT(presentation->children().indexOf(static_cast<QObject*>(presentation->legend())),
            presentation->children().indexOf(static_cast<QObject*>(layer)));
  snapshot("home_map_centre_selected");

  // Clearing the selection removes the crosshair but not the layer, which is why the same pointer
  // can still be asked.
  map::resetHomeSelectionForTesting();
  settle();
  EXPECT_EQ(layer->crosshair(), nullptr);
}

}  // namespace
}  // namespace orvane::home
