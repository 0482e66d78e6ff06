// The photo opportunity card: what it says for the observer's assessment and
// track, and which controls it offers.
#include "aerospace/rockets/ui/launch_photo_card.h"

#include <QAbstractButton>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/ascent_profile_chart.h"
#include "aerospace/rockets/ui/rocket_view_fixture.h"
#include "support/async_test_helpers.h"
#include "support/recording_url_launcher.h"

namespace orvane::aerospace {
namespace {

// Fixture that builds photo cards from a launch, an assessment, a track and a set of hooks. A card
// reflects these as they are when build() runs, so tests change `launch` and `hooks` first and
// build a new card for each variant.
class LaunchPhotoCardTest : public testing::RocketViewTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the lines below already use its host.
    RocketViewTest::SetUp();
    RocketTrajectoryStore::instance().resetForTesting();
    host.resize(420, 900);
    launch.id = "card-launch";
    launch.name = "Falcon 9 Block 5 | Starlink";
    launch.net = base::DateTime::utc(2026, 3, 5, 23, 30);
  }
  void TearDown() override { RocketTrajectoryStore::instance().resetForTesting(); }

  // The common starting point: 300 km from the pad, with the Sun just under the horizon here and
  // lower at the pad. The fractions are chosen to show rounding: a bearing of 97.6 is shown as 98,
  // a Moon altitude of 12.4 as 12 and an illumination of 0.634 as 63%. Tests alter single fields
  // of a copy.
  static LaunchShootability dusk() {
    LaunchShootability s;
    s.distanceKm = 300;
    s.bearingDeg = 97.6;
    s.sunAltitudeHere = -1;
    s.sunAltitudePad = -5;
    s.moonAltitudePad = 12.4;
    s.moonIllumination = 0.634;
    s.twilightVerdict = PhotoVerdict::marginal;
    s.trailVerdict = PhotoVerdict::no;
    s.transitBodies = LaunchTransitBodies::moon;
    return s;
  }
  // Three samples: one with default values, then two sunlit ones at elevations of -1° and 6°.
  // `visible` is not set here, so the card treats the sunlit stretch as out of sight until a test
  // says otherwise.
  static std::shared_ptr<const RocketAscentTrack> track(TrajConfidence confidence) {
    RocketAscentTrack t;
    t.azimuth = 44.6;
    t.confidence = confidence;
    AscentTrackSample a, b, c;
    b.downrangeKm = 200;
    b.altitudeKm = 100;
    b.sunlit = true;
    b.elevationDeg = -1;
    c.downrangeKm = 600;
    c.altitudeKm = 180;
    c.sunlit = true;
    c.elevationDeg = 6;
    t.samples = {a, b, c};
    t.firstSunlitAltitudeKm = 96;
    return std::make_shared<const RocketAscentTrack>(t);
  }
  // An empty `s` stands for an observer without a location. The builder hands the card back
  // through its last argument, because the widget it returns goes to the host.
  LaunchPhotoCard* build(std::optional<LaunchShootability> s, std::shared_ptr<const RocketAscentTrack> t = nullptr) {
    LaunchPhotoCard* card = nullptr;
    add(buildLaunchPhotoCard({.launch = launch, .shootability = s, .track = std::move(t)}, hooks, &host, &card));
    return card;
  }

  RocketLaunch launch;
  LaunchPhotoCardHooks hooks;
};

TEST_F(LaunchPhotoCardTest, WithoutAnAssessmentOnlyTheHeaderAndTheLocationPrompt) {
  // The map hook is set and a track is passed, although neither may show up. Their absence below
  // is then due to the missing assessment and not to missing input.
  hooks.openLaunchVisibility = [](QWidget*, const RocketLaunch&) {};
  LaunchPhotoCard* card = build(std::nullopt, track(TrajConfidence::category));
  EXPECT_EQ(card->texts(), (QStringList{"Shoot it from here?", "Set your location to see what's shootable from here."}));
  EXPECT_EQ(card->mapButton(), nullptr);
  EXPECT_EQ(card->chart(), nullptr);
  save("rocket_photo_card_no_location");
}

TEST_F(LaunchPhotoCardTest, DuskNearThePadRatesBothShotsAndShowsTheBodies) {
  LaunchPhotoCard* card = build(dusk());
  const QStringList& t = card->texts();
  EXPECT_TRUE(t.contains("Twilight plume"));
  EXPECT_TRUE(t.contains("Ground dark, high plume sunlit."));
  EXPECT_TRUE(t.contains("Marginal"));
  EXPECT_TRUE(t.contains("Night trail"));
  EXPECT_TRUE(t.contains("Not dark enough for a trail."));
  EXPECT_TRUE(t.contains("Unlikely"));
  EXPECT_TRUE(t.contains(QString::fromStdString(
      "Heads-up: your sky may not be fully dark yet — the plume could look faint against bright twilight. It gets "
      "better the lower the Sun is for you.")));
  EXPECT_TRUE(t.contains("Sun -5°"));
  EXPECT_TRUE(t.contains("Moon 12° · 63%"));
  EXPECT_TRUE(t.contains(QString::fromStdString(
      "Lunar transit is above the horizon, but this does not mean a transit is visible from your location. Without a "
      "precise rocket trajectory, the camera spot cannot be calculated here.")));
  // The line puts the distance, the rounded bearing and both Sun altitudes together: 97.6 becomes
  // 98, with -1° here and -5° at the pad.
  EXPECT_TRUE(t.contains("300 km from the pad · bearing 98° · Sun -1° here / -5° at the pad"));
  EXPECT_TRUE(card->transitHighlighted());

  LaunchShootability darker = dusk();
  // Only the Sun's altitude at the observer changes. The warning shows at -1° and is gone at -3°,
  // so it depends on the local sky and not on the pad's.
  darker.sunAltitudeHere = -3;
  EXPECT_FALSE(build(darker)->texts().join("\n").contains("Heads-up"));
}

