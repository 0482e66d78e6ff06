/*
 * Tests the small controls of the camera panel and the helper that zooms the map to a distance.
 * The widgets hold little state of their own: they report presses through callbacks, and several
 * show a new state only once it is handed back to them. Zooms are checked without a real map, by
 * replacing the camera mover with one that records moves. Animated controls are stepped with the
 * fixture's clock, so that values halfway can be read as well as final ones.
 */
#include <QCheckBox>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <vector>

#include "map/pins/ui/camera_orientation_toggle.h"
#include "map/pins/ui/checkbox_label_row.h"
#include "map/pins/ui/chips_and_toggle_row.h"
#include "map/pins/ui/details_toggle_button.h"
#include "map/pins/ui/distance_readout_row.h"
#include "map/pins/ui/option_chip.h"
#include "map/pins/ui/zoom_map_to_distance.h"
#include "map/regions/map_view_fixture.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class CameraPanelControlsTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // Moves are collected here and carried out nowhere, so a test sees the exact target, zoom and
    // animate flag requested.
    homeMapCamera().setCameraMover([this](const HomeMapCamera::CameraMove& m) { moves.push_back(m); });
  }
  void TearDown() override {
    // The mover captures this fixture and the camera is shared, so it is removed before the
    // fixture goes away.
    homeMapCamera().setCameraMover({});
    HomeMapController::instance().resetForTesting();
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    MapViewTest::TearDown();
  }
  // Puts a view under the home widget at the given width and its hinted height, shows it and lets
  // it settle. It returns the same pointer, so a view can be built and shown in one expression.
  template <typename T>
  T* shown(T* view, int width = 360) {
    view->setParent(home);
    view->resize(width, view->sizeHint().height());
    view->show();
    settle();
    return view;
  }

  std::vector<HomeMapCamera::CameraMove> moves;
};

TEST_F(CameraPanelControlsTest, ZoomMapToDistanceCentresOnTheCameraPin) {
  window->resize(1000, 800);
  zoomMapToDistance(home, 1000);
  EXPECT_TRUE(moves.empty());  // no camera pin
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{0, 10});
  zoomMapToDistance(home, 1000);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].target, (common::GeoPoint{0, 10}));
  // The view covers three times the distance, 3000 m over the 800 px height or 3.75 m per pixel,
  // which gives a zoom of about 15.35. With the pin on the equator no latitude factor enters.
  EXPECT_NEAR(*moves[0].zoom, std::log2(156543.03392 * 800 / 3000), 1e-9);
  EXPECT_FALSE(moves[0].animate);
  zoomMapToDistance(home, 10);
  // 10 m would need a zoom of about 21.99, so the result is held to 21.
  EXPECT_DOUBLE_EQ(*moves.back().zoom, 21);
  for (double bad : {kInf, 0.0, -1.0, std::nan("")}) zoomMapToDistance(home, bad);
  // Infinite, zero, negative and NaN distances have no sensible zoom and must not move the camera,
  // so the count stays at the two good calls.
  EXPECT_EQ(moves.size(), 2u);
}

TEST_F(CameraPanelControlsTest, ReadoutRowCountsToANewValueAndShowsInfinity) {
  int taps = 0;
  auto* row = shown(new DistanceReadoutRow("Far sharp limit", 12, [&] { ++taps; }));
  EXPECT_EQ(row->valueText(), "12 m");  // the first value shows at once
  row->setValue(30);
  clock.advance(std::chrono::milliseconds(64));
  // The last two characters, a space and the unit, are cut off to read the number partway through
  // the count from 12 to 30.
  const double mid = row->valueText().chopped(2).toDouble();
  EXPECT_GT(mid, 12);
  EXPECT_LT(mid, 30);
  clock.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(row->valueText(), "30 m");
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  EXPECT_EQ(taps, 1);

  row->setValue(kInf);
  // Infinity cannot be counted towards, so it appears at once, without moving the clock.
  EXPECT_EQ(row->valueText(), "∞");
  EXPECT_FALSE(row->isTappable());
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  EXPECT_EQ(taps, 1);
  // NaN and negative distances are shown as infinity too, not as a number.
  for (double odd : {std::nan(""), -3.0}) {
    row->setValue(odd);
    EXPECT_EQ(row->valueText(), "∞") << odd;
  }
  row->setValue(0);
  EXPECT_EQ(row->valueText(), "0 m");
  // Zero is a readable value but, like infinity, gives nothing to zoom to, so the row shows it
  // without accepting taps.
  EXPECT_FALSE(row->isTappable());
}

