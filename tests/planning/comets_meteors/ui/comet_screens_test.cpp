/*
 * Drives the comet pages and cards as a user would and checks what they show, with a local HTTP
 * server answering their requests. CometScreens opens the window, provides the texts, redirects
 * the service addresses and restores them afterwards; CometListCardTest adds routes for one bright
 * and one upcoming comet, and notifiers for place, time and network. A typical test sets its
 * routes, pushes a page, waits until loading ends, calls advance() to finish transitions and
 * deferred deletes, and then looks up widgets by object name. The selected comet is shared across
 * the process, so tests that set it clear it again.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>

#include "common/l10n/catalogue_messages.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "home/front_page/tool_card_catalogue.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/comets_meteors/ui/comet_details_page.h"
#include "planning/comets_meteors/ui/comet_light_curve_full_screen.h"
#include "planning/comets_meteors/ui/comet_list_card.h"
#include "planning/comets_meteors/ui/comet_rows.h"
#include "platform/core/value_notifier.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "planning/planning_module.h"
#include "support/local_http_server.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// Milliseconds to days, plus 2440587.5, the Julian day of 1970-01-01 0h UTC. 19813 days after that
// gives 2460400.5.
double julianDayOf(const DateTime& t) { return static_cast<double>(t.millisecondsSinceEpoch()) / 86'400'000.0 + 2440587.5; }

// A comet whose perihelion comes 30 days from now, bright enough to chart.
CometEntry brightComet() {
  // The dates hang on the present moment, so the charts have both past observations and a coming
  // perihelion whenever the test runs.
  CometEntry comet;
  comet.shortName = "C/2026 T1";
  comet.fullName = "C/2026 T1 (Testing)";
  comet.currentMagnitude = 7.8;
  comet.peakMagnitude = 5.2;
  comet.peakDate = DateTime::now().toUtc() + Duration::days(30);
  comet.perihelionDate = comet.peakDate;
  CometOrbitalElements elements;
  elements.orbit = {julianDayOf(*comet.peakDate), 0.6, 0.62, 120, 80, 35};
  elements.m1 = 6.5;
  elements.k1 = 10;
  elements.fullName = comet.fullName;
  comet.elements = elements;
  comet.absoluteMagnitude = 6.5;
  comet.slope = 10;
  return comet;
}

// Observations of the comet along its own model, a little scattered.
std::string observationsOf(const CometEntry& comet) {
  std::string objects;
  // From −40 to −4 in steps of 3 makes 13 observations, the number the details page must report.
  for (int day = -40; day <= -4; day += 3) {
    const DateTime t = DateTime::now().toUtc() + Duration::days(day);
    // In C++ an odd negative day leaves remainder −1, which counts as true: odd days are 0.3
    // fainter, even days 0.2 brighter than the model. The comet must have elements, since the
    // optional is dereferenced.
    const double m = *cometMagnitudeAt(comet, std::nullopt, std::nullopt, julianDayOf(t)) + ((day % 2) ? 0.3 : -0.2);
    if (!objects.empty()) objects += ",";
    objects += "{\"obs_date\":\"" + t.toIso8601String().substr(0, 10) + " 20:00:00\",\"magnitude\":" +
               std::to_string(m) + "}";
  }
  return R"j({"objects":[)j" + objects + "]}";
}

class CometScreens : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({480, 900});
    messages = std::make_shared<common::CatalogueMessages>(::orvane::l10n::cards::kCatalogue,
                                                           ::orvane::l10n::cards::kTextsEn,
                                                           ::orvane::l10n::cards::kTextsEn);
    // The texts are provided on the window, so this must be done before a test shows any page in
    // it.
    common::LocalizationScope::provide(
        window.get(), messages,
        std::make_shared<common::CatalogueMessages>(::orvane::l10n::viviz::kCatalogue, ::orvane::l10n::viviz::kTextsEn,
                                                    ::orvane::l10n::viviz::kTextsEn));
    // The settings are one object for the process: they are kept first, then pointed at the test
    // server, and TearDown puts them back.
    saved = cometServiceSettings();
    cometServiceSettings().cobsBaseUrl = server.baseUrl();
    cometServiceSettings().smallBodyBaseUrl = server.baseUrl();
    cometServiceSettings().mpcBaseUrl = server.baseUrl();
  }
  void TearDown() override {
    cometServiceSettings() = saved;
    ViewTest::TearDown();
  }
  void snapshot(const char* name) {
    QCoreApplication::processEvents();  // widgets added to a shown layout appear on a later turn
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/planning_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
  }
  template <typename T>
  T* top() {
    // Null both without a route and when the top page is of another type, so a failed navigation
    // shows up in a null check.
    return navigator->currentRoute() ? dynamic_cast<T*>(navigator->currentRoute()->page()) : nullptr;
  }
  void push(QWidget* page) {
    // The push is not awaited; advance() runs the transition far enough for the page to be on
    // show.
    runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    advance();
  }
  // Runs the page transitions on (a loading spinner never settles).
  void advance() {
    // Order matters: moving the clock finishes the animations, the microtasks run what was waiting
    // for them, and the last call deletes widgets released by deleteLater, which would otherwise
    // still be found by name.
    clock.advance(std::chrono::milliseconds(600));
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void runDetached(QCoro::Task<nlohmann::json> task) { platform::runDetached(std::move(task)); }

  CometPlanningHooks hooksAt(std::optional<common::GeoPoint> place, std::vector<DateTime>* times = nullptr) {
    // With times, the hooks record each planning time they are given; the vector must outlive the
    // page, since only its pointer is captured. Without times no such hook is set.
    CometPlanningHooks hooks{.reference = DateTime::now(), .place = place};
    if (times) hooks.setPlanningTime = [times](const DateTime& t) { times->push_back(t); };
    return hooks;
  }

  std::shared_ptr<const common::AppLocalizations> messages;
  orvane::testing::LocalHttpServer server;
  CometServiceSettings saved;
};

TEST_F(CometScreens, RowsWithoutElementsShowTheListMagnitudeAndNoSkyValues) {
  CometEntry comet = brightComet();
  comet.elements.reset();
  int opened = 0;
  // The empty argument is the select action and the counter is the open action.
  auto* row = new CometAltitudeRow(*messages, comet, std::nullopt, DateTime::now(), {}, [&] { ++opened; }, home);
  row->resize(400, 80);
  row->show();
  EXPECT_EQ(row->findChild<QWidget*>("cometElongationBadge"), nullptr);
  EXPECT_EQ(row->findChild<QWidget*>("arrow_upward"), nullptr);
  const auto* magnitude = row->findChild<common::ThemedText*>("cometMagnitude");
  ASSERT_NE(magnitude, nullptr);
  EXPECT_EQ(magnitude->text(), "7.8");
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(opened, 1) << "without a select action a tap opens the details";

  auto* card = new CometRow(*messages, comet, std::nullopt, true, [] {}, [](double, double) {}, home);
  QStringList values;
  for (const auto* value : card->findChildren<common::ThemedText*>("cometFactValue")) values << value->text();
  EXPECT_EQ(values.count("—"), 2);
  // A callback was passed, yet without a sky state there is no direction to hand it, so the tile
  // must not react.
  EXPECT_FALSE(static_cast<CometTapTarget*>(card->findChild<QWidget*>("cometAltAzTile"))->isTappable());
}

TEST_F(CometScreens, RowsWithASkyStateShowBadgeAndTrend) {
  const CometEntry comet = brightComet();
  std::vector<int> selected;
  // Elongation 29.9 brings the glare badge. The negative seven-day change means brightening and
  // gives the upward arrow. Magnitude 7.3 differs from the list's 7.8, so the row must prefer the
  // sky state.
  const CometSkyState sky{.altitude = 0.4, .azimuth = 250, .elongation = 29.9, .magnitude = 7.3,
                          .sevenDayChange = -0.3, .delta = 0.8};
  auto* row = new CometAltitudeRow(*messages, comet, sky, DateTime::now(), [&] { selected.push_back(1); }, [] {}, home);
  row->resize(400, 90);
  row->show();
  ASSERT_NE(row->findChild<QWidget*>("cometGlareBadge"), nullptr);
  EXPECT_NE(row->findChild<QWidget*>("arrow_upward"), nullptr);
  EXPECT_EQ(row->findChild<common::ThemedText*>("cometMagnitude")->text(), "7.3");
  EXPECT_TRUE(row->findChild<common::ThemedText*>("cometSubtitle")->text().contains("alt 0°"));
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(selected.size(), 1u);
}

TEST_F(CometScreens, DetailsPageWithoutElementsShowsTheNoteAndNoChart) {
  CometEntry comet = brightComet();
  comet.elements.reset();
  auto* page = new CometDetailsPage(comet, messages, hooksAt(std::nullopt));
  push(page);
  EXPECT_EQ(page->chartBox(), nullptr);
  EXPECT_NE(page->findChild<QWidget*>("cometNoOrbitNote"), nullptr);
  EXPECT_EQ(dynamic_cast<FactsGrid*>(page->findChild<QWidget*>("factsGrid"))->cells().size(), 2u);  // perihelion and peak magnitude
  snapshot("comet_details_no_orbit");
}

TEST_F(CometScreens, DetailsPageChartsTheObservationsAndMovesTheCursor) {
  const CometEntry comet = brightComet();
  // The route must exist before the page is built, as the page fetches its observations by itself.
  server.route("GET", "/api/obs_list.api", {.body = observationsOf(comet)});
  std::vector<DateTime> planningTimes;
  auto* page = new CometDetailsPage(comet, messages, hooksAt(common::GeoPoint{47.4, 8.5}, &planningTimes));
  push(page);
  // The fit depends on the observations that came in, so both the end of loading and the model are
  // awaited.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->chartState().loading().value() && page->chartState().model().value(); },
                              10000));
  advance();
  const std::vector<FactCell>& cells = dynamic_cast<FactsGrid*>(page->findChild<QWidget*>("factsGrid"))->cells();
  // The orbit gives six facts instead of the two shown without one; q = 0.6 becomes "0.60 AU" and
  // e = 0.62 makes the orbit periodic.
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[1].value, "0.60 AU");
  EXPECT_EQ(cells[4].value, "periodic");
  EXPECT_TRUE(page->modelLine().contains("fit to 13 obs")) << page->modelLine().toStdString();
  EXPECT_TRUE(page->skyLine().startsWith("current mag ")) << page->skyLine().toStdString();
  snapshot("comet_details");

  // A drag left of the plot pins the cursor to the start; lifting gives the app the time.
  QWidget* box = page->chartBox();
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(200, 100));
  QTest::mouseMove(box, QPoint(5, 100));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 100));
  EXPECT_EQ(page->chartState().cursor().value(), page->chartState().window().start);
  // Press, move and release together produce one call, so the hook is not run on each move.
  ASSERT_EQ(planningTimes.size(), 1u);
  EXPECT_EQ(planningTimes[0], page->chartState().window().start);

  // Without a planning context a tap only moves the cursor.
  auto* alone = new CometDetailsPage(comet, messages, hooksAt(std::nullopt));
  push(alone);
  QWidget* aloneBox = alone->chartBox();
  // Two pixels from the right edge is beyond the plot, so the cursor is held at the window's end.
  QTest::mouseClick(aloneBox, Qt::LeftButton, {}, QPoint(aloneBox->width() - 2, 100));
  EXPECT_EQ(alone->chartState().cursor().value(), alone->chartState().window().end);
}

TEST_F(CometScreens, FullScreenChartGainsAltitudeCurvesOnceZoomedToThreeWeeks) {
  const CometEntry comet = brightComet();
  server.route("GET", "/api/obs_list.api", {.body = observationsOf(comet)});
  auto* details = new CometDetailsPage(comet, messages, hooksAt(common::GeoPoint{47.4, 8.5}));
  push(details);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !details->chartState().loading().value(); }, 10000));
  details->openFullScreen();
  advance();
  auto* chart = top<CometLightCurveFullScreen>();
  ASSERT_NE(chart, nullptr);
  // At full range the curves are absent; they come once the visible range is at most three weeks.
  EXPECT_FALSE(chart->altitudeCurves().moon);
  chart->beginPinch(chart->chartBox()->width() / 2.0);
  // A scale of 10 about the chart's centre narrows the visible range enough for the altitude
  // curves.
  chart->updatePinch(chart->chartBox()->width() / 2.0, 10);
  ASSERT_TRUE(chart->altitudeCurves().moon);
  EXPECT_EQ(chart->altitudeCurves().moon->size(), 301u);
  EXPECT_EQ(chart->altitudeCurves().comet->size(), 301u);
  // The app's pages follow the window's size, which turned full screen.
  const QSize screen = window->screen()->geometry().size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen() && window->size() == screen; }, 2000));
  navigator->resize(window->size());
  advance();
  QCoreApplication::processEvents();
  snapshot("comet_light_curve_full_screen");
  // The chart fills the window under the name and legend row, inside its margins.
  const QRect header(chart->header()->mapTo(window.get(), QPoint(0, 0)), chart->header()->size());
  const QRect box(chart->chartBox()->mapTo(window.get(), QPoint(0, 0)), chart->chartBox()->size());
  EXPECT_GE(header.height(), 34);
  EXPECT_GE(box.top(), header.bottom() + 1) << "the header covers the chart";
  EXPECT_EQ(box.left(), 6);
  // QRect::right() is the last column inside, left + width − 1, hence the extra −1 after the
  // margin of 14; bottom() works the same way with 26.
  EXPECT_EQ(box.right(), window->width() - 14 - 1);
  EXPECT_LE(box.bottom(), window->height() - 26 - 1);
  EXPECT_GE(box.height(), window->height() - header.height() - 26 - 20) << "the chart leaves the window's height unused";
  chart->resetRange();
  // Back at the whole window the range is too long again and the curves are dropped.
  EXPECT_EQ(chart->visibleRange(), (CometChartRange{details->chartState().window().start,
                                                    details->chartState().window().end}));
  EXPECT_FALSE(chart->altitudeCurves().comet);

  CometEntry bare = comet;
  bare.elements.reset();
  const CometAltitudeCurves moonOnly =
      computeAltitudeCurves(bare, {DateTime::utc(2026, 1, 1), DateTime::utc(2026, 1, 8)}, 47.4, 8.5);
  // A comet without elements yields a series that is present but empty. The painter needs both
  // series to be present, so this form lets the Moon's curve still be drawn.
  EXPECT_TRUE(moonOnly.comet && moonOnly.comet->empty());
  EXPECT_EQ(moonOnly.moon->size(), 301u);
}

TEST_F(CometScreens, FactsOfAHyperbolicCometAndLongValues) {
  CometEntry comet = brightComet();
  comet.elements->orbit.eccentricity = 1.2;
  const std::vector<FactCell> cells = cometFactCells(*messages, comet, home);
  // The number of facts stays six: the period keeps its label and has an empty value.
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[4].value, "non-periodic");
  EXPECT_EQ(cells[5].label, "Period");
  EXPECT_EQ(cells[5].value, "");
  // 0.99999 itself no longer counts as an ellipse, just as libnovaPoint takes its elliptic branch
  // only below that value.
  comet.elements->orbit.eccentricity = 0.99999;
  EXPECT_EQ(cometFactCells(*messages, comet, home)[4].value, "non-periodic");

  auto* shortGrid = new FactsGrid(cells, home);
  shortGrid->resize(420, 10);
  shortGrid->show();
  EXPECT_EQ(shortGrid->valueLines(), 1);
  std::vector<FactCell> longCells = cells;
  // The width of 420 decides the wrapping. One long value raises the line count to 2 and with it
  // the grid's height.
  longCells[4].value = "a very long localised orbit description";
  auto* longGrid = new FactsGrid(longCells, home);
  longGrid->resize(420, 10);
  longGrid->show();
  EXPECT_EQ(longGrid->valueLines(), 2);
  EXPECT_GT(longGrid->height(), shortGrid->height());
  EXPECT_EQ(FactsGrid({}, home).heightForWidth(420), 0);
}

// The comet list fixtures: one comet bright now (with elements), one peaking later.
class CometListCardTest : public CometScreens {
 protected:
  void SetUp() override {
    // The base comes first: it opens the window and points the services at the server.
    CometScreens::SetUp();
    const DateTime peak = DateTime::now().toUtc() + Duration::days(80);
    server.route("GET", "/api/comet_list.api",
                 {.body = std::string(R"j({"objects":[)j"
                                      R"j({"name":"12P","fullname":"12P/Pons-Brooks","is_active":true,"current_mag":8.9,)j"
                                      R"j("perihelion_date":"2026-11-20"},)j"
                                      R"j({"name":"C/2025 K1","fullname":"C/2025 K1 (ATLAS)","is_active":true,)j"
                                      R"j("current_mag":13.1,"peak_mag":"9.5","peak_mag_date":")j") +
                          peak.toIso8601String().substr(0, 10) + R"j("}]})j"});
    // Each data row follows the order of the fields list, so 2461350.5 is tp and 0.9546 is e.
    server.route("GET", "/sbdb_query.api",
                 {.body = R"j({"fields":["full_name","pdes","prefix","tp","e","q","i","om","w","M1","K1"],)j"
                          R"j("data":[["12P/Pons-Brooks","12P","P","2461350.5","0.9546","0.7808","74.19","255.86","198.99","4.9","14.8"]]})j"});
  }
  CometListCardSources sources() {
    // The card gets pointers to the fixture's notifiers, so it must not be used after the fixture
    // is gone.
    return {.planningChanges = {&place},
            .clock = &clock,
            .backOnline = &backOnline,
            .planning = [] { return CometPlanningHooks{.reference = DateTime::now(), .place = common::GeoPoint{47.4, 8.5}}; },
            .ephemerisOpened = [] { return false; },
            .aimCamera = {}};
  }
  // The number carries no meaning; setting a different value is what notifies the card.
  platform::ValueNotifier<int> place{0};
  // Within this class this hides the inherited test clock. advance() belongs to CometScreens and
  // still moves that one.
  platform::ValueNotifier<int> clock{0};
  platform::ValueNotifier<int> backOnline{0};
};

TEST_F(CometListCardTest, TheFrontPageCardListsBothSectionsAndFollowsItsSources) {
  planning::registerPlanningModule();
  const home::ToolCardEntry* entry = home::findToolCard("comets");
  ASSERT_NE(entry, nullptr);
  std::unique_ptr<QWidget> built(entry->page());
  EXPECT_NE(dynamic_cast<CometListCard*>(built.get()), nullptr) << "the front page's comets tile opens the card";
  // Deleted at once, so that the requests and rebuilds counted below come from the next card
  // alone.
  built.reset();

  auto* card = new CometListCard(sources());
  push(card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  advance();
  // 12P at magnitude 8.9 passes the limit of 12. C/2025 K1 at 13.1 does not, but its peak of 9.5
  // does, so it is listed as upcoming.
  EXPECT_EQ(card->findChildren<QWidget*>("cometAltitudeRow").size(), 1u);
  EXPECT_EQ(card->findChildren<QWidget*>("cometPeakRow").size(), 1u);
  // Both groups listed: each under its header, in the order header, rows, header, rows.
  const QList<QWidget*> shown = card->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  // Gives the position of the first direct child with this name, or −1 if there is none. A −1
  // would pass as smaller than any real position, hence the check for ≥ 0 first.
  const auto indexOf = [&](const char* name) {
    for (qsizetype i = 0; i < shown.size(); ++i) {
      if (shown[i]->objectName() == QLatin1String(name)) return i;
    }
    return qsizetype{-1};
  };
  ASSERT_GE(indexOf("cometSectionBrightNow"), 0);
  EXPECT_LT(indexOf("cometSectionBrightNow"), indexOf("cometAltitudeRow"));
  EXPECT_LT(indexOf("cometAltitudeRow"), indexOf("cometSectionUpcoming"));
  EXPECT_LT(indexOf("cometSectionUpcoming"), indexOf("cometPeakRow"));
  EXPECT_LT(indexOf("cometPeakRow"), indexOf("cometListFooter"));
  EXPECT_EQ(dynamic_cast<common::DropdownPill*>(card->findChild<QWidget*>("cometLimitPicker"))->params().label,
            "Brighter than mag 12");
  snapshot("comet_list_card");

  // Moving the place or the time re-renders without a download; the
  // network's return reloads once, forced.
  const std::size_t requests = server.requestCount("/api/comet_list.api");
  const int rebuilds = card->rebuildCount();
  place.setValue(1);
  clock.setValue(1);
  // Each notifier causes one rebuild, and at once: no events are run in between.
  EXPECT_EQ(card->rebuildCount(), rebuilds + 2);
  EXPECT_EQ(server.requestCount("/api/comet_list.api"), requests);
  backOnline.setValue(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/api/comet_list.api") == requests + 1; }, 10000));

  // A chip with another limit reloads; the empty list says so.
  auto* chip8 = card->findChildren<QAbstractButton*>("cometLimitChip").first();
  QTest::mouseClick(chip8, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  // The first chip sets 8. Neither 12P at 8.9 nor the peak at 9.5 is brighter than that, so the
  // list is empty.
  EXPECT_EQ(card->state()->magnitudeLimit, 8);
  advance();
  auto* none = dynamic_cast<common::ThemedText*>(card->findChild<QWidget*>("cometNone"));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->text().startsWith("No comets brighter than the limit"));
  EXPECT_EQ(card->findChild<QWidget*>("cometSectionBrightNow"), nullptr);

  // The chevron opens the details page.
  QTest::mouseClick(card->findChildren<QAbstractButton*>("cometLimitChip").last(), Qt::LeftButton);  // 14
  // Waits for the row itself and not for the end of loading, as the row is what is clicked next.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->findChildren<QWidget*>("cometAltitudeRow").empty(); }, 10000));
  server.route("GET", "/api/obs_list.api", {.body = R"j({"objects":[]})j"});
  // Looked up after the reload, since a rebuild replaces the rows.
  auto* row = card->findChildren<QWidget*>("cometAltitudeRow").first();
  QWidget* chevron = row->findChild<QWidget*>("cometChevron");
  QTest::mouseClick(chevron, Qt::LeftButton, {}, chevron->rect().center());
  advance();
  ASSERT_NE(top<CometDetailsPage>(), nullptr);
  EXPECT_NE(top<CometDetailsPage>()->findChild<QWidget*>("cometChartBox"), nullptr);
  snapshot("comet_details_from_card");
}

TEST_F(CometListCardTest, SpinsWhileTheFirstListLoadsAndKeepsTheListWhileRefreshing) {
  // Only a bright comet: no section headers.
  server.route("GET", "/api/comet_list.api",
               {.body = R"j({"objects":[{"name":"12P","fullname":"12P/Pons-Brooks","is_active":true,"current_mag":8.9}]})j",
                .delay = std::chrono::milliseconds(300)});
  // The answer is held back for 300 ms, so the loading state can be seen before it arrives.
  auto* card = new CometListCard(sources());
  push(card);
  ASSERT_TRUE(card->state()->loading);
  EXPECT_NE(card->findChild<QWidget*>("cometListSpinner"), nullptr);
  EXPECT_EQ(card->findChild<QWidget*>("cometNone"), nullptr);
  snapshot("comet_list_card_loading");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  advance();
  EXPECT_EQ(card->findChild<QWidget*>("cometListSpinner"), nullptr);
  EXPECT_EQ(card->findChildren<QWidget*>("cometAltitudeRow").size(), 1u);
  // With only one group there is nothing to tell apart, so neither header is shown.
  EXPECT_EQ(card->findChild<QWidget*>("cometSectionBrightNow"), nullptr);
  EXPECT_EQ(card->findChild<QWidget*>("cometSectionUpcoming"), nullptr);
  auto* refresh = dynamic_cast<common::widgets::RefreshButton*>(card->findChild<QWidget*>("cometRefresh"));
  ASSERT_NE(refresh, nullptr);
  EXPECT_FALSE(refresh->isBusy());

  QTest::mouseClick(refresh->button(), Qt::LeftButton);
  // refreshing is separate from loading: the spinner belongs to a first load without a list, while
  // a refresh keeps the old list and marks the button busy.
  ASSERT_TRUE(card->state()->refreshing);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the views before the click
  // The click rebuilt the card, so the old button is gone and must be looked up again before use.
  refresh = dynamic_cast<common::widgets::RefreshButton*>(card->findChild<QWidget*>("cometRefresh"));
  ASSERT_NE(refresh, nullptr);
  EXPECT_TRUE(refresh->isBusy());
  EXPECT_EQ(card->findChildren<QWidget*>("cometAltitudeRow").size(), 1u) << "the list stays while it refreshes";
  EXPECT_EQ(card->findChild<QWidget*>("cometListSpinner"), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->refreshing; }, 10000));
}

TEST_F(CometListCardTest, UpcomingPeaksCountFromThePlanningTime) {
  // 81 days from now the C/2025 K1 peak (80 days ahead) has passed; 551 days
  // ago it lay some 630 days ahead, beyond 550: neither planning time lists it.
  for (const int days : {81, -551}) {
    CometListCardSources wired = sources();
    // Only the reference time moves; the server's list stays the same, so the bright comet is
    // still shown.
    wired.planning = [days] {
      return CometPlanningHooks{.reference = DateTime::now() + Duration::days(days),
                                .place = common::GeoPoint{47.4, 8.5}};
    };
    auto* card = new CometListCard(wired);
    push(card);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
    advance();
    EXPECT_TRUE(card->findChildren<QWidget*>("cometPeakRow").empty()) << days;
    EXPECT_EQ(card->findChildren<QWidget*>("cometAltitudeRow").size(), 1u) << days;
    EXPECT_EQ(card->findChild<QWidget*>("cometSectionBrightNow"), nullptr) << days;
    navigator->pop();
    advance();
  }
}

TEST_F(CometListCardTest, ShowInSkyMovesTheTimeToThePeakAndSelectsTheComet) {
  std::vector<DateTime> times;
  CometListCardSources wired = sources();
  wired.planning = [&times] {
    return CometPlanningHooks{.reference = DateTime::now(),
                              .place = std::nullopt,
                              .setPlanningTime = [&times](const DateTime& t) { times.push_back(t); }};
  };
  wired.ephemerisOpened = [] { return true; };
  auto* card = new CometListCard(wired);
  push(card);
  // The list load finishes first, so that no fetch is left running past the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  CometEntry comet = brightComet();
  card->showInSky(comet);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0], *comet.peakDate);
  // Both dates are cleared, so neither the peak nor the perihelion can supply a time.
  comet.peakDate.reset();
  comet.perihelionDate.reset();
  card->showInSky(comet);
  EXPECT_EQ(times.size(), 1u) << "no date leaves the planning time alone";
  ASSERT_TRUE(selectedComet().value());
  EXPECT_EQ(selectedComet().value()->shortName, comet.shortName);
  EXPECT_TRUE(cometSelection().value());
  // Shared by the whole process: left set, the selection would carry over into later tests.
  selectedComet().setValue(std::nullopt);
  cometSelection().setValue(false);
  // The card's own first load ends before the test does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
}

TEST_F(CometListCardTest, AfterTheEphemerisPageTheSelectedCometShowsItsRow) {
  // Set before the card is built, so the card finds the selection when it starts.
  selectedComet().setValue(brightComet());
  cometSelection().setValue(true);
  CometListCardSources wired = sources();
  wired.ephemerisOpened = [] { return true; };
  auto* card = new CometListCard(wired);
  push(card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  advance();
  EXPECT_TRUE(card->state()->showSelectedComet);
  EXPECT_NE(card->findChild<QWidget*>("cometRow"), nullptr);
  // The single row replaces the list and does not join it.
  EXPECT_TRUE(card->findChildren<QWidget*>("cometAltitudeRow").empty());
  snapshot("comet_list_card_selected");
  selectedComet().setValue(std::nullopt);
  cometSelection().setValue(false);
}

TEST_F(CometListCardTest, WithoutAPlanningContextItLoadsOnceAndFollowsOnlyTheNetwork) {
  // Apart from the network notifier the sources are empty or null, and the card must cope with
  // that.
  auto* card = new CometListCard({.planningChanges = {}, .clock = nullptr, .backOnline = &backOnline,
                                  .planning = {}, .ephemerisOpened = {}, .aimCamera = {}});
  push(card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  EXPECT_EQ(server.requestCount("/api/comet_list.api"), 1u);
  backOnline.setValue(backOnline.value() + 1);
  // The first load makes request 1 and the return of the network request 2.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/api/comet_list.api") == 2u; }, 10000));
}

TEST_F(CometListCardTest, AFailedLoadShowsItsError) {
  // Replaces the route from SetUp. A failed request must also end loading, or the wait below times
  // out.
  server.route("GET", "/api/comet_list.api", {.status = 404});
  auto* card = new CometListCard(sources());
  push(card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  advance();
  EXPECT_NE(card->findChild<QWidget*>("cometIssueMessage"), nullptr);
  auto* footer = dynamic_cast<common::DataStatusFooter*>(card->findChild<QWidget*>("cometListFooter"));
  ASSERT_NE(footer, nullptr) << "the footer counts the issue";
  snapshot("comet_list_card_error");
}

TEST_F(CometListCardTest, TheLimitPickerMarksTheLimitAndReloadsOnlyForAnotherOne) {
  auto* card = new CometListCard(sources());
  push(card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
  advance();
  const auto openPicker = [&]() -> common::ChoiceListView* {
    auto* button = card->findChild<QAbstractButton*>("cometLimitPicker");
    // Returns null instead of asserting, since ASSERT macros work only in functions returning
    // void; the caller checks the result.
    if (button == nullptr) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    advance();
    return window->findChild<common::ChoiceListView*>("choices");
  };
  const auto chooseRow = [&](common::ChoiceListView* list, int index) {
    // The row's middle in viewport coordinates: with top 100, height 40 and the list scrolled by
    // 30, y = 100 + 20 − 30 = 90.
    const QPoint at(list->viewport()->width() / 2,
                    list->rowTop(index) + list->rowHeight(index) / 2 - list->scrollOffset());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    advance();
  };
  common::ChoiceListView* list = openPicker();
  ASSERT_NE(list, nullptr);
  // The rows are 8, 10, 12 and 14, so index 2 is the current 12 and index 1 is 10.
  ASSERT_EQ(list->rowCount(), 4);
  EXPECT_EQ(list->row(0).label, "Brighter than mag 8");
  EXPECT_EQ(list->row(3).label, "Brighter than mag 14");
  snapshot("comet_limit_picker");

  // 12 again: nothing reloads.
  const std::size_t requests = server.requestCount("/api/comet_list.api");
  chooseRow(list, 2);
  EXPECT_FALSE(card->state()->loading);
  EXPECT_EQ(server.requestCount("/api/comet_list.api"), requests);

  // Choosing closed the sheet, so the old list pointer is stale and the picker is opened again.
  list = openPicker();
  ASSERT_NE(list, nullptr);
  chooseRow(list, 1);
  EXPECT_EQ(card->state()->magnitudeLimit, 10);
  // The choice starts the reload at once, and the wait below keeps the fetch from outliving the
  // test.
  EXPECT_TRUE(card->state()->loading) << "another limit loads the list again";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->state()->loading; }, 10000));
}

}  // namespace
}  // namespace orvane::planning
