// The satellite pass panel: its filter labels, states and subscriptions.
#include "aerospace/station_transits/ui/station_pass_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "aerospace/station_transits/station_pass_filter_labels.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/messages/centered_message.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using TF = PassTimeOfDay;
using AF = PassAltitudeBand;

// The first choice is written with twilight before daytime and still reads "Daytime / Twilight",
// so the order at the call has no effect on the label. Choosing all three collapses into one
// phrase, while an empty choice gives an empty label and not the all phrase.
TEST(StationPassFilterLabels, TimeFilterInEnumerationOrder) {
  const auto en = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(passTimeFilterLabel(*en, {TF::twilight, TF::daytime}), "Daytime / Twilight");
  EXPECT_EQ(passTimeFilterLabel(*en, {TF::nighttime}), "Nighttime");
  EXPECT_EQ(passTimeFilterLabel(*en, {TF::nighttime, TF::twilight, TF::daytime}), "All times of day");
  EXPECT_EQ(passTimeFilterLabel(*en, {}), "");
}

// One or two bands are named and joined from low to very high, three are only counted, and all
// four become a single phrase. The step from names to a count therefore lies between two and three
// chosen bands.
TEST(StationPassFilterLabels, AltitudeFilterNamesCountsOrSaysAll) {
  const auto en = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::veryHigh, AF::low}), "Low pass / Very high pass");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::medium}), "Medium pass");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::high}), "High pass");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::low, AF::medium, AF::high}), "3 pass heights");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {AF::low, AF::medium, AF::high, AF::veryHigh}), "All pass heights");
  EXPECT_EQ(passAltitudeFilterLabel(*en, {}), "");
}

// The pass is built relative to the real clock, so it lies ahead whenever the tests run. With
// `hoursAhead` 3 it is visible from 3 h to 3 h 5 min from now and peaks 2 min in. `peak` is the
// elevation that decides the height class, and `light` and `magnitude` decide what the brightness
// limit does with it.
StationPass pass(std::string name, double peak, TF light, double magnitude, int hoursAhead) {
  const base::DateTime start = base::DateTime::now().add(base::Duration::hours(hoursAhead));
  StationPass made{.objectName = std::move(name)};
  made.visibleSummary = {.visibleStart = start,
                         .visibleEnd = start.add(base::Duration::minutes(5)),
                         .peakTime = start.add(base::Duration::minutes(2)),
                         .peakElevation = peak,
                         .peakAzimuth = 180,
                         .peakRange = 600,
                         .timeOfDay = light,
                         .brightestMagnitude = magnitude};
  return made;
}

// The fixture gives each test a themed, localised host widget and an emptied search port. A test
// fills the port, makes a state over the five notifiers, shows a card for it and runs `refresh` by
// hand; the results are then read from the state and from the card's child widgets.
class StationPassCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The theme has to be in the host's scope before `Theme::of(&host)` reads it for the palette
    // below, and both scopes have to be there before a card is built under the host.
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(560, 520);
    // Constructing the layout with the host as parent installs it as the host's layout, which
    // `show` and `save` then fetch through `host.layout()`.
    new QVBoxLayout(&host);
    // The port is shared by the whole process. Emptying it means that a test which fills nothing
    // runs without a pass search, and the earlier content is kept so that `TearDown` can put it
    // back.
    previous = stationPassSearchPort.exchange(std::nullopt);
  }
  void TearDown() override { stationPassSearchPort.exchange(previous); }
  // Each call makes a fresh state, but over the same notifiers, so two states made in one test
  // listen to the same sources. The sources are passed by address and belong to the fixture.
  std::shared_ptr<StationPassCardState> makeState() {
    return std::make_shared<StationPassCardState>(
        StationPassCardSources{{&location, &place}, &tick, &satellites, &connectivity});
  }
  // The empty second argument means no live layer check is given. Taps end up in `tapped`, in the
  // order they arrive, and the host owns the card as its parent.
  StationPassCard* show(std::shared_ptr<StationPassCardState> state) {
    auto* card = new StationPassCard(std::move(state), {}, [this](const StationPass& p) { tapped.push_back(p); }, &host);
    host.layout()->addWidget(card);
    return card;
  }
  // The stretch takes up the spare height so that the card keeps its natural size at the top.
  // Activating the layout and processing events before the grab gives the picture its final
  // geometry.
  void save(const char* name) {
    static_cast<QVBoxLayout*>(host.layout())->addStretch(1);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // `isVisibleTo(&host)` asks whether a widget would be visible if the host were shown, so this
  // works before the host is ever shown. Widgets that are hidden, or that sit in a hidden parent,
  // are left out.
  template <class W>
  std::vector<W*> all(const QWidget* card) {
    std::vector<W*> found;
    // The views have no meta-object of their own, so they are told apart by type.
    for (QWidget* widget : card->findChildren<QWidget*>()) {
      if (auto* w = dynamic_cast<W*>(widget); w && w->isVisibleTo(&host)) found.push_back(w);
    }
    return found;
  }
  // A missing label and a blank one both give an empty string, so a comparison with "" passes in
  // either case.
  static QString labelText(const QWidget* card, const char* name) {
    const auto* label = card->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }

  QWidget host;
  std::optional<StationPassSearchPort> previous;
  platform::ValueNotifier<int> location{0}, place{0}, tick{0}, satellites{0}, connectivity{0};
  std::vector<StationPass> tapped;
};

