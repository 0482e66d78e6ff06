// The station passes page: its settings, loads, states and map focus, and
// the pass card and filter labels it shows.
#include "aerospace/station_transits/ui/station_passes_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/station_pass_filter_labels.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/ui/pass_filter_sheets.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "common/l10n/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/chevron_toggle_button.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using TF = PassTimeOfDay;
using AF = PassAltitudeBand;

// A name line followed by the two element lines, which `load` passes to `parseTle`. The epoch
// field 24122.5 is noon UTC on 1 May 2024, half a day before the fixture's `now`, and the
// inclination of 51.6416° bounds the latitudes the station can reach.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// Two chosen times are named in a fixed order, all three give one phrase, and an empty choice
// gives an empty label.
TEST(StationPassFilterLabels, TimeFilterInMemberOrder) {
  const auto en = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(passTimeFilterLabel(*en, {TF::twilight, TF::daytime}), "Daytime / Twilight");
  EXPECT_EQ(passTimeFilterLabel(*en, {TF::nighttime}), "Nighttime");
  EXPECT_EQ(passTimeFilterLabel(*en, {TF::nighttime, TF::twilight, TF::daytime}), "All times of day");
  EXPECT_EQ(passTimeFilterLabel(*en, {}), "");
}

// The label names up to two bands, counts three, and uses one phrase for the full set.
TEST(StationPassFilterLabels, AltitudeFilterNamesCountsOrSaysAll) {
  const auto en = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::veryHigh, AF::low}), "Low pass / Very high pass");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::medium}), "Medium pass");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::high}), "High pass");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::low, AF::medium, AF::high}), "3 pass heights");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::low, AF::medium, AF::high, AF::veryHigh}), "All pass heights");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {}), "");
}

