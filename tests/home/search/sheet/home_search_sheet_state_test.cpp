/*
 * Drives the search sheet's state object with fakes in place of its services and checks which
 * searches a text starts, when an answer may still change the sheet, and what a pick does. The
 * fixture's lambdas record the searches and keep their callbacks, so a test decides when and in
 * which order answers arrive. A test sets its knobs, calls make(), types with setQueryText(), and
 * calls runLoop() before it looks at work that waits on a timer, such as the marker search.
 */
#include "home/search/sheet/home_search_sheet_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "home/search/sheet/map_search_history.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

PlaceResult place(const std::string& title, double latitude = 1, double longitude = 2) {
  PlaceResult result;
  result.title = title;
  result.point = {latitude, longitude};
  return result;
}

// A provider whose answers the test hands out when it likes.
class HeldProvider : public SheetPlaceProvider {
 public:
  explicit HeldProvider(bool streaming = false) : streaming_(streaming) {}

  void searchPlaces(std::string query, int limit, std::function<void(std::vector<PlaceResult>)> done) override {
    // `asked` and `pending` grow together, so answer(i) replies to the request in asked[i].
    // Nothing is answered until a test does so.
    asked.push_back({query, limit});
    pending.push_back(std::move(done));
  }
  bool streams() const override { return streaming_; }
  void searchStream(std::string query, std::function<bool(const PlaceSearchUpdate&)> update,
                    std::function<void()> ended) override {
    // The three stream lists share an index as well. The update callback returns whether the
    // listener wants more, which is how a test sees a stale stream being refused.
    streamed.push_back(query);
    updates.push_back(std::move(update));
    ends.push_back(std::move(ended));
  }
  void answer(std::size_t index, std::vector<PlaceResult> results) { pending.at(index)(std::move(results)); }

  std::vector<std::pair<std::string, int>> asked;
  std::vector<std::function<void(std::vector<PlaceResult>)>> pending;
  std::vector<std::string> streamed;
  std::vector<std::function<bool(const PlaceSearchUpdate&)>> updates;
  std::vector<std::function<void()>> ends;

 private:
  bool streaming_;
};

struct SkyRun {
  std::string query;
  std::function<void(std::vector<SkyObjectHit>)> hits;
  std::function<void()> closed;
  bool cancelled = false;
};

class HomeSearchSheetStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().remove(MapSearchHistory::kPreferenceKey);
    // The history is a single instance that outlives a test, so both its stored list and the
    // instance are reset; otherwise entries would leak into the next test.
    MapSearchHistory::instance().resetForTesting();
    open = std::make_shared<HeldProvider>(true);
    google = std::make_shared<HeldProvider>();
    // A case-sensitive substring match: "secret base alpha" is sensitive, "Secret Base" is not.
    // Queries and found names both go through it.
    services.isSensitive = [](std::string_view text) { return text.find("secret base") != std::string_view::npos; };
    // Reference point for short plus codes, which lack their leading digits and can be read only
    // near a known place.
    services.mapCentre = [] { return common::GeoPoint{47.4, 8.6}; };
    services.providers = {{"geonames", open}, {"google_geocoding", google}};
    services.providerOffered = [this](const std::string& id) { return offered.contains(id); };
    // An empty list stands for a miss, so a caller cannot tell "not stored" from "stored empty".
    services.cachedResults = [this](const std::string& key) {
      const auto at = cache.find(key);
      return at == cache.end() ? std::vector<PlaceResult>{} : at->second;
    };
    services.storeResults = [this](const std::string& key, const std::vector<PlaceResult>& results) {
      cache[key] = results;
    };
    // Cancelling a run just sets its flag. The callbacks stay callable, so a test can deliver hits
    // after the cancel and check that the sheet itself ignores them. The run is shared by
    // `skyRuns` and the cancel function, so either may outlive the other.
    services.startSkySearch = [this](std::string query, std::function<void(std::vector<SkyObjectHit>)> hits,
                                     std::function<void()> closed) -> SkySearchCancel {
      auto run = std::make_shared<SkyRun>(SkyRun{query, std::move(hits), std::move(closed)});
      skyRuns.push_back(run);
      return [run] { run->cancelled = true; };
    };
    services.coordinatesWord = [] { return std::string("Coordinates"); };
    services.closeSheet = [this] { ++closes; };
    // This handler and onFeatureChosen pin opposite orders through `closes`: a place is handed
    // over while the count is still 0, a feature once it is 1. A test that picks twice must set
    // `closes` back to 0 in between.
    inputs.onPlaceChosen = [this](const PlaceResult& chosen) {
      EXPECT_EQ(closes, 0) << "the host acts on a place before the sheet closes";
      chosenPlaces.push_back(chosen);
    };
    inputs.searchFeatures = [this](std::string_view query) {
      featureQueries.emplace_back(query);
      std::vector<FeatureSearchResult> results;
      for (int i = 0; i < featureCount; ++i) results.push_back({.title = "Feature " + std::to_string(i)});
      return results;
    };
    inputs.onFeatureChosen = [this](const FeatureSearchResult& result) {
      EXPECT_EQ(closes, 1) << "the sheet closes before a feature is handed over";
      chosenFeatures.push_back(result.title);
    };
    inputs.searchMarkers = [this](std::string query,
                                  std::function<void(std::optional<std::vector<user_data::MarkerSearchHit>>)> done) {
      markerQueries.push_back(query);
      markerAnswers.push_back(std::move(done));
    };
    // With zero delays the timers are due at the next pass of the event loop, so runLoop() is
    // enough and no test has to sleep.
    timings.markerPause = std::chrono::milliseconds(0);
    timings.handOverDelay = std::chrono::milliseconds(0);
  }

  HomeSearchSheetState& make() {
    // The new state is built before the old one is destroyed. A reference from an earlier make()
    // is dangling after this line.
    state = std::make_unique<HomeSearchSheetState>(inputs, services, timings);
    return *state;
  }

  // Several passes let work that one pass posts run in the next.
  static void runLoop() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  std::vector<std::string> sectionIds() const {
    std::vector<std::string> ids;
    for (const ProviderSection& section : state->providerSections()) ids.push_back(section.id);
    return ids;
  }

  std::shared_ptr<HeldProvider> open;
  std::shared_ptr<HeldProvider> google;
  std::set<std::string> offered;
  std::map<std::string, std::vector<PlaceResult>> cache;
  std::vector<std::shared_ptr<SkyRun>> skyRuns;
  std::vector<std::string> featureQueries;
  std::vector<std::string> markerQueries;
  std::vector<std::function<void(std::optional<std::vector<user_data::MarkerSearchHit>>)>> markerAnswers;
  std::vector<PlaceResult> chosenPlaces;
  std::vector<std::string> chosenFeatures;
  int featureCount = 0;
  int closes = 0;
  HomeSearchSheetInputs inputs;
  HomeSearchSheetServices services;
  HomeSearchSheetTimings timings;
  // Declared last and so destroyed first, while the providers, lists and counters that its
  // callbacks use still exist.
  std::unique_ptr<HomeSearchSheetState> state;
};

// A single letter is enough for the sky search, while features, markers and even a provider
// started by hand stay idle. featureCount is 2 so that a feature search, had it run, would have
// had something to return.
TEST_F(HomeSearchSheetStateTest, OneLetterSearchesOnlySkyObjects) {
  featureCount = 2;
  auto& sheet = make();
  sheet.setQueryText("M");
  runLoop();
  EXPECT_TRUE(featureQueries.empty());
  EXPECT_TRUE(markerQueries.empty());
  ASSERT_EQ(skyRuns.size(), 1u);
  EXPECT_EQ(skyRuns[0]->query, "M");
  EXPECT_TRUE(sheet.skySearchRunning());
  sheet.runProvider(sheet.enabledProviders().front());
  EXPECT_TRUE(open->streamed.empty());
  EXPECT_TRUE(sheet.loadingProviders().empty());

  skyRuns[0]->hits({SkyObjectHit{.id = "body:moon"}});
  EXPECT_EQ(sheet.skyHits().size(), 1u);
  EXPECT_TRUE(sheet.showResults());
  // Hits alone do not end a session; it counts as running until its closed callback comes.
  skyRuns[0]->closed();
  EXPECT_FALSE(sheet.skySearchRunning());
}

