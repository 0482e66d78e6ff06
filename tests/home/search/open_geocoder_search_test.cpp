/*
 * Tests how the geocoder search picks its services, merges their answers and times its updates,
 * without any network. FakeGeocoders hands the search four request functions whose answers wait on
 * completers, so a test decides which service answers, when, and with what. Recorder listens to
 * the resulting stream and keeps its updates. The usual order is to start a search, listen, answer
 * the services one by one and check the recorder between answers. The event loop is run only where
 * the deadline or a late delivery matters.
 */
#include "home/search/open_geocoder_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "support/log_capture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;
using Answer = std::optional<std::vector<PlaceCandidate>>;

// Short enough to wait out in a test. Tests that answer everything without running the loop don't
// depend on its length.
constexpr std::chrono::milliseconds kTestDeadline{80};

// Kind and score are the same for each town, so differences in order come from the title, the
// position, the source or the order of arrival.
PlaceCandidate town(std::string title, double latitude, double longitude,
                    PlaceSource source = PlaceSource::nominatim) {
  return PlaceCandidate{.result = PlaceResult{.title = std::move(title), .point = {latitude, longitude}},
                        .source = source,
                        .kind = PlaceKind::town,
                        .providerScore = 0.5};
}

// The four requests, each answered when the test completes its completer,
// with what each was asked.
struct FakeGeocoders {
  struct Call {
    std::string service;
    std::string query;
    std::string language;
    std::optional<common::GeoPoint> bias;
  };
  std::vector<Call> calls;
  // Keyed by service name, so a service has one completer at a time. A second search that asks the
  // same service needs this map cleared first, or it gets the old answer at once.
  std::map<std::string, platform::Completer<Answer>> answers;

  // None stands for a failed request.
  static PlaceCandidatesTask await(std::string service, platform::Completer<Answer> answer) {
    // Both parameters are taken by value, so they live in the coroutine's own frame while it is
    // suspended here. The copied completer shares its state with the one in the map, which is how
    // answer() wakes this request.
    Answer value = co_await answer;
    if (!value) {
      co_return common::SourceError{
          .kind = common::SourceErrorKind::unreachable, .source = std::move(service), .detail = "no answer here"};
    }
    co_return std::move(*value);
  }

  PlaceCandidatesTask start(std::string service, std::string query, std::string language,
                            std::optional<common::GeoPoint> bias) {
    // The service name is copied here, not moved, because the next line still needs it as the key.
    calls.push_back({service, std::move(query), std::move(language), bias});
    return await(service, answers[service]);
  }

  // The functions hold a pointer to this object, so it must outlive each search built from them.
  OpenGeocoderRequests requests() {
    return {.chinaTable = [this](std::string q, std::optional<common::GeoPoint> b,
                                 std::string l) { return start("table", std::move(q), std::move(l), b); },
            .so360 = [this](std::string q) { return start("360", std::move(q), "", std::nullopt); },
            .nominatim = [this](std::string q, std::string l) {
              return start("nominatim", std::move(q), std::move(l), std::nullopt);
            },
            .photon = [this](std::string q, std::optional<common::GeoPoint> b, std::string l) {
              return start("photon", std::move(q), std::move(l), b);
            }};
  }

  // Looking up a service that was not asked yet creates its completer, so an answer may also be
  // given early. Completing resumes the waiting request within this call, which lets tests check
  // the recorder on the next line without running the loop.
  void answer(const std::string& service, Answer value) { answers[service].complete(std::move(value)); }

  // Ends the requests a test left waiting, so that none stays suspended.
  void answerTheRest() {
    for (auto& [service, answer] : answers) {
      // Leaves out the services a test has answered itself, so no completer is completed twice.
      if (!answer.isCompleted()) answer.complete(std::nullopt);
    }
  }
};

// Collects the updates of one stream.
struct Recorder {
  std::vector<PlaceSearchUpdate> updates;
  bool done = false;
  platform::Subscription subscription;