// A pass starting `minutesAhead` from now (real time: the cards read the clock).
StationPass pass(std::string name, double peak, TF light, double magnitude, double minutesAhead) {
  // The offset is turned into milliseconds, so fractions and negative values work. With -1 the
  // pass began a minute ago and is still visible for four more; with -30 it is over.
  const DateTime start =
      DateTime::fromMillisecondsSinceEpoch(DateTime::now().millisecondsSinceEpoch() +
                                               static_cast<std::int64_t>(minutesAhead * 60'000), true);
  StationPass made{.objectName = std::move(name)};
  // The predicted pass is wider than its visible part: it begins a minute before it and ends two
  // minutes after it. Code that uses the predicted end therefore sees the pass last longer than
  // the card's visible time.
  made.predictedPass = {.start = start.add(base::Duration::seconds(-60)),
                        .end = start.add(base::Duration::minutes(7)),
                        .peakTime = start.add(base::Duration::minutes(2))};
  made.visibleSummary = {.visibleStart = start,
                         .visibleEnd = start.add(base::Duration::minutes(5)),
                         .peakTime = start.add(base::Duration::minutes(2)),
                         .peakElevation = peak,
                         .peakAzimuth = 44,
                         .peakRange = 600,
                         .timeOfDay = light,
                         .brightestMagnitude = magnitude};
  return made;
}

// A page here loads its objects asynchronously through `load`, which counts its starts and its
// ends. The tests show a page, wait with `loaded`, let the widgets catch up with `settle`, and
// then change a notifier or a setting and compare the state, the widgets and the number of loads.
class StationPassesPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(560, 900);
    new QVBoxLayout(&host);
    // Stored settings outlive a test, and the pages read them when they load. Removing the keys
    // first makes the defaults hold: 7 days, magnitude 1 and nothing filtered.
    for (const char* key : {kStationPlanningDaysKey, kStationPassesMagnitudeKey, kStationPassesAltitudeFilterKey,
                            kStationPassesTimeFilterKey}) {
      platform::Preferences::instance().remove(key);
    }
    // These three values are shared by the whole process. A pass still focused from before would
    // make a page open on that single pass instead of the full list.
    stationPassesMapHosted() = false;
    clearStationPassOnMap();
    pendingStationPass().reset();
  }
  void TearDown() override {
    // A load in flight still uses the fixture through its pointer, so the fixture must not go away
    // before each started load has finished. A load that hangs holds this up for at most five
    // seconds.
    orvane::testing::runLoopUntil([this] { return finished == loads; }, std::chrono::seconds(5));
    stationPassesMapHosted() = false;
    clearStationPassOnMap();
    pendingStationPass().reset();
  }
  // A state over the ISS loaded `loads` times (or failing with `failure`),
  // now 2024-05-02 00:00 UTC at Vienna.
  std::shared_ptr<StationPassListState> makeState() {
    auto state = std::make_shared<StationPassListState>(
        [](std::string_view key) { return l10n::cards::makeLocaleMessages("en")->message(std::string(key)); },
        StationPassListSources{{&place}, {&time}, &satellites, &connectivity});
    // The clock, the place and the loader are replaced, so the window and the passes are computed
    // from fixed inputs. Only the cards' status texts depend on the real time.
    state->now = [this] { return now; };
    state->place = [] { return std::optional(std::pair{48.2, 16.37}); };
    state->loadObjects = [this](SatelliteCatalogue, std::vector<SatelliteCatalogEntry>) { return load(this); };
    return state;
  }
  // A coroutine of its own, so that its frame keeps the fixture pointer
  // whatever becomes of the state holding the call.
  static QCoro::Task<std::vector<PassObject>> load(StationPassesPageTest* self) {
    // Counted before the first suspension, so a load is known as soon as it is called. `finished`
    // follows after the wait, and the difference between them is what is still running.
    ++self->loads;
    // Answers on a later turn of the loop, as a download does.
    co_await platform::delay(std::chrono::milliseconds(1));
    // This comes before the rethrow so that a failing load counts as finished as well; otherwise
    // `TearDown` would wait for it until its limit.
    ++self->finished;
    if (self->failure) std::rethrow_exception(self->failure);
    co_return std::vector<PassObject>{{"ISS", parseTle(kIss), self->fetchedAt, SpaceStation::iss}};
  }
  // The page becomes a child of the host and stays beside pages shown earlier, so one test can
  // compare several of them.
  StationPassesPage* show(std::shared_ptr<StationPassListState> state) {
    auto* page = new StationPassesPage(std::move(state), &host);
    host.layout()->addWidget(page);
    return page;
  }
  // The condition never holds, so the loop runs for the full 50 ms. That gives posted rebuilds and
  // short timers time to run before the widgets are read.
  void settle() {
    orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
  }
  // The tests count on two loads before a newly shown page is at rest. Waiting for `loading` alone
  // could end after the first one and let the second disturb the load counts taken later.
  bool loaded(const StationPassListState& state) {
    return orvane::testing::runLoopUntil([&] { return !state.loading && loads >= 2; }, std::chrono::seconds(20));
  }
  void save(const char* name) {
    static_cast<QVBoxLayout*>(host.layout())->addStretch(1);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // `isHidden` is used instead of `isVisible`, because nothing is visible while the host has not
  // been shown. Only a widget hidden itself is left out; one inside a hidden parent can still be
  // found.
  template <class W>
  std::vector<W*> all(const QWidget* root) {
    std::vector<W*> found;
    // The views have no meta-object of their own, so they are told apart by type.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
      if (auto* w = dynamic_cast<W*>(widget); w && !w->isHidden() && w->parent()) found.push_back(w);
    }
    return found;
  }
  // The empty result stands for a label that does not exist as well as for one without text.
  static QString labelText(const QWidget* root, const char* name) {
    const auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }
  // The labels come in the order in which the pills are found, and the tests compare that whole
  // order.
  QStringList pillLabels(const QWidget* page) {
    QStringList labels;
    for (auto* pill : all<common::DropdownPill>(page)) labels << pill->params().label;
    return labels;
  }

  QWidget host;
  platform::ValueNotifier<int> place{0}, time{0}, satellites{0}, connectivity{0};
  DateTime now = DateTime::utc(2024, 5, 2);
  // Two hours before `now`, which is recent enough to load without a warning. One test moves it
  // back to make the data old.
  DateTime fetchedAt = DateTime::utc(2024, 5, 1, 22);
  int loads = 0, finished = 0;
  // While this is null the loads succeed; a stored exception is thrown by each load that answers
  // after it was set.
  std::exception_ptr failure;
};

