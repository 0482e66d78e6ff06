/*
 * Drives the two-station measuring page in a real window and checks it through the widgets it
 * finds by object name and through the page's state. A fixture supplies the pins, the terrain
 * answer and the texts; a test then types, restores a session or sends mouse events, lets the page
 * settle and looks again. Pin notifiers, the aim hook and the preferences are shared beyond one
 * page, so the order of setting them and building the page matters, and the tests that set the
 * notifiers or the hook put them back.
 */
#include "planning/measure/ui/two_station_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "map/pins/home_map_pins.h"
#include "planning/measure/measure_aim_source.h"
#include "planning/measure/ui/measure_history_list.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;

// The page over fake pins and a terrain lookup that answers at once.
struct PageFixture {
  explicit PageFixture(std::optional<double> terrain = std::nullopt) {
    TwoStationServices services;
    // The callbacks capture the fixture and read its pins at call time, so a test can place a pin
    // after the page is built. For the same reason a fixture must stay where it was constructed.
    services.cameraPin = [this] { return cameraPin; };
    services.scenePin = [this] { return scenePin; };
    services.lookupElevation = [terrain](GeoPoint) -> QCoro::Task<std::optional<double>> { co_return terrain; };
    const auto locale = common::parseLocaleName("en");
    // The texts are attached to the window before the page is built as its child, so they are
    // already in place when its constructor runs.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window.resize(480, 900);
    page = new TwoStationPage(std::move(services), &window);
    page->resize(480, 900);
    window.show();
    settle();
  }
  // The rebuilt rows' predecessors go away.
  static void settle() {
    QCoreApplication::processEvents();
    // With no event loop running, processEvents does not carry out deleteLater, so those deletions
    // are delivered here. Otherwise findChild could still return a replaced row, and checks for an
    // absent widget would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/measure_snapshots");
    QDir().mkpath(dir);
    // The check fails only when the picture cannot be written; it is not compared with a stored
    // image.
    EXPECT_TRUE(page->grab().save(dir + "/" + name + ".png"));
  }
  template <class T = QWidget>
  T* find(const char* name) const {
    // The search covers all descendants, hidden ones too, and gives null when the name or the type
    // does not match. A non-null result therefore proves that a widget exists, not that it can be
    // seen.
    return page->findChild<T*>(QString::fromLatin1(name));
  }
  void type(QLineEdit* field, const QString& text) {
    // setText does not emit textEdited, which Qt reserves for user input, so the signal is sent by
    // hand to stand for typing.
    field->setText(text);
    emit field->textEdited(text);
  }
  // Both stations sighting one point from 1 km apart (bearings `b1`, `b2`).
  void fillStations(double b1, double b2) {
    // The divisor is the length in metres of one degree of longitude at latitude 45°, about 78,847
    // m, so 1000 m comes to roughly 0.01268° east.
    const double east = 1000 / (111412.84 * std::cos(M_PI / 4) - 93.5 * std::cos(3 * M_PI / 4));
    MeasureSession session{.id = "fixture"};
    session.data = {{"stations",
                     {{{"lat", 45.0}, {"lng", 10.0}, {"bearing", b1}, {"elevation", 5}},
                      {{"lat", 45.0}, {"lng", 10.0 + east}, {"bearing", b2}, {"elevation", 5}}}}};
    page->state().restoreStations(session);
    // Any positive generation ends the wait, so it marks the first one this page reaches. Each
    // test uses a new fixture for each restore and does not rely on a second wait.
    orvane::testing::runLoopUntil([&] { return page->state().generation() > 0; });
    settle();
  }

  // Members are destroyed in reverse order: the window goes first and deletes the page it owns,
  // while the pins read by the page's callbacks are still alive. Keep the pins declared above the
  // window.
  std::optional<GeoPoint> cameraPin;
  std::optional<GeoPoint> scenePin;
  QWidget window;
  TwoStationPage* page = nullptr;
};

