// The transit detail view: its title, badge, grid, focal-length choice, map
// opening and shoot button, with snapshots of its states.
#include "aerospace/station_transits/ui/station_transit_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <limits>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/transit_detail_parts.h"
#include "aerospace/station_transits/ui/transit_source_controls.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/chevron_toggle_button.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// A name line followed by the two element lines, the form the tests hand to parseTle. The epoch
// field 24122.5 means day 122.5 of 2024, noon UTC on 1 May; ResultCardsOfEntries sets its
// prediction to that same instant.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// Builds a direct Moon transit hoursAhead of the synced clock: 2 gives now plus 7,200,000 ms, and
// a negative value gives a past one. The clock is read again on each call, so two calls with the
// same argument can differ in time while their other fields agree. A test that compares times must
// reuse one prediction.
StationTransitPrediction moonTransit(double hoursAhead) {
  StationTransitPrediction p;
  p.name = "ISS";
  p.observerLat = 48.85;
  p.observerLng = 2.35;
  p.target = TransitTarget::moon;
  p.time = base::DateTime::fromMillisecondsSinceEpoch(
      common::syncedNowUtc().millisecondsSinceEpoch() + static_cast<std::int64_t>(hoursAhead * 3'600'000), true);
  p.bodyAzimuthDeg = 143.26;
  p.bodyAltitudeDeg = 38.44;
  p.satelliteElevationDeg = 52;
  p.rangeKm = 512;
  p.separationDeg = 0.1234;
  p.bodyRadiusDeg = 0.26;
  p.centreLineDistanceKm = 1.2;
  p.halfWidthKm = 3.4;
  // Slightly above zero yet still direct, which pins a tolerance: 0.0000005 km reads as "across",
  // while 0.00001 km already reads as "near".
  p.outsideKm = 0.0000005;
  p.durationS = 0.4567;
  p.relativeRateDegPerS = 0.75;
  p.angularSizeArcsec = 45;
  p.sunAltitudeDeg = -14.2;
  p.moonIlluminationPercent = 63.4;
  p.sunlit = true;
  return p;
}

// Stands in for the app around a card. The host widget supplies theme, messages and a layout, and
// the two ports are swapped for ones the test controls: the capture port reads armed and records
// opened shoot pages in shootOpened, and the layer port starts empty. A test builds Fields, passes
// them to show, then checks the card's texts or clicks it; the snapshot tests finish with save.
class StationTransitCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The theme has to be provided before Theme::of looks it up on the host for the palette below.
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(460, 520);
    // A layout constructed with a widget installs itself there, so show and save can reach it
    // through host.layout().
    new QVBoxLayout(&host);
    // These lambdas capture the fixture, so the port must not keep them beyond the test; the value
    // it held before is stored for TearDown. armedTransit reads the member at the moment of the
    // call, so a test can change armed after the card has been built.
    previousCapture = transitDetailCapturePort.exchange(TransitDetailCapturePort{
        .armedTransit = [this] { return armed; },
        .armedTransitChanged = [this]() -> platform::Listenable* { return &armedChanged; },
        .openTransitShootPage = [this](const QWidget*, const StationTransitPrediction& p,
                                       const std::optional<StationTransitPrediction>&, const TleRecord&,
                                       const QString& title) { shootOpened.emplace_back(p.name, title); },
    });
    previousLayer = stationTransitLayerPort.exchange(std::nullopt);
  }
  // Puts both ports back as they were, so that no later test calls into a destroyed fixture or
  // sees a layer filled in by this one.
  void TearDown() override {
    transitDetailCapturePort.exchange(previousCapture);
    stationTransitLayerPort.exchange(previousLayer);
  }
  // The host owns the card and deletes it, so the returned pointer stays valid for the whole test.
  // Repeated calls stack further cards below the earlier ones in the same layout.
  StationTransitCard* show(StationTransitCard::Fields fields) {
    auto* card = new StationTransitCard(std::move(fields), &host);
    host.layout()->addWidget(card);
    return card;
  }
  StationTransitCard::Fields fieldsOf(StationTransitPrediction p) {
    return {.prediction = std::move(p), .satelliteRef = parseTle(kIss), .windowKm = 50};
  }
  // Call it last and once per test: the stretch it adds stays in the layout and pushes the cards
  // to the top. The layout is activated and pending events are processed before the grab, so the
  // picture has final geometry.
  void save(const char* name) {
    static_cast<QVBoxLayout*>(host.layout())->addStretch(1);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  static QString cell(const StationTransitCard* card, const QString& label) {
    for (const auto& [l, v] : card->cellTexts()) {
      if (l == label) return v;
    }
    return QStringLiteral("<none>");
  }

  QWidget host;
  // Satellite name and transit instant of the armed transit; both must match a card's prediction
  // for its button to count as armed.
  std::optional<std::pair<std::string, base::DateTime>> armed;
  // Only the change signal matters here. The number carries no meaning, but it must differ from
  // the last one for a notification.
  platform::ValueNotifier<int> armedChanged{0};
  std::vector<std::pair<std::string, QString>> shootOpened;
  std::optional<TransitDetailCapturePort> previousCapture;
  std::optional<StationTransitLayerHooks> previousLayer;
};