TEST_F(StationPassesPageTest, LoadedPassesListAsCardsWithCountAndPills) {
  auto state = makeState();
  auto* page = show(state);
  ASSERT_TRUE(loaded(*state));
  // The state is ready before its widgets are, so the page gets time to build the cards before
  // they are counted.
  settle();
  ASSERT_TRUE(state->passes);
  ASSERT_FALSE(state->passes->empty());
  EXPECT_LE(state->passes->size(), 42u) << "one object over 7 days is capped at 42";
  EXPECT_EQ(state->computedWindowStart->millisecondsSinceEpoch(),
            DateTime::local(2024, 5, 1).millisecondsSinceEpoch()) << "the window opens at yesterday's local midnight";
  EXPECT_EQ(state->computedLatitude, 48.2);
  EXPECT_EQ(labelText(page, "stationPassesSummary"), "Upcoming satellite passes over the next 7 days.");
  EXPECT_EQ(labelText(page, "stationPassesResultCount"),
            QString::fromStdString(std::to_string(state->passes->size()) + " results"));
  const auto cards = all<StationPassCard>(page);
  // Each pass in the state has exactly one card, so the list, the count label and the cards have
  // to agree.
  ASSERT_EQ(cards.size(), state->passes->size());
  EXPECT_TRUE(cards[0]->titleText().startsWith("ISS — ")) << cards[0]->titleText().toStdString();
  EXPECT_EQ(pillLabels(page), (QStringList{"ISS / CSS", "7 days", "All pass heights", "All times of day", "mag ≤ 1"}));
  EXPECT_TRUE(state->issueLog.issueLogEntries().empty());
  save("station_passes_page_normal");
}

// Each case writes one stored value, loads the settings into a new state and checks what was made
// of it. Values outside the choices fall back to the default, such as 10 days to 7, while a whole
// number stored for the magnitude is accepted as 2.0. A single string is accepted for the heights
// but not for the times of day.
TEST_F(StationPassesPageTest, StoredSettingsAreReadWithinTheirChoices) {
  auto& store = platform::Preferences::instance();
  struct Case {
    std::function<void()> write;
    std::function<void(const StationPassListState&)> check;
  } cases[] = {
      {[&] { store.setDouble(kStationPassesMagnitudeKey, 5); },
       [](const StationPassListState& s) { EXPECT_EQ(s.magnitudeLimit, 1.0) << "5 is not offered"; }},
      {[&] { store.setInt(kStationPassesMagnitudeKey, 2); },
       [](const StationPassListState& s) { EXPECT_EQ(s.magnitudeLimit, 2.0); }},
      {[&] { store.setInt(kStationPlanningDaysKey, 14); },
       [](const StationPassListState& s) { EXPECT_EQ(s.planningDays, 14); }},
      {[&] { store.setInt(kStationPlanningDaysKey, 10); },
       [](const StationPassListState& s) { EXPECT_EQ(s.planningDays, 7); }},
      {[&] { store.setStringList(kStationPassesAltitudeFilterKey, {"all"}); },
       [](const StationPassListState& s) { EXPECT_EQ(s.altitudeBands, allPassAltitudeBands()); }},
      {[&] { store.setString(kStationPassesAltitudeFilterKey, "high"); },
       [](const StationPassListState& s) { EXPECT_EQ(s.altitudeBands, std::set{AF::high}); }},
      {[&] { store.setStringList(kStationPassesTimeFilterKey, {"twilight"}); },
       [](const StationPassListState& s) { EXPECT_EQ(s.timesOfDay, std::set{TF::twilight}); }},
      {[&] { store.setString(kStationPassesTimeFilterKey, "twilight"); },
       [](const StationPassListState& s) { EXPECT_EQ(s.timesOfDay, allPassTimesOfDay()) << "wrong type"; }},
  };
  for (const Case& c : cases) {
    c.write();
    auto state = makeState();
    // No page is shown here, so the settings have to be loaded explicitly.
    state->loadPassSettings();
    c.check(*state);
    // Without this, the value of one case would still be stored when the next one is read.
    for (const char* key : {kStationPlanningDaysKey, kStationPassesMagnitudeKey, kStationPassesAltitudeFilterKey,
                            kStationPassesTimeFilterKey}) {
      store.remove(key);
    }
  }
}