TEST(TwoStationPageTest, EmptyCardAsksForBothStationsAndOffersOnlyWhatThePinsAllow) {
  PageFixture fixture;
  EXPECT_NE(fixture.find("incompleteHint"), nullptr);
  EXPECT_NE(fixture.find("compassNote"), nullptr);
  EXPECT_EQ(fixture.find("subjectHeight"), nullptr);
  QWidget* station = fixture.find("station0");
  ASSERT_NE(station, nullptr);
  // isVisible is true only if every ancestor is shown as well, which is why the fixture shows the
  // window. These chips exist from the start and are merely hidden.
  EXPECT_FALSE(station->findChild<QPushButton*>("useCameraPin")->isVisible());
  EXPECT_FALSE(station->findChild<QPushButton*>("pinsChip")->isVisible());
  EXPECT_TRUE(station->findChild<QPushButton*>("useLocation")->isVisible());
  fixture.snapshot("two_station_empty");

  // The value behind the callback is set before the notifier fires, so a page that reads the pin
  // on the notification finds the new one.
  fixture.cameraPin = GeoPoint{45, 10};
  map::cameraPinLocation().setValue(GeoPoint{45, 10});  // the page follows the pin notifiers
  PageFixture::settle();
  EXPECT_TRUE(station->findChild<QPushButton*>("useCameraPin")->isVisible());
  EXPECT_FALSE(station->findChild<QPushButton*>("pinsChip")->isVisible()) << "only the camera pin is placed";
  fixture.scenePin = GeoPoint{45.01, 10.01};
  map::scenePinLocation().setValue(GeoPoint{45.01, 10.01});
  PageFixture::settle();
  auto* pins = station->findChild<QPushButton*>("pinsChip");
  EXPECT_TRUE(pins->isVisible());
  EXPECT_TRUE(pins->text().startsWith(QStringLiteral("Pins "))) << pins->text().toStdString();
  // The notifiers outlive this fixture, so they are emptied to keep the pins out of later tests.
  // The checks after the pins are placed are non-fatal, so a failed one still reaches these lines.
  map::cameraPinLocation().setValue(std::nullopt);
  map::scenePinLocation().setValue(std::nullopt);
}

TEST(TwoStationPageTest, ACrossingShowsTheHeightRowsAndActions) {
  PageFixture fixture;
  // The western station looks north-east and the eastern one north-west, so the lines meet 500 m
  // north of the middle of the base, about 707 m from each station.
  fixture.fillStations(45, 315);
  ASSERT_NE(fixture.find("subjectHeight"), nullptr);
  EXPECT_EQ(fixture.find("shallowCut"), nullptr) << "a 90° cut is good";
  EXPECT_NE(fixture.find("fixPosition"), nullptr);
  EXPECT_NE(fixture.find("cutAngle"), nullptr);
  EXPECT_NE(fixture.find("distances"), nullptr);
  EXPECT_NE(fixture.find("noDem"), nullptr) << "no terrain answered at the fix";
  EXPECT_NE(fixture.find("resultActions"), nullptr);
  fixture.snapshot("two_station_fix");
}

TEST(TwoStationPageTest, ShallowCutWarnsAndTerrainDropsTheNote) {
  PageFixture fixture(350.0);
  // Bearings 10° apart: a poor cut.
  fixture.fillStations(85, 275);
  ASSERT_NE(fixture.find("subjectHeight"), nullptr);
  EXPECT_NE(fixture.find("shallowCut"), nullptr);
  EXPECT_EQ(fixture.find("noDem"), nullptr);
}

TEST(TwoStationPageTest, LinesThatNeverCrossSayWhy) {
  PageFixture fixture;
  // Extended backwards, the first line would meet the second north of the base, but that point
  // lies behind the first station. A bearing thus counts as a ray, not as an endless line.
  fixture.fillStations(225, 315);
  EXPECT_NE(fixture.find("noFixHint"), nullptr);
  EXPECT_EQ(fixture.find("subjectHeight"), nullptr);
  fixture.snapshot("two_station_no_fix");
}