// The night and twilight passes have magnitudes -3.1 and 1.2, both within the limit of 3.5. The
// daytime pass at 5.5 is beyond it and is still counted, which is why three rows are expected.
TEST_F(StationPassCardTest, PassesListInOrderWithCountAndPills) {
  std::vector<StationPass> found{pass("ISS", 62, TF::nighttime, -3.1, 3), pass("CSS", 22, TF::twilight, 1.2, 5),
                                 pass("ISS", 12, TF::daytime, 5.5, 27)};
  // A lambda coroutine reads its captures from the closure object and not from its own frame, so
  // the closure has to outlive the running search.
  stationPassSearchPort.fill({.searchPasses = [found](StationPassSearchRequest request)
                                  -> QCoro::Task<std::vector<StationPass>> {
    EXPECT_EQ(request.days, 7);
    co_return found;
  }});
  auto state = makeState();
  state->maxMagnitude = 3.5;
  auto* card = show(state);
  orvane::testing::runTask(state->refresh());
  QCoreApplication::processEvents();
  // This must stop the test on failure, because the optional is dereferenced right after it.
  ASSERT_TRUE(state->filteredPasses);
  EXPECT_EQ(state->filteredPasses->size(), 3u) << "the daylight pass is listed whatever its brightness";
  EXPECT_EQ(labelText(card, "stationPassesSummary"), "Upcoming satellite passes over the next 7 days.");
  EXPECT_EQ(labelText(card, "stationPassesResultCount"), "3 results");
  const auto rows = all<PassRow>(card);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->titleText(), "ISS — Very high pass · Nighttime");
  EXPECT_EQ(rows[1]->titleText(), "CSS — Medium pass · Twilight");
  QStringList pills;
  for (auto* p : all<common::DropdownPill>(card)) pills << p->params().label;
  EXPECT_TRUE(pills.contains("mag ≤ 4")) << pills.join(", ").toStdString() << ": 3.5 is written without decimals";
  EXPECT_TRUE(pills.contains("7 days"));
  EXPECT_TRUE(pills.contains("All pass heights"));
  EXPECT_TRUE(pills.contains("All times of day"));
  save("station_pass_card_normal");
  rows[1]->setFocus();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // Only a release is sent, with no press before it, so the row has to act on the release alone.
  // `sendEvent` delivers it synchronously, and `tapped` can be read straight away.
  QCoreApplication::sendEvent(rows[1], &release);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0].objectName, "CSS");
}

// Focus mode needs both `mapFocus` and a live layer. The pass is put into the state directly, so
// no search takes part here.
TEST_F(StationPassCardTest, FocusModeHoldsOnlyTheFocusedPassWhileTheLiveLayerExists) {
  auto state = makeState();
  state->passes = std::vector<StationPass>{pass("ISS", 45, TF::nighttime, -2, 2)};
  state->mapFocus = true;
  state->focusedPass = (*state->passes)[0];
  bool layerExists = false;
  auto* card = new StationPassCard(state, [&layerExists] { return layerExists; }, {}, &host);
  host.layout()->addWidget(card);
  EXPECT_NE(labelText(card, "stationPassesTitle"), "") << "no live layer: the whole panel";
  layerExists = true;
  // Changing the captured flag notifies nobody. The recompute is what makes the card ask the
  // callback again and rebuild itself.
  state->recompute();
  QCoreApplication::processEvents();
  EXPECT_EQ(labelText(card, "stationPassesTitle"), "");
  EXPECT_TRUE(all<common::DropdownPill>(card).empty());
  const auto rows = all<PassRow>(card);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->pass().objectName, "ISS");
}

// A peak of 40 is a high pass, so a filter of low passes alone removes the only result. The count
// label is then empty instead of reading "0 results", and the message takes its 14 from `days`.
TEST_F(StationPassCardTest, EveryPassFilteredOutShowsTheNoMatchMessageWithoutCount) {
  stationPassSearchPort.fill({.searchPasses = [](StationPassSearchRequest) -> QCoro::Task<std::vector<StationPass>> {
    co_return std::vector<StationPass>{pass("ISS", 40, TF::nighttime, 2, 3)};
  }});
  auto state = makeState();
  state->altitudeFilter = {AF::low};
  state->days = 14;
  auto* card = show(state);
  orvane::testing::runTask(state->refresh());
  QCoreApplication::processEvents();
  EXPECT_EQ(labelText(card, "stationPassesResultCount"), "");
  const auto messages = all<common::CenteredMessage>(card);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->text(), "No satellite passes match your filters in the next 14 days.");
  save("station_pass_card_empty");
}