TEST_F(HomeSearchSheetStateTest, TypedCoordinatesHideChipsAndStopOtherSearches) {
  auto& sheet = make();
  // Blanks around the text are ignored. The minus sign becomes S in the title, and the typed
  // precision is kept: one decimal for 33.5, two for 151.25.
  sheet.setQueryText("  -33.5, 151.25 ");
  runLoop();
  ASSERT_EQ(sheet.coordinateResults().size(), 1u);
  EXPECT_EQ(sheet.coordinateResults()[0].title, "33.5°S, 151.25°E");
  EXPECT_EQ(sheet.coordinateResults()[0].subtitle, "Coordinates");
  EXPECT_EQ(sheet.coordinateResults()[0].latitudeDecimals, 1);
  EXPECT_TRUE(sheet.coordinatesFound());
  EXPECT_TRUE(markerQueries.empty());
  EXPECT_TRUE(skyRuns.empty());

  // A short plus code reads near the map's centre, with its notation.
  sheet.setQueryText("9G8F+6X");
  // No runLoop() here: coordinates are read inside setQueryText(), not by a timer.
  ASSERT_EQ(sheet.coordinateResults().size(), 1u);
  EXPECT_EQ(sheet.coordinateResults()[0].subtitle, "Coordinates · Plus code");
  // The code stands for latitude 47.3655625, which the title rounds to four decimals as 47.3656.
  EXPECT_EQ(sheet.coordinateResults()[0].title, "47.3656°N, 8.5249°E");

  // A pasted list gives named places.
  sheet.setQueryText("Summit\n46.5, 7.25\nHut: 46.6, 7.3");
  // A name may stand on the line before its coordinates, as with Summit, or before a colon on the
  // same line, as with Hut.
  ASSERT_EQ(sheet.coordinateResults().size(), 2u);
  EXPECT_EQ(sheet.coordinateResults()[0].title, "Summit");
  EXPECT_EQ(sheet.coordinateResults()[1].title, "Hut");

  sheet.setQueryText("Zermatt");
  runLoop();
  EXPECT_FALSE(sheet.coordinatesFound());
  EXPECT_TRUE(sheet.coordinateResults().empty());
  // One marker query and one sky run in total, so the three coordinate texts before started
  // neither.
  EXPECT_EQ(markerQueries, std::vector<std::string>{"Zermatt"});
  EXPECT_EQ(skyRuns.size(), 1u);
}

TEST_F(HomeSearchSheetStateTest, ProviderChipTogglesAndLateAnswersAreDropped) {
  offered = {"google_geocoding"};
  auto& sheet = make();
  // `offered` names just the Google provider, yet two are enabled: geonames is there without an
  // offer.
  ASSERT_EQ(sheet.enabledProviders().size(), 2u);
  sheet.setQueryText("Zermatt");
  sheet.runProviderById("google_geocoding");
  EXPECT_TRUE(sheet.providersLoading());
  ASSERT_EQ(google->asked.size(), 1u);
  // A plain text asks a list provider for 12 places.
  EXPECT_EQ(google->asked[0], (std::pair<std::string, int>{"Zermatt", 12}));

  // Switched off while loading: its answer comes too late to show, but it
  // is still the answer to its query and goes to the cache.
  sheet.runProviderById("google_geocoding");
  EXPECT_FALSE(sheet.providersLoading());
  google->answer(0, {place("Zermatt, CH")});
  EXPECT_TRUE(sectionIds().empty());
  // The request was for "Zermatt" and the lookup uses "zermatt": the cache key ignores case.
  EXPECT_EQ(cache.count(searchCacheKey("google_geocoding", "zermatt")), 1u);

  // On again: answered from the cache at once, without a request.
  sheet.runProviderById("google_geocoding");
  EXPECT_EQ(google->asked.size(), 1u);
  EXPECT_EQ(sectionIds(), std::vector<std::string>{"google_geocoding"});
  EXPECT_FALSE(sheet.providersLoading());

  // Off, then a query the cache does not know runs anew.
  sheet.runProviderById("google_geocoding");
  EXPECT_TRUE(sectionIds().empty());
  sheet.setQueryText("Täsch");
  sheet.runProviderById("google_geocoding");
  ASSERT_EQ(google->asked.size(), 2u);
  google->answer(1, {place("Täsch")});
  EXPECT_EQ(sectionIds(), std::vector<std::string>{"google_geocoding"});

  // An answer that arrives after the text changed changes nothing.
  sheet.setQueryText("Randa");
  sheet.runProviderById("google_geocoding");
  // The request for "Randa" is still open when the text changes. Its answer must neither add a
  // section under the new text nor leave the loading state on.
  sheet.setQueryText("Randa station");
  google->answer(2, {place("Randa")});
  EXPECT_TRUE(sectionIds().empty());
  EXPECT_FALSE(sheet.providersLoading());
}