TEST_F(CameraPanelControlsTest, DetailRowsZoomToTheirDistance) {
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{45, 7});
  auto* rows = shown(new DofDetailRows(339, kInf, 5140));
  EXPECT_TRUE(rows->grab().save(snapshotPath("dof_detail_rows")));
  QTest::mouseClick(rows->farRow(), Qt::LeftButton, {}, rows->farRow()->rect().center());
  // The far limit is infinite here, so its row ignores the click although a camera pin is set.
  EXPECT_TRUE(moves.empty());
  QTest::mouseClick(rows->nearRow(), Qt::LeftButton, {}, rows->nearRow()->rect().center());
  ASSERT_EQ(moves.size(), 1u);
  QTest::mouseClick(rows->hyperfocalRow(), Qt::LeftButton, {}, rows->hyperfocalRow()->rect().center());
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_LT(*moves[1].zoom, *moves[0].zoom);  // the longer distance shows more
}

// A child that asks for a size.
class Block : public QWidget {
 public:
  explicit Block(QSize hint) : hint_(hint) {}
  QSize sizeHint() const override { return hint_; }

 private:
  QSize hint_;
};
QWidget* block(int w, int h) { return new Block(QSize(w, h)); }

// The blocks take 200 + 100 = 300 px plus a gap: 308 is wide enough, 303 is not. On two lines the
// height is 20 + 4 + 30 = 54, with the toggle starting at 20 + 4 = 24.
TEST_F(CameraPanelControlsTest, ChipsAndToggleShareALineOnlyWhenBothFit) {
  const struct {
    int width;
    bool oneLine;
    int height;
  } cases[] = {{308, true, 30}, {400, true, 30}, {303, false, 20 + 4 + 30}};
  for (const auto& c : cases) {
    auto* row = new ChipsAndToggleRow(block(200, 20), block(100, 30));
    shown(row, c.width);
    // shown() used the hinted height; the row is sized again because its proper height depends on
    // the width.
    row->resize(c.width, row->heightForWidth(c.width));
    settle();
    EXPECT_EQ(row->fitsOnOneLine(c.width), c.oneLine) << c.width;
    EXPECT_EQ(row->heightForWidth(c.width), c.height) << c.width;
    // QRect::right() is the last pixel inside the rectangle, so touching the right edge means
    // width - 1.
    EXPECT_EQ(row->toggle()->geometry().right(), c.width - 1) << c.width;
    if (c.oneLine) {
      // (30 - 20) / 2 = 5 px above the lower block.
      EXPECT_EQ(row->chips()->y(), 5) << c.width;  // centred against the taller toggle
      EXPECT_EQ(row->toggle()->y(), 0) << c.width;
    } else {
      EXPECT_EQ(row->toggle()->y(), 24) << c.width;
    }
    delete row;
  }
}

TEST_F(CameraPanelControlsTest, ChipsAndToggleMirrorInRightToLeftText) {
  auto* row = new ChipsAndToggleRow(block(200, 20), block(100, 30));
  row->setLayoutDirection(Qt::RightToLeft);
  shown(row, 400);
  // In right-to-left text the toggle moves to the left edge and the chips to the right one, whose
  // last pixel is 399.
  EXPECT_EQ(row->toggle()->x(), 0);
  EXPECT_EQ(row->chips()->geometry().right(), 399);
}

