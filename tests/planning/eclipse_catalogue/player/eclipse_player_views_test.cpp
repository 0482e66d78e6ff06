#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"
#include "planning/eclipse_catalogue/player/eclipse_player_fixtures.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_frame_painters.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_canvas.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_controls.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_full_screen.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_header.h"
#include "planning/eclipse_planner/moon_texture.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using testing::FakePlanning;

constexpr double kNewYorkLatitude = 40.7128;
constexpr double kNewYorkLongitude = -74.0060;

class EclipsePlayerViewsTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
  }

  EclipsePlayer* card(EclipsePlayerInput input, int width = 380) {
    auto* player = new EclipsePlayer(std::move(input), planning_.services(), home);
    player->resize(width, player->heightForWidth(width));
    player->show();
    return player;
  }

  void snapshot(QWidget* widget, const char* name) {
    EXPECT_TRUE(widget->grab().save(common::testing::snapshotDir() + "/" + name + ".png")) << name;
  }

  // Runs what is posted, without waiting for a running replay to end.
  void flush() {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  FakePlanning planning_;
};

// The card at the moments the player is looked at: mid-partial of a solar
// eclipse, totality of a lunar one, an eclipse not seen from the place (the
// Sun under the ground at the South Pole) and a moment with the Sun set.
TEST_F(EclipsePlayerViewsTest, CardsShowThePhaseAtThePosition) {
  struct Case {
    const char* name;
    bool lunar;
    double latitude;
    double longitude;
    double position;
    QString phase;
  };
  const std::vector<Case> cases = {
      {"eclipse_player_solar_partial", false, testing::kDallasLatitude, testing::kDallasLongitude, 0.25,
       "Partial phase · "},
      {"eclipse_player_lunar_total", true, kNewYorkLatitude, kNewYorkLongitude, 0.5, "Totality"},
      {"eclipse_player_not_visible_here", false, -89.9, 0.0, 0.5, "below horizon"},
  };
  // The snapshots show the Moon's texture.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return moonTextureImage().has_value(); }));
  for (const Case& c : cases) {
    planning_.latitude = c.latitude;
    planning_.longitude = c.longitude;
    EclipsePlayer* player = card(c.lunar ? testing::lunarInputAt(c.latitude, c.longitude)
                                         : testing::solarInputAt(c.latitude, c.longitude));
    player->state().scrubTo(c.position);
    EXPECT_TRUE(player->header()->phaseText().startsWith(c.phase)) << c.name << ": " << player->header()->phaseText().toStdString();
    EXPECT_FALSE(player->header()->timeText().isEmpty());
    EXPECT_EQ(player->findChild<QWidget*>("eclipsePlayerTitle")->findChild<QLabel*>()->text(), "Simulation");
    snapshot(player, c.name);
    delete player;
  }
}

// Lisbon saw the eclipse of 2024-04-08 only at sunset: past the Sun's
// setting the header reads "below horizon" and the ground covers the Sun.
TEST_F(EclipsePlayerViewsTest, AfterSunsetTheGroundCoversTheSun) {
  planning_.latitude = 38.7223;
  planning_.longitude = -9.1393;
  const EclipsePlayerInput lisbon = testing::solarInputAt(planning_.latitude, planning_.longitude);
  EclipsePlayer* player = card(lisbon);
  const std::vector<SolarEclipseFrame>& frames = *player->state().geometry().solarFrames;
  const auto set = std::find_if(frames.begin(), frames.end(), [](const SolarEclipseFrame& f) { return f.sunAltitude <= 0; });
  ASSERT_NE(set, frames.end());
  const double position = static_cast<double>(set - frames.begin()) / 119 + 1e-9;
  player->state().scrubTo(position);
  EXPECT_EQ(player->header()->phaseText(), "below horizon");
  snapshot(player, "eclipse_player_sun_below_horizon");
  const QImage image = player->canvas()->grab().toImage();
  const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
  EXPECT_LT(centre.red(), 60) << "the ground covers the Sun";
}

TEST_F(EclipsePlayerViewsTest, AnEmptyPlayerShowsThePeakAndNoPhase) {
  EclipsePlayer* player = card({testing::solarEntry2024(), std::nullopt, std::nullopt});
  EXPECT_EQ(player->header()->phaseText(), "");
  EXPECT_FALSE(player->header()->timeText().isEmpty());
  snapshot(player, "eclipse_player_empty");
}

