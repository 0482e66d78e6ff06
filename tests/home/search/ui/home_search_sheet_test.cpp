/*
 * Shows the real search sheet in an offscreen-sized window and feeds it from fakes that answer at
 * once, so a test sets its data, types, settles and reads the rows and texts. make() wires the
 * fakes to fixture members, which are read when a search runs and may therefore change between
 * searches. settle() must follow an action before the sheet is inspected. Several tests also save
 * a picture of the window.
 */
#include "home/search/ui/home_search_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/search/sheet/map_search_history.h"
#include "home/search/ui/search_result_row.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

// Fills in only what the sheet tests need; the other fields keep their defaults.
PlaceResult place(const std::string& title, const std::string& subtitle, double latitude, double longitude) {
  PlaceResult result;
  result.title = title;
  result.subtitle = subtitle;
  result.point = {latitude, longitude};
  return result;
}

// A provider that answers what the test gives it, at once.
class ReadyProvider : public SheetPlaceProvider {
 public:
  // Calls back before it returns and ignores the query and the number, so the sheet must cope with
  // an answer that arrives inside its own call.
  void searchPlaces(std::string, int, std::function<void(std::vector<PlaceResult>)> done) override {
    done(answer);
  }
  // One number does two jobs: -1 makes this a list provider, while 0 or more makes it a streaming
  // one that reports that many failed sources.
  bool streams() const override { return failures >= 0; }
  void searchStream(std::string, std::function<bool(const PlaceSearchUpdate&)> update,
                    std::function<void()> ended) override {
    // The single update is already final, and its return value is ignored because nothing would
    // follow it.
    update({.results = answer, .isFinal = true, .failedProviders = failures});
    ended();
  }
  std::vector<PlaceResult> answer;
  int failures = -1;  // -1: a list provider
};