// Follows one streamed search from Enter to its end. Repeating Enter for an unchanged text starts
// no second stream, whether the first is still loading or has already ended.
TEST_F(HomeSearchSheetStateTest, EnterRunsTheOpenSearchOnceAndReportsFailures) {
  auto& sheet = make();
  sheet.setQueryText("Matterhorn");
  sheet.submitQuery("Matterhorn");
  sheet.submitQuery("Matterhorn");
  ASSERT_EQ(open->streamed.size(), 1u);
  EXPECT_TRUE(sheet.providersLoading());
  EXPECT_EQ(sheet.history(), std::vector<std::string>{"Matterhorn"});

  // A true return asks the stream to go on. The partial list is shown at once, but its one failed
  // source is held back until the final update.
  EXPECT_TRUE(open->updates[0]({.results = {place("Matterhorn")}, .isFinal = false, .failedProviders = 1}));
  ASSERT_EQ(sheet.providerSections().size(), 1u);
  EXPECT_EQ(sheet.providerSections()[0].failures, 0) << "no failure count while it loads";
  // The final list replaces the partial one: of its two places "secret base" is dropped, which
  // leaves one result, and the failure now counts.
  EXPECT_TRUE(open->updates[0]({.results = {place("Matterhorn"), place("secret base")}, .isFinal = true,
                                .failedProviders = 1}));
  ASSERT_EQ(sheet.providerSections().size(), 1u);
  EXPECT_EQ(sheet.providerSections()[0].results.size(), 1u) << "sensitive places are dropped";
  EXPECT_EQ(sheet.providerSections()[0].failures, 1);
  EXPECT_FALSE(sheet.providersLoading());
  EXPECT_TRUE(cache.empty()) << "a list with failed sources is not cached";
  open->ends[0]();
  sheet.submitQuery("Matterhorn");
  EXPECT_EQ(open->streamed.size(), 1u);

  // A new text makes the stream stale: its listener is told to stop.
  sheet.setQueryText("Matterhorn glacier");
  EXPECT_FALSE(open->updates[0]({.results = {place("late")}, .isFinal = true}));
  EXPECT_TRUE(sheet.providerSections().empty());
}

// A sensitive text still switches the sheet to its results view, but it reaches no search and is
// not written to the history, even when Enter is pressed.
TEST_F(HomeSearchSheetStateTest, SensitiveQueriesStartNothing) {
  featureCount = 1;
  auto& sheet = make();
  sheet.setQueryText("secret base alpha");
  sheet.submitQuery("secret base alpha");
  runLoop();
  EXPECT_TRUE(sheet.showResults());
  EXPECT_TRUE(featureQueries.empty());
  EXPECT_TRUE(markerQueries.empty());
  EXPECT_TRUE(skyRuns.empty());
  EXPECT_TRUE(open->streamed.empty());
  EXPECT_TRUE(sheet.history().empty());
}

