// The views of the live Moon page: the lunar north label, the atlas with its
// landmark layer, filter and stop button, the detail and upcoming cards, and
// the page itself in its normal, time-lapse and failed states.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <stdexcept>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/live_moon/ui/live_moon_animation_bar.h"
#include "planning/live_moon/ui/live_moon_atlas_view.h"
#include "planning/live_moon/ui/live_moon_details_card.h"
#include "planning/live_moon/ui/live_moon_header.h"
#include "planning/live_moon/ui/live_moon_page.h"
#include "planning/live_moon/ui/live_moon_upcoming.h"
#include "planning/live_moon/ui/lunar_landmark_filter.h"
#include "planning/live_moon/ui/lunar_landmark_layer.h"

namespace orvane::planning {
namespace {

const std::int64_t kNow = base::ZonedDateTime::utc(2026, 6, 10, 21).millisecondsSinceEpoch();

// Built once, on the first call, and then shared, because the searches behind a full snapshot are
// slow. Tests that need other values change a copy.
const LiveMoonSnapshot& liveSnapshot() {
  static const LiveMoonSnapshot snapshot = buildLiveMoonSnapshot(kNow, 47.4, 8.5);
  return snapshot;
}

const LunarLandmark& landmarkNamed(std::string_view name) {
  for (const LunarLandmark& landmark : lunarLandmarks()) {
    if (landmark.name == name) return landmark;
  }
  throw std::logic_error("no landmark");
}

// Clock and place stand still, so the page's texts and pictures depend on a fixed evening. With
// fail set, each build throws, the first one included.
LiveMoonServices fixedServices(bool fail = false) {
  return {
      .planningContextExists = [] { return true; },
      .now = [] { return base::DateTime::fromMillisecondsSinceEpoch(kNow, true); },
      .latitude = [] { return 47.4; },
      .longitude = [] { return 8.5; },
      .height = [] { return 0.0; },
      .buildSnapshot =
          [fail](std::int64_t time, double lat, double lng, double height, const LiveMoonSnapshot* previous) {
            if (fail) throw std::runtime_error("Failed to find the next full moon.");
            // The page's own live build is answered with the shared snapshot, which spares every
            // page test the slow searches.
            if (!previous && time == kNow && lat == 47.4) return liveSnapshot();
            // Other builds always get a previous snapshot, the shared one if the caller has none,
            // so they too can copy its slow results.
            return buildLiveMoonSnapshot(time, lat, lng, height, previous ? previous : &liveSnapshot());
          },
  };
}

class LiveMoonViewsTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    // The window is wider than the 440 and 460 pixel views placed in it, and tall enough for the
    // whole page.
    openWindow({480, 1400});
    // The messages are attached to the window, so views must be its children to find their texts.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  // Writes a picture beside the test program for people to look at. It is not compared with a
  // reference; the check fails only if the picture cannot be saved.
  void snapshot(QWidget* widget, const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/live_moon_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(widget->grab().save(dir + "/" + name + ".png"));
  }
  // A view placed in the window at the width a phone page gives it.
  template <typename T>
  T* placed(T* view, int width = 440) {
    // Qt hides a widget when its parent changes, so show has to come after setParent.
    view->setParent(window.get());
    // The minimum of 100 gives a usable height to a view whose size hint is small, or -1 because
    // it has none.
    view->setGeometry(0, 0, width, std::max(view->sizeHint().height(), 100));
    view->show();
    QCoreApplication::processEvents();
    return view;
  }
};

TEST_F(LiveMoonViewsTest, TheNorthLabelSignsTheAxisAngleAndTurnsItsArrow) {
  auto* header = placed(new LiveMoonHeader(window.get()));
  LunarNorthLabel* north = header->northLabel();
  // The first angle turns the arrow and the second is written out. The sign is taken before
  // rounding, so -0.04 reads as minus 0.0.
  north->setAngles(12.5, -0.04);
  EXPECT_EQ(north->text(), QStringLiteral("Lunar N  PA \u22120.0°"));
  EXPECT_EQ(north->arrowRotation(), 12.5);
  // Negative zero is not below zero, so it gets the plus sign; testing the sign bit instead would
  // show a minus.
  north->setAngles(-3, -0.0);
  EXPECT_EQ(north->text(), QStringLiteral("Lunar N  PA +0.0°"));
  header->setSnapshot(liveSnapshot());
  EXPECT_EQ(north->arrowRotation(), liveSnapshot().orientation.rotation);
}

TEST_F(LiveMoonViewsTest, TheAtlasShowsLandmarksOnlyWhileAKindIsOnAndPassesTheTaps) {
  auto* atlas = placed(new LiveMoonAtlasView(window.get()));
  const LunarLandmark* tapped = nullptr;
  int discTaps = 0, stops = 0;
  std::vector<std::pair<LunarLandmarkKind, bool>> toggles;
  // Builds one complete set of inputs per call. The callbacks write to the test's local variables,
  // so clicks may only be sent while these exist.
  const auto inputs = [&](std::set<LunarLandmarkKind> kinds, bool frames) {
    return LiveMoonAtlasInputs{.snapshot = &liveSnapshot(),
                               .statusText = QStringLiteral("Now"),
                               .showStop = frames,
                               .onStop = [&] { ++stops; },
                               .selectedLandmark = nullptr,
                               .landmarksOn = !kinds.empty(),
                               .enabledKinds = kinds,
                               .onLandmarkTap = [&](const LunarLandmark* l) { tapped = l; },
                               .onDiscTap = [&] { ++discTaps; },
                               .onKindToggled = [&](LunarLandmarkKind k, bool on) { toggles.emplace_back(k, on); }};
  };
  atlas->setInputs(inputs({LunarLandmarkKind::crater, LunarLandmarkKind::mare}, false));
  // The atlas gets the height it asks for at this width, as a layout would give it; the earlier
  // size from placed does not take that into account.
  atlas->resize(440, atlas->heightForWidth(440));
  QCoreApplication::processEvents();
  EXPECT_EQ(atlas->disc()->width(), atlas->disc()->height()) << "the disc is square";
  // The disc is 12 pixels narrower than the atlas, here 428.
  EXPECT_EQ(atlas->disc()->width(), 440 - 12);
  EXPECT_EQ(atlas->statusText()->text(), QStringLiteral("Now"));
  EXPECT_FALSE(atlas->stopButton()->isVisible());
  ASSERT_NE(atlas->landmarkLayer(), nullptr);
  LunarLandmarkLayer* layer = atlas->landmarkLayer();
  // The layer has to cover the disc exactly, since the labels are placed in the disc's
  // coordinates.
  EXPECT_EQ(layer->size(), atlas->disc()->size());
  ASSERT_FALSE(layer->chips().empty()) << "the Moon of the test evening is lit enough to label";
  EXPECT_LE(layer->chips().size(), 5u);
  // Mountains are the one kind not enabled in these inputs, so none may be labelled.
  for (const LandmarkLabelPlacement& placement : layer->placements()) {
    EXPECT_NE(placement.placed.landmark->kind, LunarLandmarkKind::mountain);
  }
  LandmarkLabelChip* chip = layer->chips().front();
  QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_NE(tapped, nullptr);
  // Chips and placements run in the same order, so the first chip must report the landmark of the
  // first placement.
  EXPECT_EQ(tapped, layer->placements().front().placed.landmark);
  EXPECT_EQ(discTaps, 0) << "a chip's tap stays with the chip";
  // This corner lies outside the round Moon, about 300 pixels from the centre of a disc with a
  // radius of 214, and still counts as a tap on the disc.
  QTest::mouseClick(atlas->disc(), Qt::LeftButton, {}, QPoint(2, atlas->disc()->height() - 2));
  EXPECT_EQ(discTaps, 1);

  auto* mare = atlas->findChild<LandmarkKindChip*>(QStringLiteral("liveMoonLandmarkKind-mare"));
  auto* mountain = atlas->findChild<LandmarkKindChip*>(QStringLiteral("liveMoonLandmarkKind-mountain"));
  ASSERT_NE(mare, nullptr);
  ASSERT_NE(mountain, nullptr);
  EXPECT_TRUE(mare->kindEnabled());
  EXPECT_FALSE(mountain->kindEnabled());
  QTest::mouseClick(mare, Qt::LeftButton);
  QTest::mouseClick(mountain, Qt::LeftButton);
  // A tap reports the state wanted next, the opposite of the one in the inputs: mare was on and
  // gives false, mountain was off and gives true.
  EXPECT_EQ(toggles, (std::vector<std::pair<LunarLandmarkKind, bool>>{{LunarLandmarkKind::mare, false},
                                                                       {LunarLandmarkKind::mountain, true}}));

  // The new inputs remove the landmark layer, so the layer and chip pointers fetched above must
  // not be used from here on.
  atlas->setInputs(inputs({}, true));
  settle();
  EXPECT_EQ(atlas->landmarkLayer(), nullptr) << "with no kind enabled there is no landmark layer";
  EXPECT_TRUE(atlas->stopButton()->isVisible());
  QTest::mouseClick(atlas->stopButton(), Qt::LeftButton);
  EXPECT_EQ(stops, 1);
}

TEST_F(LiveMoonViewsTest, TheLandmarkDetailShowsPositionSizeAndAThumbnailByWidth) {
  auto* info = placed(new LunarFeatureInfo(landmarkNamed("Tycho"), window.get()), 310);
  // 310 pixels is the first width with the large thumbnail; at 309 it drops from 74 to 64.
  EXPECT_EQ(info->thumbnailDiameter(), 74);
  // The signs of the coordinates become the letters S and W, so the numbers are written without a
  // minus.
  EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("liveMoonCraterPosition"))->text(),
            QStringLiteral("43.3°S · 11.2°W"));
  EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("liveMoonCraterSize"))->text(), QStringLiteral("85 km diameter"));
  info->resize(309, info->height());
  EXPECT_EQ(info->thumbnailDiameter(), 64);
  auto* mare = placed(new LunarFeatureInfo(landmarkNamed("Mare Imbrium"), window.get()), 300);
  // A mare is given as a distance across, where a crater has a diameter.
  EXPECT_EQ(mare->findChild<QLabel*>(QStringLiteral("liveMoonCraterSize"))->text(), QStringLiteral("1146 km across"));
}