  explicit Recorder(const platform::Stream<PlaceSearchUpdate>& stream) {
    // The callbacks capture this, so a Recorder has to stay where it was built while it is
    // subscribed.
    subscription = stream.listen([this](const PlaceSearchUpdate& update) { updates.push_back(update); },
                                 [](std::exception_ptr) { FAIL() << "the stream carried an error"; },
                                 [this] { done = true; });
  }
};

std::vector<std::string> titlesOf(const PlaceSearchUpdate& update) {
  std::vector<std::string> titles;
  for (const PlaceResult& result : update.results) titles.push_back(result.title);
  return titles;
}

class OpenGeocoderSearchTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the resumed requests still find the fake and the
  // search alive.
  void TearDown() override { geocoders.answerTheRest(); }

  // Declared before search on purpose: members are built in this order and destroyed in reverse,
  // and search uses both geocoders and camera through its callbacks.
  FakeGeocoders geocoders;
  std::optional<common::GeoPoint> camera = common::GeoPoint{35.0, 139.0};
  OpenGeocoderSearch search{geocoders.requests(), [this] { return camera; }, kTestDeadline};
  PlaceSearchContext context{.languageTag = "de-CH"};
};

TEST_F(OpenGeocoderSearchTest, ShortOrSensitiveQueriesAskNobodyAndEndEmpty) {
  // The first three have fewer than two characters once trimmed: "  b  " counts as "b". The others
  // contain a word for military, in Chinese or in English in differing case.
  for (const char* query : {"a", "  b  ", "", "军事基地", "Military airfield", "MILITARY"}) {
    Recorder recorder(search.searchStream(context, query));
    // Done is already set when listening returns, so these queries end without waiting for the
    // deadline.
    ASSERT_TRUE(recorder.done) << query;
    ASSERT_EQ(recorder.updates.size(), 1u) << query;
    EXPECT_TRUE(recorder.updates[0].isFinal);
    EXPECT_TRUE(recorder.updates[0].results.empty());
    EXPECT_EQ(recorder.updates[0].failedProviders, 0);
  }
  EXPECT_TRUE(geocoders.calls.empty());
}

TEST_F(OpenGeocoderSearchTest, ChoosesGeocodersAndLanguageByScript) {
  // Nobody listens to this stream, which shows that the requests go out when searchStream is
  // called and not on listening.
  auto latin = search.searchStream(context, "  Tokyo Tower ");
  ASSERT_EQ(geocoders.calls.size(), 2u);
  EXPECT_EQ(geocoders.calls[0].service, "nominatim");
  EXPECT_EQ(geocoders.calls[1].service, "photon");
  EXPECT_EQ(geocoders.calls[1].query, "Tokyo Tower");
  EXPECT_EQ(geocoders.calls[1].language, "de-CH");
  ASSERT_TRUE(geocoders.calls[1].bias.has_value());
  EXPECT_EQ(geocoders.calls[1].bias->latitude, 35.0);

  // Ending the first search and clearing both containers gives the second one fresh completers and
  // call indices that start at 0 again.
  geocoders.answerTheRest();
  geocoders.calls.clear();
  geocoders.answers.clear();
  camera.reset();
  // Chinese script brings in the table and 360, leaves photon out, and replaces the context's
  // de-CH with zh-CN. With the camera reset, the table gets no bias.
  auto chinese = search.searchStream(context, "黄山");
  ASSERT_EQ(geocoders.calls.size(), 3u);
  EXPECT_EQ(geocoders.calls[0].service, "table");
  EXPECT_EQ(geocoders.calls[1].service, "360");
  EXPECT_EQ(geocoders.calls[2].service, "nominatim");
  EXPECT_EQ(geocoders.calls[0].language, "zh-CN");
  EXPECT_EQ(geocoders.calls[2].language, "zh-CN");
  EXPECT_FALSE(geocoders.calls[0].bias.has_value());
}

