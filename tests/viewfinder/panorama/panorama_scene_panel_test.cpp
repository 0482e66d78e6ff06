/*
 * Drives a PanoramaScenePanel in a real window with mouse and touch events and checks what it
 * reports and paints. The fixture builds each config, whose callbacks write to its counters, and
 * holds the zoom outside the panel; the tests read these, or compare pixels of the grabbed window.
 * Time for the gestures comes from a manual clock, so a single tap is reported only after the test
 * advances it. Several tests hand the panel a new config while it is showing, two of them from
 * inside its own callbacks, which must survive being replaced.
 */
#include "viewfinder/panorama/ui/panorama_scene_panel.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPointingDevice>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/panorama/ui/panorama_status_chip.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// The plain equirectangular canvas: u across 360 degrees of azimuth, v from
// the zenith down to the nadir.
std::optional<SkyDirection> rectangular(double u, double v) { return SkyDirection{u * 360, 90 - v * 180}; }

// A scene image: sky blue above the horizon, green below, a red band at azimuth 0-30.
std::shared_ptr<const QImage> sceneImage() {
  // One pixel is one degree. The red band is painted last and over the full height, so it shows
  // both above and below the horizon.
  auto image = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  image->fill(QColor(70, 120, 200));
  QPainter painter(image.get());
  painter.fillRect(0, 90, 360, 90, QColor(40, 140, 60));
  painter.fillRect(0, 0, 30, 180, QColor(220, 40, 40));
  return image;
}

// One shot: azimuth 90 to 180, altitude -20 to 20.
std::shared_ptr<const PanoramaShotFootprints> onePlan() {
  auto plan = std::make_shared<PanoramaShotFootprints>();
  // A direction is (east, north, up). Its azimuth is brought from -180 to 180 into 0 to 360, so
  // west, (-1, 0, 0), gives -90 + 360 = 270. The clamp keeps rounding just past 1 from turning
  // asin into NaN.
  plan->push_back({[](const std::array<double, 3>& d) {
                     const double az = std::fmod(std::atan2(d[0], d[1]) * 180 / M_PI + 360, 360);
                     const double alt = std::asin(std::clamp(d[2], -1.0, 1.0)) * 180 / M_PI;
                     return az >= 90 && az <= 180 && alt >= -20 && alt <= 20;
                   },
                   QColor(255, 200, 0)});
  return plan;
}

// Common ground of the tests: a 400 x 200 window with English texts, a manual clock, a zoom and
// records of what the callbacks reported. The window has the 2:1 shape of the canvas, so azimuth a
// falls at x = a / 360 x 400 and the horizon at y = 100.
class PanoramaScenePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto english = common::parseLocaleName("en");
    // The texts are provided on the window before a panel is created in it, and in a fixed
    // language, because some tests compare a chip's message word for word.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(english),
                                       root::lookupAppLocalizations(english));
    window.resize(400, 200);
  }

  PanoramaScenePanel* show(PanoramaSceneStatus status) {
    // The window owns the panel as its parent. A test that shows another one deletes the first
    // before, since each covers the whole window.
    auto* panel = new PanoramaScenePanel(configFor(status), &window);
    panel->setGeometry(window.rect());
    panel->show();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return panel;
  }
  // Each call makes a new plan and a new image but points to the same zoom and counters, so
  // replacing the config neither resets the zoom nor loses what was recorded.
  PanoramaScenePanelConfig configFor(PanoramaSceneStatus status) {
    PanoramaScenePanelConfig config{.plan = onePlan(),
                                    .zoom = &zoom,
                                    .snapshot = sceneImage(),
                                    .status = status,
                                    .canvas = {},
                                    .projection = rectangular,
                                    .canvasAspect = 2,
                                    .onShotTapped = [this](int shot) { tapped.push_back(shot); },
                                    .onDragUpdate = [this](double dx, double) { dragged += dx; },
                                    .onDragEnd = [this] { ++dragEnds; },
                                    .onRetry = [this] { ++retries; }};
    return config;
  }
  void snapshot(const QString& name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Events go straight to the child of the gesture surface, with points given in the window's 400
  // x 200 coordinates.
  QWidget* target(PanoramaScenePanel* panel) { return panel->gestureSurface()->child(); }

  platform::ui::ManualAnimationClock clock;  // before the window: its gesture trackers read it
  QWidget window;
  platform::ValueNotifier<PreviewZoom> zoom;
  std::vector<int> tapped;
  double dragged = 0;
  int dragEnds = 0;
  int retries = 0;
};