TEST_F(StationPassesPageTest, SettingsAreStoredAndRecomputeWithoutANewLoad) {
  auto state = makeState();
  auto* page = show(state);
  ASSERT_TRUE(loaded(*state));
  // Taken once the page is at rest, so any later increase would come from one of the setting
  // changes.
  const int loadsBefore = loads;
  const std::size_t weekCount = state->passes->size();
  state->storePlanningDays(3);
  EXPECT_EQ(platform::Preferences::instance().getInt(kStationPlanningDaysKey), 3);
  // The cap amounts to six passes per day for one object: 42 over 7 days and 18 over 3. The list
  // is read without waiting, so storing a setting also recomputes at once.
  EXPECT_LE(state->passes->size(), 18u);
  EXPECT_LE(state->passes->size(), weekCount);
  state->storeMagnitudeLimit(-3);
  EXPECT_EQ(platform::Preferences::instance().getDouble(kStationPassesMagnitudeKey), -3.0);
  for (const StationPass& p : *state->passes) {
    // Daytime passes are exempt from the magnitude limit, so only the others can be held to -3.
    if (p.visibleSummary.timeOfDay != TF::daytime) EXPECT_LE(p.visibleSummary.brightestMagnitude, -3);
  }
  // The bands are stored by name, from low to very high, which is the form that loading the
  // settings reads back.
  state->storePassAltitudeFilter({AF::low, AF::veryHigh});
  EXPECT_EQ(platform::Preferences::instance().getStringList(kStationPassesAltitudeFilterKey),
            (std::vector<std::string>{"low", "veryHigh"}));
  state->storePassTimeOfDayFilter({});
  EXPECT_EQ(platform::Preferences::instance().getStringList(kStationPassesTimeFilterKey),
            (std::vector<std::string>{"daytime", "twilight", "nighttime"}))
      << "an empty choice stores all three";
  EXPECT_EQ(loads, loadsBefore) << "the objects are not loaded again";
  settle();
  EXPECT_EQ(pillLabels(page),
            (QStringList{"ISS / CSS", "3 days", "Low pass / Very high pass", "All times of day", "mag ≤ -3"}));
  // The third band moves the pill from names to a count, and the page has to follow without being
  // rebuilt by the test.
  state->storePassAltitudeFilter({AF::low, AF::medium, AF::high});
  settle();
  EXPECT_TRUE(pillLabels(page).contains("3 pass heights"));
}

TEST_F(StationPassesPageTest, NoMatchingPassShowsTheNoneCaption) {
  auto state = makeState();
  // The ISS never rises this far south.
  state->place = [] { return std::optional(std::pair{-85.0, 0.0}); };
  auto* page = show(state);
  ASSERT_TRUE(loaded(*state));
  settle();
  // The passes were computed and came out empty. An unset list would lead to the unavailable
  // caption instead of the one about the filters.
  ASSERT_TRUE(state->passes);
  EXPECT_TRUE(state->passes->empty());
  EXPECT_EQ(labelText(page, "stationPassesResultCount"), "");
  EXPECT_EQ(labelText(page, "stationPassesCaption"), "No satellite passes match your filters in the next 7 days.");
  save("station_passes_page_empty");
}

TEST_F(StationPassesPageTest, AFailedLoadSaysWhyAndShowsUnavailable) {
  failure = std::make_exception_ptr(CatalogueFetchError("CelesTrak returned an empty body"));
  auto state = makeState();
  auto* page = show(state);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !state->loading && loads >= 2; }, std::chrono::seconds(5)));
  settle();
  EXPECT_FALSE(state->objects);
  EXPECT_EQ(labelText(page, "stationPassesCaption"), "Station pass data unavailable.");
  const auto entries = state->issueLog.issueLogEntries();
  ASSERT_FALSE(entries.empty());
  // Loading happens more than once, so the last entry is compared and the number of entries is
  // left open. The error's own text is logged without a prefix.
  EXPECT_EQ(entries.back().message, "CelesTrak returned an empty body");
  save("station_passes_page_error");

  // A load that outlasts the limit reads as a time-out.
  failure = nullptr;
  // The loader below answers after 200 ms, ten times this limit, so the time-out is reached first
  // by a wide margin.
  state->loadTimeLimit = std::chrono::milliseconds(20);
  // The flag is shared because the loader goes on after `refresh` has given up waiting for it.
  auto lateDone = std::make_shared<bool>(false);
  state->loadObjects = [lateDone](SatelliteCatalogue, std::vector<SatelliteCatalogEntry>)
      -> QCoro::Task<std::vector<PassObject>> {
    co_await platform::delay(std::chrono::milliseconds(200));
    *lateDone = true;
    co_return std::vector<PassObject>{};
  };
  // The entries from the failed loads above are removed, so the single entry expected below can
  // only come from the time-out.
  state->issueLog.clearIssueLog();
  orvane::testing::runTask(refresh(state));
  ASSERT_EQ(state->issueLog.issueLogEntries().size(), 1u);
  EXPECT_EQ(state->issueLog.issueLogEntries()[0].message,
            common::describeFetchOutcome(state->messages(), common::FetchOutcome::timeout));
  EXPECT_FALSE(state->refreshing);
  EXPECT_FALSE(state->objects) << "the late answer is dropped";
  // This loader does not count in `loads` and `finished`, so `TearDown` would not wait for it.
  // Waiting here lets its coroutine end while the state that holds it still exists.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return *lateDone; }, std::chrono::seconds(5)));
}