TEST(TwoStationPageTest, TypingKeepsTheTextAndLoadingShowsTheStoredAngles) {
  PageFixture fixture;
  QWidget* station = fixture.find("station1");
  auto* bearing = station->findChild<QLineEdit*>("bearingField");
  fixture.type(bearing, QStringLiteral("12.50"));
  EXPECT_EQ(fixture.page->state().stations()[1].bearing, 12.5);
  EXPECT_EQ(bearing->text(), QStringLiteral("12.50")) << "the typed text stays";
  // A rejected entry leaves the last accepted bearing in the state, here 12.5, rather than
  // clearing it.
  fixture.type(bearing, QStringLiteral("-5"));
  EXPECT_EQ(fixture.page->state().stations()[1].bearing, 12.5) << "a bearing is never negative";
  auto* elevation = station->findChild<QLineEdit*>("elevationField");
  // A decimal comma is accepted as well as a point, and unlike a bearing an elevation may be
  // negative.
  fixture.type(elevation, QStringLiteral("-2,5"));
  EXPECT_EQ(fixture.page->state().stations()[1].elevation, -2.5);
  fixture.fillStations(45, 315);
  // Loading, unlike typing, does rewrite the fields, and whole numbers come without decimals. The
  // pointers were taken before the restore, so the station card has to keep its fields instead of
  // rebuilding them.
  EXPECT_EQ(bearing->text(), QStringLiteral("315"));
  EXPECT_EQ(elevation->text(), QStringLiteral("5"));
}

