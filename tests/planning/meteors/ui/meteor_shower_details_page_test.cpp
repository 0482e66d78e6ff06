/*
 * Opens the shower details page in a test window and checks its network card, its activity chart
 * and the full-screen chart behind it. The fixture points the network and data store addresses at
 * a local HTTP server, so a test registers its routes before it opens the page and sees failed
 * loads where it registered none. Transitions run on the fixture's clock, which is moved by hand,
 * while server answers are waited for in an event loop. Settings, caches and the planning context
 * outlive a test, so changes to them have to be undone.
 */
#include "planning/meteors/ui/meteor_shower_details_page.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTest>

#include "base/duration.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/catalogue_messages.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/meteors/core/meteor_network_files.h"
#include "planning/meteors/flux_plot_calibration_cache.h"
#include "planning/meteors/meteor_network_settings.h"
#include "planning/meteors/meteor_tally_fetch.h"
#include "planning/meteors/synthetic_flux_plot.h"
#include "planning/meteors/ui/flux_plot_view.h"
#include "planning/meteors/ui/meteor_activity_chart.h"
#include "planning/meteors/ui/meteor_chart_full_screen.h"
#include "common/widgets/cards/chart_legend.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/ui/meteor_network_card.h"
#include "support/local_http_server.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// Hands back the table's own record. An unknown code throws, so a mistyped one ends the test at
// once.
const MeteorShowerRecord& showerCoded(std::string_view code) {
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == code) return shower;
  }
  throw std::logic_error("no shower");
}

// The first descendant of that type (the views are no QObject classes of their own).
template <typename T>
T* findView(const QWidget* root) {
  // The search covers the whole subtree, and the cast looks at the C++ type, whereas Qt's own
  // typed search goes by the meta object. Null means that no such view exists.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(child)) return view;
  }
  return nullptr;
}

// The buffer has to be open for writing before the image is saved into it. The string takes the
// full byte length, so zero bytes inside the PNG do not cut it short.
std::string pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The block at 139 degrees has both lists, the one at 141 only the list by meteor number. This
// shows which block is on screen: once the TAP section is gone, the tally has moved to the second
// block. The nearest block changes at 140 degrees.
constexpr const char* kTally =
    "Sol = 139.000 deg\n"
    "Top 5 by meteor number:\n"
    "US000A, 120 meteors, TAP = 34567.8 km^2 h, lm_m = +5.1 M, rad elev = 55.2 deg, rad dist = 60.4 deg, ang vel = 32.5 deg/s\n"
    "HR0003,   98 meteors, TAP = 21000 km^2 h, lm_m = +4.8 M, rad elev = 42.0 deg, rad dist = 51.0 deg, ang vel = 30.1 deg/s\n"
    "Top 5 by TAP:\n"
    "US000A, 120 meteors, TAP = 34567.8 km^2 h, lm_m = +5.1 M, rad elev = 55.2 deg, rad dist = 60.4 deg, ang vel = 32.5 deg/s\n"
    "Sol = 141.000 deg\n"
    "Top 5 by meteor number:\n"
    "GB0001, 310 meteors, TAP = 1200000 km^2 h, lm_m = +5.5 M, rad elev = 61.0 deg, rad dist = 20.0 deg, ang vel = 35.0 deg/s\n";