TEST_F(StationTransitCardTest, DirectOrNearByTheOutsideDistance) {
  StationTransitCard* direct = show(fieldsOf(moonTransit(2)));
  EXPECT_EQ(direct->titleText(), "ISS across Moon");
  EXPECT_EQ(direct->badgeText(), "TRANSIT");
  StationTransitPrediction near = moonTransit(2);
  near.outsideKm = 0.00001;
  StationTransitCard* missed = show(fieldsOf(near));
  EXPECT_EQ(missed->titleText(), "ISS near Moon");
  EXPECT_EQ(missed->badgeText(), "0.12°") << "the prediction's own separation, two decimals";
  // A comparison with NaN is false, so an unknown distance must fall on the "near" side and show
  // the separation, 0.1234 rounded to 0.12.
  near.outsideKm = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(show(fieldsOf(near))->badgeText(), "0.12°") << "not a number is not direct";
  // The place's own test wins over the prediction's.
  StationTransitCard::Fields inside = fieldsOf(near);
  // outsideKm is still NaN here, so the "across" title can come only from this flag.
  inside.insidePathHere = true;
  inside.separationDegHere = 0.5;
  StationTransitCard* here = show(inside);
  EXPECT_EQ(here->titleText(), "ISS across Moon");
}

// Pins the order, units and rounding of the cells, three to a row. The embedded flag alone opens
// the grid; initiallyExpanded is not set.
TEST_F(StationTransitCardTest, TheGridOfAMoonTransit) {
  StationTransitCard::Fields fields = fieldsOf(moonTransit(2));
  fields.embedded = true;
  StationTransitCard* card = show(fields);
  ASSERT_TRUE(card->expanded()) << "an embedded view starts open";
  const auto cells = card->cellTexts();
  ASSERT_EQ(cells.size(), 15u) << "five rows for the Moon";
  // Worked from moonTransit: the half width 3.4 km doubles to 6.8, 0.1234° times 60 is 7.4′,
  // 0.75°/s is 45.0′/s, and 0.4567 s rounds to 457 ms. With 45″ spread over 34.6 px, a pixel
  // covers about 1.3″; at 2700″/s the satellite crosses roughly 2080 pixels a second, so 1/2500 s
  // holds the blur under one pixel.
  const std::vector<std::pair<QString, QString>> expected = {
      {"Altitude", "38.4°"},      {"Azimuth", "143.3°"},   {"Distance", "512 km"},
      {"Path width", "6.8 km"},   {"To center", "1.2 km"}, {"Angular distance", "7.4′"},
      {"Speed", "45.0′/s"},       {"Duration", "457 ms"},  {"Size", "45.0\""},
      {"Focal Length", "600 mm"}, {"Pixels", "34.6 px"},   {"Shutter", "1/2500"},
      {"Sun alt", "-14.2°"},      {"Moon", "63%"},         {"Light", "Sunlit"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(cells[i].first, expected[i].first) << i;
    EXPECT_EQ(cells[i].second, expected[i].second) << expected[i].first.toStdString();
  }
  EXPECT_TRUE(card->solarWarningText().isEmpty());
}

// Values given for the viewer's place replace those of the prediction, and a supplied label and
// text take over the path width cell without adding one. The Sun's grid has one row of three fewer
// than the Moon's.
TEST_F(StationTransitCardTest, OverridesAndTheSunsWarning) {
  StationTransitPrediction sun = moonTransit(2);
  sun.target = TransitTarget::sun;
  sun.relativeRateDegPerS = 0;
  StationTransitCard::Fields fields = fieldsOf(sun);
  fields.initiallyExpanded = true;
  fields.pathWidthLabel = QStringLiteral("Common Area");
  fields.pathWidthText = QStringLiteral("12.0 km²");
  fields.centreDistanceKmHere = 25;
  // Large separations stay in degrees with two decimals, unlike the 0.1234° above, which the grid
  // gives in arcminutes.
  fields.separationDegHere = 1.5;
  StationTransitCard* card = show(fields);
  EXPECT_EQ(card->cellTexts().size(), 12u) << "four rows for the Sun";
  EXPECT_EQ(card->titleText(), "ISS across Sun");
  EXPECT_EQ(cell(card, "Common Area"), "12.0 km²");
  EXPECT_EQ(cell(card, "To center"), "25 km");
  EXPECT_EQ(cell(card, "Angular distance"), "1.50°");
  EXPECT_EQ(cell(card, "Shutter"), "-") << "no speed, no shutter";
  EXPECT_EQ(card->solarWarningText(), "Solar transit: use only proper solar filtration.");
}

TEST_F(StationTransitCardTest, TheChevronAndTheFocalLength) {
  StationTransitCard* card = show(fieldsOf(moonTransit(2)));
  EXPECT_FALSE(card->expanded()) << "a framed view starts closed";
  EXPECT_TRUE(card->cellTexts().empty());
  auto* chevron = card->findChild<common::ChevronToggleButton*>("transitCardChevron");
  ASSERT_NE(chevron, nullptr);
  // The chevron toggles on the release alone, so no press is sent. The buttons argument is
  // NoButton because a release event lists the buttons still held afterwards.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(chevron, &release);
  EXPECT_TRUE(card->expanded());
  ASSERT_EQ(card->cellTexts().size(), 15u);

  const double lens = common::lensFocalLengthMm().value();
  // Zero, negative and non-finite lengths must be refused before they reach the card's choice or
  // the shared lens setting.
  for (double bad : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    card->chooseFocalLength(bad);
    EXPECT_FALSE(card->chosenFocalMm()) << bad;
  }
  EXPECT_EQ(common::lensFocalLengthMm().value(), lens);
  card->chooseFocalLength(300);
  EXPECT_EQ(card->chosenFocalMm(), 300);
  EXPECT_EQ(common::lensFocalLengthMm().value(), 300) << "the whole app's lens";
  EXPECT_EQ(cell(card, "Focal Length"), "300 mm");
  // Pixel size scales with focal length: half of 600 mm gives half of 34.6 px.
  EXPECT_EQ(cell(card, "Pixels"), "17.3 px");
}

// The layer port stays empty as SetUp left it, so opening goes through the navigator. The card
// sits on a pushed page, and the registered route keeps the JSON arguments, which are parsed back
// to check what the map would receive.
TEST_F(StationTransitCardTest, AwayFromTheHomeMapTheTransitOpensTheStationMapWithItsPrediction) {
  platform::ui::Navigator navigator(&host);  // under the host's theme and messages
  std::vector<nlohmann::json> pushed;
  navigator.routeRegistry().add(kStationMapRoute, [&pushed](const nlohmann::json& arguments) {
    pushed.push_back(arguments);
    return std::make_unique<platform::ui::PageRoute>(new QWidget);
  });
  auto* page = new QWidget;
  new QVBoxLayout(page);
  // The lambda takes its pointers as parameters instead of capturing them: a coroutine copies its
  // parameters into its own frame, whereas captures would vanish with this temporary lambda if the
  // coroutine suspended.
  platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
    co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
  }(&navigator, page));
  StationTransitCard::Fields fields = fieldsOf(moonTransit(2));
  fields.openable = true;
  auto* card = new StationTransitCard(std::move(fields), page);
  page->layout()->addWidget(card);
  card->openTransitOnMap();
  QCoreApplication::processEvents();
  ASSERT_EQ(pushed.size(), 1u);
  const StationMapRequest request = stationMapRequestFromJson(pushed.front());
  ASSERT_TRUE(request.prediction) << "the map shows the transit, not the station live";
  EXPECT_EQ(request.prediction->target, TransitTarget::moon);
  // Compared within the request, since a fresh moonTransit(2) would read a later clock. The
  // duration below is a constant, so a second call is fine there.
  EXPECT_EQ(request.prediction->time, request.time);
  EXPECT_EQ(request.prediction->durationS, moonTransit(2).durationS);
  EXPECT_EQ(request.observerLatitude, 48.85) << "seen from where it was predicted for";
  EXPECT_EQ(request.corridorHalfLengthKm, 50);
}