TEST_F(LiveMoonViewsTest, TheDetailTextsShowOneDecimalAndTheCardStartsWithThePhaseWithoutALandmark) {
  LiveMoonSnapshot dark = liveSnapshot();
  // As a percentage this is 0.04, which rounds to 0.0 at one decimal.
  dark.litFraction = 0.0004;
  dark.ageDays = 12.34;
  // Rounds to zero but keeps its minus, written as the typographic sign U+2212 and not as a
  // hyphen.
  dark.skyState.altitude = -0.04;
  const auto cards = l10n::cards::makeLocaleMessages("en");
  const auto viviz = l10n::viviz::makeLocaleMessages("en");
  const LiveMoonDetailTexts texts = liveMoonDetailTexts(*cards, *viviz, dark, {"en", "", ""});
  EXPECT_EQ(texts.illumination, "0.0%");
  EXPECT_EQ(texts.age, "12.3 days");
  EXPECT_EQ(texts.altitude, "\u22120.0°");
  EXPECT_EQ(texts.constellation, liveSnapshot().constellationName);
  // U+2032 is the prime that marks arcminutes.
  EXPECT_NE(texts.apparentSize.find("\u2032"), std::string::npos);

  // The null landmark leaves out the whole landmark section; the three sky event tiles do not
  // depend on it.
  auto* plain = placed(new LiveMoonDetailsCard(liveSnapshot(), nullptr, false, window.get()));
  EXPECT_EQ(plain->findChild<QWidget*>(QStringLiteral("liveMoonCraterDetail")), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(plain->findChild<QWidget*>(QStringLiteral("liveMoonSkyEventTile%1").arg(i)), nullptr) << i;
  }
  auto* rise = plain->findChild<QLabel*>(QStringLiteral("liveMoonSkyEventTime0"));
  ASSERT_NE(rise, nullptr);
  EXPECT_FALSE(rise->text().isEmpty());
  auto* withLandmark = placed(new LiveMoonDetailsCard(liveSnapshot(), &landmarkNamed("Plato"), false, window.get()));
  ASSERT_NE(withLandmark->landmarkInfo(), nullptr);
  EXPECT_FALSE(withLandmark->landmarkInfo()->appearing()) << "the section's first showing does not animate";

  // Another landmark fades in and grows over 180 ms.
  auto* changed = placed(new LiveMoonDetailsCard(liveSnapshot(), &landmarkNamed("Tycho"), true, window.get()));
  LunarFeatureInfo* info = changed->landmarkInfo();
  ASSERT_TRUE(info->appearing());
  // The section starts closed by a maximum height of 0 and opens as that limit grows.
  EXPECT_EQ(info->maximumHeight(), 0);
  // The fixture's clock drives the animation, so no real time passes. At 90 of 180 ms the height
  // limit must lie strictly between closed and unlimited.
  clock.advance(std::chrono::milliseconds(90));
  EXPECT_GT(info->maximumHeight(), 0);
  EXPECT_LT(info->maximumHeight(), QWIDGETSIZE_MAX);
  clock.advance(std::chrono::milliseconds(90));
  EXPECT_FALSE(info->appearing());
  // QWIDGETSIZE_MAX is Qt's value for no limit. Leaving a smaller one in place would cut off the
  // section if it later needed more height, for instance with longer text.
  EXPECT_EQ(info->maximumHeight(), QWIDGETSIZE_MAX);
  // The fade's graphics effect is removed at the end, so later painting no longer passes through
  // it.
  EXPECT_EQ(info->graphicsEffect(), nullptr);
}