class MeteorShowerDetailsPageTest : public common::testing::ViewTest {
 protected:
  // The window comes first because the texts are provided on it. The old settings are copied
  // before the addresses are overwritten, and empty caches make a page ask the server instead of
  // using an earlier test's answer.
  void SetUp() override {
    openWindow({480, 1500});
    common::LocalizationScope::provide(window.get(), cards_, viviz_);
    saved_ = meteorNetworkSettings();
    meteorNetworkSettings().baseUrl = server_.baseUrl();
    meteorNetworkSettings().dataStoreUrl = server_.baseUrl();
    meteorTallyCache().clear();
    plotCalibrationCache() = {};
  }
  // Answers from the local server must not stay in the shared caches, where a later test could
  // find them.
  void TearDown() override {
    meteorNetworkSettings() = saved_;
    meteorTallyCache().clear();
    plotCalibrationCache() = {};
    ViewTest::TearDown();
  }
  void serveNetworkFiles(int year) {
    // The window spans 24 degrees of solar longitude from 123, the numbers the crosshair check
    // works with. A route matches only if the page asks for the same window, shower and year.
    const MeteorNetworkWindow window{123, 147};
    server_.route("GET", meteorNetworkPlotAddress(window, "PER", year, false),
                  {.headers = {{"Content-Type", "image/png"}}, .body = pngOf(testing::FramedPlot{}.draw())});
    server_.route("GET", meteorNetworkTallyAddress(window, "PER", year), {.body = kTally});
  }
  MeteorShowerDetailsPage* open(const MeteorShowerRecord& shower, int year, MeteorPlanningInputs planning) {
    auto* page = new MeteorShowerDetailsPage(cards_, shower, year, planning);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    // The loading spinners turn until the answers come: the transition is run by time.
    clock.advance(std::chrono::seconds(1));
    platform::drainMicrotasks();
    return page;
  }
  void save(QWidget* widget, const char* name) {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screens"));
    QDir().mkpath(dir);
    // Widgets placed into shown layouts appear with the next event round.
    QCoreApplication::processEvents();
    widget->grab().save(dir + "/" + name);
  }

  std::shared_ptr<common::CatalogueMessages> cards_ = std::make_shared<common::CatalogueMessages>(
      ::orvane::l10n::cards::kCatalogue, ::orvane::l10n::cards::kTextsEn, ::orvane::l10n::cards::kTextsEn);
  std::shared_ptr<common::CatalogueMessages> viviz_ = std::make_shared<common::CatalogueMessages>(
      ::orvane::l10n::viviz::kCatalogue, ::orvane::l10n::viviz::kTextsEn, ::orvane::l10n::viviz::kTextsEn);
  orvane::testing::LocalHttpServer server_;
  MeteorNetworkSettings saved_;
};