// The sheet in English in a phone-sized window, with every source faked.
class HomeSearchSheetTest : public ::testing::Test {
 protected:
  // Clears the stored and the loaded history, then sets up one provider of either sort: open
  // streams with no failures, while google keeps -1 and answers as a list.
  void SetUp() override {
    platform::Preferences::instance().remove(MapSearchHistory::kPreferenceKey);
    MapSearchHistory::instance().resetForTesting();
    window.resize(420, 700);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    open = std::make_shared<ReadyProvider>();
    open->failures = 0;
    google = std::make_shared<ReadyProvider>();
  }
  // The sheet goes before the fixture's data, since its callbacks capture the fixture. Deleting it
  // also takes it out of its parent window, so it is not deleted twice. A null sheet is fine here.
  void TearDown() override {
    delete sheet;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Overwrites the sheet pointer without deleting the old sheet, so a test that calls it twice
  // must delete the first one itself.
  HomeSearchSheet* make() {
    HomeSearchSheetInputs inputs;
    inputs.searchFeatures = [this](std::string_view) { return features; };
    inputs.searchMarkers = [this](std::string,
                                  std::function<void(std::optional<std::vector<user_data::MarkerSearchHit>>)> done) {
      done(markers);
    };
    HomeSearchSheetServices services;
    services.providers = {{"geonames", open}, {"google_geocoding", google}};
    // Only Google counts as offered here, yet the typing test expects a chip for geonames as well.
    services.providerOffered = [](const std::string& id) { return id == "google_geocoding"; };
    services.providerLabel = [](const std::string& id) {
      return std::string(id == "geonames" ? "Default" : "Google");
    };
    // Delivers the hits and closes before the cancel function is even returned, so cancelling has
    // nothing to do. The counter records how often the sheet starts a sky search.
    services.startSkySearch = [this](std::string, std::function<void(std::vector<SkyObjectHit>)> hits,
                                     std::function<void()> closed) -> SkySearchCancel {
      ++skySearches;
      hits(skyHits);
      closed();
      return [] {};
    };
    services.coordinatesWord = [] { return std::string("Coordinates"); };
    HomeSearchSheetViewHooks hooks;
    hooks.skyHitTitle = [](const SkyObjectHit& hit) { return hit.label; };
    hooks.skyHitSubtitle = [](const SkyObjectHit&) { return std::string("Bright star"); };
    // With no pauses, settle() is enough and the tests need not wait in real time.
    HomeSearchSheetTimings timings{.markerPause = std::chrono::milliseconds(0),
                                   .handOverDelay = std::chrono::milliseconds(0)};
    sheet = new HomeSearchSheet(std::move(inputs), std::move(services), std::move(hooks), timings, &window);
    sheet->resize(window.size());
    sheet->show();
    window.show();
    settle();
    return sheet;
  }
  // Replaces the whole text in one step, unlike the key-by-key typing in the keystroke test.
  void type(const std::string& text) {
    sheet->field()->setPlainText(QString::fromStdString(text));
    settle();
  }
  // Repeats the rounds because microtasks and events can queue each other, and sends deferred
  // deletions by hand because processEvents leaves them. The forced rebuild comes last, so it sees
  // the final state. Needs a sheet, so call make() first.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    sheet->rebuildNow();
    QApplication::processEvents();
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Gives null when the chip is absent, which some tests check for. Those that click it rely on it
  // being there.
  QPushButton* chip(const char* id) const { return sheet->findChild<QPushButton*>(QString("chip_") + id); }
  bool shows(const QString& text) const { return sheet->shownTexts().contains(text); }

  QWidget window;
  HomeSearchSheet* sheet = nullptr;
  std::shared_ptr<ReadyProvider> open;
  std::shared_ptr<ReadyProvider> google;
  std::vector<FeatureSearchResult> features;
  std::vector<user_data::MarkerSearchHit> markers;
  std::vector<SkyObjectHit> skyHits;
  int skySearches = 0;
};

TEST_F(HomeSearchSheetTest, EachKeystrokeRunsTheSearchesOnceAndCursorMovesAgain) {
  make();
  sheet->field()->setFocus();
  // Settling after each key keeps the changes apart: five letters give five searches, and the
  // cursor key gives the sixth.
  for (const char key : std::string("Orion")) {
    QTest::keyClick(sheet->field(), key);
    settle();
  }
  EXPECT_EQ(skySearches, 5);
  EXPECT_EQ(sheet->state().query(), "Orion");
  QTest::keyClick(sheet->field(), Qt::Key_Left);
  settle();
  EXPECT_EQ(skySearches, 6) << "a cursor move runs the text-change steps again";
}

TEST_F(HomeSearchSheetTest, EmptyFieldShowsTheHistory) {
  make();
  EXPECT_TRUE(shows("Your recent searches will appear here."));
  snapshot("home_search_history_empty");

  // The newest entry is listed first, so row 0 is "46.5, 7.25", row 1 "Lake Tekapo" and row 2
  // "Matterhorn".
  for (const char* query : {"Matterhorn", "Lake Tekapo", "46.5, 7.25"}) MapSearchHistory::instance().add(query);
  // The history was filled behind the open sheet's back, so a new sheet is made to show it.
  delete sheet;
  make();
  EXPECT_TRUE(shows("Recent searches"));
  ASSERT_EQ(sheet->rows().size(), 3u);
  EXPECT_EQ(sheet->rows()[0]->title(), "46.5, 7.25");
  snapshot("home_search_history");

  // Tapping an entry fills the field and the results replace the history.
  features = {{.title = "Sun and Moon path", .breadcrumb = "Planning"}};
  // The features are set before this tap because the tap fills the field and so starts the search.
  sheet->rows()[1]->tap();
  settle();
  EXPECT_EQ(sheet->field()->toPlainText(), "Lake Tekapo");
  EXPECT_FALSE(shows("Recent searches"));
  EXPECT_TRUE(shows("Features"));
}

TEST_F(HomeSearchSheetTest, TypingListsEveryKindOfResult) {
  make();
  skyHits = {{.id = "star:Vega", .label = "Vega"}, {.id = "body:moon", .label = "Moon"}};
  // Four features are one more than the section shows at first, which produces the "1 More Result"
  // row.
  features = {{.title = "Milky Way finder", .breadcrumb = "Planning > Sky"},
              {.title = "Sky search", .breadcrumb = "Viewfinder"},
              {.title = "Star trails", .breadcrumb = "Planning"},
              {.title = "Stars layer", .breadcrumb = "Map layers"}};
  // The source decides the section: the plan goes under "Plans" and the local marker under "My
  // markers". The plan has no coordinates and is listed all the same.
  markers = {{.id = "p1", .source = user_data::HomeMapMarkerSearchSource::plan, .name = "Vega over the lake",
              .subtitle = "12 Aug 2026"},
             {.id = "m1", .source = user_data::HomeMapMarkerSearchSource::local, .name = "Vega viewpoint",
              .latitude = 46.5, .longitude = 7.25}};
  open->answer = {place("Vega", "Nordland, Norway", 65.67, 11.95)};
  type("Vega");
  EXPECT_TRUE(chip("geonames") != nullptr);
  EXPECT_TRUE(chip("google_geocoding") != nullptr);
  sheet->state().submitQuery("Vega");
  settle();
  for (const char* text : {"Sky", "Features", "Default", "Plans", "My markers", "1 More Result"}) {
    EXPECT_TRUE(shows(text)) << text;
  }
  snapshot("home_search_results");

  // Show more lists the fourth feature.
  auto rows = sheet->rows();
  const auto more = std::find_if(rows.begin(), rows.end(), [](auto* row) { return row->title() == "1 More Result"; });
  ASSERT_NE(more, rows.end());
  (*more)->tap();
  settle();
  EXPECT_FALSE(shows("1 More Result"));
  EXPECT_TRUE(shows("Stars layer"));
}

TEST_F(HomeSearchSheetTest, AFeatureNamedByTheWholeQueryGoesBeforeSkyObjectsThatOnlyContainIt) {
  // The feature hits below point at these two entries, so the entries must outlive the loop. The
  // second has no keywords, so no query can name it.
  FeatureCatalogEntry passes{.id = "planning.aerospace.passes", .keywords = {"ISS", "CSS"}};
  FeatureCatalogEntry unnamed{.id = "planning.aerospace.rockets"};
  struct Case {
    const char* query;
    const FeatureCatalogEntry* feature;
    const char* skyLabel;
    bool featuresFirst;
  };
  // Features lead when the query equals a keyword and no sky object bears that name. "iss "
  // matches ISS once trimmed and compared without case, and "(42) Kissa" merely contains it. For
  // "CSS" the number in "(7) CSS" is set aside, so the sky object has the same name and stays
  // first.
  for (const Case& c : {Case{"ISS", &passes, "(42) Kissa", true},       // the asteroid only contains it
                        Case{"iss ", &passes, "(42) Kissa", true},      // case and blanks aside
                        Case{"CSS", &passes, "(7) CSS", false},         // a sky object of that very name
                        Case{"CSS", &passes, "CSS", false},
                        Case{"ISS", &unnamed, "(42) Kissa", false}}) {  // the feature only contains it
    // Each case starts with a new sheet; deleting null in the first round does nothing.
    delete sheet;
    features = {{.title = "Sat. Pass", .breadcrumb = "Planning > Aerospace", .hit = {.entry = c.feature}}};
    skyHits = {{.id = "asteroid:42", .label = c.skyLabel}};
    make();
    type(c.query);
    EXPECT_EQ(sheet->state().featuresFirst(), c.featuresFirst) << c.query << " / " << c.skyLabel;
    ASSERT_EQ(sheet->rows().size(), 2u);
    EXPECT_EQ(sheet->rows()[0]->title().toStdString(), c.featuresFirst ? "Sat. Pass" : c.skyLabel) << c.query;
  }
}

TEST_F(HomeSearchSheetTest, CoordinatesShowOncePlainAndWithoutChips) {
  make();
  // Three lines give two rows: "Summit" becomes the title of the coordinates after it, and the
  // last line has no title, so its coordinates serve as one. Comma and blank both separate the
  // numbers, and -33.5 is shown as 33.5°S.
  type("Summit\n46.5, 7.25\n-33.5 151.25");
  EXPECT_EQ(chip("geonames"), nullptr);
  EXPECT_TRUE(shows("Places"));
  auto rows = sheet->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->title(), "Summit");
  EXPECT_EQ(rows[0]->detail().toStdString(), "Coordinates\n46.5°N, 7.25°E");
  EXPECT_EQ(rows[1]->title().toStdString(), "33.5°S, 151.25°E");
  EXPECT_EQ(rows[1]->detail().toStdString(), "Coordinates") << "a result named by its coordinates shows them once";
  snapshot("home_search_coordinates");
}