TEST_F(LiveMoonViewsTest, ThePerigeeRowFallsBackToTheFirstApsisAndTheEclipseRowNeedsTheHomePage) {
  LiveMoonSnapshot apogees = liveSnapshot();
  // Both apsides are made apogees, so a search for a perigee finds nothing and the row has to use
  // the first entry.
  apogees.apsides[0].kind = astro::ApsisKind::Apocenter;
  apogees.apsides[0].distanceKm = 405123.6;
  apogees.apsides[1].kind = astro::ApsisKind::Apocenter;
  const std::string subtitle = perigeeSubtitle(window.get(), apogees);
  // 405123.6 is rounded up to the whole kilometre and grouped by thousands.
  EXPECT_NE(subtitle.find("405,124 km"), std::string::npos) << subtitle;
  auto* upcoming = placed(new LiveMoonUpcoming(liveSnapshot(), window.get()));
  auto* eclipse = upcoming->findChild<UpcomingEventTile*>(QStringLiteral("liveMoonNextEclipse"));
  ASSERT_NE(eclipse, nullptr);
  EXPECT_FALSE(eclipse->tappable()) << "without a home page the row leads nowhere";
  EXPECT_NE(upcoming->findChild<QWidget*>(QStringLiteral("liveMoonPhase3")), nullptr);
}