TEST_F(EclipsePlayerViewsTest, TheFlatHorizonNoteShowsOnlyOnceLoadingFoundNoTerrain) {
  EclipsePlayer* flat = card(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  const int before = flat->height();
  EXPECT_EQ(flat->terrainNote(), nullptr);
  planning_.horizonAsks.back().answer.complete(std::vector<double>(360, 0.0));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return flat->terrainNote() != nullptr; }));
  EXPECT_GT(flat->heightForWidth(flat->width()), before);
  EXPECT_EQ(static_cast<common::ThemedText*>(flat->terrainNote())->text(),
            "Terrain outline unavailable — showing a flat horizon.");
  flat->resize(flat->width(), flat->heightForWidth(flat->width()));
  snapshot(flat, "eclipse_player_flat_horizon_note");
  EclipsePlayer* hilly = card(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  std::vector<double> ridge(360, 0.0);
  ridge[250] = 2.0;
  planning_.horizonAsks.back().answer.complete(ridge);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return hilly->state().horizonLoaded(); }));
  EXPECT_EQ(hilly->terrainNote(), nullptr);
}

// The application's services before start-up: no planning context, so the
// observer is (0, 0) and nothing is written; with no elevation source the
// terrain lookup answers a flat horizon.
TEST_F(EclipsePlayerViewsTest, WithTheApplicationsServicesBeforeStartUpThePlayerStillReplays) {
  auto* player = new EclipsePlayer(testing::solarInputAt(0, 0), home);
  player->resize(380, player->heightForWidth(380));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return player->state().horizonLoaded(); }));
  EXPECT_NE(player->terrainNote(), nullptr);
  player->state().togglePlayback();
  clock.advance(1s);
  EXPECT_GT(player->state().position(), 0.05);
  player->state().togglePlayback();
}