TEST_F(MeteorShowerDetailsPageTest, APastYearShowsItsChartNetworkPlotAndTally) {
  serveNetworkFiles(2024);
  MeteorShowerDetailsPage* page = open(showerCoded("PER"), 2024, {DateTime::utc(2025, 3, 1, 21), 48.1, 11.6, false});
  auto* card = findView<MeteorNetworkCard>(page);
  ASSERT_NE(card, nullptr);
  // Picture, calibration and tally can become ready at different moments, so all three are waited
  // for. Without a tally on screen, the later check for a missing TAP section would pass for the
  // wrong reason.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return card->plot()->picture() == FluxPlotWidget::Picture::shown && card->plot()->calibration().has_value() &&
           card->tallySection()->findChild<QWidget*>("meteor number") != nullptr;
  }));
  clock.advance(std::chrono::milliseconds(300));
  EXPECT_TRUE(page->radiantText().startsWith(QStringLiteral("Radiant alt ")));
  // The tally follows the crosshair's solar longitude to the nearest block.
  card->plot()->moveCrosshair(QPointF(card->plot()->width() * 0.9, card->plot()->height() / 2.0));
  // The crosshair now stands near 146.5 degrees, closer to the block at 141 than to the one at
  // 139, and the block at 141 has no TAP list.
  ASSERT_TRUE(QTest::qWaitFor([&] { return card->tallySection()->findChild<QWidget*>("TAP") == nullptr; }));
  // The formula takes the picture as 1200 columns wide with the longitude axis on columns 100 to
  // 1100. Nine tenths across is column 1080, which is 980 columns into the axis: 123 + 24 * 0.98 =
  // 146.52 degrees.
  EXPECT_NEAR(*page->state()->pickedSolarLongitude, 123 + 24 * (0.9 * 1200 - 100) / 1000, 0.1);
  EXPECT_EQ(card->plot()->readoutLines().size(), 2u);
  // Halfway down the plot area (picture row 190 of 400) the axes read 15 and 75.
  {
    // Positions are now taken inside the picture's box. Half its width is column 600, or (600 -
    // 100) / 1000 = 0.5 of the axis, which is 135 degrees.
    const QRectF box = card->plot()->pictureBox();
    card->plot()->moveCrosshair(QPointF(box.left() + box.width() * 0.5, box.top() + box.height() * 190 / 400));
    const std::vector<std::string> lines = card->plot()->readoutLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(" 15"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("ZHR 75"), std::string::npos) << lines[1];
  }
  // A past year's page loads no observed activity and gives the plain hint.
  EXPECT_EQ(page->findChild<QWidget*>("meteorObservedLoading"), nullptr);
  EXPECT_EQ(page->findChild<QWidget*>("meteorObservedNone"), nullptr);
  EXPECT_EQ(page->findChild<common::ThemedText*>("meteorCurveHint")->text(),
            QString::fromStdString(cards_->message("meteor_curve_hint")));
  EXPECT_EQ(page->chart()->height(), 240);
  save(page, "meteor_shower_details_page.png");

  // New inputs of another year at the same address replace only the date cache.
  const std::optional<PlotFraction> crosshair = card->plot()->crosshair();
  FluxPlotView nextYear = card->plot()->view();
  nextYear.year = 2023;
  nextYear.solarLongitude = 130;
  card->plot()->setView(nextYear);
  EXPECT_EQ(card->plot()->cachedDatesYear(), 2023);
  EXPECT_TRUE(card->plot()->calibration().has_value());
  EXPECT_EQ(card->plot()->picture(), FluxPlotWidget::Picture::shown);
  // The crosshair stays where it was moved to, although the new view brings a longitude of its
  // own, 130 degrees.
  ASSERT_TRUE(crosshair.has_value());
  EXPECT_DOUBLE_EQ(card->plot()->crosshair()->x, crosshair->x);

  // A past year's page moves its cursor without touching the app's time.
  const DateTime before = page->state()->pickedTime.value();
  QTest::mouseClick(page->chart(), Qt::LeftButton, {}, QPoint(40, 100));
  EXPECT_LT(page->state()->pickedTime.value(), before);
}

TEST_F(MeteorShowerDetailsPageTest, NetworkFilesThatCannotBeLoadedShowNoObservedActivity) {
  MeteorShowerDetailsPage* page = open(showerCoded("PER"), 2023, {DateTime::utc(2025, 3, 1, 21), 0, 0, false});
  auto* card = findView<MeteorNetworkCard>(page);
  ASSERT_NE(card, nullptr);
  const QWidget* loading = card->plot()->findChild<QWidget*>("fluxPlotLoading");
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->isHidden()) << "a progress indicator while the picture loads";
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return card->plot()->picture() == FluxPlotWidget::Picture::failed &&
           findView<common::ThemedText>(card->tallySection()) != nullptr &&
           findView<common::LoadingSpinner>(card->tallySection()) == nullptr;
  }));
  clock.advance(std::chrono::milliseconds(300));
  EXPECT_TRUE(loading->isHidden()) << "the error text in its place";
  // Without calibration only the longitude line is read.
  EXPECT_EQ(card->plot()->readoutLines().size(), 1u);
  save(page, "meteor_shower_details_page_error.png");

  // The switch changes the picture and its height, not the tally.
  const QWidget* tally = card->tallySection();
  card->setShowFullPlot(true);
  EXPECT_EQ(card->plot()->view().height, 220);
  EXPECT_TRUE(card->plot()->view().address.ends_with("_year_2023_full.png"));
  EXPECT_EQ(card->tallySection(), tally);
  // The full plot's picture and calibration; the tally is not asked again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server_.requests().size() == 5u; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return card->plot()->picture() == FluxPlotWidget::Picture::failed; }));
}