TEST_F(HomeSearchSheetStateTest, MarkerSearchAppliesOnlyToItsText) {
  auto& sheet = make();
  sheet.setQueryText("Hut");
  // The marker search starts from a timer, so its request exists only after the loop has run.
  runLoop();
  ASSERT_EQ(markerAnswers.size(), 1u);
  sheet.setQueryText("Hut 2");
  // This answers the request for "Hut" while the field already says "Hut 2", so it must be
  // dropped.
  markerAnswers[0](std::vector<user_data::MarkerSearchHit>{{.id = "old", .name = "Hut"}});
  EXPECT_TRUE(sheet.markerHits().empty());
  runLoop();
  ASSERT_EQ(markerAnswers.size(), 2u);
  // The second hit is filtered by its name, the same check that place results go through.
  markerAnswers[1](std::vector<user_data::MarkerSearchHit>{{.id = "a", .name = "Hut 2"},
                                                          {.id = "b", .name = "secret base"}});
  ASSERT_EQ(sheet.markerHits().size(), 1u);
  EXPECT_EQ(sheet.markerHits()[0].id, "a");
  EXPECT_TRUE(sheet.showResults());

  // Typing on keeps the hits until the next answer; a failure empties them.
  sheet.setQueryText("Hut 23");
  EXPECT_EQ(sheet.markerHits().size(), 1u);
  runLoop();
  markerAnswers[2](std::nullopt);
  EXPECT_TRUE(sheet.markerHits().empty());
}

// Setting the same text again, as a moved cursor does, counts as a new start: sections and their
// expanded state go, and the sky search begins afresh.
TEST_F(HomeSearchSheetStateTest, CursorMovesRestartTheSkySearchAndClearSections) {
  auto& sheet = make();
  sheet.setQueryText("Orion");
  sheet.submitQuery("Orion");
  open->updates[0]({.results = {place("Orion")}, .isFinal = true});
  sheet.expandSection("geonames");
  sheet.setQueryText("Orion");
  EXPECT_TRUE(sheet.providerSections().empty());
  EXPECT_TRUE(sheet.expandedSections().empty());
  // Two runs without a runLoop(): setQueryText() starts the sky session directly.
  ASSERT_EQ(skyRuns.size(), 2u);
  EXPECT_TRUE(skyRuns[0]->cancelled);
  // The first session's late hits are ignored.
  skyRuns[0]->hits({SkyObjectHit{.id = "constellation:Ori"}});
  EXPECT_TRUE(sheet.skyHits().empty());
}

TEST_F(HomeSearchSheetStateTest, PicksHandOverAndFreezeTheSheet) {
  featureCount = 1;
  auto& sheet = make();
  sheet.setQueryText("Feature");
  // The feature is handed over by a timer after the sheet closes, so `chosenFeatures` stays empty
  // until the loop runs.
  sheet.chooseFeature(sheet.featureResults()[0]);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(chosenFeatures.empty()) << "handed over after the sheet has gone";
  runLoop();
  EXPECT_EQ(chosenFeatures, std::vector<std::string>{"Feature 0"});
  EXPECT_TRUE(sheet.selectionMade());
  EXPECT_TRUE(skyRuns[0]->cancelled);
  skyRuns[0]->hits({SkyObjectHit{.id = "star:Vega"}});
  EXPECT_TRUE(sheet.skyHits().empty());

  // Needed before the second pick, because the place handler expects a count of 0 when it is
  // called.
  closes = 0;
  auto& second = make();
  second.setQueryText("46.5, 7.25");
  second.choosePlace(second.coordinateResults()[0]);
  ASSERT_EQ(chosenPlaces.size(), 1u);
  EXPECT_EQ(closes, 1);
  // The history gets the text as typed, not the formatted title of the chosen place.
  EXPECT_EQ(second.history().front(), "46.5, 7.25");
}