TEST_F(LaunchPhotoCardTest, TravelHintAndTheFarObserver) {
  LaunchShootability bright = dusk();
  bright.sunAltitudeHere = 1;
  bright.travelKm = 555;
  // 70° reads as E because the compass has eight points: E covers 67.5° to 112.5°.
  bright.travelAzimuthDeg = 70;
  EXPECT_TRUE(build(bright)->texts().contains(QString::fromStdString(
      "You may still catch the twilight plume — drive ~555 km E for dark-enough sky (the plume's high, so it stays "
      "in view).")));

  LaunchShootability far = dusk();
  // At 2000 km the plume stays under the horizon, so the card names the distance as the reason
  // although both places are dark enough.
  far.distanceKm = 2000;
  far.sunAltitudePad = -10;
  far.sunAltitudeHere = -8;
  // With no body up there is nothing to highlight, and the general sentence replaces the lunar
  // one.
  far.transitBodies = LaunchTransitBodies::none;
  far.moonAltitudePad = -3;
  LaunchPhotoCard* card = build(far);
  EXPECT_TRUE(card->texts().contains("Below your local horizon — the high plume can't clear it from here."));
  EXPECT_TRUE(card->texts().contains("Neither the Sun nor the Moon is above the horizon at liftoff — no transit to catch."));
  EXPECT_FALSE(card->transitHighlighted());
}

TEST_F(LaunchPhotoCardTest, TrajectoryBlockSentencesAndNotes) {
  LaunchPhotoCard* numerical = build(dusk(), track(TrajConfidence::numerical));
  ASSERT_NE(numerical->chart(), nullptr);
  const QStringList& t = numerical->texts();
  EXPECT_TRUE(t.contains("Sunlit"));
  EXPECT_TRUE(t.contains("In shadow"));
  EXPECT_TRUE(t.contains("altitude × downrange"));
  // The track has a sample at 6° elevation, yet this sentence appears: the card goes by the
  // track's `visible` flag and does not work it out from the samples.
  EXPECT_TRUE(t.contains("The sunlit stretch stays below your local horizon — you'd need to be farther downrange."));
  EXPECT_TRUE(t.contains("Estimated sunlit once the plume climbs above ~96 km."));
  EXPECT_TRUE(t.contains("Estimated flight profile, not observed flight data. Staging and impact times are unverified."));
  EXPECT_EQ(numerical->sourceButton(), nullptr);

  // A copy is needed because tracks are shared as pointers to const. The samples stay the same, so
  // the changed sentences come from the fields set below.
  RocketAscentTrack visible = *track(TrajConfidence::category);
  visible.visible = true;
  visible.firstVisibleAzimuthDeg = 101.5;
  visible.firstVisibleElevationDeg = 7.4;
  visible.sourceAddress = "https://example.org/track";
  orvane::testing::RecordingUrlLauncher browser;
  LaunchPhotoCard* estimate = build(dusk(), std::make_shared<const RocketAscentTrack>(visible));
  // The direction is rounded for reading: 101.5 becomes 102 and 7.4 becomes 7.
  EXPECT_TRUE(estimate->texts().contains("Sunlit & above your horizon — look ~102°, 7° up."));
  // The note follows the confidence: this category track is described as an estimate from the
  // inclination, while the numerical one above is called a flight profile.
  EXPECT_TRUE(estimate->texts().join("\n").contains("Estimated path: azimuth from the likely target inclination"));
  // The button exists only when the track carries a source address; the numerical track had none.
  ASSERT_NE(estimate->sourceButton(), nullptr);
  estimate->sourceButton()->click();
  ASSERT_EQ(browser.opened().size(), 1u);
  EXPECT_EQ(browser.opened()[0].url, "https://example.org/track");
  save("rocket_photo_card_track");
}

