/*
 * Checks the panel for a selected point, with its header of title, coordinates and buttons, and
 * the elevation row that is its body unless another is given. The row starts a lookup when it is
 * constructed, so a test fills the services port before it builds a panel or row. The fill is a
 * local object that must stay alive while lookups can run. Between them, the tests cover an
 * elevation that arrives at once, one that is unavailable and one that arrives after its row is
 * gone.
 */
#include "map/selection/ui/selection_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "common/settings/display_settings.h"
#include "map/selection/ports.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "selection_ui_fixture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

class SelectionPanelTest : public testing::SelectionUiTest {};

TEST_F(SelectionPanelTest, WithoutATitleItReadsSelectedPointAndShowsTheElevation) {
  orvane::testing::ScopedPortFill fill(selectionPanelServicesPort, [](SelectionPanelServicesPort& port) {
    port.lookupElevation = [](GeoPoint) -> QCoro::Task<std::optional<double>> { co_return 1234.5; };
  });
  // With no title the header falls back to a general wording, and with no body factory the panel
  // builds the elevation row itself.
  auto* panel = new SelectionPanel({.point = GeoPoint{46.5, 7.25}}, &window);
  panel->resize(440, panel->sizeHint().height());
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->header()->titleLabel()->text(), QStringLiteral("Selected point"));
  EXPECT_FALSE(panel->header()->subtitleLabel()->text().isEmpty());
  auto* row = dynamic_cast<PointElevationRow*>(panel->body());
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->loading());
  EXPECT_EQ(row->elevation(), 1234.5);
  // These two buttons are present without being asked for. Their order matters, since other tests
  // reach a button by its index.
  ASSERT_EQ(panel->header()->actionButtons().size(), 2u);
  EXPECT_EQ(panel->header()->actionButtons()[0]->toolTip(), QStringLiteral("Copy coordinates"));
  EXPECT_EQ(panel->header()->actionButtons()[1]->toolTip(), QStringLiteral("Open in maps"));
  grabTo(panel, "selection_panel_elevation");
}

TEST_F(SelectionPanelTest, ElevationRowReloadsOnlyForAMoveOfFiveMetres) {
  int lookups = 0;
  orvane::testing::ScopedPortFill fill(selectionPanelServicesPort, [&lookups](SelectionPanelServicesPort& port) {
    port.lookupElevation = [&lookups](GeoPoint) -> QCoro::Task<std::optional<double>> {
      ++lookups;
      co_return 500.0;
    };
  });
  PointElevationRow row(GeoPoint{46.0, 7.0});
  EXPECT_EQ(lookups, 1);
  // One degree of latitude is about 111195 m on a sphere of the earth's mean radius, so 4.0 /
  // 111195.0 degrees is a move of 4 m to the north.
  row.setPoint(GeoPoint{46.0 + 4.0 / 111195.0, 7.0});
  EXPECT_EQ(lookups, 1) << "4 m keeps the shown elevation";
  // This point is 5.2 m from the first one but just 1.2 m from the last one set. The second lookup
  // thus shows that distance is measured from where the elevation was looked up; small steps add
  // up and cannot leave it stale.
  row.setPoint(GeoPoint{46.0 + 5.2 / 111195.0, 7.0});
  EXPECT_EQ(lookups, 2);
}

TEST_F(SelectionPanelTest, UnavailableElevationReadsByTheNetwork) {
  bool online = true;
  orvane::testing::ScopedPortFill fill(selectionPanelServicesPort, [&online](SelectionPanelServicesPort& port) {
    port.lookupElevation = [](GeoPoint) -> QCoro::Task<std::optional<double>> { co_return std::nullopt; };
    // The flag is captured by reference and the row asks for it each time its text is read.
    // Changing it below therefore alters the wording without a new lookup.
    port.networkOnline = [&online] { return online; };
  });
  auto* panel = new SelectionPanel({.point = GeoPoint{46.5, 7.25}, .title = QStringLiteral("Lookout")}, &window);
  auto* row = dynamic_cast<PointElevationRow*>(panel->body());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->subtitleText(), QStringLiteral("Elevation unavailable"));
  online = false;
  EXPECT_EQ(row->subtitleText(), QStringLiteral("—"));
  panel->resize(440, panel->sizeHint().height());
  grabTo(panel, "selection_panel_unavailable");
}