TEST_F(EclipsePlayerViewsTest, TheControlsPlayScrubAndSetThePlanningTime) {
  EclipsePlayer* player = card(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  EclipsePlayerControls* controls = player->controls();
  controls->playPauseButton()->click();
  EXPECT_TRUE(player->state().playing());
  clock.advance(1s);
  flush();
  EXPECT_TRUE(controls->playPauseButton()->isPlaying());
  EXPECT_NEAR(controls->sliderPosition(), player->state().position(), 1e-3);
  // A drag stops the replay; its release sets the planning time once, with feedback.
  planning_.writes.clear();
  QSlider* slider = controls->slider();
  slider->setSliderDown(true);
  slider->setSliderPosition(slider->maximum() * 3 / 10);
  EXPECT_FALSE(player->state().playing());
  EXPECT_NEAR(player->state().position(), 0.3, 1e-9);
  EXPECT_TRUE(planning_.writes.empty());
  slider->setSliderDown(false);
  ASSERT_EQ(planning_.writes.size(), 1u);
  EXPECT_TRUE(planning_.writes[0].second);
  EXPECT_EQ(planning_.writes[0].first, player->state().playerTimeAt(0.3));
  settle();
  EXPECT_FALSE(controls->playPauseButton()->isPlaying());
  // The time chip sets the planning time to the shown instant.
  player->header()->timeChip()->click();
  ASSERT_EQ(planning_.writes.size(), 2u);
  EXPECT_TRUE(planning_.writes[1].second);
}

// The planning time moved elsewhere to an instant inside the eclipse moves
// the slider there.
TEST_F(EclipsePlayerViewsTest, TheSliderFollowsThePlanningTime) {
  EclipsePlayer* player = card(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  const EclipsePlayerGeometry& g = player->state().geometry();
  const std::int64_t start = g.startTime->millisecondsSinceEpoch();
  const std::int64_t span = g.endTime->millisecondsSinceEpoch() - start;
  planning_.moveTo(base::DateTime::fromMillisecondsSinceEpoch(start + span * 7 / 10, true));
  EXPECT_NEAR(player->controls()->sliderPosition(), 0.7, 1e-3);
}

TEST_F(EclipsePlayerViewsTest, PinchZoomsBetweenHalfAndSixAndDoubleTapResets) {
  EclipsePlayer* player = card(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  EclipseSkyZoom* sky = player->canvas()->skyZoom();
  sky->pinchStarted();
  sky->pinchUpdated(2.0);
  EXPECT_EQ(player->state().zoom().value(), 2.0);
  EXPECT_EQ(sky->frameView()->scale(), 2.0);
  sky->pinchStarted();
  sky->pinchUpdated(5.0);
  EXPECT_EQ(player->state().zoom().value(), 6.0);
  sky->pinchStarted();
  sky->pinchUpdated(0.01);
  EXPECT_EQ(player->state().zoom().value(), 0.5);
  sky->doubleTapped();
  EXPECT_EQ(player->state().zoom().value(), 1.0);
  EXPECT_EQ(sky->frameView()->scale(), 1.0);
}

// Opening the full-screen page while playing keeps playing; closing it
// returns to the card at the same position and zoom.
TEST_F(EclipsePlayerViewsTest, TheFullScreenPageSharesTheReplayAndTheZoom) {
  planning_.latitude = kNewYorkLatitude;
  planning_.longitude = kNewYorkLongitude;
  EclipsePlayer* player = card(testing::lunarInputAt(kNewYorkLatitude, kNewYorkLongitude));
  player->state().togglePlayback();
  clock.advance(2s);
  EclipseOverlayButton* open = player->canvas()->skyZoom()->fullScreenButton();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->icon(), "fullscreen");
  open->click();
  clock.advance(500ms);
  flush();
  ASSERT_EQ(navigator->routes().size(), 2u);
  auto* page = dynamic_cast<EclipsePlayerFullScreen*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(player->state().playing());
  EXPECT_EQ(page->view()->canvas()->skyZoom()->fullScreenButton(), nullptr);
  EXPECT_TRUE(page->view()->controls()->playPauseButton()->isPlaying());
  EXPECT_GE(page->view()->controls()->playPauseButton()->sizeHint().width(), 52);
  page->view()->canvas()->skyZoom()->pinchStarted();
  page->view()->canvas()->skyZoom()->pinchUpdated(3.0);
  EXPECT_EQ(player->state().zoom().value(), 3.0);
  EXPECT_EQ(page->view()->header()->phaseText(), player->header()->phaseText());
  snapshot(page, "eclipse_player_full_screen");
  static_cast<QAbstractButton*>(page->view()->closeButton())->click();
  clock.advance(500ms);
  flush();
  EXPECT_EQ(navigator->routes().size(), 1u);
  const double position = player->state().position();
  EXPECT_GT(position, 0.1);
  EXPECT_EQ(player->canvas()->skyZoom()->frameView()->scale(), 3.0);
}

// The full-screen panel stepped on the manual clock: the view, the caption
// and the controls show the one moment of the player, and the close button
// stays while it plays.
TEST_F(EclipsePlayerViewsTest, ThePanelShowsOneMomentInEveryPartAsThePlayerSteps) {
  planning_.latitude = kNewYorkLatitude;
  planning_.longitude = kNewYorkLongitude;
  auto state = std::make_shared<EclipsePlayerState>(testing::lunarInputAt(kNewYorkLatitude, kNewYorkLongitude),
                                                    planning_.services());
  bool closed = false;
  auto* panel = new EclipsePlayerFullScreenView(state, [&closed] { closed = true; }, home);
  panel->resize(380, 640);
  panel->show();
  EXPECT_EQ(panel->canvas()->skyZoom()->fullScreenButton(), nullptr);
  state->togglePlayback();
  double last = -1;
  QString lastTime;
  for (int step = 0; step < 6; ++step) {
    clock.advance(700ms);
    flush();
    const double position = state->position();
    EXPECT_GT(position, last);
    last = position;
    EXPECT_EQ(panel->canvas()->skyZoom()->frameView()->position(), position);
    EXPECT_NEAR(panel->controls()->sliderPosition(), position, 1e-4);
    EXPECT_FALSE(panel->header()->phaseText().isEmpty());
    EXPECT_NE(panel->header()->timeText(), lastTime) << "the caption moves with the view";
    lastTime = panel->header()->timeText();
    EXPECT_TRUE(panel->controls()->playPauseButton()->isPlaying());
    ASSERT_NE(panel->closeButton(), nullptr);
    EXPECT_TRUE(panel->closeButton()->isVisible());
  }
  static_cast<QAbstractButton*>(panel->closeButton())->click();
  EXPECT_TRUE(closed);
  delete panel;
}

TEST_F(EclipsePlayerViewsTest, TheFrameViewRepaintsWithTheMoonTextureOnceItArrives) {
  EclipsePlayer* player = card(testing::lunarInputAt(kNewYorkLatitude, kNewYorkLongitude));
  EclipseFrameView* view = player->canvas()->skyZoom()->frameView();
  ASSERT_TRUE(view->lunarPainter());
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return moonTextureImage().has_value(); }));
  ASSERT_TRUE(view->lunarPainter()->moonImage);
  EXPECT_EQ(view->lunarPainter()->moonImage->width(), 256);
}