TEST_F(MeteorShowerDetailsPageTest, TheFullScreenChartZoomsAndMovesItsOwnInstant) {
  MeteorShowerDetailsPage* page = open(showerCoded("LEO"), 2019, {DateTime::utc(2025, 3, 1, 21), 0, 0, false});
  EXPECT_EQ(findView<MeteorNetworkCard>(page), nullptr);
  const DateTime pagePicked = page->state()->pickedTime.value();
  QTest::mouseClick(page->fullScreenButton(), Qt::LeftButton);
  clock.advance(std::chrono::seconds(1));
  auto* view = dynamic_cast<MeteorChartFullScreen*>(navigator->currentRoute()->page());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(navigator->currentRoute()->name(), "meteorChartFullScreen");
  MeteorChartFullScreenArea* area = view->chartArea();
  // A reference, not a copy, so the checks after a gesture read the values of that moment.
  const MeteorChartFullScreenState& state = area->state();
  EXPECT_EQ(state.visibleStart(), page->state()->windowStart);
  EXPECT_EQ(state.visibleEnd(), page->state()->windowEnd);
  EXPECT_EQ(state.selectedInstant(), pagePicked);
  EXPECT_TRUE(area->shownPainter().fullScreen);
  EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen) << "immersive while shown";
  save(view, "meteor_full_screen_chart.png");

  // Two fingers spreading to twice their distance show half the span.
  const auto whole = state.visibleEnd().difference(state.visibleStart());
  // Static, so that the touch device is created once even when the test is repeated.
  static QPointingDevice* touch = QTest::createTouchDevice();
  const int middle = area->width() / 2;
  // The fingers go from 80 to 160 pixels apart around the same middle, a zoom of 2. A touch
  // sequence is sent when its temporary object is destroyed, so press, move and release need
  // statements of their own.
  QTest::touchEvent(area, touch).press(0, QPoint(middle - 40, 80)).press(1, QPoint(middle + 40, 80));
  QTest::touchEvent(area, touch).move(0, QPoint(middle - 80, 80)).move(1, QPoint(middle + 80, 80));
  QTest::touchEvent(area, touch).release(0, QPoint(middle - 80, 80)).stationary(1);
  QTest::touchEvent(area, touch).release(1, QPoint(middle + 80, 80));
  EXPECT_NEAR(static_cast<double>(state.visibleEnd().difference(state.visibleStart()).inSeconds()),
              whole.inSeconds() / 2.0, 1);

  // One finger at the far right puts the instant at the visible end; the page keeps its own.
  const QString radiantBefore = view->radiantText();
  // Two pixels from the edge must still give exactly the last visible instant, so a position right
  // of the plotted range has to be held at its end.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() - 2, 80));
  // A single tap counts once the double-tap time has passed.
  clock.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(state.selectedInstant(), state.visibleEnd());
  EXPECT_NE(view->radiantText(), radiantBefore);
  EXPECT_EQ(page->state()->pickedTime.value(), pagePicked);
  save(view, "meteor_full_screen_chart_zoomed.png");

  // A double tap returns to the whole range and the opening instant.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(100, 80));
  // The clock does not move between the two clicks, so they fall within the double-tap time.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(100, 80));
  EXPECT_EQ(state.visibleStart(), page->state()->windowStart);
  EXPECT_EQ(state.visibleEnd(), page->state()->windowEnd);
  EXPECT_EQ(state.selectedInstant(), pagePicked);
  QTest::mouseClick(view->findChild<QWidget*>("closeFullScreenChart"), Qt::LeftButton);
  clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(navigator->currentRoute()->page(), page);
  EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen) << "the window's own state again";
}

