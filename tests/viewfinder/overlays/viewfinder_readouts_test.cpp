/*
 * Builds the readout strips, icon toggles and small messages shown over the scene and compares
 * their texts, colours, geometry and taps with expected ones. Strips turn their parameters into
 * chips, and the checks read the chips' content and labels; pixels are sampled just for the
 * toggle's circle and the overlay surface. The widgets live under one window per test, which
 * supplies the messages and the theme. Ground strips take angles in radians and aerial strips in
 * degrees, so values cannot be carried from one to the other unconverted.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "common/widgets/controls/styled_label.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ui/camera_rotation_controls.h"
#include "viewfinder/overlays/ui/overlay_paint_surface.h"
#include "viewfinder/overlays/ui/terrain_unavailable_message.h"
#include "viewfinder/overlays/ui/viewfinder_icon_toggle.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

class ViewfinderReadoutsTest : public ::testing::Test {
 protected:
  ViewfinderReadoutsTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(640, 240);
  }

  static std::vector<QString> values(const ReadoutStrip& strip) {
    std::vector<QString> out;
    for (const ReadoutChip* chip : strip.chips()) out.push_back(chip->content().value);
    return out;
  }
  static std::vector<QString> captions(const ReadoutStrip& strip) {
    std::vector<QString> out;
    for (const ReadoutChip* chip : strip.chips()) out.push_back(chip->content().caption);
    return out;
  }

  QWidget window;
  // Must stay below window: members initialise in declaration order, and Theme::of() is given the
  // window's address.
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(&window).colors();
};

TEST_F(ViewfinderReadoutsTest, GroundStripReadsAltitudeAzimuthAndLens) {
  // The lens text is half the sensor width over the tangent of half the field of view: 90° gives
  // 18 / tan(45°) = 18 mm by default and 22 / tan(45°) = 22 mm on a 44 mm sensor. An override
  // replaces that result, 24.4 reading 24. Headings wrap into one turn, -30 becoming 330, and take
  // the nearest of eight compass points: 330 is 15° from NW but 30° from N.
  const struct {
    const char* name;
    GroundReadoutParams params;
    std::vector<QString> values;
  } cases[] = {
      {"a heading of -30° reads 330°",
       {.heading = -30 * kDegree, .pitch = 12.25 * kDegree, .horizontalFieldOfView = 90 * kDegree},
       {"+12.3°", "330.0° NW", "18mm"}},
      {"123.4° east of north", {.heading = 123.4 * kDegree, .horizontalFieldOfView = 90 * kDegree},
       {"+0.0°", "123.4° SE", "18mm"}},
      {"the override", {.horizontalFieldOfView = 90 * kDegree, .focalOverrideMm = 24.4}, {"+0.0°", "0.0° N", "24mm"}},
      {"a wider sensor", {.pitch = -5 * kDegree, .horizontalFieldOfView = 90 * kDegree, .sensorWidthMm = 44},
       {"\u22125.0°", "0.0° N", "22mm"}},
      {"the fisheye", {.projection = ViewfinderProjection::fisheye}, {"+0.0°", "0.0° N", "Fisheye"}},
      {"the panorama", {.projection = ViewfinderProjection::sphere360}, {"+0.0°", "0.0° N", "360"}},
  };
  for (const auto& c : cases) {
    GroundReadoutStrip strip(c.params, &window);
    EXPECT_EQ(values(strip), c.values) << c.name;
    EXPECT_EQ(captions(strip), (std::vector<QString>{"ALT", "AZ", "LENS"})) << c.name;
  }
}

TEST_F(ViewfinderReadoutsTest, OnlyTheLensChipIsTappedAndItIsInTheAccent) {
  int taps = 0;
  GroundReadoutStrip strip({.horizontalFieldOfView = 1, .onLensTap = [&] { ++taps; }}, &window);
  window.show();
  // Stops here on a wrong count, since the chips are indexed directly below.
  ASSERT_EQ(strip.chips().size(), 3u);
  QTest::mouseClick(strip.chips()[0], Qt::LeftButton);
  QTest::mouseClick(strip.chips()[1], Qt::LeftButton);
  EXPECT_EQ(taps, 0);
  // Anywhere on the chip, also beside its texts.
  QTest::mouseClick(strip.chips()[2], Qt::LeftButton, {}, QPoint(1, strip.chips()[2]->height() - 1));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(strip.chips()[0]->content().valueColor, colors.text);
  EXPECT_EQ(strip.chips()[1]->content().valueColor, colors.text);
  EXPECT_EQ(strip.chips()[2]->content().valueColor, colors.accent);
}

TEST_F(ViewfinderReadoutsTest, AerialStripReadsHeightHeadingAndTiltWithOneTap) {
  int taps = 0;
  AerialReadoutStrip bare({.heightMetres = 120, .headingDegrees = 45, .tiltDegrees = 30, .onTap = [&] { ++taps; }},
                          &window);
  // Tilt is shown with its sign reversed: 30 reads -30° here and -10 reads 10° in the second
  // strip.
  EXPECT_EQ(values(bare), (std::vector<QString>{"120.00 m", "45.0° NE", "-30°"}));
  EXPECT_EQ(captions(bare), (std::vector<QString>{"HEIGHT", "HEADING", "TILT"}));
  AerialReadoutStrip grounded({.heightMetres = 120, .groundElevationMetres = 1200, .tiltDegrees = -10}, &window);
  // With a ground elevation, the first caption gives the height above sea level in place of
  // HEIGHT: 1200 + 120 = 1320 m.
  EXPECT_EQ(captions(grounded)[0], "1320.00 m ASL");
  EXPECT_EQ(values(grounded)[2], "10°");
  window.show();
  for (ReadoutChip* chip : bare.chips()) {
    EXPECT_EQ(chip->content().valueColor, colors.text);
    QTest::mouseClick(chip, Qt::LeftButton);
  }
  EXPECT_EQ(taps, 3);
}

TEST_F(ViewfinderReadoutsTest, ChipsAreOutlinedOverTheSceneAndPlainOnThePanel) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(&window);
  for (const bool panel : {false, true}) {
    GroundReadoutStrip strip({.horizontalFieldOfView = 1, .panel = panel}, &window);
    EXPECT_EQ(strip.onPanel(), panel);
    for (const ReadoutChip* chip : strip.chips()) {
      const common::StyledLabel& value = *chip->valueLabel();
      const common::StyledLabel& caption = *chip->captionLabel();
      EXPECT_EQ(value.isOutlined(), !panel);
      EXPECT_EQ(caption.isOutlined(), !panel);
      EXPECT_EQ(value.style().font.weight(), QFont::Bold);
      // Sizes are multiples of the theme's text size, 1.3 for values and 0.6 for captions, rounded
      // because QFont holds whole pixels.
      EXPECT_EQ(value.style().font.pixelSize(), qRound(theme.textSize(1.3)));
      EXPECT_EQ(caption.style().font.weight(), QFont::Bold);
      EXPECT_EQ(caption.style().font.pixelSize(), qRound(theme.textSize(0.6)));
      EXPECT_DOUBLE_EQ(caption.style().font.letterSpacing(), 0.5);
      // rgb() leaves out the alpha, so this compares the colour without its opacity; the next
      // check covers the opacity.
      EXPECT_EQ(caption.style().color.rgb(), value.style().color.rgb());
      EXPECT_NEAR(caption.style().color.alphaF(), panel ? 1.0 : 0.7, 0.01) << "panel " << panel;
    }
  }
}

TEST_F(ViewfinderReadoutsTest, ChipsStandInARowOrAColumn) {
  window.show();
  GroundReadoutStrip row({.horizontalFieldOfView = 1}, &window);
  GroundReadoutStrip column({.horizontalFieldOfView = 1, .vertical = true}, &window);
  // Children made after their parent is shown stay hidden until shown themselves, and their chips'
  // positions are read below.
  row.show();
  column.show();
  QApplication::processEvents();
  const auto& r = row.chips();
  // QRect::right() is the last pixel inside, hence the extra 1: a chip at 0 that is 50 wide ends
  // at 49, and a neighbour at 56 leaves 56 - 49 - 1 = 6.
  EXPECT_EQ(r[1]->x() - r[0]->geometry().right() - 1, ReadoutStrip::kRowGap);
  EXPECT_EQ(r[2]->x() - r[1]->geometry().right() - 1, ReadoutStrip::kRowGap);
  EXPECT_EQ(r[0]->x(), 0) << "at the start";
  const auto& c = column.chips();
  EXPECT_EQ(c[1]->y() - c[0]->geometry().bottom() - 1, ReadoutStrip::kColumnGap);
  EXPECT_EQ(c[0]->y(), 0) << "at the start";
  EXPECT_EQ(c[0]->geometry().center().x(), c[2]->geometry().center().x()) << "centred across";
}

// fitWidth() has to measure against the full size and not the current one; otherwise a strip once
// shrunk could not return to scale 1 when room comes back.
TEST_F(ViewfinderReadoutsTest, StripsShrinkToFitButNeverGrow) {
  GroundReadoutStrip strip({.horizontalFieldOfView = 1}, &window);
  const int full = strip.sizeHint().width();
  const int valueSize = strip.chips()[0]->valueLabel()->style().font.pixelSize();
  strip.fitWidth(full * 2);
  EXPECT_EQ(strip.scale(), 1);
  EXPECT_EQ(strip.sizeHint().width(), full);
  strip.fitWidth(full / 2);
  // Bounded on both sides: with a full width of 300 the result must lie above 100 and at most at
  // 150, so the strip fits without shrinking far more than needed.
  EXPECT_LE(strip.sizeHint().width(), full / 2);
  EXPECT_GT(strip.sizeHint().width(), full / 3);
  EXPECT_LT(strip.chips()[0]->valueLabel()->style().font.pixelSize(), valueSize);
  EXPECT_EQ(strip.chips().size(), 3u);
  strip.fitWidth(full);
  EXPECT_EQ(strip.scale(), 1) << "room again: back to the full size";
  EXPECT_EQ(strip.sizeHint().width(), full);
}

TEST_F(ViewfinderReadoutsTest, IconToggleIsDisabledWithoutCallbackAndTintedWhenActive) {
  int taps = 0;
  // A missing callback outweighs the active flag: this toggle is passed true, yet it is disabled,
  // dimmed and without a circle.
  ViewfinderIconToggle off("grid_off", "Show photo frames", {}, true, &window);
  ViewfinderIconToggle idle("grid_on", "Show photo frames", [&] { ++taps; }, false, &window);
  ViewfinderIconToggle active("grid_on", "Show photo frames", [&] { ++taps; }, true, &window);
  EXPECT_FALSE(off.isEnabled());
  EXPECT_EQ(off.iconColor(), colors.dimText);
  EXPECT_EQ(idle.iconColor(), colors.text);
  EXPECT_EQ(active.iconColor(), colors.accent);
  EXPECT_EQ(active.size(), QSize(32, 32));
  EXPECT_EQ(active.accessibleName(), "Show photo frames");
  window.show();
  QTest::mouseClick(&off, Qt::LeftButton);
  QTest::mouseClick(&active, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // The active circle shows at the top of the button, inside the circle and
  // clear of the icon; neither the idle nor the disabled button has one.
  const auto top = [](ViewfinderIconToggle& toggle) {
    // grab() renders one button with its children, so siblings lying at the same spot do not show.
    // At 32 px wide the sample is (16, 2).
    return toggle.grab().toImage().pixelColor(toggle.width() / 2, 2);
  };
  EXPECT_NE(top(active), top(idle));
  EXPECT_EQ(top(off), top(idle));
}

TEST_F(ViewfinderReadoutsTest, RotationHintLetsTouchesThroughAndTheFeedButtonAsksForATurn) {
  RotatePhoneHint hint(&window);
  EXPECT_EQ(hint.text(), "Rotate your phone to match the camera");
  // With this attribute Qt passes mouse events on to whatever lies beneath the hint.
  EXPECT_TRUE(hint.testAttribute(Qt::WA_TransparentForMouseEvents));
  int turns = 0;
  RotateFeedButton button(1, [&] { ++turns; }, &window);
  window.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(turns, 1);
  // The tap leaves the button's own count at 1; the turn itself is up to the callback.
  EXPECT_EQ(button.quarterTurns(), 1);
  EXPECT_TRUE(platform::ui::materialIconCodepoint("screen_rotation").has_value());
}

TEST_F(ViewfinderReadoutsTest, OverlaySurfaceFillsItsRoomAndPaintsTheOverlay) {
  // Made without a parent; adding it to the window's layout hands it to the window, which then
  // deletes it.
  auto* surface = new OverlayPaintSurface([](QPainter& painter, QSizeF size) {
    // Half of each dimension covers the top left quarter. In the 640 × 240 window that is 320 ×
    // 120, so (10, 10) is red and (630, 230) is not.
    painter.fillRect(QRectF(QPointF(0, 0), size / 2), Qt::red);
  });
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(surface);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(surface->size(), window.size());
  EXPECT_TRUE(surface->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QImage picture = surface->grab().toImage();
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::red));
  EXPECT_NE(picture.pixelColor(window.width() - 10, window.height() - 10), QColor(Qt::red));
  TerrainUnavailableMessage message(&window);
  EXPECT_EQ(message.text(), "Terrain data unavailable");
}

// Places the widgets by hand on one coloured window and saves a picture, which nothing here
// compares. They are made before show(), so they appear along with the window.
TEST_F(ViewfinderReadoutsTest, PictureOfTheReadouts) {
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(92, 128, 176));
  window.setPalette(palette);
  auto* ground = new GroundReadoutStrip({.heading = -30 * kDegree, .pitch = 4 * kDegree,
                                         .horizontalFieldOfView = 90 * kDegree, .onLensTap = [] {}},
                                        &window);
  auto* panel = new GroundReadoutStrip({.heading = 1, .horizontalFieldOfView = 1, .panel = true}, &window);
  auto* aerial = new AerialReadoutStrip({.heightMetres = 120, .groundElevationMetres = 1200, .headingDegrees = 200,
                                         .tiltDegrees = 30, .vertical = true, .panel = true},
                                        &window);
  auto* hint = new RotatePhoneHint(&window);
  auto* feed = new RotateFeedButton(1, [] {}, &window);
  auto* grid = new ViewfinderIconToggle("grid_on", "Show photo frames", [] {}, true, &window);
  auto* render = new ViewfinderIconToggle("refresh", "Render scene", [] {}, false, &window);
  auto* busy = new ViewfinderIconToggle("hourglass_empty", "Render scene", {}, false, &window);
  window.show();
  QApplication::processEvents();
  ground->move(12, 12);
  panel->move(12, 70);
  aerial->move(460, 12);
  hint->adjustSize();
  hint->move(12, 150);
  // The width is read after the events have run, when the button has its shown size, and puts it
  // one inset in from the right edge.
  feed->move(window.width() - RotateFeedButton::kEdgeInset - feed->width(), 190);
  grid->move(12, 200);
  render->move(52, 200);
  busy->move(92, 200);
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_readouts.png");
  EXPECT_GT(ground->width(), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