TEST_F(OpenGeocoderSearchTest, AnswersWithinTheDeadlineGiveOneFinalUpdate) {
  Recorder recorder(search.searchStream(context, "Paris"));
  geocoders.answer("nominatim", std::vector{town("Paris", 48.8566, 2.3522)});
  EXPECT_TRUE(recorder.updates.empty()) << "nothing before the deadline while a request is pending";
  // The second Paris is 0.0004 degrees of latitude and 0.0008 of longitude from the first, under
  // 100 m, so the two become one entry. Paris TX is far away and stays, which makes two results
  // out of three candidates.
  geocoders.answer("photon", std::vector{town("Paris", 48.857, 2.353, PlaceSource::photon), town("Paris TX", 33.66, -95.55)});
  ASSERT_TRUE(recorder.done);
  ASSERT_EQ(recorder.updates.size(), 1u);
  EXPECT_TRUE(recorder.updates[0].isFinal);
  EXPECT_EQ(recorder.updates[0].failedProviders, 0);
  EXPECT_EQ(titlesOf(recorder.updates[0]), (std::vector<std::string>{"Paris", "Paris TX"}));
}

TEST_F(OpenGeocoderSearchTest, DeliversAtTheDeadlineThenKeepsShownPlacesInPlace) {
  Recorder recorder(search.searchStream(context, "springfield"));
  geocoders.answer("nominatim", std::vector{town("Springfield Lake", 10, 10)});
  // The deadline needs a running loop to pass. The 30 seconds are only an upper limit; the wait
  // ends with the first update.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !recorder.updates.empty(); }, 30s));
  EXPECT_FALSE(recorder.updates[0].isFinal);
  EXPECT_EQ(titlesOf(recorder.updates[0]), (std::vector<std::string>{"Springfield Lake"}));

  // A better match later is ranked behind the place already shown.
  geocoders.answer("photon", std::vector{town("Springfield", 20, 20, PlaceSource::photon)});
  ASSERT_TRUE(recorder.done);
  ASSERT_EQ(recorder.updates.size(), 2u);
  EXPECT_TRUE(recorder.updates[1].isFinal);
  EXPECT_EQ(titlesOf(recorder.updates[1]), (std::vector<std::string>{"Springfield Lake", "Springfield"}));
}

TEST_F(OpenGeocoderSearchTest, NothingArrivedByTheDeadlineMeansNoDeliveryYet) {
  Recorder recorder(search.searchStream(context, "黄山"));
  geocoders.answer("table", std::vector<PlaceCandidate>{});
  // Three times 80 ms is 240 ms, well past the deadline, so a delivery made there would have been
  // recorded.
  testing::runLoopFor(kTestDeadline * 3);
  EXPECT_TRUE(recorder.updates.empty()) << "no entries at the deadline";
  // After the deadline an empty answer is not delivered unless it is the last.
  geocoders.answer("360", std::vector<PlaceCandidate>{});
  EXPECT_TRUE(recorder.updates.empty());
  // The last answer ends the stream even though it failed and the other two were empty. Only the
  // failure is counted, not the empty answers.
  geocoders.answer("nominatim", std::nullopt);
  ASSERT_TRUE(recorder.done);
  ASSERT_EQ(recorder.updates.size(), 1u);
  EXPECT_TRUE(recorder.updates[0].isFinal);
  EXPECT_EQ(recorder.updates[0].failedProviders, 1);
}