TEST_F(StationPassesPageTest, OldElementSetsWarnButStillGivePasses) {
  // Twelve hours before `now` instead of two. That is old enough for a warning, which uses the
  // same text as an offline fetch, but the elements are still used for the passes.
  fetchedAt = DateTime::utc(2024, 5, 1, 12);
  auto state = makeState();
  show(state);
  ASSERT_TRUE(loaded(*state));
  EXPECT_FALSE(state->passes->empty());
  const auto entries = state->issueLog.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, common::describeFetchOutcome(state->messages(), common::FetchOutcome::offline));
}

TEST_F(StationPassesPageTest, SourcesReloadOrRecompute) {
  auto state = makeState();
  auto* page = show(state);
  ASSERT_TRUE(loaded(*state));
  const int loadsBefore = loads;
  // The old objects belong to another selection, so they are dropped synchronously, before the new
  // load has even answered. That is why both values are checked without waiting.
  satellites.setValue(1);
  EXPECT_FALSE(state->objects) << "a new selection returns to loading";
  EXPECT_FALSE(state->passes);
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return state->objects.has_value(); }, std::chrono::seconds(20)));
  EXPECT_EQ(loads, loadsBefore + 1);
  // Regained connectivity changes nothing about the selection, so the objects stay in place and
  // only one more load is made.
  connectivity.setValue(1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loads == loadsBefore + 2; }, std::chrono::seconds(20)));
  EXPECT_TRUE(state->objects) << "the old list stays while reloading";

  // A new day moves the window: recomputed; the same day only refreshes the
  // cards, which keep their expanded flags (so does a rebuild of the list).
  settle();
  StationPassCard* first = all<StationPassCard>(page).front();
  first->setExpanded(true);
  const auto windowStart = state->computedWindowStart;
  // Ten minutes later is still the same day, so the window keeps its start and the tick only has
  // to refresh the texts on the cards.
  now = DateTime::utc(2024, 5, 2, 0, 10);
  time.setValue(1);
  settle();
  EXPECT_EQ(state->computedWindowStart->millisecondsSinceEpoch(), windowStart->millisecondsSinceEpoch());
  ASSERT_EQ(all<StationPassCard>(page).front(), first) << "the list is not rebuilt on a tick";
  EXPECT_TRUE(first->expanded());
  // Copied out before the next setting change, because that rebuilds the list and `first` may then
  // no longer exist. The start time identifies the pass among the new cards.
  const std::int64_t expandedStart = first->pass().visibleSummary.visibleStart.millisecondsSinceEpoch();
  // A limit of 6 lets fainter passes in, so the list is rebuilt and positions can shift. The
  // expanded flag has to follow its pass, not its index.
  state->storeMagnitudeLimit(6);
  settle();
  int expanded = 0;
  for (StationPassCard* card : all<StationPassCard>(page)) {
    if (card->expanded()) {
      ++expanded;
      EXPECT_EQ(card->pass().visibleSummary.visibleStart.millisecondsSinceEpoch(), expandedStart);
    }
  }
  EXPECT_EQ(expanded, 1);
  // The next day at noon moves the window start forward. The value is checked straight after the
  // tick, so this recompute is synchronous.
  now = DateTime::utc(2024, 5, 3, 12);
  time.setValue(2);
  EXPECT_GT(state->computedWindowStart->millisecondsSinceEpoch(), windowStart->millisecondsSinceEpoch());
  // The place is read through a callback, so replacing it has no effect until the notifier reports
  // a change.
  state->place = [] { return std::optional(std::pair{-33.9, 18.4}); };
  place.setValue(1);
  EXPECT_EQ(state->computedLatitude, -33.9);

  state->dispose();
  const int loadsAfterDispose = loads;
  satellites.setValue(2);
  connectivity.setValue(2);
  // A reload started by a subscription that is still alive would need the event loop, so it gets
  // time to show up before the count is compared.
  settle();
  EXPECT_EQ(loads, loadsAfterDispose);
  (void)page;
}

