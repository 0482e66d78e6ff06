/*
 * Tests the load cycle that turns a card's fetches into data, saved time, warning and issue log.
 * Most tests use a scripted card: each of its fetches waits until the test hands out an answer, so
 * the state can be looked at in the middle of a load and the order of the answers is the test's
 * choice. The clock handed to the cycle always says kNow, which makes ages exact offsets from it.
 * The last two tests put the real cached fetch and a local server behind the cycle, to show what a
 * card keeps when the service breaks or stops.
 */
#include "weather/space_weather/space_weather_card_cycle.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "l10n/generated/cards_locales.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "space_weather_test_server.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {
namespace {

using common::CardSeverity;
using common::FetchOutcome;
using Answer = common::SourceResult<common::Fetched<std::vector<TimedValue>>>;
using orvane::testing::runTask;
using Series = std::vector<TimedValue>;
using Cycle = SpaceWeatherCardCycle<Series>;

const base::DateTime kNow = base::DateTime::utc(2024, 5, 10, 12, 0);

// Tags instead of sentences: a result such as stale:NOAA:5h shows which text was chosen and with
// which arguments.
SpaceWeatherCardTexts englishTexts() {
  return {
      .outcome = [](FetchOutcome outcome) { return "outcome:" + std::string(common::fetchOutcomeName(outcome)); },
      .stale = [](const std::string& source, const std::string& elapsed) { return "stale:" + source + ":" + elapsed; },
      .empty = [](const std::string& source) { return "empty:" + source; },
  };
}

// Two samples an hour apart with the newest last, the order on which newestTime relies when it
// reads the back of the list.
Series seriesEndingAt(base::DateTime newest) { return {{newest.add(base::Duration::hours(-1)), -5}, {newest, -12}}; }

// The index cards' behaviour (the Dst card's rule) over answers the test hands
// out one by one; each fetch waits until the test releases it.
class ScriptedIndexCard {
 public:
  // By default a feed is stale after four hours and an empty answer keeps the shown series;
  // passing nullopt and false takes away both rules.
  explicit ScriptedIndexCard(std::optional<FeedWarningRule> rule = FeedWarningRule{"NOAA", base::Duration::hours(4)},
                             bool keepSeriesOverEmpty = true) {
    // The callbacks capture this object, so a scripted card must stay where it was built and not
    // be copied or moved.
    Cycle::Behaviour behaviour{
        .fetch = [this]() -> QCoro::Task<Answer> {
          // The queue gets a copy of the completer. Both copies stand for the same pending answer,
          // so completing the queued one wakes the load that waits here.
          platform::Completer<Answer> answer;
          pending_.push_back(answer);
          co_return co_await answer;
        },
        .newestTime = [](const Series& series) -> std::optional<base::DateTime> {
          // back() on an empty series is undefined, and an empty series has no newest time anyway.
          if (series.empty()) return std::nullopt;
          return series.back().time;
        },
        .warningRule = std::move(rule),
        .texts = englishTexts(),
        .now = [] { return kNow; },
    };
    if (keepSeriesOverEmpty) {
      // Without a merge function the fresh answer simply replaces the data, even when it is empty.
      behaviour.merge = [](Series previous, Series fresh) { return fresh.empty() ? previous : fresh; };
    }
    cycle_ = Cycle::create(std::move(behaviour));
    cycle_->setOnRebuild([this] { ++rebuilds_; });
  }

  Cycle& cycle() { return *cycle_; }
  // Returned by reference so that a test can release the card's own pointer and watch who else
  // holds the state.
  std::shared_ptr<Cycle>& handle() { return cycle_; }
  std::size_t pendingCount() const { return pending_.size(); }
  int rebuilds() const { return rebuilds_; }
  // Ends the oldest fetch still out with `answer`.
  void answer(Answer answer) {
    // A call without a fetch waiting fails here, before front() is used on an empty queue.
    ASSERT_FALSE(pending_.empty());
    const auto next = pending_.front();
    // Taken off the queue before it is completed: completing resumes the load at once, and by then
    // pending_ should hold only fetches still out.
    pending_.pop_front();
    next.complete(std::move(answer));
  }