TEST_F(PanoramaScenePanelTest, AReadySceneShowsNoChipAndATapSelectsTheShotUnderIt) {
  PanoramaScenePanel* panel = show(PanoramaSceneStatus::ready);
  EXPECT_EQ(panel->statusChip(), nullptr);
  snapshot("panorama_scene_panel");
  // Azimuth 135, altitude 0: x = 135 / 360 * 400, y = 100.
  QTest::mouseClick(target(panel), Qt::LeftButton, {}, QPoint(150, 100));
  clock.advance(350ms);  // past the double-tap wait of the tap recognizer
  EXPECT_EQ(tapped, (std::vector<int>{0}));
  // x = 20 is azimuth 18, outside the shot's 90 to 180, so the list must keep its single entry.
  QTest::mouseClick(target(panel), Qt::LeftButton, {}, QPoint(20, 100));
  clock.advance(350ms);
  EXPECT_EQ(tapped.size(), 1u) << "no shot there";
}

TEST_F(PanoramaScenePanelTest, AFailedRenderShowsARetryChipAndUnsupportedPaintsOnlyTheOverlay) {
  PanoramaScenePanel* failed = show(PanoramaSceneStatus::failed);
  ASSERT_NE(failed->statusChip(), nullptr);
  EXPECT_TRUE(failed->statusChip()->isTappable());
  snapshot("panorama_scene_panel_failed");
  QTest::mouseClick(failed->statusChip(), Qt::LeftButton, {}, QPoint(30, failed->statusChip()->height() / 2));
  EXPECT_EQ(retries, 1);
  delete failed;

  PanoramaScenePanel* unsupported = show(PanoramaSceneStatus::unsupported);
  ASSERT_NE(unsupported->statusChip(), nullptr);
  EXPECT_FALSE(unsupported->statusChip()->isTappable());
  snapshot("panorama_scene_panel_unsupported");
  const QImage image = window.grab().toImage();
  // x = 10 is about azimuth 9, inside the red band that reaches down to the nadir and away from
  // the shot, so red here would mean that the snapshot was painted although the config carries
  // one.
  EXPECT_NE(image.pixelColor(10, 150), QColor(220, 40, 40)) << "no scene is painted";
  delete unsupported;

  PanoramaScenePanel* none = show(PanoramaSceneStatus::none);
  ASSERT_NE(none->statusChip(), nullptr);
  EXPECT_EQ(none->statusChip()->message(), QStringLiteral("Scene not rendered yet"));
}

TEST_F(PanoramaScenePanelTest, ARetryThatShowsTheNewStatusAtOnceReplacesTheChipSafely) {
  // The usual owner: a retry starts the render again and shows its status,
  // which replaces the chip that was tapped.
  PanoramaScenePanel* panel = show(PanoramaSceneStatus::failed);
  // The text is too long to be kept inside the string object, so it is freed with the callback
  // that captured it. If the panel destroyed the callback during the call, the later use of the
  // note would read freed memory.
  const std::string note = "retried, long enough a note to live on the heap";
  std::vector<std::string> notes;
  PanoramaScenePanelConfig failed = configFor(PanoramaSceneStatus::failed);
  failed.onRetry = [this, panel, note, &notes] {
    // This replaces the config that holds the very callback now running. The note is used only
    // afterwards, which needs the captures to be still alive.
    panel->setConfig(configFor(PanoramaSceneStatus::none));
    notes.push_back(note);
  };
  panel->setConfig(std::move(failed));
  // The QPointer turns null when the chip is destroyed, so the test can watch the old chip without
  // touching it.
  QPointer<PanoramaStatusChip> tappedChip = panel->statusChip();
  ASSERT_NE(tappedChip, nullptr);
  QTest::mouseClick(tappedChip, Qt::LeftButton, {}, QPoint(30, tappedChip->height() / 2));
  EXPECT_EQ(notes, std::vector<std::string>{note});
  ASSERT_NE(panel->statusChip(), nullptr);
  EXPECT_EQ(panel->statusChip()->message(), QStringLiteral("Scene not rendered yet"));
  // The new chip is there at once, but the tapped one is still handling its mouse event then. The
  // wait runs the event loop, which lets the old chip be destroyed later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tappedChip.isNull(); }, 2000)) << "the tapped chip goes afterwards";
}