TEST_F(StationPassesPageTest, ATapMovesThePlanningTimeAndWhenHostedFocusesTheMap) {
  auto state = makeState();
  auto* page = show(state);
  ASSERT_TRUE(loaded(*state));
  // A copy, so that the pass stays the same for both taps whatever happens to the state's list.
  const StationPass first = state->passes->front();
  page->showPassOnHomeMap(first);
  EXPECT_FALSE(focusedStationPass().value()) << "stand-alone: only the planning time moves";
  EXPECT_FALSE(stationPassShownOnMap().value());

  stationPassesMapHosted() = true;
  // The state was made while the shared flag was down, so its own copy has to be raised by hand.
  // States made from here on pick the flag up themselves.
  state->mapHosted = true;
  page->showPassOnHomeMap(first);
  ASSERT_TRUE(focusedStationPass().value());
  EXPECT_EQ(focusedStationPass().value()->name, "ISS");
  EXPECT_EQ(focusedStationPass().value()->time.millisecondsSinceEpoch(),
            first.visibleSummary.visibleStart.millisecondsSinceEpoch());
  // The point under a satellite never lies further from the equator than its inclination, here
  // about 51.6°, so 52 is a bound for whatever pass comes first.
  EXPECT_LE(std::abs(focusedStationPass().value()->latitude), 52) << "below the ISS's inclination";
  EXPECT_TRUE(stationPassShownOnMap().value());

  // A page made now shows only that pass, embedded.
  auto focused = makeState();
  auto* second = show(focused);
  settle();
  // Focus mode follows from the focus set by the tap above; nothing is set on this state directly.
  EXPECT_TRUE(focused->focusMode);
  EXPECT_EQ(labelText(second, "stationPassesTitle"), "");
  ASSERT_EQ(all<StationPassCard>(second).size(), 1u);
  EXPECT_EQ(all<StationPassCard>(second)[0]->titleText(), all<StationPassCard>(page)[0]->titleText());
  // A page away from the map shows the whole list, and so does one made
  // once the map has left the pass.
  auto away = makeState();
  // Lowered before the page is shown, because the choice between one pass and the whole list is
  // made from this value.
  away->mapHosted = false;
  show(away);
  EXPECT_FALSE(away->focusMode);
  clearStationPassOnMap();
  auto full = makeState();
  auto* third = show(full);
  EXPECT_FALSE(full->focusMode);
  EXPECT_NE(labelText(third, "stationPassesTitle"), "");
}

// The cards are built straight from passes made by `pass`, without a page or a state. No load is
// started, so the inherited `TearDown` has nothing to wait for.
class StationPassCardTest : public StationPassesPageTest {
 protected:
  StationPassCard* card(const StationPass& shown, StationPassCard::Options options = {}) {
    auto* made = new StationPassCard(shown, std::move(options), &host);
    host.layout()->addWidget(made);
    return made;
  }
  // The detail values shown (the closed details stay built, hidden).
  static QStringList values(const StationPassCard* made) {
    QStringList texts;
    // `isVisibleTo(made)` leaves out labels inside collapsed details, so the list is empty until
    // the card is expanded, even though the labels exist.
    for (auto* label : made->findChildren<QLabel*>("labeledValueText")) {
      if (label->isVisibleTo(made)) texts << label->text();
    }
    return texts;
  }
};

// The rows stand on both sides of each limit, and the limits belong to the higher class. Reaching
// 60 changes the name from high to very high, but the stars stay at three and the colour stays the
// same as from 30 on.
TEST_F(StationPassCardTest, QualityRatingAndClassChangeAtFifteenAndThirty) {
  const struct {
    double peak;
    int stars;
    const char* kind;
  } rows[] = {{14.9, 1, "Low pass"},  {15, 2, "Medium pass"},   {29.9, 2, "Medium pass"},
              {30, 3, "High pass"},   {59.9, 3, "High pass"},   {60, 3, "Very high pass"}};
  const auto& colours = platform::ui::Theme::of(&host).colors();
  for (const auto& row : rows) {
    EXPECT_EQ(passRating(row.peak), row.stars) << row.peak;
    const QColor expected = row.peak >= 30 ? colours.statusGood : row.peak >= 15 ? colours.statusCaution : colours.dimText;
    EXPECT_EQ(passQualityColour(&host, row.peak), expected) << row.peak;
    auto* made = card(pass("ISS", row.peak, TF::nighttime, -2, 30));
    EXPECT_EQ(made->titleText(), QString("ISS — %1 · Nighttime").arg(row.kind)) << row.peak;
    ASSERT_EQ(all<common::ThreeStarRating>(made).size(), 1u);
    EXPECT_EQ(all<common::ThreeStarRating>(made)[0]->stars(), row.stars);
  }
}