QImage paintLunar(const LunarEclipseFrame& frame, const std::vector<double>* horizon = nullptr) {
  QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  LunarEclipseFramePainter{.frame = frame, .horizon = horizon, .dimText = Qt::gray}.paint(painter, image.size());
  return image;
}

LunarEclipseFrame lunarFrame(double axisKm, double shadowAngle, double moonAltitude) {
  return {.axisDistanceKm = axisKm, .umbraRadiusKm = 4600, .penumbraRadiusKm = 8000, .shadowAngle = shadowAngle,
          .moonAltitude = moonAltitude, .moonAzimuth = 120, .moonDistanceKm = 384400};
}

// The Moon of radius 50 px at (150, 100); the umbra's edge through the
// Moon's centre, its axis to the right (shadowAngle 90): the right half is
// dark red, the left half the grey Moon.
TEST(EclipseFramePainters, TheUmbraFallsOnTheSideOfItsDirection) {
  const QImage image = paintLunar(lunarFrame(4600, 90, 30));
  const QColor right = image.pixelColor(150 + 30, 100);
  const QColor left = image.pixelColor(150 - 30, 100);
  EXPECT_GT(left.red(), 150);
  EXPECT_GT(left.blue(), 150);
  EXPECT_LT(right.red(), 150);
  EXPECT_GT(right.red(), right.blue() + 20) << "reddish umbra";
  // Outside the Moon only the outlines show; the shadow's fill does not.
  EXPECT_EQ(image.pixelColor(150 + 60, 100).alpha(), 0);
}

TEST(EclipseFramePainters, TheGroundRisesOverAMoonBelowTheHorizon) {
  // 14 px per degree: at −2° the ground's edge lies 28 px above the centre.
  const QImage below = paintLunar(lunarFrame(20000, 0, -2));
  EXPECT_LT(below.pixelColor(150, 100).red(), 60);
  EXPECT_GT(below.pixelColor(150, 100 - 40).red(), 150);
  // Above the horizon (no terrain): the edge 14 px per degree below the centre.
  const QImage above = paintLunar(lunarFrame(20000, 0, 3));
  EXPECT_GT(above.pixelColor(150, 100 + 30).red(), 150);
  EXPECT_LT(above.pixelColor(150, 100 + 48).red(), 60);
  EXPECT_EQ(above.pixelColor(5, 199).red(), 18);
}

void expectColour(const QColor& actual, int r, int g, int b, int a, int tolerance, const char* what) {
  EXPECT_NEAR(actual.red(), r, tolerance) << what;
  EXPECT_NEAR(actual.green(), g, tolerance) << what;
  EXPECT_NEAR(actual.blue(), b, tolerance) << what;
  EXPECT_NEAR(actual.alpha(), a, tolerance) << what;
}