TEST_F(HomeSearchSheetTest, NoResultsAndProviderFailures) {
  make();
  // The fakes still hold no features, markers, sky hits or places, so nothing can match.
  type("Qwxyz");
  sheet->state().submitQuery("Qwxyz");
  settle();
  EXPECT_TRUE(shows("No results found."));
  snapshot("home_search_no_results");

  // The provider still streams, since 2 is not negative, but now reports two failed sources. The
  // query changes as well, so that a new search picks this up.
  open->failures = 2;
  type("Qwxyzz");
  sheet->state().submitQuery("Qwxyzz");
  settle();
  EXPECT_TRUE(shows("2 search sources didn't respond. Results may be incomplete."));
  ASSERT_NE(chip("geonames"), nullptr);
  snapshot("home_search_provider_failed");

  // Places with a failed source carry the line under their section.
  open->answer = {place("Qwxyz hut", "Valais", 46.1, 7.6)};
  type("Qwxyz hut");
  sheet->state().submitQuery("Qwxyz hut");
  settle();
  // The failure line must also appear when places were found, not only in place of an empty
  // result.
  EXPECT_TRUE(shows("2 search sources didn't respond. Results may be incomplete."));
  EXPECT_TRUE(shows("Qwxyz hut"));
}

TEST_F(HomeSearchSheetTest, ThirteenPlacesShowTwelveUntilExpanded) {
  make();
  // Places 0 to 12 make thirteen, so the limit of twelve hides just "Place 12". Their longitudes
  // differ, so no two share a point.
  for (int i = 0; i < 13; ++i) google->answer.push_back(place("Place " + std::to_string(i), "", 1, i));
  type("Place");
  // The click adds the Google section, and the expansion below addresses it by the same provider
  // id.
  chip("google_geocoding")->click();
  settle();
  EXPECT_TRUE(shows("Google"));
  EXPECT_TRUE(shows("1 More Result"));
  EXPECT_FALSE(shows("Place 12"));
  sheet->state().expandSection("google_geocoding");
  settle();
  EXPECT_TRUE(shows("Place 12"));
  // A second tap on the chip removes the section.
  chip("google_geocoding")->click();
  settle();
  EXPECT_FALSE(shows("Google"));
}

}  // namespace
}  // namespace orvane::home