TEST_F(CameraPanelControlsTest, DetailsToggleTurnsItsChevron) {
  int presses = 0;
  auto* toggle = shown(new DetailsToggleButton("Details", false, [&] { ++presses; }));
  EXPECT_DOUBLE_EQ(toggle->chevronTurns(), 0);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
  toggle->setExpanded(true);
  clock.advance(std::chrono::milliseconds(100));
  EXPECT_LT(toggle->chevronTurns(), 0);
  // After 100 ms the chevron is between its ends; by 300 ms it has made the full quarter turn.
  EXPECT_GT(toggle->chevronTurns(), -0.25);
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_DOUBLE_EQ(toggle->chevronTurns(), -0.25);
  toggle->setLayoutDirection(Qt::RightToLeft);
  // Mirroring changes the sign of the turn at once, without a new animation.
  EXPECT_DOUBLE_EQ(toggle->chevronTurns(), 0.25);
}

TEST_F(CameraPanelControlsTest, OrientationToggleAndChipsAndCheckboxRow) {
  std::vector<bool> asked;
  auto* orientation = shown(new CameraOrientationToggle(false, [&](bool p) { asked.push_back(p); }), 120);
  EXPECT_TRUE(orientation->landscapeButton()->isChecked());
  EXPECT_GE(orientation->portraitButton()->width(), 44);
  EXPECT_GE(orientation->portraitButton()->height(), 34);
  QTest::mouseClick(orientation->portraitButton(), Qt::LeftButton);
  // Landscape is already the choice shown, yet pressing it still reports false: the toggle passes
  // on the press and leaves it to the owner to decide whether anything changes.
  QTest::mouseClick(orientation->landscapeButton(), Qt::LeftButton);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  // The selection follows the state handed back, not the click.
  EXPECT_TRUE(orientation->landscapeButton()->isChecked());
  orientation->setPortraitShown(true);
  EXPECT_TRUE(orientation->portraitButton()->isChecked());
  EXPECT_FALSE(orientation->landscapeButton()->isChecked());

  int chipPresses = 0;
  // Each choice draws the frame-corners glyph in the text colour, a quarter turn for portrait: a point
  // on the top-left corner's horizontal arm lands on the glyph in both buttons only after turning it.
  const QColor text = platform::ui::Theme::of(orientation).colors().text;
  // Returns the colour of a button where one point of the 22 px glyph should land, with or without
  // the quarter turn. QTransform applies the last call first: (3.5, 5.5) is moved to (-7.5, -5.5)
  // around the glyph's middle, turned to (5.5, -7.5) if asked, then shifted to the button's
  // centre.
  const auto glyphPixel = [](QAbstractButton* button, bool turned) {
    const QPointF centre = QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5).center();
    QTransform toButton;
    toButton.translate(centre.x(), centre.y());
    if (turned) toButton.rotate(90);
    toButton.translate(-11, -11);
    const QPointF at = toButton.map(QPointF(3.5, 5.5));  // inside the arm from (2.2, 5.1) to (5.7, 5.1), 2 px wide
    // The grabbed image is in device pixels, so the point is scaled by the pixel ratio before
    // reading.
    return button->grab().toImage().pixelColor(QPoint(int(at.x()), int(at.y())) * button->devicePixelRatio());
  };
  EXPECT_EQ(glyphPixel(orientation->landscapeButton(), false).rgb(), text.rgb());
  EXPECT_EQ(glyphPixel(orientation->portraitButton(), true).rgb(), text.rgb());
  // The unturned position must miss the glyph in the portrait button; without this a glyph
  // covering both positions would pass.
  EXPECT_NE(glyphPixel(orientation->portraitButton(), false).rgb(), text.rgb());

  auto* chip = shown(new OptionChip("Scene", [&] { ++chipPresses; }, true), 100);
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(chipPresses, 1);
  // The chip was created selected and a press does not flip it; it just calls back.
  EXPECT_TRUE(chip->isSelected());

  std::vector<bool> values;
  auto* row = shown(new CheckboxLabelRow(false, "Save for radius", [&](bool v) { values.push_back(v); }));
  // The label acts as part of the box: clicking it ticks the box, and clicking the box afterwards
  // unticks it, hence true and then false.
  QTest::mouseClick(row->label(), Qt::LeftButton);
  QTest::mouseClick(row->checkBox(), Qt::LeftButton);
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace orvane::map
