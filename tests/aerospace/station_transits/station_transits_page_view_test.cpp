// The station transits page's screen: the result section's states, the
// distance and window sheets, and a transit whose entry went away.
#include "aerospace/station_transits/ui/station_transits_page_view.h"

#include <gtest/gtest.h>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "aerospace/station_transits/core/station_transit_settings.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transits_page.h"
#include "aerospace/station_transits/transit_search_cache.h"
#include "aerospace/station_transits/ui/station_transit_card.h"
#include "aerospace/station_transits/ui/transit_source_controls.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/completer.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;

StationTransitPrediction transitOf(const std::string& name) {
  StationTransitPrediction prediction;
  // The name ties a transit to its station entry, so a name that no entry has stands for an entry
  // that went away.
  prediction.name = name;
  prediction.target = TransitTarget::moon;
  prediction.time = base::DateTime::utc(2024, 5, 1, 13);
  return prediction;
}

// The page over the local element-set server in a window with a navigator.
class StationTransitsPageViewTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The messages are provided before the view is built, and the tests compare its labels with
    // the English texts.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    catalogueFixture.start();
    StationEphemerisCatalogue::instance().resetForTesting();
    TransitSearchCache::instance().resetForTesting();
    resetStationTransitAppStateForTesting();
    SelectedSatellites::instance().resetForTesting();
    auto& store = platform::Preferences::instance();
    for (const char* key : {kStationTransitsSimultaneousKey, kStationTransitsUnlimitedDistanceKey,
                            kStationPlanningDistanceKey, kStationPlanningDaysKey, kSelectedSatellitesKey}) {
      store.remove(key);
    }
    // The routes go on the fixture's server, so this has to follow start().
    catalogueFixture.serve();
    state = std::make_shared<StationTransitsPage>(catalogueFixture.catalogue(), StationTransitsPageSources{});
    // The search is replaced before the view exists. Nothing here calls start() on the page, so
    // building or showing the view sets off the load, and its first search must already meet this
    // fake.
    state->runSearch = [this](TransitSearchRequest request) -> QCoro::Task<TransitSearchResult> {
      requests.push_back(request);
      if (gate) co_await *gate;
      co_return answer;
    };
    view = new StationTransitsPageView(state, home);
    view->resize(600, 900);
    view->show();
    // Waiting for transits as well means that each test begins with the first result on the page,
    // before any gate is set.
    ASSERT_TRUE(orvane::testing::runLoopUntil([this] { return state->initialised && !state->computing && state->transits; }));
  }
  void TearDown() override {
    // The view goes before the page state it shows. Deleting a Qt child also takes it out of its
    // parent, so the window will not delete it a second time.
    delete view;
    state.reset();
    TransitSearchCache::instance().resetForTesting();
    resetStationTransitAppStateForTesting();
    SelectedSatellites::instance().resetForTesting();
    catalogueFixture.stop();
    ViewTest::TearDown();
  }
  // The open choice sheet's row labels.
  std::vector<QString> sheetRows() {
    settle();
    // Without an open sheet findChild gives null, the cast passes it on and the result is an empty
    // list. The lookup goes by object name, so a sheet has to be closed before the next one is
    // read.
    auto* list = dynamic_cast<common::ChoiceListView*>(window->findChild<QWidget*>(QStringLiteral("choices")));
    if (list == nullptr) return {};
    std::vector<QString> labels;
    for (int i = 0; i < list->rowCount(); ++i) labels.push_back(list->row(i).label);
    return labels;
  }

  // CatalogueTest's set-up and tear-down, borrowed for this window test.
  struct Fixture : testing::CatalogueTest {
    // TestBody is pure virtual in GoogleTest, so it needs a body before the fixture can be a plain
    // member. start() and stop() are needed because the base's set-up and tear-down are protected.
    void TestBody() override {}
    void start() { CatalogueTest::SetUp(); }
    void stop() { CatalogueTest::TearDown(); }
    void serve() {
      server.route("GET", "/NORAD/elements/gp.php", [](const RecordedRequest& request) {
        // Every number other than 25544 gets the CSS elements, so the default pair of stations
        // loads completely.
        return LocalHttpServer::Response{.body = request.query.starts_with("CATNR=25544") ? testing::kIssTle
                                                                                         : testing::kCssTle};
      });
      server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [](const RecordedRequest& request) {
        const bool iss = request.query.starts_with("CATNR=25544");
        return LocalHttpServer::Response{
            .body =
                nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274}, {"EPOCH", "2024-05-01T12:00:00"}}})
                    .dump()};
      });
    }
    using CatalogueTest::catalogue;
  } catalogueFixture;
  std::shared_ptr<StationTransitsPage> state;
  StationTransitsPageView* view = nullptr;
  std::vector<TransitSearchRequest> requests;
  // The first name belongs to a loaded entry and the second to none, so two transits lead to one
  // card.
  TransitSearchResult answer{.passGroups = {{transitOf("ISS")}, {transitOf("Gone")}}};
  std::optional<platform::Completer<void>> gate;
};

TEST_F(StationTransitsPageViewTest, ATransitWhoseEntryWentAwayGetsNoCard) {
  // The page state keeps both transits; the one without an entry is left out only when the view
  // builds its cards.
  ASSERT_EQ(state->transits->size(), 2u);
  EXPECT_EQ(view->transitCards().size(), 1u) << "only the ISS is among the entries";
  EXPECT_EQ(view->daysPill()->params().label, "7 days");
  EXPECT_EQ(view->distancePill()->params().label, "80 km");
}