TEST_F(SelectionPanelTest, ALateElevationForARemovedRowIsDropped) {
  // The lookup waits on this completer, which holds the row in its loading state until the test
  // answers.
  platform::Completer<std::optional<double>> answer;
  orvane::testing::ScopedPortFill fill(selectionPanelServicesPort, [&answer](SelectionPanelServicesPort& port) {
    port.lookupElevation = [answer](GeoPoint) -> QCoro::Task<std::optional<double>> {
      co_return co_await answer;
    };
  });
  auto* row = new PointElevationRow(GeoPoint{46.0, 7.0}, &window);
  EXPECT_TRUE(row->loading());
  EXPECT_EQ(row->subtitleText(), QStringLiteral("Loading…"));
  delete row;
  // The answer comes after the row is deleted, and running the events lets the waiting code
  // resume. It must find out that the row is gone before it touches any member.
  answer.complete(100.0);
  QCoreApplication::processEvents();
  SUCCEED() << "no crash: the answer found no row";
}

TEST_F(SelectionPanelTest, CopyWithoutANameCopiesTheCoordinates) {
  // A copy name made of spaces counts as none, so the button falls back to the coordinates.
  auto* panel = new SelectionPanel({.point = GeoPoint{46.5, 7.25}, .copyName = QStringLiteral("   ")}, &window);
  // Emptied first so that text from an earlier copy cannot make the comparison pass.
  QApplication::clipboard()->clear();
  static_cast<QToolButton*>(panel->header()->actionButtons()[0])->click();
  EXPECT_EQ(QApplication::clipboard()->text(), panel->header()->subtitleLabel()->text());
}

TEST_F(SelectionPanelTest, ABodyAndAnExtraActionTakeTheirPlaces) {
  bool extra = false;
  // The body factory replaces the elevation row, and the identifier becomes the panel's object
  // name, by which it can be found.
  auto* panel = new SelectionPanel(
      {.point = GeoPoint{46.5, 7.25},
       .title = QStringLiteral("Camera"),
       .icon = "photo_camera_outlined",
       .markerIconCode = 205,
       .extraAction = PanelAction{.icon = "edit", .action = [&extra](QWidget*) { extra = true; }, .tooltip = "Edit"},
       .body = [] { return new QLabel("body"); },
       .identifier = std::string("home.selection.camera.coordinates")},
      &window);
  EXPECT_EQ(panel->objectName(), QStringLiteral("home.selection.camera.coordinates"));
  ASSERT_EQ(panel->header()->actionButtons().size(), 3u);
  // The extra action stands first and moves the standard buttons along: one plus two makes the
  // three counted above. Code that uses fixed indexes has to allow for this.
  static_cast<QToolButton*>(panel->header()->actionButtons()[0])->click();
  EXPECT_TRUE(extra);
  EXPECT_NE(dynamic_cast<QLabel*>(panel->body()), nullptr);
}

TEST_F(SelectionPanelTest, MarkerIconAccentComesFromTheIconColours) {
  orvane::testing::ScopedPortFill fill(selectionPanelServicesPort, [](SelectionPanelServicesPort& port) {
    // The colours are plain RGB with a zero top byte: 0xC2185B is 194, 24, 91 and 0x66 is 102.
    // QColor compares alpha as well, so the accent has to be opaque to equal the expected values.
    port.markerIconColor = [](int code) -> std::uint32_t { return code == 205 ? 0xC2185Bu : 0x666666u; };
  });
  EXPECT_EQ(markerIconAccent(205), QColor(194, 24, 91));
  EXPECT_EQ(markerIconAccent(13), QColor(102, 102, 102));
}

}  // namespace
}  // namespace orvane::map