TEST_F(LiveMoonViewsTest, ThePageFollowsItsStateThroughATimelapse) {
  auto* page = new LiveMoonPage(fixedServices(), window.get());
  page->setGeometry(0, 0, 460, 1400);
  page->show();
  settle();
  QCoreApplication::processEvents();
  EXPECT_EQ(page->atlas()->statusText()->text(), QStringLiteral("Now"));
  ASSERT_NE(page->detailsCard(), nullptr);
  EXPECT_NE(page->detailsCard()->findChild<QWidget*>(QStringLiteral("liveMoonCraterDetail")), nullptr)
      << "Copernicus is selected at first";
  snapshot(page, "live_moon_page");

  // No frames are loaded yet, so this click starts the time-lapse instead of resuming one.
  QTest::mouseClick(page->animationBar()->playPauseButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page->state().playing());
  EXPECT_TRUE(page->animationBar()->playPauseButton()->isPlaying());
  EXPECT_TRUE(page->atlas()->stopButton()->isVisible());
  EXPECT_NE(page->atlas()->statusText()->text(), QStringLiteral("Now"));
  page->state().tick();
  settle();
  // The second click pauses. The frames stay loaded, so the picture shows a stopped time-lapse at
  // its second frame.
  QTest::mouseClick(page->animationBar()->playPauseButton(), Qt::LeftButton);
  settle();
  snapshot(page, "live_moon_page_timelapse");
  // The atlas's stop button goes further than the pause: it drops the frames and brings the live
  // Moon back.
  QTest::mouseClick(page->atlas()->stopButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page->state().frames().empty());
  EXPECT_EQ(page->atlas()->statusText()->text(), QStringLiteral("Now"));

  // All three kinds start enabled, so one click on each turns everything off. The chip is looked
  // up again in every pass, because a click changes the state and the page may rebuild its views.
  for (const char* kind : {"crater", "mare", "mountain"}) {
    auto* chip = page->findChild<LandmarkKindChip*>(QStringLiteral("liveMoonLandmarkKind-") + kind);
    ASSERT_NE(chip, nullptr) << kind;
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
  }
  EXPECT_TRUE(page->state().shownKinds().empty());
  EXPECT_EQ(page->atlas()->landmarkLayer(), nullptr);
  // Switching off craters also cleared Copernicus, so the landmark section is gone while the
  // details card itself remains.
  EXPECT_EQ(page->detailsCard()->findChild<QWidget*>(QStringLiteral("liveMoonCraterDetail")), nullptr);
  snapshot(page, "live_moon_page_no_landmarks");
}

TEST_F(LiveMoonViewsTest, APageWhoseMoonCannotBeComputedSaysWhy) {
  auto* page = new LiveMoonPage(fixedServices(true), window.get());
  page->setGeometry(0, 0, 460, 1400);
  page->show();
  settle();
  // The text of the exception reaches the user as the tooltip of the status text.
  EXPECT_EQ(page->atlas()->statusText()->toolTip(), QStringLiteral("Failed to find the next full moon."));
  // Without a snapshot there is nothing to fill the details card with, so the page makes none.
  // Code using detailsCard has to expect null.
  EXPECT_EQ(page->detailsCard(), nullptr);
  snapshot(page, "live_moon_page_error");
}

}  // namespace
}  // namespace orvane::planning