TEST_F(MeteorShowerDetailsPageTest, AShowerOnNowWithoutObservedCountsSaysSoAndHasNoGreenLegend) {
  const MeteorShowerRecord& perseids = showerCoded("PER");
  // The planning time is the shower's peak in the page's own year. That makes the shower active,
  // so the page gives the live hint and asks for observed counts.
  MeteorShowerDetailsPage* page =
      open(perseids, 2025, {showerPeakInstant(perseids, 2025), 48.1, 11.6, false});
  EXPECT_EQ(page->findChild<common::ThemedText*>("meteorCurveHint")->text(),
            QString::fromStdString(cards_->message("meteor_curve_hint_live")));
  // The data store answers nothing the page can use.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // Each poll also moves the fixture's clock by 16 ms, so timed work goes on together with the
    // network events that qWaitFor handles.
    clock.advance(std::chrono::milliseconds(16));
    return !page->state()->loadingObserved && page->findChild<QWidget*>("meteorObservedNone") != nullptr;
  }));
  auto* legend = page->findChild<common::ChartLegend*>("meteorLegend");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->entries().size(), 3u);
  // The chart paints the page's picked time and its own (clear) full-screen flag.
  EXPECT_EQ(page->chartPainter().instant, page->state()->pickedTime.value());
  EXPECT_FALSE(page->chartPainter().fullScreen);
  save(page, "meteor_shower_details_page_live_empty.png");
}

// Both pages get the same click and differ only in their coordinates and last flag, so the
// different effect on the app's time comes from the observer location.
TEST_F(MeteorShowerDetailsPageTest, EndingAGestureSetsThePlanningTimeOnlyWithAnObserverLocation) {
  common::markHomeScreenStateCreated();
  // A year without network files, far from the peak: the page loads nothing.
  const DateTime reference = DateTime::utc(2019, 6, 1, 20);
  common::PlanningContext& context = common::PlanningContext::instance();
  MeteorShowerDetailsPage* nowhere = open(showerCoded("GEM"), 2019, {reference, 0, 0, true, false});
  // Column 10 has to pick exactly the start of the window, so the picked time can be compared
  // without a tolerance.
  QTest::mouseClick(nowhere->chart(), Qt::LeftButton, {}, QPoint(10, 100));
  EXPECT_EQ(nowhere->state()->pickedTime.value(), nowhere->state()->windowStart);
  EXPECT_NE(context.currentPlanningTime(), nowhere->state()->windowStart) << "no observer location: the time stays";

  MeteorShowerDetailsPage* placed = open(showerCoded("GEM"), 2019, {reference, 48.1, 11.6, true, true});
  QTest::mouseClick(placed->chart(), Qt::LeftButton, {}, QPoint(10, 100));
  EXPECT_EQ(context.currentPlanningTime(), placed->state()->windowStart);
  // The context is one object for the whole process and this fixture's TearDown does not reset it,
  // so the test does.
  context.clearPlanningTime();
}

// The page opens at 0, 0 and must take over a new place while it is open. The checks follow the
// change directly, without an event round, so the update has to happen within setValue.
TEST_F(MeteorShowerDetailsPageTest, TheChartReadoutAndFullScreenFollowThePlanningPlace) {
  common::markHomeScreenStateCreated();
  common::PlanningContext& context = common::PlanningContext::instance();
  MeteorShowerDetailsPage* page =
      open(showerCoded("GEM"), 2019, {DateTime::utc(2019, 6, 1, 20), 0, 0, true, false});
  const QString atZero = page->radiantText();
  context.place().setValue(common::GeoPoint{-33.9, 18.4});
  EXPECT_DOUBLE_EQ(page->chartPainter().latitude, -33.9);
  EXPECT_DOUBLE_EQ(page->chartPainter().longitude, 18.4);
  EXPECT_NE(page->radiantText(), atZero);
  page->openFullScreenChart();
  clock.advance(std::chrono::seconds(1));
  auto* view = dynamic_cast<MeteorChartFullScreen*>(navigator->currentRoute()->page());
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->chartArea()->shownPainter().latitude, -33.9);
  EXPECT_EQ(view->radiantText(), page->radiantText());
  context.place().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