TEST_F(StationPassCardTest, DetailsStatusAndTwilightCaution) {
  // It began one minute ago and stays visible for four more, which gives the status "now". The
  // peak of 44.5 and the magnitude of -1.26 are chosen where rounding shows: they read 45° and
  // -1.3.
  auto* now = card(pass("ISS", 44.5, TF::twilight, -1.26, -1));
  EXPECT_FALSE(now->expanded());
  EXPECT_TRUE(values(now).isEmpty()) << "collapsed at first";
  ASSERT_NE(now->findChild<QLabel*>("stationPassTwilightCaution"), nullptr);
  EXPECT_EQ(now->findChild<QLabel*>("stationPassTwilightCaution")->text(), "Twilight — may be too faint");
  all<common::ChevronToggleButton>(now)[0]->setFocus();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(all<common::ChevronToggleButton>(now)[0], &release);
  EXPECT_TRUE(now->expanded());
  const QStringList shown = values(now);
  // The size is checked first because the values are then read by position: 2 is the status, 6 the
  // peak with its direction, 8 the magnitude.
  ASSERT_EQ(shown.size(), 9);
  EXPECT_EQ(shown[2], "now");
  EXPECT_EQ(shown[6], "45° NE") << "44.5 rounds away from zero; 44 degrees is north-east";
  EXPECT_EQ(shown[8], "-1.3");

  // Visible from 30 to 25 minutes ago, so it is over. Being a night pass, it has no twilight
  // caution either.
  auto* passed = card(pass("CSS", 20, TF::nighttime, 1, -30), {.initiallyExpanded = true});
  EXPECT_EQ(values(passed)[2], "passed");
  EXPECT_EQ(passed->findChild<QLabel*>("stationPassTwilightCaution"), nullptr);
  auto* coming = card(pass("CSS", 20, TF::daytime, 1, 125), {.initiallyExpanded = true});
  // Only the first digit is compared. The start is 125 minutes ahead of the real clock, and a
  // little of that time has already gone by when the text is made.
  EXPECT_TRUE(values(coming)[2].startsWith("2")) << values(coming)[2].toStdString();
  EXPECT_EQ(coming->findChild<QLabel*>("stationPassTwilightCaution"), nullptr);
  // Expanding is animated, so the picture is taken only after each visible collapsible part has
  // come to rest.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [this, now] {
        for (auto* details : all<common::CollapsibleContent>(now)) {
          if (details->isAnimating()) return false;
        }
        return true;
      },
      std::chrono::seconds(5)));
  save("station_pass_cards");
}

// All three cards carry the same action and get the same release. Being embedded or not tappable
// is enough to ignore it, so only the framed card adds to the count.
TEST_F(StationPassCardTest, TapsReachTheActionOnlyWhenFramedAndTappable) {
  int taps = 0;
  auto* framed = card(pass("ISS", 40, TF::nighttime, -2, 30), {.onTap = [&taps] { ++taps; }});
  auto* embedded = card(pass("ISS", 40, TF::nighttime, -2, 30), {.onTap = [&taps] { ++taps; }, .embedded = true});
  auto* inert = card(pass("ISS", 40, TF::nighttime, -2, 30), {.onTap = [&taps] { ++taps; }, .tappable = false});
  for (QWidget* target : {static_cast<QWidget*>(framed), static_cast<QWidget*>(embedded), static_cast<QWidget*>(inert)}) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
  }
  EXPECT_EQ(taps, 1);
}