TEST_F(StationTransitsPageViewTest, TheDistanceSheetOffersUnlimitedOnlyInActiveSimultaneousMode) {
  view->openDistanceSheet();
  const std::vector<QString> limited = sheetRows();
  EXPECT_EQ(limited.size(), 8u);
  EXPECT_EQ(limited.front(), "20 km");
  // The sheet is closed and the window settled, so that the next sheetRows() reads the new sheet
  // and not this one.
  navigator->pop();
  settle();

  // The value -1 chooses the "Simultaneous Crossing" row, which switches the mode on without a
  // number of minutes. With nothing selected, the two default stations make the mode active.
  orvane::testing::runTask(state->chooseSimultaneousWindow(-1));
  orvane::testing::runTask(state->chooseDistance(-1));
  EXPECT_EQ(view->distancePill()->params().label, "Unlimited Distance");
  view->openDistanceSheet();
  const std::vector<QString> offered = sheetRows();
  // The eight limited distances stay and the unlimited row is added after them, which makes nine.
  ASSERT_EQ(offered.size(), 9u);
  EXPECT_EQ(offered.back(), "Unlimited Distance");
  navigator->pop();
  settle();

  view->openWindowSheet();
  const std::vector<QString> windows = sheetRows();
  EXPECT_EQ(windows, (std::vector<QString>{"Off", "Simultaneous Crossing", "±5 min", "±10 min", "±15 min", "±20 min",
                                           "±30 min", "±45 min", "±60 min"}));
  navigator->pop();
  settle();
}

TEST_F(StationTransitsPageViewTest, SwitchingSimultaneousOnShowsTheSearchingViewUntilItsFirstResult) {
  // The first search finished during set-up, so this gate holds only the search started below.
  gate.emplace();
  const platform::Completer<void> pending = *gate;
  // The choice cannot finish while the gate is closed, so it runs detached and the view can be
  // examined in the middle of the search.
  platform::runDetached(state->chooseSimultaneousWindow(30));
  settle();
  EXPECT_TRUE(state->computing);
  EXPECT_EQ(view->resultCaption(), "Searching the next 7 days...");
  EXPECT_TRUE(view->transitCards().empty()) << "the single-station transits were cleared";
  // The fake reads its answer after the gate opens, so setting it now still decides what the
  // waiting search returns.
  answer = TransitSearchResult{};
  pending.complete();
  settle();
  // An empty result in this mode gets its own text, filled with the distance of 80 km and the 7
  // days in force.
  EXPECT_EQ(view->resultCaption(),
            "No common camera locations for all selected satellites within the selected time window, within 80 km "
            "over 7 days.");
}

TEST_F(StationTransitsPageViewTest, BesideTheMapASelectedTransitShowsItsSourcesAndItsDetailAlone) {
  // The preview hook ends at once. The test only looks for the preview button and never presses
  // it.
  const std::optional<StationTransitLayerHooks> saved = stationTransitLayerPort.exchange(StationTransitLayerHooks{
      .stationTransitsMapHosted = true,
      .transitPreviewHook = [](const QWidget*, TransitPathSet, int) -> QCoro::Task<> { co_return; }});
  const TleRecord iss = parseTle(testing::kIssTle);
  state->useOem = true;
  // The entries are set directly, without a load. Both share one set of elements and differ only
  // in the source named in brackets, so they count as two sources of one station and give two
  // chips.
  state->stationEntries = std::vector<StationEntry>{
      {.name = "ISS (TLE)", .elements = iss, .fetchedAt = base::DateTime::now(), .sizeKm = 0.109},
      {.name = "ISS (OEM)", .elements = iss, .fetchedAt = base::DateTime::now(), .sizeKm = 0.109}};
  const StationTransitPrediction oem = transitOf("ISS (OEM)");
  state->transits = std::vector<StationTransitPrediction>{transitOf("ISS (TLE)"), oem};
  // The entry at index 1 matches the transit's name, and the chip row is expected to show that
  // same index as selected.
  state->selectTransit(oem, state->stationEntries->at(1));
  settle();
  ASSERT_TRUE(view->showsSelection());
  EXPECT_EQ(view->transitCards().size(), 1u);
  // The card's object name joins the transit's name and its target, which proves that the
  // remaining card is the selected one.
  EXPECT_EQ(view->transitCards().front()->objectName(), "ISS (OEM)-moon");
  auto* chips = dynamic_cast<SourceChipRow*>(view->findChild<QWidget*>(QStringLiteral("sourceChips")));
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->chipCount(), 2);
  EXPECT_EQ(chips->selected(), 1);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("previewInVr")), nullptr);
  // The click goes through the widget's own mouse handling, so it covers the way from the chip's
  // rectangle to the page's selectedVariantIndex.
  QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(0).center());
  settle();
  EXPECT_EQ(state->selectedVariantIndex, 0);
  state->clearTransitSelection();
  settle();
  EXPECT_FALSE(view->showsSelection());
  // The hooks are shared by the whole process, so the previous ones go back for the tests that
  // follow.
  stationTransitLayerPort.exchange(saved);
}

}  // namespace
}  // namespace orvane::aerospace