TEST_F(PanoramaScenePanelTest, AShotTapAndADragAnsweredWithANewConfigKeepRunningTheirCallbacks) {
  PanoramaScenePanel* panel = show(PanoramaSceneStatus::ready);
  const std::string note = "answered, long enough a note to live on the heap";
  std::vector<std::string> notes;
  // Each config made here answers a tap or a drag's end by installing another like it, so the
  // function refers to itself by reference and must live as long as those callbacks may run. The
  // note is captured by value so that it belongs to the callback being replaced.
  std::function<PanoramaScenePanelConfig()> answering = [&] {
    PanoramaScenePanelConfig config = configFor(PanoramaSceneStatus::ready);
    config.onShotTapped = [&, note](int) {
      panel->setConfig(answering());
      notes.push_back(note);
    };
    config.onDragEnd = [&, note] {
      panel->setConfig(answering());
      notes.push_back(note);
    };
    return config;
  };
  panel->setConfig(answering());
  QTest::mouseClick(target(panel), Qt::LeftButton, {}, QPoint(150, 100));
  clock.advance(350ms);
  ASSERT_EQ(notes.size(), 1u) << "the shot under the tap";
  // Looked up again, since the tap has just given the panel a new config.
  QWidget* scene = target(panel);
  QTest::mousePress(scene, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(scene, QPoint(160, 100));
  QTest::mouseMove(scene, QPoint(220, 100));
  QTest::mouseRelease(scene, Qt::LeftButton, {}, QPoint(220, 100));
  EXPECT_EQ(notes.size(), 2u) << "the drag's end";
}

TEST_F(PanoramaScenePanelTest, TwoFingersZoomWithinLimitsADoubleTapResetsAndOneFingerTurns) {
  PanoramaScenePanel* panel = show(PanoramaSceneStatus::ready);
  // Static, so that the touch device is created once for the process.
  static QPointingDevice* screen = QTest::createTouchDevice();
  QWidget* scene = target(panel);
  QTest::touchEvent(scene, screen).press(0, QPoint(150, 100)).press(1, QPoint(250, 100));
  // The fingers go from 100 px apart to 200 px, which doubles the scale. At scale 2 the scene is
  // 800 px wide in a 400 px window, so an offset between -400 and 0 leaves no gap at either side.
  QTest::touchEvent(scene, screen).move(0, QPoint(100, 100)).move(1, QPoint(300, 100));
  EXPECT_NEAR(zoom.value().scale, 2.0, 1e-9);
  EXPECT_LE(zoom.value().tx, 0);
  EXPECT_GE(zoom.value().tx, -400);
  // 4400 px apart would be 44 times the starting distance; the scale stops at its upper limit
  // instead.
  QTest::touchEvent(scene, screen).move(0, QPoint(-2000, 100)).move(1, QPoint(2400, 100));
  EXPECT_DOUBLE_EQ(zoom.value().scale, 12) << "stops at 12";
  QTest::touchEvent(scene, screen).release(0, QPoint(-2000, 100)).release(1, QPoint(2400, 100));
  snapshot("panorama_scene_panel_zoomed");
  // The clock is not advanced between the two clicks, so they count as one double tap instead of
  // two single ones.
  QTest::mouseClick(scene, Qt::LeftButton, {}, QPoint(200, 100));
  QTest::mouseClick(scene, Qt::LeftButton, {}, QPoint(200, 100));
  EXPECT_EQ(zoom.value(), PreviewZoom{}) << "a double tap goes back to zoom 1";

  QTest::mousePress(scene, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(scene, QPoint(110, 100));
  QTest::mouseMove(scene, QPoint(130, 100));
  QTest::mouseRelease(scene, Qt::LeftButton, {}, QPoint(130, 100));
  // The moves add up to 10 + 20 = 30. The counters run from the start of the test, so this and the
  // single drag end also show that the pinch and the double tap reported no drag.
  EXPECT_DOUBLE_EQ(dragged, 30) << "the drag carries the movement made before it was claimed";
  EXPECT_EQ(dragEnds, 1);
  EXPECT_EQ(zoom.value(), PreviewZoom{}) << "one finger turns, it does not zoom";
}

// A colour `over` laid at `alpha` over an opaque `under`, channel by channel.
QColor blended(QColor under, QColor over, double alpha) {
  // Laying (255, 200, 0) at 0.32 over grey 128 gives a red of 128 x 0.68 + 255 x 0.32 = 168.64, so
  // 169, and in the same way a green of 151 and a blue of 87.
  const auto mix = [alpha](int a, int b) { return static_cast<int>(std::lround(a * (1 - alpha) + b * alpha)); };
  return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

bool near(QColor actual, QColor expected, int tolerance = 3) {
  // Each channel is compared on its own. The default of 3 leaves room for rounding while blending;
  // callers that look at thin lines pass more.
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

TEST_F(PanoramaScenePanelTest, TheSkyTurnsWhileTheTerrainApartStaysPut) {
  // Sky: blue with a red band at azimuth 0-30. Terrain: clear above the
  // horizon, green below with a dark mark at azimuth 180-210.
  auto sky = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  sky->fill(QColor(70, 120, 200));
  // The temporary painter ends with this statement, so the image is finished before it is handed
  // on.
  QPainter(sky.get()).fillRect(0, 0, 30, 180, QColor(220, 40, 40));
  auto terrain = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  terrain->fill(Qt::transparent);
  {
    QPainter ground(terrain.get());
    ground.fillRect(0, 90, 360, 90, QColor(40, 140, 60));
    ground.fillRect(180, 90, 30, 90, QColor(20, 20, 20));
  }
  PanoramaScenePanel* panel = show(PanoramaSceneStatus::ready);
  PanoramaScenePanelConfig config = configFor(PanoramaSceneStatus::ready);
  // Without a plan no footprint tints the scene, so the colours below can be compared exactly.
  config.plan.reset();
  config.snapshot = sky;
  config.terrain = terrain;
  config.rotationAxisAltitude = 90;  // about the zenith: a pure turn in azimuth
  // The canvas shows 360 degrees across 400 px: azimuth a at x = a / 360 * 400.
  const auto x = [](double azimuth) { return static_cast<int>(std::lround(azimuth / 360 * 400)); };
  const int skyRow = 50, groundRow = 150;  // altitude 45 and -45
  for (const double turn : {0.0, 45.0, -60.0}) {
    SCOPED_TRACE(turn);
    config.skyRotationDeg = turn;
    panel->setConfig(config);
    const QImage image = window.grab().toImage();
    if (turn == 45.0) snapshot("panorama_scene_panel_sky_turned");
    // Turning by t moves what the sky shows at azimuth a to azimuth a + t.
    const double bandCentre = std::fmod(15 + turn + 360, 360);
    EXPECT_EQ(image.pixelColor(x(bandCentre), skyRow), QColor(220, 40, 40)) << "the band moved with the sky";
    // At azimuth 15 the turned band is gone, as it then covers 45 to 75 or 300 to 330. Without a
    // turn it is still there, so the check is skipped.
    if (turn != 0) EXPECT_EQ(image.pixelColor(x(15), skyRow), QColor(70, 120, 200)) << "and left its place";
    EXPECT_EQ(image.pixelColor(x(195), groundRow), QColor(20, 20, 20)) << "the terrain's mark stays";
    // The sky's band reaches below the horizon too, so green at its centre shows that the terrain
    // is drawn over the sky.
    EXPECT_EQ(image.pixelColor(x(bandCentre), groundRow), QColor(40, 140, 60)) << "the terrain hides the sky";
  }
}

TEST_F(PanoramaScenePanelTest, PhotoAreasMarkTheSelectedAndHoveredRowsAndDimTheRest) {
  // Three shots along the horizon, at azimuth 45, 135 and 225 (+- 30), on a grey scene.
  auto plan = std::make_shared<PanoramaShotFootprints>();
  for (const double centre : {45.0, 135.0, 225.0}) {
    plan->push_back({[centre](const std::array<double, 3>& d) {
                       const double az = std::fmod(std::atan2(d[0], d[1]) * 180 / M_PI + 360, 360);
                       const double alt = std::asin(std::clamp(d[2], -1.0, 1.0)) * 180 / M_PI;
                       return std::abs(az - centre) <= 30 && std::abs(alt) <= 30;
                     },
                     QColor(255, 200, 0)});
  }
  const QColor grey(128, 128, 128);
  auto scene = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  scene->fill(grey);
  PanoramaScenePanel* panel = show(PanoramaSceneStatus::ready);
  // The cases leave their accent empty and still expect this colour, so the panel has to fill it
  // in from its theme.
  const QColor accent = platform::ui::Theme::of(panel).colors().accent;
  const QColor own(255, 200, 0);
  struct Case {
    const char* name;
    PanoramaPhotoAreas areas;
    std::array<QColor, 3> expected;  // at each shot's centre
  };
  // A footprint is normally filled with its own colour at 0.32. Once the areas are shown and at
  // least one shot is selected or hovered, those shots take the accent at 0.32 and the others fall
  // to 0.1. A selection without `shown` changes nothing, and `shown` without a marked shot dims
  // nothing.
  const std::vector<Case> cases{
      {"hidden",
       {.shown = false, .selectedShots = {0, 1}, .hoveredShots = {}, .accent = {}},
       {blended(grey, own, 0.32), blended(grey, own, 0.32), blended(grey, own, 0.32)}},
      {"shown, no row",
       {.shown = true, .selectedShots = {}, .hoveredShots = {}, .accent = {}},
       {blended(grey, own, 0.32), blended(grey, own, 0.32), blended(grey, own, 0.32)}},
      {"a row of two",
       {.shown = true, .selectedShots = {0, 1}, .hoveredShots = {}, .accent = {}},
       {blended(grey, accent, 0.32), blended(grey, accent, 0.32), blended(grey, own, 0.1)}},
      {"a row and a hovered one",
       {.shown = true, .selectedShots = {1}, .hoveredShots = {2}, .accent = {}},
       {blended(grey, own, 0.1), blended(grey, accent, 0.32), blended(grey, accent, 0.32)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanoramaScenePanelConfig config = configFor(PanoramaSceneStatus::ready);
    config.plan = plan;
    config.snapshot = scene;
    config.photoAreas = c.areas;
    panel->setConfig(config);
    const QImage image = window.grab().toImage();
    if (std::string(c.name) == "a row of two") snapshot("panorama_scene_panel_photo_areas");
    for (int shot = 0; shot < 3; ++shot) {
      // The centres 45, 135 and 225 fall at x = 50, 150 and 250 on the horizon, 30 degrees from
      // any edge, so only the fill is measured and not the frame.
      const QColor actual = image.pixelColor(static_cast<int>(std::lround((45 + 90 * shot) / 360.0 * 400)), 100);
      EXPECT_TRUE(near(actual, c.expected[static_cast<std::size_t>(shot)]))
          << "shot " << shot << ": " << actual.name().toStdString() << " instead of "
          << c.expected[static_cast<std::size_t>(shot)].name().toStdString();
    }
  }
  // A selected shot's frame is drawn in the accent itself: on its left edge at azimuth 15.
  PanoramaScenePanelConfig framed = configFor(PanoramaSceneStatus::ready);
  framed.plan = plan;
  framed.snapshot = scene;
  framed.photoAreas = {.shown = true, .selectedShots = {0}, .hoveredShots = {}, .accent = {}};
  panel->setConfig(framed);
  const QImage image = window.grab().toImage();
  const int edge = static_cast<int>(std::lround(15 / 360.0 * 400));
  bool accentOnEdge = false;
  // Azimuth 15 is x = 16.67, so the line may fall between pixels and blend with its surroundings.
  // One close match within 2 px is enough, with a wider tolerance.
  for (int dx = -2; dx <= 2; ++dx) accentOnEdge = accentOnEdge || near(image.pixelColor(edge + dx, 100), accent, 24);
  EXPECT_TRUE(accentOnEdge);
  const int otherEdge = static_cast<int>(std::lround(105 / 360.0 * 400));
  // 105 is the left edge of the second shot, which is not selected. Here each pixel around the
  // edge must differ from the accent, so its frame cannot have been drawn in it.
  for (int dx = -2; dx <= 2; ++dx) EXPECT_FALSE(near(image.pixelColor(otherEdge + dx, 100), accent, 24));
}

}  // namespace
}  // namespace orvane::viewfinder