TEST_F(OpenGeocoderSearchTest, FailedAndThrowingRequestsAreCountedNotRaised) {
  OpenGeocoderRequests requests = geocoders.requests();
  requests.photon = [](std::string, std::optional<common::GeoPoint>, std::string) -> PlaceCandidatesTask {
    throw std::runtime_error("socket gone");
    // Never reached, but its co_return makes the lambda a coroutine. The exception is then kept in
    // the task and met on awaiting it; without this line it would leave the call itself.
    co_return std::vector<PlaceCandidate>{};
  };
  OpenGeocoderSearch throwing(requests, [] { return std::nullopt; }, kTestDeadline);
  orvane::testing::LogCapture logs;
  Recorder recorder(throwing.searchStream(context, "Paris"));
  geocoders.answer("nominatim", std::nullopt);
  // The text is put together from the source and detail of the SourceError that await() returns.
  EXPECT_TRUE(logs.contains("[place-search] nominatim: no answer here")) << "the failure says why";
  ASSERT_TRUE(recorder.done);
  ASSERT_EQ(recorder.updates.size(), 1u);
  EXPECT_TRUE(recorder.updates[0].results.empty());
  // One request returned an error and the other threw; both count alike.
  EXPECT_EQ(recorder.updates[0].failedProviders, 2);
}

TEST_F(OpenGeocoderSearchTest, AnswersBeforeListeningAreMergedOnListen) {
  auto stream = search.searchStream(context, "Paris");
  geocoders.answer("nominatim", std::vector{town("Paris", 48.8566, 2.3522)});
  geocoders.answer("photon", std::vector{town("Lyon", 45.76, 4.83)});
  Recorder recorder(stream);
  // Both answers were in before anyone listened, so a single update carries them. Lyon doesn't fit
  // the query, yet it is ranked behind Paris and not dropped.
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, 30s)) << recorder.updates.size();
  ASSERT_EQ(recorder.updates.size(), 1u);
  EXPECT_EQ(titlesOf(recorder.updates[0]), (std::vector<std::string>{"Paris", "Lyon"}));
}

TEST_F(OpenGeocoderSearchTest, CancellingDropsLateAnswers) {
  auto recorder = std::make_unique<Recorder>(search.searchStream(context, "Paris"));
  recorder->subscription.remove();
  geocoders.answer("nominatim", std::vector{town("Paris", 48.8566, 2.3522)});
  // Waits past the deadline, so that one answer falls before it and one after, and neither may
  // reach the recorder.
  testing::runLoopFor(kTestDeadline * 2);
  geocoders.answer("photon", std::vector{town("Paris", 48.8566, 2.3522)});
  EXPECT_TRUE(recorder->updates.empty());
}

TEST_F(OpenGeocoderSearchTest, SearchPlacesCutsTheLastUpdate) {
  std::vector<PlaceCandidate> many;
  camera.reset();
  // The places lie one degree apart on both axes, too far to be merged, and have equal scores.
  // Thirty go in, and the limit of 12 keeps 0 to 11 in the order given.
  for (int i = 0; i < 30; ++i) many.push_back(town("Place " + std::to_string(i), i, i));
  auto searching = search.searchPlaces(context, "Place", 12);
  geocoders.answer("nominatim", many);
  // A failed service doesn't spoil the list; it only lets the search finish without waiting for
  // the deadline.
  geocoders.answer("photon", std::nullopt);
  const std::vector<PlaceResult> results = testing::runTask(std::move(searching));
  ASSERT_EQ(results.size(), 12u);
  EXPECT_EQ(results.front().title, "Place 0");
  EXPECT_EQ(results.back().title, "Place 11");

  // A single letter is too short to ask anyone, so the task ends without an answer from the fake.
  EXPECT_TRUE(testing::runTask(search.searchPlaces(context, "x", 12)).empty());
}

TEST(PlaceSearchContextFor, JoinsTheLocaleSubtagsWithHyphens) {
  // A missing subtag takes its hyphen with it: de with region CH gives de-CH, without a gap for
  // the script.
  EXPECT_EQ(placeSearchContextFor({.language = "zh", .script = "Hant", .region = "TW"}).languageTag, "zh-Hant-TW");
  EXPECT_EQ(placeSearchContextFor({.language = "de", .script = std::nullopt, .region = "CH"}).languageTag, "de-CH");
  EXPECT_EQ(placeSearchContextFor({.language = "fr", .script = std::nullopt, .region = std::nullopt}).languageTag, "fr");
}

}  // namespace
}  // namespace orvane::home