// Each card gets a copy of fields, so the changes between calls affect only the cards built
// afterwards. The shared counter goes from 0 to 1 on the framed card's click and must stay there
// for the focal-length cell and the card that is not openable.
TEST_F(StationTransitCardTest, OnlyAFramedOpenableViewOpensTheMap) {
  stationTransitLayerPort.fill({.stationTransitsMapHosted = true});
  int opened = 0;
  StationTransitCard::Fields fields = fieldsOf(moonTransit(2));
  fields.onOpen = [&] { ++opened; };
  fields.openable = true;
  fields.embedded = true;
  StationTransitCard* embedded = show(fields);
  embedded->openTransitOnMap();
  common::testing::click(embedded, {5, 5});
  EXPECT_EQ(opened, 0) << "embedded views never open the map";
  fields.embedded = false;
  StationTransitCard* framed = show(fields);
  host.show();
  common::testing::click(framed, {5, 5});
  EXPECT_EQ(opened, 1);
  // The focal-length cell keeps its tap: it chooses a focal length instead.
  fields.initiallyExpanded = true;
  StationTransitCard* open = show(fields);
  // The new card needs its geometry before a click can land on one of its cells.
  host.layout()->activate();
  TransitValueCell* focal = nullptr;
  // Keeps the last tappable cell it finds; the label check below then confirms that it is the
  // focal-length one.
  for (QWidget* child : open->findChildren<QWidget*>()) {
    if (auto* cell = dynamic_cast<TransitValueCell*>(child); cell && cell->tappable()) focal = cell;
  }
  ASSERT_NE(focal, nullptr);
  EXPECT_EQ(focal->label(), "Focal Length");
  common::testing::click(focal, {3, 3});
  EXPECT_EQ(opened, 1);
  fields.openable = false;
  StationTransitCard* closed = show(fields);
  common::testing::click(closed, {5, 5});
  EXPECT_EQ(opened, 1);
}