TEST_F(LaunchPhotoCardTest, ImportBlockFollowsTheImportedStages) {
  std::vector<std::string> sheets;
  hooks.showTrackImportSheet = [&](QWidget*, const RocketLaunch& l) { sheets.push_back(l.id); };
  LaunchPhotoCard* none = build(dusk());
  ASSERT_NE(none->importButton(), nullptr);
  EXPECT_EQ(none->importButton()->text(), "Import Stage CSV");
  EXPECT_EQ(none->clearImportButton(), nullptr);
  EXPECT_FALSE(none->texts().join("\n").contains("Imported:"));
  none->importButton()->click();
  EXPECT_EQ(sheets, std::vector<std::string>{"card-launch"});

  // A vehicle track and a booster track, each of three rows.
  const TrackRows vehicle{{28.5, -80.5, 0, 0, 2}, {28.6, -80.3, 50, 100, 2}, {28.7, -80.0, 120, 200, 2}};
  // The last number of a row is the stage. Stage 1 counts as the booster and stage 2 as the
  // vehicle.
  const TrackRows booster{{28.5, -80.5, 0, 0, 1}, {28.6, -80.3, 50, 100, 1}, {28.6, -80.3, 10, 200, 1}};
  RocketTrajectoryStore::instance().saveRocketTrack(launch.id, vehicle);
  // Saved under the same launch id, yet the vehicle track is kept, because tracks are stored by
  // stage. The card below therefore names both.
  RocketTrajectoryStore::instance().saveRocketTrack(launch.id, booster);
  LaunchPhotoCard* both = build(dusk());
  EXPECT_EQ(both->importButton()->text(), "Import Another Stage CSV");
  EXPECT_TRUE(both->texts().contains("Imported: Stage 2 + Stage 1"));
  ASSERT_NE(both->clearImportButton(), nullptr);
  EXPECT_EQ(both->clearImportButton()->toolTip(), "Remove imported trajectory");
  // Read after both saves, so the increase below comes from the clear button. The test asks for a
  // larger value and not for an exact step.
  const int revision = RocketTrajectoryStore::instance().rocketTrackRevision().value();
  both->clearImportButton()->click();
  EXPECT_GT(RocketTrajectoryStore::instance().rocketTrackRevision().value(), revision);
  EXPECT_FALSE(hasImportedVehicleTrack(RocketTrajectoryStore::instance().tables(), launch.id));
}

// The button needs three things at once: staff tools, a track and a track that can be followed.
// The test takes away one at a time before it allows all three.
TEST_F(LaunchPhotoCardTest, AutoShootOnlyForStaffWithATrackableTrack) {
  std::vector<std::string> shoots;
  // The hooks capture these flags by reference, so changing a flag is enough for the next card
  // without setting the hooks again.
  bool staff = false, trackable = true;
  hooks.staffToolsEnabled = [&] { return staff; };
  hooks.isTrackableAscent = [&](const RocketAscentTrack&) { return trackable; };
  hooks.openRocketAutoShoot = [&](QWidget*, std::string title, std::optional<base::DateTime> net, RocketAscentTrack) {
    shoots.push_back(title);
    // The launch time is passed on along with the title, and the title comes from the launchTitle
    // hook rather than from the launch's own name.
    EXPECT_EQ(net, launch.net);
  };
  hooks.launchTitle = [](const RocketLaunch& l) { return "Title of " + l.id; };
  int maps = 0;
  hooks.openLaunchVisibility = [&](QWidget*, const RocketLaunch&) { ++maps; };
  EXPECT_EQ(build(dusk(), track(TrajConfidence::category))->autoShootButton(), nullptr);
  staff = true;
  EXPECT_EQ(build(dusk())->autoShootButton(), nullptr) << "no track";
  trackable = false;
  EXPECT_EQ(build(dusk(), track(TrajConfidence::category))->autoShootButton(), nullptr);
  trackable = true;
  LaunchPhotoCard* card = build(dusk(), track(TrajConfidence::category));
  ASSERT_NE(card->autoShootButton(), nullptr);
  EXPECT_EQ(card->autoShootButton()->text(), "Auto Shoot");
  card->autoShootButton()->click();
  EXPECT_EQ(shoots, std::vector<std::string>{"Title of card-launch"});
  ASSERT_NE(card->mapButton(), nullptr);
  EXPECT_EQ(card->mapButton()->text(), "Where can I shoot it? (map)");
  card->mapButton()->click();
  EXPECT_EQ(maps, 1);
}

TEST_F(LaunchPhotoCardTest, FlightClubPillOpensTheLaunchOnTheTrajectoryService) {
  // The launch has no link yet, so the pill is left out.
  EXPECT_EQ(build(dusk())->flightClubPill(), nullptr);
  // Has to be set before the next build, since a card that already exists would not pick it up.
  launch.flightClubUrl = "https://flightclub.example/launch/abc";
  orvane::testing::RecordingUrlLauncher browser;
  LaunchPhotoCard* card = build(dusk());
  ASSERT_NE(card->flightClubPill(), nullptr);
  EXPECT_TRUE(card->texts().contains("Open on flightclub.io"));
  // The click starts a lookup that finishes on the event loop, so nothing is opened yet when it
  // returns and the test has to wait.
  card->flightClubPill()->click();
  // Without the service's address settings the lookup gives none: the launch's own link opens.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !browser.opened().empty(); }, std::chrono::seconds(5)));
  ASSERT_FALSE(browser.opened().empty());
  EXPECT_EQ(browser.opened()[0].url, "https://flightclub.example/launch/abc");
}

}  // namespace
}  // namespace orvane::aerospace