// The colour table, row by row, as painted (the fills over the grey Moon
// composited by their alpha). The Moon's radius is 50 px at (150, 100).
TEST(EclipseFramePainters, TheFillsAreThoseOfTheColourTable) {
  // Ground (230, 18, 18, 26) on the empty canvas below a Moon 3 degrees up.
  const QImage clear = paintLunar(lunarFrame(20000, 0, 3));
  expectColour(clear.pixelColor(5, 199), 18, 18, 26, 230, 1, "ground");
  // The untextured Moon: (237, 237, 242) at the centre to (185, 185, 198) at the rim.
  expectColour(clear.pixelColor(150, 100), 237, 237, 242, 255, 2, "Moon centre");
  expectColour(clear.pixelColor(150 - 49, 100), 185, 185, 198, 255, 5, "Moon rim");
  // Penumbra (255, 11, 13, 20) at opacity 0.28 over the Moon's centre; the umbra misses the Moon.
  const QImage penumbral = paintLunar(lunarFrame(7000, 0, 3));
  expectColour(penumbral.pixelColor(150, 100), 174, 174, 180, 255, 2, "penumbra over the Moon");
  // Umbra centre (179, 138, 42, 18) over the penumbra, the Moon on the axis.
  const QImage total = paintLunar(lunarFrame(0, 0, 3));
  expectColour(total.pixelColor(150, 100), 149, 81, 66, 255, 3, "umbra centre");
}

// At greatest eclipse the Moon stands centred on the Sun.
TEST(EclipseFramePainters, TheMoonCoversTheSunAtGreatestEclipse) {
  const EclipsePlayerInput dallas = testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude);
  const EclipsePlayerGeometry g = computePlayerFrames(std::nullopt, dallas.solar, testing::kDallasLatitude,
                                                      testing::kDallasLongitude);
  QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const SolarEclipseFramePainter total{.frame = g.middleSolarFrame, .referenceFrame = &*g.middleSolarFrame};
  total.paint(painter, image.size());
  painter.end();
  // The solar Moon (255, 20, 20, 28) hides the Sun's centre and its rim.
  for (const QPoint p : {QPoint(150, 100), QPoint(150 + 40, 100), QPoint(150, 100 - 40)}) {
    expectColour(image.pixelColor(p), 20, 20, 28, 255, 1, "solar Moon");
  }
  EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
  // Nothing is drawn without a frame.
  QImage empty(50, 50, QImage::Format_ARGB32_Premultiplied);
  empty.fill(Qt::transparent);
  QPainter emptyPainter(&empty);
  SolarEclipseFramePainter{}.paint(emptyPainter, empty.size());
  emptyPainter.end();
  EXPECT_EQ(empty.pixelColor(25, 25).alpha(), 0);
}

TEST(EclipseFramePainters, RepaintWhenAComparedValueOrAnInputObjectChanges) {
  const std::vector<double> horizonA(360, 0.0);
  const std::vector<double> horizonB(360, 0.0);
  const LunarEclipseFrame reference = lunarFrame(0, 0, 10);
  const LunarEclipseFramePainter base{.frame = lunarFrame(1000, 10, 20), .referenceFrame = &reference,
                                      .altitudeWindow = AngleWindow{0, 30}, .horizon = &horizonA};
  EXPECT_FALSE(base.shouldRepaint(base));
  LunarEclipseFramePainter p = base;
  p.frame.shadowAngle = 11;  // not compared
  EXPECT_FALSE(p.shouldRepaint(base));
  p = base;
  p.frame.umbraRadiusKm = 4601;
  EXPECT_TRUE(p.shouldRepaint(base));
  p = base;
  p.frame.moonAzimuth = std::nan("");
  EXPECT_TRUE(p.shouldRepaint(p)) << "NaN counts as a change";
  p = base;
  p.horizon = &horizonB;  // an equal list, but another one
  EXPECT_TRUE(p.shouldRepaint(base));
  p = base;
  p.altitudeWindow = AngleWindow{0, 31};
  EXPECT_TRUE(p.shouldRepaint(base));
  const LunarEclipseFrame otherReference = reference;
  p = base;
  p.referenceFrame = &otherReference;
  EXPECT_TRUE(p.shouldRepaint(base));

  const SolarEclipseFrame f{base::ZonedDateTime::fromMillisecondsSinceEpoch(0), 0.26, 0.27, 0.3, 180, 40, 180.1, 40};
  const SolarEclipseFramePainter solar{.frame = f};
  SolarEclipseFramePainter s = solar;
  s.frame->sunRadius = 0.3;  // not compared
  EXPECT_FALSE(s.shouldRepaint(solar));
  s.frame->separation = 0.31;
  EXPECT_TRUE(s.shouldRepaint(solar));
  s = solar;
  s.frame.reset();
  EXPECT_TRUE(s.shouldRepaint(solar));
}

}  // namespace
}  // namespace orvane::planning
