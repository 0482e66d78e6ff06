/*
 * Checks how the go-to chooser builds its target list and computes the sky positions for it.
 * buildGoToTargets lists the solar-system bodies first, then stars and deep-sky objects when the
 * catalogue port is filled. loadGoToTargets stores that list in the chooser state and computes the
 * rows, and refreshGoToPositions computes them again from the stored targets. The computation runs
 * on the global thread pool, so some tests block the pool to fix the moment at which a second
 * refresh or a closed chooser comes in.
 */
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/context/location_service.h"
#include "common/l10n/message_lookup.h"
#include "equipment/goto/go_to_targets.h"
#include "equipment/goto/ports.h"
#include "equipment/mount/go_to_target_chooser_state.h"
#include "platform/core/completer.h"
#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using equipment::GoToTargetChooserState;
using equipment::SkyTarget;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

std::vector<std::string> namesOf(const std::vector<SkyTarget>& targets) {
  std::vector<std::string> names;
  for (const SkyTarget& target : targets) names.push_back(target.displayName);
  return names;
}

// A small sky catalogue: three stars (one named, one without a key, one
// whose key has no text) plus a nameless entry, and two deep-sky objects.
struct SkyCatalogueDouble {
  int ensureCalls = 0;
  bool failDeepSky = false;
  // Runs inside the deep-sky loader before it returns, which lets a test act in the middle of a
  // load.
  std::function<void()> whileLoading;

  // The port functions keep this pointer, so the double must outlive the port fill. The tests
  // declare it before the fill, and it is therefore destroyed after it.
  void fill(GoToSkyCataloguePort& port) {
    port.ensureSkyCatalogueLoaded = [this]() -> QCoro::Task<> {
      ++ensureCalls;
      co_return;
    };
    // Star right ascension is in hours here, while the deep-sky objects below give theirs in
    // degrees.
    port.starsAtEpoch = [](const base::DateTime&) {
      return std::vector<common::CatalogueStar>{
          {"Vega", 18.6156, 38.7837}, {"", 1, 1}, {"Barnard's Star", 17.96, 4.69}, {"Cor Caroli", 12.9338, 38.3184}};
    };
    // Only Vega has a translated name, so the other stars must fall back to their catalogue names.
    port.skyNamesForLocale = [](std::string_view) {
      return std::unordered_map<std::string, std::string>{{"star_vega", "Wega"}};
    };
    port.loadDeepSkyCatalogue = [this]() -> QCoro::Task<std::vector<common::DeepSkyObject>> {
      if (whileLoading) whileLoading();
      if (failDeepSky) throw std::runtime_error("catalogue file is damaged");
      co_return std::vector<common::DeepSkyObject>{
          {.id = "M31", .raDeg = 10.6847, .decDeg = 41.2688, .aliases = {"NGC 224", "Andromeda Galaxy"}},
          {.id = "M42", .raDeg = 83.8221, .decDeg = -5.3911}};
    };
    port.deepSkyDisplayTitle = [](const QWidget*, const common::DeepSkyObject& object) {
      return QString::fromStdString(object.id + " title");
    };
  }
};

class GoToTargetsTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    orvane::testing::AppStartTest::SetUp();
    // The chooser is a child of root, so Qt deletes it with root, and a test may also delete it
    // earlier because a deleted widget leaves its parent's child list.
    chooser = new QWidget(root);
    state = std::make_shared<GoToTargetChooserState>();
    state->context = chooser;
    auto& location = common::LocationService::instance();
    // Latitude and longitude both 0 stand for no known device position. The service is shared by
    // the process, so the values are set before the test and put back after it.
    location.deviceLatitude = 0;
    location.deviceLongitude = 0;
  }
  void TearDown() override {
    auto& location = common::LocationService::instance();
    location.deviceLatitude = 0;
    location.deviceLongitude = 0;
    orvane::testing::AppStartTest::TearDown();
  }

  QWidget* chooser = nullptr;
  std::shared_ptr<GoToTargetChooserState> state;
};