TEST_F(StationPassCardTest, AutoShootIsEnabledUntilTheEndOrWhileArmed) {
  const StationPass over = pass("ISS", 40, TF::nighttime, -2, -30);
  // The pass began half an hour ago and its predicted end was 23 minutes ago, so without an armed
  // pass the button is disabled.
  PassAutoShootButton ended(over, "ISS", &host);
  EXPECT_FALSE(ended.isEnabledNow());
  bool armed = true;
  platform::ValueNotifier<int> changes{0};
  // The hooks are shared by the whole process and consulted at each call, so the existing button
  // changes its answer without being rebuilt.
  passShootHooks() = {.isArmed = [&armed](const StationPass&) { return armed; }, .armedChanges = &changes};
  EXPECT_TRUE(ended.isEnabledNow()) << "the armed pass stays reachable";
  // The hooks refer to variables of this test, so they are cleared before those go away, and the
  // next button is judged by its time alone.
  passShootHooks() = {};
  PassAutoShootButton coming(pass("ISS", 40, TF::nighttime, -2, 30), "ISS", &host);
  EXPECT_TRUE(coming.isEnabledNow());
}

TEST_F(StationPassCardTest, StaffSeeTheShootAndTrackingButtonsThatOpenThePlanner) {
  const StationPass coming = pass("ISS", 40, TF::nighttime, -2, 30);
  // Built before the staff user is filled in below, so this card sees a user without staff rights.
  auto* guest = card(coming, {.initiallyExpanded = true});
  EXPECT_TRUE(all<PassAutoShootButton>(guest).empty()) << "no staff rights, no buttons";

  orvane::testing::ScopedPortFill staff(common::backendUserDataPort, [](common::BackendUserDataPort& port) {
    port.signedInUser = [] { return std::optional(common::SignedInUser{.objectId = "u", .level = 30}); };
  });
  std::vector<std::string> opened;
  int trackingButtons = 0;
  // The planner hook receives the card's title along with the pass, and the tracking hook has to
  // return a widget made under the given parent.
  passShootHooks() = {.openPlanner = [&opened](const QWidget*, const StationPass& p,
                                              const std::string& title) { opened.push_back(p.objectName + ": " + title); },
                      .buildTrackingButton = [&trackingButtons](const StationPass&, const std::string&, QWidget* parent) {
                        ++trackingButtons;
                        return new QLabel("track", parent);
                      }};
  auto* staffCard = card(coming, {.initiallyExpanded = true});
  auto* noActions = card(coming, {.initiallyExpanded = true, .withActions = false});
  EXPECT_TRUE(all<PassAutoShootButton>(noActions).empty());
  ASSERT_EQ(all<PassAutoShootButton>(staffCard).size(), 1u);
  // Two cards were built since the hook was set, but the one without actions never asked for a
  // tracking button.
  EXPECT_EQ(trackingButtons, 1);
  PassAutoShootButton* shoot = all<PassAutoShootButton>(staffCard)[0];
  // The button needs real geometry before it is clicked, because the release is sent to the point
  // (5, 5). The width check makes sure that this point lies inside it.
  host.show();
  host.layout()->activate();
  QCoreApplication::processEvents();
  ASSERT_GT(shoot->width(), 5);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(shoot, &release);
  EXPECT_EQ(opened, (std::vector<std::string>{"ISS: ISS — High pass · Nighttime"}));
  // The hooks hold references to `opened` and `trackingButtons`, which end with this test.
  passShootHooks() = {};
}

TEST_F(StationPassCardTest, FilterSheetsStoreAllWhenNothingIsChosen) {
  std::optional<std::set<TF>> storedTimes;
  PassTimeOfDaySheet times({TF::twilight}, [&](std::set<TF> chosen) { storedTimes = chosen; }, &host);
  // Toggling the only chosen time removes it, and the sheet allows an empty selection while it is
  // open. Only `done` turns it into all three.
  times.toggle(TF::twilight);
  EXPECT_TRUE(times.selection().empty());
  times.done();
  EXPECT_EQ(storedTimes, allPassTimesOfDay());

  std::optional<std::set<AF>> storedBands;
  PassAltitudeSheet bands(allPassAltitudeBands(), [&](std::set<AF> chosen) { storedBands = chosen; }, &host);
  // From the full set this empties the choice; from a partial one it fills it. The steps below go
  // from all to none, to high alone, to all, to none, and end with low alone.
  bands.toggleAll();
  EXPECT_TRUE(bands.selection().empty()) << "all chosen: the all row empties the choice";
  bands.toggle(AF::high);
  bands.toggleAll();
  EXPECT_EQ(bands.selection(), allPassAltitudeBands());
  bands.toggleAll();
  bands.toggle(AF::low);
  // A choice that is not empty is handed over as it stands.
  bands.done();
  EXPECT_EQ(storedBands, std::set{AF::low});
}

}  // namespace
}  // namespace orvane::aerospace
