/*
 * Builds the real tab body in a window, feeds it fixed answers through the aerospace port, and
 * reads back what its four tiles show and open. The usual path is a port fill, then open(), which
 * builds the view and settles it, then line(), which reads the tiles in the order pass, transit,
 * rocket, aircraft. The fill has to come before open(), because the loads run while the view
 * settles. The page context supplies the tab and the highlight that the view follows, and records
 * what a tap opens. The last test adds a navigator and a hand-driven clock to follow the aircraft
 * sheet from opening to closing.
 */
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <stdexcept>

#include "common/context/planning_context.h"
#include "common/net/connectivity.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "planning/ephemeris/transit_preview/aircraft_sheet_header_hook.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/ephemeris/weather_tab/recording_page_context.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning::ephemeris {
namespace {

// No visible pass within the window; one close approach to the Sun.
class NearMissEngine : public SatellitePassEngine {
 public:
  int prepare(const StationPassRow&) override { return 0; }
  std::vector<PredictedPass> predictPasses(int, std::int64_t, double, double, const std::vector<int>&) override {
    // An empty list is a finished search without a pass: the tile then shows "None", unlike the
    // dash of a search that gave no answer.
    return {};
  }
  double sunAltitude(std::int64_t, double, double) override { return 10; }
  bool isSunlit(int, std::int64_t) override { return true; }
  double elevation(int, std::int64_t, double, double) override { return 10; }
  double magnitude(int, std::int64_t, double, double) override { return 0; }
  std::vector<PredictedTransit> findTransits(const std::vector<StationPassRow>&, int, std::int64_t start, double,
                                             double, double, int) override {
    // One day after the start of the search. The 2.5 counts as missing the disc, which turns the
    // tile's title into "Sat. Near".
    return {{start + 86'400'000, "CSS", 2.5}};
  }
};

class SkyObjectsTabViewTest : public ::testing::Test {
 protected:
  SkyObjectsTabViewTest() {
    // The model starts no search at exactly 0°, 0°, so the tests need a real place.
    common::setPlanningLocation({35.68, 139.77});
    // Cleared so that the defaults apply; the hint "next 7 days" expected below depends on it.
    for (const char* key : {"station_passes_magnitude", "station_planning_days", "rocket_location_filter"}) {
      platform::Preferences::instance().remove(key);
    }
    window = std::make_unique<QWidget>();
    window->resize(420, 200);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The view takes its highlight while tab 3 is current; the highlight test moves to tab 4 to
    // lose it.
    page.tab.setValue(3);
  }
  ~SkyObjectsTabViewTest() override {
    // The window goes first and takes the view with it. The two calls after it then finish queued
    // work and deferred deletes while the page context still exists, as no event loop runs here to
    // do so later.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  SkyObjectsTabView* open() {
    // The cast is unchecked, so the builder has to keep returning a SkyObjectsTabView. The window
    // is the parent and deletes the view; tests hold a plain pointer to it.
    auto* view = static_cast<SkyObjectsTabView*>(buildSkyObjectsTabBody(page, window.get()));
    view->setGeometry(0, 0, 420, 200);
    window->show();
    view->show();
    settle();
    return view;
  }
  void settle() {
    // A fixed number of rounds, as a search passes from microtasks to the pool and back through
    // posted events, and its answer may queue more of them.
    for (int i = 0; i < 30; ++i) {
      platform::drainMicrotasks();
      QThreadPool::globalInstance()->waitForDone(20);
      QCoreApplication::sendPostedEvents();
    }
  }
  // Reads one text per tile: 0 gives titles, 1 the values as the widget shows them, and other
  // numbers the hints. The strings are copies, so call it again after a change has settled.
  static std::vector<std::string> line(SkyObjectsTabView* view, int which) {
    std::vector<std::string> out;
    for (auto* tile : view->tileRow()->tileViews()) {
      const EphemerisTile& t = tile->tile();
      out.push_back((which == 0 ? t.title : which == 1 ? tile->shownValue() : t.hint).toStdString());
    }
    return out;
  }
  // Checks that the picture could be written, not what it looks like; nothing is compared with an
  // earlier one.
  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  orvane::testing::RecordingPageContext page;
  std::unique_ptr<QWidget> window;
};

TEST_F(SkyObjectsTabViewTest, WithoutSourcesTheTilesSayNothingIsThere) {
  // An empty port has no source to call. The first three tiles must then fall back to a dash,
  // while the aircraft tile needs no source and keeps its "Tap".
  testing::ScopedPortFill<SkyObjectsAerospacePort> none(skyObjectsAerospacePort, [](auto& port) { port = {}; });
  SkyObjectsTabView* view = open();
  EXPECT_EQ(line(view, 0), (std::vector<std::string>{"Sat. Pass", "Sat. Transit", "Rocket", "Aircraft"}));
  EXPECT_EQ(line(view, 1), (std::vector<std::string>{"—", "—", "—", "Tap"}));
  EXPECT_EQ(line(view, 2)[0], "next pass");
  EXPECT_EQ(line(view, 2)[1], "Sun & Moon");
  EXPECT_EQ(line(view, 2)[2], "next launch");
  snapshot(window.get(), "sky_objects_tab_unavailable");
}

TEST_F(SkyObjectsTabViewTest, ShowsTheSearchAndLaunchAnswers) {
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  testing::ScopedPortFill<SkyObjectsAerospacePort> sources(skyObjectsAerospacePort, [now](auto& port) {
    port = {};
    port.fetchUpcomingLaunches = [now](platform::HttpCancelToken) -> QCoro::Task<UpcomingLaunches> {
      // Fetched just now, so the hint carries no "Saved" age in front of the launch.
      UpcomingLaunches launches{{{"Falcon 9 | Starlink", "SLC-40", "Florida", now + 2 * 86'400'000}}, now};
      co_return launches;
    };
    // With this function set, the rocket hint is its text, name and pad joined. The next test
    // leaves it out, and the hint there is the bare launch name.
    port.describeLaunch = [](const std::string& name, const std::string& pad) { return name + " · " + pad; };
    port.passSatellites = [](std::vector<int>) -> QCoro::Task<std::vector<StationPassRow>> {
      std::vector<StationPassRow> stations{{"ISS", "1\n2\n3", 0.109, 25544}, {"CSS", "1\n2\n3", 0.055, 48274}};
      co_return stations;
    };
    port.makePassEngine = [] { return std::make_unique<NearMissEngine>(); };
  });
  SkyObjectsTabView* view = open();
  const std::vector<std::string> titles = line(view, 0);
  EXPECT_EQ(titles[1], "Sat. Near") << "a close approach that misses the disc";
  const std::vector<std::string> values = line(view, 1);
  EXPECT_EQ(values[0], "None");
  // The date depends on the day of the run, so the test looks for the slash of a date and not for
  // the full text.
  EXPECT_NE(values[1].find('/'), std::string::npos) << values[1];
  EXPECT_NE(values[2].find('/'), std::string::npos) << values[2];
  const std::vector<std::string> hints = line(view, 2);
  EXPECT_EQ(hints[0], "next 7 days");
  EXPECT_EQ(hints[2], "Falcon 9 | Starlink · SLC-40");
  snapshot(window.get(), "sky_objects_tab");

  view->tileRow()->tileViews()[0]->tile().tap();
  view->tileRow()->tileViews()[2]->tile().tap();
  ASSERT_EQ(page.opened.size(), 2u);
  EXPECT_EQ(page.opened[0].first, EmbedKind::stationPasses);
  EXPECT_EQ(page.opened[1].first, EmbedKind::rocketLaunches);
}

TEST_F(SkyObjectsTabViewTest, FailedLoadsSayWhyAndKeptAnswersTheirAge) {
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  const std::int64_t twoDays = 2 * 86'400'000;
  bool fail = true;
  bool offline = true;
  // The probe reads the local variable, so the test can go online by assigning to it. The previous
  // probe is kept to be put back at the end.
  const auto previousOffline = common::setDeviceOfflineTest([&offline] { return offline; });
  testing::ScopedPortFill<SkyObjectsAerospacePort> sources(skyObjectsAerospacePort, [&](auto& port) {
    port = {};
    port.fetchUpcomingLaunches = [&fail, now](platform::HttpCancelToken) -> QCoro::Task<UpcomingLaunches> {
      if (fail) throw std::runtime_error("connection refused");
      UpcomingLaunches launches{{{"Electron", "LC-1", "New Zealand", now + 86'400'000}}, now - twoDays};
      co_return launches;
    };
    port.passSatellites = [&fail, now](std::vector<int>) -> QCoro::Task<std::vector<StationPassRow>> {
      if (fail) throw std::runtime_error("connection refused");
      std::vector<StationPassRow> stations{{"ISS", "1\n2\n3", 0.109, 25544, now - twoDays}};
      co_return stations;
    };
    port.makePassEngine = [] { return std::make_unique<NearMissEngine>(); };
  });
  SkyObjectsTabView* view = open();
  EXPECT_EQ(line(view, 1), (std::vector<std::string>{"—", "—", "—", "Tap"})) << "no loading text without an end";
  EXPECT_EQ(line(view, 2)[0], "Element sets come from the network");
  EXPECT_EQ(line(view, 2)[1], "Element sets come from the network");
  EXPECT_EQ(line(view, 2)[2], "Launches come from the network");
  // The reasons read whole, wrapped onto the lines under the titles, also
  // where a narrow window leaves a tile too little width for one line.
  for (const int width : {420, 300}) {
    SCOPED_TRACE(width);
    view->setGeometry(0, 0, width, 200);
    window->resize(width, 200);
    settle();
    const auto& tiles = view->tileRow()->tileViews();
    for (int i = 0; i < 3; ++i) {
      // Joining the wrapped lines with spaces must give back the hint, which shows that no word
      // was cut off or dropped.
      EXPECT_EQ(tiles[i]->reasonLines().join(QLatin1Char(' ')), tiles[i]->tile().hint) << i;
    }
    // The narrower tile needs at least one more line for the same sentence, three in place of two.
    EXPECT_GE(tiles[0]->reasonLines().size(), width < 420 ? 3 : 2);
    EXPECT_TRUE(tiles[3]->reasonLines().isEmpty()) << "the aircraft tile has its value";
    snapshot(window.get(), width < 420 ? "sky_objects_tab_offline_narrow" : "sky_objects_tab_offline");
  }
  view->setGeometry(0, 0, 420, 200);
  window->resize(420, 200);

  // Online, a server that fails is named as such, not as the network.
  offline = false;
  // Changing the probe alone builds nothing in this test; the new highlight does, and the failed
  // loads are tried again with it.
  page.highlighted.setValue("ephemeris.aerospace.rocket_launches");  // a new build: the loads retry
  settle();
  EXPECT_EQ(line(view, 2)[0], "Couldn't load data");
  EXPECT_EQ(line(view, 2)[2], "Couldn't load data");

  // A kept copy answers: the tiles show it with its age, and lead on to the tools.
  fail = false;
  // A second change of the highlight, for one more build. The closures hold fail by reference, so
  // the same port now answers with copies two days old, well past the six hours after which an
  // answer is marked as kept.
  page.highlighted.setValue(std::nullopt);
  settle();
  EXPECT_EQ(line(view, 1)[0], "None");
  EXPECT_NE(line(view, 1)[2].find('/'), std::string::npos);
  EXPECT_EQ(line(view, 2)[0], "Saved 2d ago · next 7 days");
  EXPECT_EQ(line(view, 2)[1], "Saved 2d ago · Sun & Moon");
  EXPECT_EQ(line(view, 2)[2], "Saved 2d ago · Electron");
  for (auto* tile : view->tileRow()->tileViews()) EXPECT_TRUE(tile->reasonLines().isEmpty()) << "values again";
  view->tileRow()->tileViews()[0]->tile().tap();
  ASSERT_EQ(page.opened.size(), 1u);
  EXPECT_EQ(page.opened[0].first, EmbedKind::stationPasses);
  common::setDeviceOfflineTest(previousOffline);
}

TEST_F(SkyObjectsTabViewTest, HighlightsTheRequestedSectionOnlyWhileCurrent) {
  page.highlighted.setValue("ephemeris.aerospace.rocket_launches");
  SkyObjectsTabView* view = open();
  EXPECT_TRUE(view->tileRow()->tileViews()[2]->highlighted());
  // The highlight request itself stays set; leaving the tab is enough to switch the tile back.
  page.tab.setValue(4);
  settle();
  EXPECT_FALSE(view->tileRow()->tileViews()[2]->highlighted());
}

}  // namespace
}  // namespace orvane::planning::ephemeris