// A short plus code followed by a place name cannot be read from the text alone. The provider is
// asked for the name, and its answer becomes the reference point for the code.
TEST_F(HomeSearchSheetStateTest, PlusCodeWithPlaceAsksThePlaceFirst) {
  offered = {"google_geocoding"};
  auto& sheet = make();
  sheet.setQueryText("9G8F+6X Zurich");
  ASSERT_FALSE(sheet.coordinatesFound());
  sheet.runProviderById("google_geocoding");
  ASSERT_EQ(google->asked.size(), 1u);
  // The code is cut off the query, and one place is enough as a reference, hence the limit of 1
  // instead of 12.
  EXPECT_EQ(google->asked[0], (std::pair<std::string, int>{"Zurich", 1}));
  google->answer(0, {place("Zürich", 47.37, 8.54)});
  ASSERT_EQ(sheet.providerSections().size(), 1u);
  const std::vector<PlaceResult> results = sheet.providerSections()[0].results;
  ASSERT_EQ(results.size(), 1u);
  // The result is the code's own spot, not the 47.37 that the provider gave. This short form
  // repeats once per degree, so 47.37 here and the map centre's 47.4 in the coordinates test lead
  // to the same point.
  EXPECT_NEAR(results[0].point.latitude, 47.3655625, 1e-9);
  EXPECT_EQ(results[0].subtitle, "Coordinates · Plus code");

  // The open search answers such a text as a list too, not as a stream.
  sheet.submitQuery("9G8F+6X Zurich");
  EXPECT_TRUE(open->streamed.empty());
  ASSERT_EQ(open->asked.size(), 1u);
  EXPECT_EQ(open->asked[0].second, 1);
}

TEST_F(HomeSearchSheetStateTest, HistoryIgnoresCaseAndKeepsTen) {
  auto& sheet = make();
  // Twelve entries go in and ten stay, "Place 11" down to "Place 2". "place 5" then replaces
  // "Place 5" at the front, so the count remains 10.
  for (int i = 0; i < 12; ++i) {
    sheet.setQueryText("Place " + std::to_string(i));
    sheet.submitQuery("Place " + std::to_string(i));
  }
  sheet.setQueryText("place 5");
  sheet.submitQuery("place 5");
  const auto history = sheet.history();
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), "place 5");
  EXPECT_EQ(std::count(history.begin(), history.end(), "Place 5"), 0);
  EXPECT_EQ(platform::Preferences::instance().getStringList(MapSearchHistory::kPreferenceKey), history);

  // Removal ignores case too, so one entry goes and nine are left.
  sheet.removeHistoryEntry("PLACE 5");
  EXPECT_EQ(sheet.history().size(), 9u);
  sheet.clearHistory();
  EXPECT_TRUE(sheet.history().empty());
  EXPECT_EQ(platform::Preferences::instance().getStringList(MapSearchHistory::kPreferenceKey),
            std::vector<std::string>{});

  std::string field;
  // The sheet does not own the text field; picking a history entry writes its text through this
  // setter.
  sheet.setFieldSetter([&](const std::string& text) { field = text; });
  sheet.useHistoryEntry("Zermatt");
  EXPECT_EQ(field, "Zermatt");
}

TEST_F(HomeSearchSheetStateTest, SectionsFollowDeliveryOrderAndFailuresWaitForTheEnd) {
  offered = {"google_geocoding"};
  auto& sheet = make();
  sheet.setQueryText("Lake");
  sheet.runProviderById("google_geocoding");
  sheet.submitQuery("Lake");
  google->answer(0, {place("Lake A")});
  open->updates[0]({.results = {}, .isFinal = true, .failedProviders = 2});
  // Google comes first because it delivered first, although geonames is listed first in the
  // services. An empty final answer still makes a section, which carries the two failures.
  EXPECT_EQ(sectionIds(), (std::vector<std::string>{"google_geocoding", "geonames"}));
  EXPECT_EQ(sheet.providerSections()[1].failures, 2);
  EXPECT_EQ(sheet.providerSections()[0].label, "google_geocoding") << "no label service: the id";
  EXPECT_TRUE(sheet.providerHasResults("geonames")) << "an empty answer still selects its chip";
}

}  // namespace
}  // namespace orvane::home