TEST_F(GoToTargetsTest, WithoutTheCataloguesTheBodiesAreListedInTheViewsLanguage) {
  std::vector<SkyTarget> targets = runTask(buildGoToTargets(chooser));
  EXPECT_EQ(namesOf(targets), (std::vector<std::string>{"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                                                         "Saturn", "Uranus", "Neptune", "Pluto"}));
  // A solar-system target carries a body instead of fixed coordinates, because its place in the
  // sky changes with time.
  EXPECT_EQ(targets[1].body, astro::Body::Moon);
  EXPECT_FALSE(targets[1].raDeg.has_value());

  common::chosenLocaleNotifier().setValue(common::parseLocaleName("de"));
  settle();
  targets = runTask(buildGoToTargets(chooser));
  EXPECT_EQ(targets[0].displayName, "Sonne");
  EXPECT_EQ(targets[0].searchText, "Sun") << "found by the English name too";
  EXPECT_EQ(targets[8].displayName, "Neptun");
}

TEST_F(GoToTargetsTest, StarsTakeTheirSkyNamesAndDeepSkyObjectsTheirTitles) {
  SkyCatalogueDouble catalogue;
  ScopedPortFill<GoToSkyCataloguePort> fill(goToSkyCataloguePort, [&](GoToSkyCataloguePort& port) {
    catalogue.fill(port);
  });
  const std::vector<SkyTarget> targets = runTask(buildGoToTargets(chooser));
  EXPECT_EQ(catalogue.ensureCalls, 1);
  // Bodies take indexes 0 to 9, stars 10 to 12 and deep-sky objects 13 and 14, which the checks
  // below rely on.
  ASSERT_EQ(targets.size(), 10u + 3 + 2) << "the nameless star is left out";
  // A star with a sky name, one not among the named stars, one whose key has no text.
  EXPECT_EQ(targets[10].displayName, "Wega");
  EXPECT_EQ(targets[10].searchText, "Vega");
  // 18.6156 hours times 15 gives 279.234 degrees. The product is compared with a tolerance, while
  // values passed through unchanged are compared exactly.
  EXPECT_NEAR(*targets[10].raDeg, 18.6156 * 15, 1e-9) << "hours to degrees";
  EXPECT_EQ(targets[10].decDeg, 38.7837);
  EXPECT_EQ(targets[11].displayName, "Barnard's Star");
  EXPECT_EQ(targets[12].displayName, "Cor Caroli");
  EXPECT_EQ(targets[13].displayName, "M31 title");
  // The search text is the id followed by the aliases, joined by spaces; M42 has no aliases and
  // keeps the id alone.
  EXPECT_EQ(targets[13].searchText, "M31 NGC 224 Andromeda Galaxy");
  EXPECT_EQ(targets[13].raDeg, 10.6847);
  EXPECT_EQ(targets[14].searchText, "M42");
}

TEST_F(GoToTargetsTest, AChooserClosedWhileTheCataloguesLoadGetsNoDeepSkyObjects) {
  SkyCatalogueDouble catalogue;
  // The widget dies after the stars were collected but before the deep-sky objects arrive, so the
  // build must notice the close when it resumes and return the 13 targets it has.
  catalogue.whileLoading = [this] { delete chooser; };
  ScopedPortFill<GoToSkyCataloguePort> fill(goToSkyCataloguePort, [&](GoToSkyCataloguePort& port) {
    catalogue.fill(port);
  });
  const std::vector<SkyTarget> targets = runTask(buildGoToTargets(chooser));
  EXPECT_EQ(targets.size(), 10u + 3);
}

TEST_F(GoToTargetsTest, WithoutADevicePositionTheRowsComeWithoutPositions) {
  int rebuilds = 0;
  // Counts notifications, so targets and rows published separately would give 2 instead of 1.
  auto listener = state->addListener([&rebuilds] { ++rebuilds; });
  runTask(loadGoToTargets(state));
  settle();
  ASSERT_TRUE(state->targets.has_value());
  ASSERT_EQ(state->rows.size(), 10u);
  for (const auto& row : state->rows) EXPECT_FALSE(row.position.has_value()) << row.target.displayName;
  EXPECT_FALSE(state->loading);
  EXPECT_FALSE(state->failed);
  EXPECT_FALSE(state->busy);
  EXPECT_EQ(rebuilds, 1) << "published in one rebuild";
}

TEST_F(GoToTargetsTest, PositionsAreComputedForTheDeviceLocationOneRunAtATime) {
  auto& location = common::LocationService::instance();
  location.deviceLatitude = 48.1;
  location.deviceLongitude = 11.6;
  runTask(loadGoToTargets(state));
  ASSERT_EQ(state->rows.size(), 10u);
  for (const auto& row : state->rows) ASSERT_TRUE(row.position.has_value()) << row.target.displayName;
  const double altitude = state->rows[0].position->altitudeDeg;
  EXPECT_GE(altitude, -90.0);
  EXPECT_LE(altitude, 90.0);

  // A refresh while one runs is ignored. The pool is held until the second
  // refresh was tried: a computation that finished before the first wait
  // would end the first refresh at once.
  state->rows.clear();
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  // With a limit of one thread, the single blocking job is enough to keep the position computation
  // waiting in the queue.
  pool.setMaxThreadCount(1);
  QSemaphore release;
  pool.start([&release] { release.acquire(); });
  // A QCoro task starts running when it is called and goes on to its first real wait, so busy is
  // already set here without any turn of the event loop.
  QCoro::Task<> first = refreshGoToPositions(state);
  EXPECT_TRUE(state->busy);
  // This call has to return by itself: the pool is released only afterwards, so a second refresh
  // that waited for a computation would hang the test.
  runTask(refreshGoToPositions(state));
  EXPECT_TRUE(state->rows.empty()) << "the second refresh did nothing";
  // The blocker must be released before the first refresh is awaited, since its computation is
  // queued behind it.
  release.release();
  pool.setMaxThreadCount(threads);
  runTask(std::move(first));
  EXPECT_EQ(state->rows.size(), 10u);
  EXPECT_FALSE(state->busy);

  // Nothing before the targets are loaded.
  auto fresh = std::make_shared<GoToTargetChooserState>();
  fresh->context = chooser;
  runTask(refreshGoToPositions(fresh));
  // With no targets the refresh leaves the state as it was built, still loading and without rows.
  EXPECT_TRUE(fresh->loading);
  EXPECT_TRUE(fresh->rows.empty());
}

TEST_F(GoToTargetsTest, AClosedChooserDiscardsTheResultAndAFailureMarksItFailed) {
  auto& location = common::LocationService::instance();
  location.deviceLatitude = 48.1;
  location.deviceLongitude = 11.6;
  // The targets are set directly, without a load, so the refresh has something to compute and no
  // rows exist beforehand.
  state->targets = std::vector<SkyTarget>{{"Sun", "Sun", astro::Body::Sun, std::nullopt, std::nullopt}};
  // The pool is held busy until the chooser is gone: a computation that
  // finished before the first wait would resume at once and never see the close.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  pool.setMaxThreadCount(1);
  QSemaphore release;
  pool.start([&release] { release.acquire(); });
  QCoro::Task<> running = refreshGoToPositions(state);
  // The order matters: the refresh is already waiting, the chooser goes, and only then may the
  // computation finish.
  delete chooser;
  release.release();
  runTask(std::move(running));
  pool.setMaxThreadCount(threads);
  EXPECT_TRUE(state->rows.empty());
  // A discarded result publishes nothing, so loading stays true, but busy must still be cleared.
  EXPECT_TRUE(state->loading);
  EXPECT_FALSE(state->busy);

  auto broken = std::make_shared<GoToTargetChooserState>();
  // A new widget is needed because the fixture's chooser has just been deleted.
  auto* view = new QWidget(root);
  broken->context = view;
  // A target with neither a body nor coordinates cannot be placed, which makes the computation
  // fail.
  broken->targets = std::vector<SkyTarget>{{"nowhere", "nowhere", std::nullopt, std::nullopt, std::nullopt}};
  runTask(refreshGoToPositions(broken));
  EXPECT_TRUE(broken->failed);
  EXPECT_FALSE(broken->loading);
  EXPECT_FALSE(broken->busy);

  SkyCatalogueDouble catalogue;
  catalogue.failDeepSky = true;
  ScopedPortFill<GoToSkyCataloguePort> fill(goToSkyCataloguePort, [&](GoToSkyCataloguePort& port) {
    catalogue.fill(port);
  });
  auto failing = std::make_shared<GoToTargetChooserState>();
  failing->context = view;
  runTask(loadGoToTargets(failing));
  EXPECT_TRUE(failing->failed);
  EXPECT_FALSE(failing->loading);
  // Here the failure comes before a list exists, so targets stays unset; in the case above the
  // targets were there and only the positions failed.
  EXPECT_FALSE(failing->targets.has_value());
}

}  // namespace
}  // namespace orvane::equipment