#include "planning/ephemeris/transit_preview/ui/transit_preview_host.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::planning::ephemeris {
namespace {

// Follows the aircraft tile's sheet through its whole life: the tap opens it on the navigator, its
// header takes the slot of AircraftSheetHeaderHook, and popping it must free the slot again.
TEST_F(SkyObjectsTabViewTest, TheAircraftTileOpensTheTransitPreviewSheet) {
  testing::ScopedPortFill<SkyObjectsAerospacePort> none(skyObjectsAerospacePort, [](auto& port) { port = {}; });
  // Animations move on only when the test settles this clock, so the sheet's opening and closing
  // do not depend on real time.
  platform::ui::ManualAnimationClock clock;
  auto* navigator = new platform::ui::Navigator(window.get());
  navigator->resize(420, 800);
  window->resize(420, 800);
  auto* home = new QWidget;
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
  window->show();
  settle();
  // Built inside the navigator's home page and not through open(), which puts the view straight
  // into the window without a navigator around it.
  auto* view = static_cast<SkyObjectsTabView*>(buildSkyObjectsTabBody(page, home));
  view->setGeometry(0, 0, 420, 120);
  view->show();
  settle();
  view->tileRow()->tileViews()[3]->tile().tap();
  // Opening takes queued work, an animation and frames, and each may set off the next, so the
  // three are run in turn several times.
  for (int i = 0; i < 10; ++i) {
    settle();
    clock.settle();
    platform::FrameScheduler::instance().pumpFrame();
  }
  EXPECT_TRUE(page.opened.empty()) << "the page has no aircraft transit planner to open";
  QWidget* header = nullptr;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->objectName() == "aircraftSheetHeader") header = child;
  }
  // Stops the test here if no header was found, since the checks below only make sense with an
  // open sheet.
  ASSERT_NE(header, nullptr);
  EXPECT_NE(dynamic_cast<TransitPreviewHost*>(header), nullptr);
  EXPECT_NE(AircraftSheetHeaderHook::instance().current(), nullptr) << "the sheet's card holds the slot";
  snapshot(window.get(), "aircraft_transit_sheet");
  navigator->pop();
  // The same rounds again: the slot is read only after the closing animation and the deletes that
  // follow it have had time to run.
  for (int i = 0; i < 10; ++i) {
    settle();
    clock.settle();
    platform::FrameScheduler::instance().pumpFrame();
  }
  EXPECT_EQ(AircraftSheetHeaderHook::instance().current(), nullptr) << "closing the sheet empties the slot";
}

}  // namespace
}  // namespace orvane::planning::ephemeris