// The button is enabled for a transit still ahead, or for a past one that is armed. A disabled
// button swallows the click, so shootOpened keeps its single entry.
TEST_F(StationTransitCardTest, AShootButtonForTransitsAheadOrArmed) {
  StationTransitCard::Fields fields = fieldsOf(moonTransit(2));
  fields.embedded = true;
  fields.showShootButton = true;
  StationTransitCard* ahead = show(fields);
  ASSERT_NE(ahead->shootButton(), nullptr);
  EXPECT_TRUE(ahead->shootButton()->shootEnabled());
  ahead->shootButton()->click();
  ASSERT_EQ(shootOpened.size(), 1u);
  EXPECT_EQ(shootOpened[0].second, "ISS across Moon") << "the title is the headline";

  fields.prediction = moonTransit(-1);
  StationTransitCard* past = show(fields);
  EXPECT_FALSE(past->shootButton()->shootEnabled());
  past->shootButton()->click();
  EXPECT_EQ(shootOpened.size(), 1u) << "a past transit does not open the page";
  // Reuses the prediction's own time, because the match needs the exact instant. The notification
  // then tells the button that the armed transit has changed.
  armed = std::pair{std::string("ISS"), fields.prediction.time};
  armedChanged.setValue(1);
  EXPECT_TRUE(past->shootButton()->armedHere());
  EXPECT_TRUE(past->shootButton()->shootEnabled()) << "unless it is the armed one";
  // No notification follows this change, so the check also shows that shootEnabled asks the port
  // again when called.
  armed = std::pair{std::string("CSS"), fields.prediction.time};
  EXPECT_FALSE(past->shootButton()->shootEnabled()) << "another satellite at that instant";
  fields.showShootButton = false;
  EXPECT_EQ(show(fields)->shootButton(), nullptr);
}