TEST_F(StationPassCardTest, WithoutAPassSearchTheDataIsUnavailable) {
  auto state = makeState();
  auto* card = show(state);
  // The flag is set by hand to hold the state between the start of a load and its first answer,
  // which a refresh run to its end would pass through unseen.
  state->loading = true;
  state->recompute();
  QCoreApplication::processEvents();
  EXPECT_EQ(all<common::LoadingSpinner>(card).size(), 1u) << "loading before any passes";
  orvane::testing::runTask(state->refresh());
  QCoreApplication::processEvents();
  // `passes` stays unset here and is not an empty list. That difference separates the unavailable
  // message from the one for filters that match nothing.
  EXPECT_FALSE(state->passes);
  const auto messages = all<common::CenteredMessage>(card);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->text(), "Station pass data unavailable.");
  EXPECT_EQ(state->issues.issueLogEntries().size(), 1u);
  save("station_pass_card_error");
}

// The same port succeeds first and throws on the second refresh, so there is an earlier list to
// keep. The exception's text reaches the log behind the "Station passes: " prefix, and
// `refreshing` is cleared on the failing path too.
TEST_F(StationPassCardTest, FailedSearchIsLoggedAndKeepsTheEarlierPasses) {
  bool fail = false;
  stationPassSearchPort.fill({.searchPasses = [&fail](StationPassSearchRequest)
                                  -> QCoro::Task<std::vector<StationPass>> {
    if (fail) throw std::runtime_error("elements unavailable");
    co_return std::vector<StationPass>{pass("ISS", 40, TF::nighttime, 2, 3)};
  }});
  auto state = makeState();
  orvane::testing::runTask(state->refresh());
  fail = true;
  orvane::testing::runTask(state->refresh());
  ASSERT_TRUE(state->passes);
  EXPECT_EQ(state->passes->size(), 1u);
  EXPECT_FALSE(state->refreshing);
  ASSERT_EQ(state->issues.issueLogEntries().size(), 1u);
  EXPECT_EQ(state->issues.issueLogEntries()[0].message, "Station passes: elements unavailable");
}

// Smaller magnitudes are brighter, so with a limit of 2 the night pass at 2.5 is too faint and
// drops out. The daytime pass at 5 is exempt from the limit and remains.
TEST_F(StationPassCardTest, MagnitudeLimitIsStoredAndFiltersTheNightPasses) {
  stationPassSearchPort.fill({.searchPasses = [](StationPassSearchRequest) -> QCoro::Task<std::vector<StationPass>> {
    co_return std::vector<StationPass>{pass("ISS", 40, TF::nighttime, 2.5, 3), pass("CSS", 40, TF::daytime, 5, 4)};
  }});
  auto state = makeState();
  orvane::testing::runTask(state->refresh());
  state->setStationPassMagnitudeLimit(2);
  EXPECT_EQ(platform::Preferences::instance().getDouble("station_passes_magnitude"), 2.0);
  ASSERT_TRUE(state->filteredPasses);
  ASSERT_EQ(state->filteredPasses->size(), 1u);
  EXPECT_EQ((*state->filteredPasses)[0].objectName, "CSS") << "only the daylight pass is listed whatever its brightness";
  EXPECT_EQ(makeState()->maxMagnitude, 2) << "a new panel starts from the stored limit";
  // The preferences are one shared instance. A value left behind would become the starting limit
  // of panels made in later tests.
  platform::Preferences::instance().remove("station_passes_magnitude");
}

TEST_F(StationPassCardTest, SubscriptionsFollowTheirSourcesUntilDisposed) {
  int searches = 0;
  stationPassSearchPort.fill({.searchPasses = [&searches](StationPassSearchRequest)
                                  -> QCoro::Task<std::vector<StationPass>> {
    ++searches;
    co_return std::vector<StationPass>{};
  }});
  auto state = makeState();
  int changes = 0;
  auto listening = state->addListener([&changes] { ++changes; });
  // The three recomputing sources notify synchronously, so the count is checked before any events
  // are processed. The two reloading sources further down need the event loop to run before their
  // searches are counted.
  location.setValue(1);
  place.setValue(1);
  tick.setValue(1);
  EXPECT_EQ(changes, 3) << "a new device place, planning place and clock tick recompute";
  satellites.setValue(1);
  connectivity.setValue(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(searches, 2) << "new satellites and restored connectivity reload";
  state->dispose();
  // The counter restarts after `dispose`, so whatever is counted from here on comes from a
  // subscription that is still alive.
  changes = 0;
  location.setValue(2);
  place.setValue(2);
  tick.setValue(2);
  satellites.setValue(2);
  connectivity.setValue(2);
  // Processing events gives a deferred reload the chance to run; without it, a search started too
  // late would go unnoticed.
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(searches, 2);
}

}  // namespace
}  // namespace orvane::aerospace