 private:
  std::shared_ptr<Cycle> cycle_;
  std::deque<platform::Completer<Answer>> pending_;
  int rebuilds_ = 0;
};

// fetchedAt is set here as well, yet the cycle reports a saved time only for answers marked
// fromCache.
Answer fresh(Series series) {
  return common::Fetched<Series>{.value = std::move(series), .fetchedAt = kNow, .fromCache = false};
}
Answer cached(Series series, base::DateTime savedAt) {
  return common::Fetched<Series>{.value = std::move(series), .fetchedAt = savedAt, .fromCache = true};
}
Answer failed(FetchOutcome outcome) { return common::sourceErrorOfOutcome("test", outcome); }

std::vector<std::pair<CardSeverity, std::string>> entriesOf(const common::IssueLog& issues) {
  std::vector<std::pair<CardSeverity, std::string>> out;
  for (const auto& entry : issues.issueLogEntries()) out.emplace_back(entry.level, entry.message);
  return out;
}

TEST(SpaceWeatherCardCycleTest, EachAnswerSetsDataSavedTimeWarningAndIssues) {
  // Against noon and the four-hour limit, 11:30 is recent and 07:00 is stale by an hour. The saved
  // time of 10:00 matches neither, so it cannot be mistaken for a sample's time.
  const base::DateTime recent = kNow.add(base::Duration::minutes(-30));
  const base::DateTime old = kNow.add(base::Duration::hours(-5));
  const base::DateTime savedAt = kNow.add(base::Duration::hours(-2));
  const struct {
    const char* name;
    std::optional<Series> before;  // the answer of an earlier load
    Answer answer;
    std::optional<base::DateTime> newestShown;  // none: no data shown
    std::optional<base::DateTime> savedAt;
    std::optional<std::string> warning;
    std::vector<std::pair<CardSeverity, std::string>> issues;
  } cases[] = {
      {"fresh series", std::nullopt, fresh(seriesEndingAt(recent)), recent, std::nullopt, std::nullopt, {}},
      {"stale series", std::nullopt, fresh(seriesEndingAt(old)), old, std::nullopt, "stale:NOAA:5h",
       {{CardSeverity::warning, "stale:NOAA:5h"}}},
      {"exactly at the threshold", std::nullopt, fresh(seriesEndingAt(kNow.add(base::Duration::hours(-4)))),
       kNow.add(base::Duration::hours(-4)), std::nullopt, std::nullopt, {}},
      {"empty on an empty card", std::nullopt, fresh({}), std::nullopt, std::nullopt, "empty:NOAA",
       {{CardSeverity::warning, "empty:NOAA"}}},
      {"empty keeps a fresh series", seriesEndingAt(recent), fresh({}), recent, std::nullopt, std::nullopt, {}},
      {"empty keeps a stale series", seriesEndingAt(old), fresh({}), old, std::nullopt, "stale:NOAA:5h",
       {{CardSeverity::warning, "stale:NOAA:5h"}}},
      {"cached stale series: no feed warning", std::nullopt, cached(seriesEndingAt(old), savedAt), old, savedAt,
       std::nullopt, {{CardSeverity::warning, "outcome:offline"}}},
      {"cached after a stale one clears the warning", seriesEndingAt(old), cached(seriesEndingAt(old), savedAt), old,
       savedAt, std::nullopt, {{CardSeverity::warning, "outcome:offline"}}},
      {"failure keeps data and warning", seriesEndingAt(old), failed(FetchOutcome::timeout), old, std::nullopt,
       "stale:NOAA:5h", {{CardSeverity::error, "outcome:timeout"}}},
      {"failure on an empty card", std::nullopt, failed(FetchOutcome::badData), std::nullopt, std::nullopt,
       std::nullopt, {{CardSeverity::error, "outcome:badData"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedIndexCard card;
    // Runs until the first fetch waits for its answer and then returns, which leaves the card
    // loading with one fetch in the queue.
    platform::runDetached(card.cycle().start({}));
    EXPECT_TRUE(card.cycle().loading());
    // An earlier answer is applied by a complete load of its own. For a stale one followed by a
    // failure the warning stays on the card, while its log entry makes way for the error of the
    // second load.
    if (c.before) {
      card.answer(fresh(*c.before));
      platform::runDetached(card.cycle().load());
    }
    card.answer(c.answer);
    // No event loop is needed in between: the load has run to its end by the time answer()
    // returns.
    EXPECT_FALSE(card.cycle().loading());
    const Series& shown = card.cycle().data();
    EXPECT_EQ(shown.empty() ? std::nullopt : std::optional(shown.back().time), c.newestShown);
    EXPECT_EQ(card.cycle().savedAt(), c.savedAt);
    EXPECT_EQ(card.cycle().warning(), c.warning);
    EXPECT_EQ(entriesOf(card.cycle().issues()), c.issues) << "the issues of the last load only";
  }
}

TEST(SpaceWeatherCardCycleTest, TheGfzRuleIsStaleAfterTwoHoursAndTheScalesRuleNeverWarnsEmpty) {
  const SpaceWeatherCardTexts texts = englishTexts();
  const FeedWarningRule gfz{"GFZ", base::Duration::hours(2)};
  // The third value turns off the warning for an empty feed; the age limit of three hours still
  // holds.
  const FeedWarningRule scales{"NOAA", base::Duration::hours(3), false};
  // The limit is exclusive: 121 minutes are stale and read as 2h 1m, exactly 120 are not.
  EXPECT_EQ(feedWarningFor(kNow.add(base::Duration::minutes(-121)), gfz, texts, kNow), "stale:GFZ:2h 1m");
  EXPECT_EQ(feedWarningFor(kNow.add(base::Duration::minutes(-120)), gfz, texts, kNow), std::nullopt);
  EXPECT_EQ(feedWarningFor(std::nullopt, gfz, texts, kNow), "empty:GFZ");
  EXPECT_EQ(feedWarningFor(std::nullopt, scales, texts, kNow), std::nullopt);
  EXPECT_EQ(feedWarningFor(kNow.add(base::Duration::minutes(-181)), scales, texts, kNow), "stale:NOAA:3h 1m");
}

TEST(SpaceWeatherCardCycleTest, TheCatalogueTextsNameTheSourceAndTheAge) {
  const SpaceWeatherCardTexts texts = spaceWeatherCardTexts(l10n::cards::makeLocaleMessages("en"));
  const FeedWarningRule dst{"NOAA", base::Duration::hours(4)};
  EXPECT_EQ(feedWarningFor(kNow.add(base::Duration::hours(-5)), dst, texts, kNow),
            "NOAA hasn't updated this feed in 5h — likely a source outage, not an app issue.");
  EXPECT_EQ(feedWarningFor(std::nullopt, dst, texts, kNow),
            "NOAA returned no data for this feed, likely a temporary source outage. However, if it lasts for several "
            "days, please submit a bug report.");
  EXPECT_FALSE(texts.outcome(FetchOutcome::offline).empty());
  // The German text has to differ, which shows that the texts come from the catalogue of the given
  // locale.
  EXPECT_NE(spaceWeatherCardTexts(l10n::cards::makeLocaleMessages("de")).empty("GFZ"), texts.empty("GFZ"));
}

TEST(SpaceWeatherCardCycleTest, WithoutAWarningRuleAnEmptyListReplacesTheDataAndTheCacheAddsNothing) {
  // Neither a warning rule nor a merge function, so this card shows whatever the last successful
  // answer held.
  ScriptedIndexCard card(std::nullopt, false);
  platform::runDetached(card.cycle().start({}));
  card.answer(fresh(seriesEndingAt(kNow)));
  platform::runDetached(card.cycle().load());
  card.answer(fresh({}));
  EXPECT_TRUE(card.cycle().data().empty());
  EXPECT_EQ(card.cycle().warning(), std::nullopt);
  EXPECT_TRUE(card.cycle().issues().issueLogEntries().empty());
  platform::runDetached(card.cycle().load());
  // In the table above, where the card has a rule, a cached answer logs outcome:offline. Here it
  // sets the saved time and logs nothing.
  card.answer(cached({}, kNow.add(base::Duration::hours(-9))));
  EXPECT_EQ(card.cycle().savedAt(), kNow.add(base::Duration::hours(-9)));
  EXPECT_TRUE(card.cycle().issues().issueLogEntries().empty());
}

TEST(SpaceWeatherCardCycleTest, RefreshIsBusyForOneLoadWithARebuildOnEachChange) {
  ScriptedIndexCard card;
  platform::runDetached(card.cycle().start({}));
  card.answer(fresh(seriesEndingAt(kNow)));
  // The start and the first answer have caused rebuilds of their own, so only the difference from
  // here on counts.
  const int before = card.rebuilds();
  platform::runDetached(card.cycle().refresh());
  EXPECT_TRUE(card.cycle().refreshing());
  EXPECT_TRUE(card.cycle().loading());
  EXPECT_EQ(card.rebuilds(), before + 2) << "refreshing, then loading";
  card.answer(failed(FetchOutcome::unreachable));
  EXPECT_FALSE(card.cycle().refreshing());
  EXPECT_FALSE(card.cycle().loading());
  // Two rebuilds when the refresh began and two more by its end. The failed answer adds none of
  // its own and leaves the data as it was.
  EXPECT_EQ(card.rebuilds(), before + 4);
  EXPECT_EQ(card.cycle().data(), seriesEndingAt(kNow));
}

TEST(SpaceWeatherCardCycleTest, CountersReloadAShownCardAndDisposalStopsThemAndDropsLateAnswers) {
  // Both counters are declared before the card, so they are destroyed after it; the card is
  // started with pointers to them.
  platform::ValueNotifier<int> connectivity(0);
  platform::ValueNotifier<std::int64_t> minute(0);
  ScriptedIndexCard card;
  platform::runDetached(card.cycle().start({.connectivityRestored = &connectivity, .minuteRefresh = &minute}));
  EXPECT_EQ(card.pendingCount(), 1u) << "the first load";
  card.answer(fresh(seriesEndingAt(kNow)));

  const struct {
    const char* name;
    std::function<void()> tick;
  } ticks[] = {
      {"minute", [&] { minute.setValue(minute.value() + 1); }},
      {"network back", [&] { connectivity.setValue(connectivity.value() + 1); }},
  };
  for (const auto& t : ticks) {
    SCOPED_TRACE(t.name);
    t.tick();
    // One tick starts exactly one fetch, since the one before was already answered.
    EXPECT_EQ(card.pendingCount(), 1u);
    EXPECT_TRUE(card.cycle().loading());
    card.answer(fresh(seriesEndingAt(kNow.add(base::Duration::minutes(-1)))));
    EXPECT_FALSE(card.cycle().loading());
  }

  // Loads are not serialised: the later answer is applied last.
  minute.setValue(minute.value() + 1);
  connectivity.setValue(connectivity.value() + 1);
  EXPECT_EQ(card.pendingCount(), 2u);
  card.answer(fresh(seriesEndingAt(kNow.add(base::Duration::minutes(-3)))));
  card.answer(fresh(seriesEndingAt(kNow.add(base::Duration::minutes(-2)))));
  EXPECT_EQ(card.cycle().data().back().time, kNow.add(base::Duration::minutes(-2)));

  // Leaves one fetch out on purpose, so that the card is disposed in the middle of a load.
  platform::runDetached(card.cycle().refresh());
  card.cycle().dispose();
  std::weak_ptr<Cycle> weak = card.handle();
  card.handle().reset();
  EXPECT_FALSE(weak.expired()) << "the load still out holds the state";
  minute.setValue(minute.value() + 1);
  connectivity.setValue(connectivity.value() + 1);
  // The one fetch is that of the refresh; a tick that still reached the card would make it two or
  // three.
  EXPECT_EQ(card.pendingCount(), 1u) << "no reload after disposal";
  // Ending the last load releases the last owner, and the state goes with it.
  card.answer(failed(FetchOutcome::server));
  EXPECT_TRUE(weak.expired());
}

TEST(SpaceWeatherCardCycleTest, ALateAnswerChangesNothingOnADisposedCard) {
  ScriptedIndexCard card;
  platform::runDetached(card.cycle().start({}));
  card.answer(fresh(seriesEndingAt(kNow)));
  platform::runDetached(card.cycle().refresh());
  card.cycle().dispose();
  // Read after the disposal, so any rebuild counted later must come from the late answer.
  const int rebuilds = card.rebuilds();
  card.answer(failed(FetchOutcome::server));
  EXPECT_EQ(card.rebuilds(), rebuilds);
  // After disposal the end of a load skips its state changes altogether, even the reset of the
  // busy flag, so code that reads a disposed card must not wait for this flag to drop.
  EXPECT_TRUE(card.cycle().refreshing()) << "left as it was";
  EXPECT_TRUE(card.cycle().issues().issueLogEntries().empty());
  EXPECT_EQ(card.cycle().data(), seriesEndingAt(kNow));
}

// A small card reading a Dst-like product of the local server through the
// card response cache.
Series readTestSeries(const nlohmann::json& json) {
  Series series;
  // at() throws if the value is no object or has no rows, so valid JSON of the wrong shape fails
  // to be read instead of passing as an empty series.
  for (const auto& row : json.at("rows")) {
    series.push_back({base::DateTime::parse(row.at(0).get<std::string>()), row.at(1).get<double>()});
  }
  return series;
}

// The newest row is half an hour older than kNow, well inside the four-hour limit, so a test with
// this body expects no feed warning.
constexpr const char* kTestSeriesBody = R"({"rows": [["2024-05-10T11:00:00Z", -20.0],
                                                   ["2024-05-10T11:30:00Z", -25.0]]})";

// The cycle of a test card showing the product at `url`.
std::shared_ptr<Cycle> testCardCycle(const std::string& url) {
  // The address is captured by value, because the fetch runs again for each load, long after this
  // function has returned. The entries go to the space_weather folder of the card cache.
  Cycle::Behaviour behaviour{
      .fetch = [url] { return common::sunFetchJson("test index", url, readTestSeries, "space_weather"); },
      .merge = [](Series previous, Series fresh) { return fresh.empty() ? previous : fresh; },
      .newestTime = [](const Series& series) { return std::optional(series.back().time); },
      .warningRule = FeedWarningRule{"NOAA", base::Duration::hours(4)},
      .texts = englishTexts(),
      .now = [] { return kNow; },
  };
  return Cycle::create(std::move(behaviour));
}

TEST(SpaceWeatherCardCycleTest, ATestCardShowsItsLastGoodAnswerWithItsAgeWhenTheServiceStops) {
  std::optional<testing::SpaceWeatherTestServer> server{std::in_place};
  server->route("/test_index.json", orvane::testing::LocalHttpServer::Response{.body = kTestSeriesBody});
  const auto cycle = testCardCycle(server->url("/test_index.json"));
  // runTask returns when the whole load is over, so the checks below see the final state without
  // handing out answers.
  runTask(cycle->start({}));
  ASSERT_EQ(cycle->data().size(), 2u);
  EXPECT_EQ(cycle->savedAt(), std::nullopt);
  EXPECT_EQ(cycle->warning(), std::nullopt);
  EXPECT_TRUE(cycle->issues().issueLogEntries().empty());

  server.reset();
  // Taken before the reload: the saved time must not be later, which shows that it is the time of
  // the first fetch and not that of the failed attempt.
  const base::DateTime beforeReload = base::DateTime::now();
  runTask(cycle->refresh());
  EXPECT_EQ(cycle->data().size(), 2u);
  ASSERT_TRUE(cycle->savedAt()) << "the age of the answer shown";
  EXPECT_LE(cycle->savedAt()->millisecondsSinceEpoch(), beforeReload.millisecondsSinceEpoch());
  EXPECT_EQ(entriesOf(cycle->issues()), (std::vector<std::pair<CardSeverity, std::string>>{
                                            {CardSeverity::warning, "outcome:offline"}}));
  // The card has the cached answer's age and the offline entry in its log; a cached answer brings
  // no feed warning on top.
  EXPECT_EQ(cycle->warning(), std::nullopt);
  EXPECT_FALSE(cycle->refreshing());
  cycle->dispose();
}

// A broken answer served with 200 must not cost the card its last good data:
// neither at once nor for a card opened again once the service stopped.
TEST(SpaceWeatherCardCycleTest, ABrokenAnswerLeavesTheLastGoodDataForWhenTheServiceStops) {
  // Expected data made by the same reader, so the comparison covers times and values and not just
  // the number of rows.
  const Series good = readTestSeries(base::parseJson(kTestSeriesBody));
  // The first body breaks off in the middle of a row and the second is a web page, so neither
  // parses. The third is valid JSON but has no rows to read.
  for (const std::string broken : {R"({"rows": [["2024-05-10T11:00:00Z", -2)", "<html><h1>502 Bad Gateway</h1></html>",
                                   "[]", ""}) {
    SCOPED_TRACE(broken);
    std::optional<testing::SpaceWeatherTestServer> server{std::in_place};
    server->route("/test_index.json", orvane::testing::LocalHttpServer::Response{.body = kTestSeriesBody});
    const std::string url = server->url("/test_index.json");
    const auto cycle = testCardCycle(url);
    // The good answer is loaded first, so that a stored copy exists before the route turns bad.
    runTask(cycle->start({}));
    ASSERT_EQ(cycle->data(), good);

    server->route("/test_index.json", orvane::testing::LocalHttpServer::Response{.body = broken});
    runTask(cycle->refresh());
    EXPECT_EQ(cycle->data(), good);
    EXPECT_TRUE(cycle->savedAt()) << "the saved answer is shown with its age";
    cycle->dispose();

    server.reset();
    // A new cycle starts without data, so what it shows can come only from the stored entry. That
    // proves the broken body did not overwrite the good one.
    const auto reopened = testCardCycle(url);
    runTask(reopened->start({}));
    EXPECT_EQ(reopened->data(), good);
    EXPECT_TRUE(reopened->savedAt());
    reopened->dispose();
  }
}

}  // namespace
}  // namespace orvane::weather