// The prediction is matched to an entry by name, and without a match there is no card. The
// resulting fields describe a framed, closed, openable card whose onOpen hands the matched entry
// to the caller's callback.
TEST_F(StationTransitCardTest, ResultCardsOfEntries) {
  const std::vector<StationEntry> entries = {{.name = "ISS", .elements = parseTle(kIss), .sizeKm = 0.109}};
  StationTransitPrediction p = moonTransit(2);
  p.time = base::DateTime::utc(2024, 5, 1, 12);
  p.name = "CSS";
  EXPECT_FALSE(buildStationTransitCard(entries, p, 50, std::nullopt, {})) << "no entry of that name";
  p.name = "ISS";
  std::vector<std::string> opened;
  const auto fields = buildStationTransitCard(
      entries, p, 50, std::nullopt,
      [&](const StationEntry& e, const StationTransitPrediction&) { opened.push_back(e.name); });
  ASSERT_TRUE(fields);
  EXPECT_FALSE(fields->embedded);
  EXPECT_TRUE(fields->openable);
  EXPECT_TRUE(fields->showShootButton);
  EXPECT_FALSE(fields->initiallyExpanded);
  EXPECT_EQ(fields->windowKm, 50);
  ASSERT_TRUE(fields->insidePathHere);
  ASSERT_TRUE(fields->onOpen);
  fields->onOpen();
  EXPECT_EQ(opened, std::vector<std::string>{"ISS"});
}

TEST_F(StationTransitCardTest, Snapshots) {
  StationTransitCard::Fields moon = fieldsOf(moonTransit(2));
  moon.initiallyExpanded = true;
  moon.openable = true;
  moon.showShootButton = true;
  show(moon);
  StationTransitPrediction sun = moonTransit(30);
  sun.target = TransitTarget::sun;
  // At 2.3 km outside the path this card shows the "near" form, next to the direct Moon transit
  // above it.
  sun.outsideKm = 2.3;
  show(fieldsOf(sun));
  save("station_transit_card_normal");
}

TEST_F(StationTransitCardTest, SnapshotOfAPastClosedCard) {
  StationTransitPrediction past = moonTransit(-3);
  past.target = TransitTarget::jupiter;
  show(fieldsOf(past));
  save("station_transit_card_empty");
}

// One bad input can blank several cells: the infinite size takes out both Size and Pixels, and the
// NaN rate both Speed and Shutter. The card must still build and draw.
TEST_F(StationTransitCardTest, SnapshotOfValuesThatCouldNotBeComputed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  StationTransitPrediction broken = moonTransit(1);
  broken.rangeKm = 0;
  broken.angularSizeArcsec = std::numeric_limits<double>::infinity();
  broken.separationDeg = nan;
  broken.halfWidthKm = nan;
  broken.relativeRateDegPerS = nan;
  broken.durationS = nan;
  StationTransitCard::Fields fields = fieldsOf(broken);
  fields.initiallyExpanded = true;
  StationTransitCard* card = show(fields);
  EXPECT_EQ(cell(card, "Angular distance"), "-");
  // Duration is the exception among the NaN values: it falls to the shortest text, not to a dash.
  EXPECT_EQ(cell(card, "Duration"), "<1 ms");
  EXPECT_EQ(cell(card, "Shutter"), "-");
  // Values that are not finite show as a dash.
  EXPECT_EQ(cell(card, "Path width"), "-");
  EXPECT_EQ(cell(card, "Speed"), "-");
  EXPECT_EQ(cell(card, "Size"), "-");
  EXPECT_EQ(cell(card, "Pixels"), "-");
  save("station_transit_card_error");
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

// The pill joins its targets in the order given. The chip row reports each tapped index through
// its callback, including chip 1, which is selected from the start.
TEST_F(StationTransitCardTest, TheTargetsPillAndTheSourceChips) {
  auto* pill = new TransitTargetsPill(
      {TransitTarget::sun, TransitTarget::moon, TransitTarget::jupiter}, [] {}, &host);
  EXPECT_EQ(pill->params().label, "Sun / Moon / Jupiter");
  EXPECT_EQ(pill->params().leadingIcon, std::optional<std::string>("star"));

  std::vector<int> chosen;
  auto* chips = new SourceChipRow(
      {"TLE", "OEM"}, {QColor(Qt::yellow), QColor(Qt::white)}, 1, [&](int index) { chosen.push_back(index); }, &host);
  host.layout()->addWidget(pill);
  host.layout()->addWidget(chips);
  EXPECT_EQ(chips->chipCount(), 2);
  EXPECT_EQ(chips->selected(), 1);
  common::testing::click(chips, chips->chipRect(0).center());
  common::testing::click(chips, chips->chipRect(1).center());
  // 50 pixels to the right of the row's preferred width, beyond the last chip.
  common::testing::click(chips, QPointF(chips->sizeHint().width() + 50, 2));
  EXPECT_EQ(chosen, (std::vector<int>{0, 1})) << "a tap outside every chip selects nothing";
  save("station_transit_source_chips");
}

}  // namespace
}  // namespace orvane::aerospace