TEST(TwoStationPageTest, TheCutAngleGradesTheHeightAndWarnsUnlessGood) {
  // Stations 1 km apart sighting north: bearings θ and 360 − θ cut at 180 − 2θ.
  const struct {
    double b1, b2;
    MeasureQuality quality;
    const char* snapshot;
  } cases[] = {
      {85, 275, MeasureQuality::poor, "two_station_poor_cut"},   // 10°
      {80, 280, MeasureQuality::fair, "two_station_fair_cut"},   // 20°
      {67.5, 292.5, MeasureQuality::good, nullptr},              // 45°
  };
  for (const auto& c : cases) {
    PageFixture fixture;
    fixture.fillStations(c.b1, c.b2);
    auto* tile = dynamic_cast<common::ResultTile*>(fixture.find("subjectHeight"));
    ASSERT_NE(tile, nullptr) << c.b1;
    EXPECT_EQ(tile->property("quality").toInt(), static_cast<int>(c.quality)) << c.b1;
    // The expected colour comes from the tile's own theme, so the check does not depend on
    // particular colour values.
    EXPECT_EQ(tile->params().valueColour,
              measureQualityColour(platform::ui::Theme::of(tile).colors(), c.quality))
        << c.b1;
    EXPECT_EQ(fixture.find("shallowCut") != nullptr, c.quality != MeasureQuality::good) << c.b1;
    // Equal angles at equal distances give one height: no range under it.
    EXPECT_FALSE(tile->params().detail) << c.b1;
    if (c.snapshot != nullptr) fixture.snapshot(c.snapshot);
  }
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(TwoStationPageTest, AimChipOnlyWithAnAimSourceAndItFillsTheStation) {
  {
    PageFixture without;
    EXPECT_EQ(without.find("station0")->findChild<QPushButton*>("aimChip"), nullptr);
  }
  // The hook returns no aim, yet the chip must appear: having a hook installed is what counts, not
  // what it returns. It is set before the fixture so that the page is built with it.
  measureAimSourceHook() = [] { return std::optional<AimSource>(); };
  PageFixture fixture;
  auto* row = fixture.page->stationCard(1)->angleRow();
  ASSERT_NE(row->aimChip(), nullptr);
  // The angles are handed straight to the row, so the test needs no working aim source, only the
  // path from the row to the state.
  row->applyAim(123.5, 4.5);
  PageFixture::settle();
  EXPECT_EQ(fixture.page->state().stations()[1].bearing, 123.5);
  EXPECT_EQ(fixture.page->state().stations()[1].elevation, 4.5);
  measureAimSourceHook() = nullptr;
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(TwoStationPageTest, SavedSessionsAreListedReopenedAndDeletedFromThePage) {
  // The history is stored before the fixture exists, so the page finds it while being built. Only
  // the first session carries station data; the second is there to be deleted.
  platform::Preferences::instance().setString(
      std::string(kTwoStationPrefsPrefix) + "history",
      R"([{"id":"mast","at":1767225600000,"name":"Mast","lines":[],)"
      R"("data":{"stations":[{"lat":45.0,"lng":10.0,"bearing":45.0},{"lat":45.0,"lng":10.01,"bearing":315.0}]}},)"
      R"({"id":"tower","at":1767100000000,"name":"Tower","lines":[]}])");
  PageFixture fixture;
  auto* list = fixture.find<MeasureHistoryList>("measureHistoryList");
  ASSERT_NE(list, nullptr);
  QWidget* mast = list->findChild<QWidget*>("history.mast");
  ASSERT_NE(mast, nullptr);
  ASSERT_NE(list->findChild<QWidget*>("history.tower"), nullptr);
  // The expected text is made by the row's own helper, so the check holds in any time zone.
  EXPECT_EQ(mast->findChild<QLabel*>("historySubtitle")->text(),
            MeasureHistoryRow::dateTimeOf(list, {.id = "mast", .timeMs = 1767225600000}))
      << "the two-station rows show the date and time alone";
  EXPECT_EQ(list->findChild<QPushButton*>("loadPhoto"), nullptr);
  fixture.snapshot("two_station_history");

  const QPointF middle(mast->width() / 4.0, mast->height() / 2.0);
  QMouseEvent down(QEvent::MouseButtonPress, middle, mast->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  // On release the set of held buttons is already empty, hence NoButton, while the button that
  // caused the event is still the left one. sendEvent delivers at once and takes no ownership, so
  // both events can live on the stack.
  QMouseEvent up(QEvent::MouseButtonRelease, middle, mast->mapToGlobal(middle), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(mast, &down);
  QCoreApplication::sendEvent(mast, &up);
  PageFixture::settle();
  EXPECT_EQ(fixture.page->state().stations()[0].bearing, 45.0);
  EXPECT_EQ(fixture.page->state().currentSession()->id, "mast");

  fixture.find<MeasureHistoryList>("measureHistoryList")
      ->findChild<QWidget*>("history.tower")
      ->findChild<QToolButton*>("deleteSession")
      ->click();
  PageFixture::settle();
  // The list is looked up again because a rebuild may have replaced the one found earlier.
  list = fixture.find<MeasureHistoryList>("measureHistoryList");
  EXPECT_EQ(list->findChild<QWidget*>("history.tower"), nullptr);
  EXPECT_NE(list->findChild<QWidget*>("history.mast"), nullptr);
  // Reading the preferences back shows that the deletion reached the store and not just the
  // visible rows.
  const MeasureHistoryRead stored = readMeasureHistory(
      platform::Preferences::instance().getString(std::string(kTwoStationPrefsPrefix) + "history").value_or(""));
  ASSERT_EQ(stored.sessions.size(), 1u);
  EXPECT_EQ(stored.sessions[0].id, "mast");
}

TEST(TwoStationPageTest, WithoutSavedSessionsTheListSaysSo) {
  // The fixture neither seeds nor clears the history, so this test needs a store without saved
  // sessions when the page is built.
  PageFixture fixture;
  ASSERT_NE(fixture.find("historyEmpty"), nullptr);
  fixture.snapshot("two_station_history_empty");
}

}  // namespace
}  // namespace orvane::planning
