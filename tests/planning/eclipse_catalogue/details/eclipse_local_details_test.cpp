/*
 * Shows the local details of an eclipse in a test window and checks the contact strip, the
 * auto-shoot button and the replay player they are made of. Entries come from the real eclipse
 * search and circumstances from the real calculation for an observer, so labels and times follow
 * from actual eclipses. The views reach the planning context through hooks that read from and
 * record into a FakePlanning, which a test can change while a view is up. Circumstances must be
 * computed before a view is shown, because that step also fills in the entry the view needs.
 */
#include "planning/eclipse_catalogue/details/eclipse_local_details.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_catalogue/details/eclipse_auto_shoot_button.h"
#include "planning/eclipse_catalogue/details/eclipse_contact_strip.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseKind;
using base::ZonedDateTime;

// The search runs forward from the given time, so the start date has to lie shortly before the
// wanted eclipse: 2026-08-01 finds the one of 2026-08-12. The peak is stored as epoch
// milliseconds, which later become part of the player key.
planning::EclipseEntry solarEntryNear(const ZonedDateTime& from) {
  const astro::GlobalSolarEclipseInfo e = astro::searchGlobalSolarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::solar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

planning::EclipseEntry lunarEntryNear(const ZonedDateTime& from) {
  const astro::LunarEclipseInfo e = astro::searchLunarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::lunar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

// The planning context's hooks as a test sets them up.
struct FakePlanning {
  // The hooks read these fields on every call, so a test can take the context away or move the
  // observer after the view is built. setTimes pairs the epoch milliseconds with the feedback
  // flag, and opened collects what the auto-shoot button passed on.
  bool exists = true;
  double latitude = 42.35;
  double longitude = -3.69;
  std::vector<std::pair<std::int64_t, bool>> setTimes;
  std::vector<EclipsePlayerInput> opened;
};

// The hooks hold the fake by reference, so it must be alive whenever one of them is called. The
// clock hook returns an empty handle and drops its callback, so no clock tick reaches the player,
// and the terrain is a flat horizon of 360 zeros.
EclipseDetailsServices servicesOf(FakePlanning& fake) {
  EclipsePlayerServices player;
  player.planningContextExists = [&fake] { return fake.exists; };
  player.currentPlanningTime = [] { return base::DateTime::now(); };
  player.setPlanningTime = [&fake](const base::DateTime& time, bool feedback) {
    fake.setTimes.emplace_back(time.millisecondsSinceEpoch(), feedback);
  };
  player.listenToPlanningClock = [](std::function<void()>) { return platform::ListenerHandle(); };
  player.latitude = [&fake] { return fake.latitude; };
  player.longitude = [&fake] { return fake.longitude; };
  player.terrainHorizonProfile = [](double, double) -> QCoro::Task<std::vector<double>> {
    co_return std::vector<double>(360, 0.0);
  };
  return {player, [&fake](const QWidget*, const EclipsePlayerInput& eclipse) { fake.opened.push_back(eclipse); }};
}

// Keeps the order of the tiles, so comparing the result checks the sequence of contacts as well as
// their names.
std::vector<QString> labelsOf(const EclipseContactStrip& strip) {
  std::vector<QString> labels;
  for (const EclipseContactTile* tile : strip.tileViews()) labels.push_back(QString::fromStdString(tile->tile().label));
  return labels;
}

class EclipseLocalDetailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts are provided on the window before any view is built, since the views are its
    // descendants and the tests compare English labels.
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 600);
  }
  void TearDown() override {
    // Microtasks run first because they may still schedule deletions; the posted deferred deletes
    // are then delivered while the fixture's members still exist.
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // 2026-08-12 seen from Burgos, inside the path of totality.
  SelectedEclipseCircumstances totalSolar() {
    // Fills solar_ as a side effect, so call this before passing solar_ on. The observer comes
    // from fake_, so a changed latitude or longitude there changes the result.
    solar_ = solarEntryNear(ZonedDateTime::utc(2026, 8, 1));
    return computeSelectedCircumstances(solar_, eclipseObserverAt(fake_.latitude, fake_.longitude));
  }
  // 2025-03-14 seen from the middle of North America.
  SelectedEclipseCircumstances totalLunar() {
    // Fills lunar_ in the same way, but the observer is fixed at 40, -100 and does not follow
    // fake_.
    lunar_ = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
    return computeSelectedCircumstances(lunar_, eclipseObserverAt(40, -100));
  }

  // The window owns the returned view, so callers must not delete it. Its circumstances have to
  // belong to the entry, since nothing here checks that they match.
  EclipseLocalDetails* show(const planning::EclipseEntry& entry, const SelectedEclipseCircumstances& c, int width = 420) {
    auto* details = new EclipseLocalDetails(entry, c, servicesOf(fake_), &window_);
    // A widget without a height for the given width reports zero or less, and then 560 stands in.
    // This is only a starting size: once shown, the view is resized to its size hint and the
    // events are processed so that the children get their final geometry.
    details->setGeometry(0, 0, width, details->heightForWidth(width) > 0 ? details->heightForWidth(width) : 560);
    window_.resize(width, 600);
    window_.show();
    details->show();
    details->resize(width, details->sizeHint().height());
    QCoreApplication::processEvents();
    return details;
  }

  // Lets the layouts place what a change added.
  static void relayout(QWidget* view) {
    // The first pass lets the layout take in added or removed children, which the size hint
    // depends on; the second applies the new height to them.
    QCoreApplication::processEvents();
    view->resize(view->width(), view->sizeHint().height());
    QCoreApplication::processEvents();
  }

  // Checks only that a picture could be saved, not how it looks. The surface colour is painted in
  // because the view is grabbed without the window behind it, and the height is at least 40 so
  // that an empty view still gives an image.
  void snapshot(QWidget* view, const char* name) {
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(view).colors().surface);
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    view->resize(view->width(), std::max(view->sizeHint().height(), 40));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  QWidget window_;
  FakePlanning fake_;
  planning::EclipseEntry solar_;
  planning::EclipseEntry lunar_;
};

TEST_F(EclipseLocalDetailsTest, VisibleEclipsesShowContactsAutoShootAndPlayer) {
  const SelectedEclipseCircumstances solar = totalSolar();
  // A second contact exists only inside the path of totality, and the two total labels expected
  // below depend on it.
  ASSERT_TRUE(solar.solar && solar.solar->visibleHere && solar.solar->secondContact);
  EclipseLocalDetails* details = show(solar_, solar);
  ASSERT_TRUE(details->contactStrip() && details->autoShootButton() && details->player());
  EXPECT_EQ(labelsOf(*details->contactStrip()),
            (std::vector<QString>{"Partial starts", "Total starts", "Greatest", "Total ends", "Partial ends"}));
  // The key is the peak in milliseconds, then latitude and longitude with three decimals, so 42.35
  // appears as 42.350.
  EXPECT_EQ(details->playerKey(), std::to_string(solar_.peakMs) + "_42.350_-3.690");
  snapshot(details, "eclipse_local_details_solar");

  const SelectedEclipseCircumstances lunar = totalLunar();
  ASSERT_TRUE(lunar.lunar && lunar.lunar->visibleHere);
  EclipseLocalDetails* moon = show(lunar_, lunar);
  ASSERT_TRUE(moon->contactStrip());
  EXPECT_EQ(labelsOf(*moon->contactStrip()),
            (std::vector<QString>{"Penumbral starts", "Partial starts", "Total starts", "Greatest", "Total ends",
                                  "Partial ends", "Penumbral ends"}));
  snapshot(moon, "eclipse_local_details_lunar");
}

TEST_F(EclipseLocalDetailsTest, FailedOrInvisibleEclipsesShowNoContactsNorPlayer) {
  SelectedEclipseCircumstances failed;
  failed.failed = true;
  failed.failure = "Failure to find global solar eclipse.";
  EclipseLocalDetails* error = show(solarEntryNear(ZonedDateTime::utc(2026, 8, 1)), failed);
  EXPECT_FALSE(error->contactStrip() || error->autoShootButton() || error->player());
  const auto notes = error->findChildren<common::ThemedText*>();
  // The single note is all the text a failed calculation leaves.
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes.front()->text(), "Visibility for your location could not be determined");
  snapshot(error, "eclipse_local_details_error");

  SelectedEclipseCircumstances hidden = totalSolar();
  // Only the flag changes and the contact times stay filled in, so it is the flag that empties the
  // view.
  hidden.solar->visibleHere = false;
  EclipseLocalDetails* empty = show(solar_, hidden);
  EXPECT_FALSE(empty->contactStrip() || empty->autoShootButton() || empty->player());
  EXPECT_TRUE(empty->findChildren<QWidget*>().isEmpty());
  EXPECT_TRUE(empty->playerKey().empty());
  snapshot(empty, "eclipse_local_details_empty");

  // Neither circumstance present counts as not visible.
  EXPECT_FALSE(eclipseVisibleHere(SelectedEclipseCircumstances{}));
}

TEST_F(EclipseLocalDetailsTest, TappingAContactMovesThePlanningTime) {
  const SelectedEclipseCircumstances solar = totalSolar();
  EclipseLocalDetails* details = show(solar_, solar);
  const std::vector<EclipseContactTile*> tiles = details->contactStrip()->tileViews();
  ASSERT_EQ(tiles.size(), 5u);
  // With five contacts in time order the greatest eclipse is the third tile, and the next check
  // confirms it by its emphasis.
  EclipseContactTile* greatest = tiles[2];
  ASSERT_TRUE(greatest->tile().emphasised);
  common::testing::click(greatest, QRectF(greatest->rect()).center());
  ASSERT_EQ(fake_.setTimes.size(), 1u);
  EXPECT_EQ(fake_.setTimes[0].first, solar.solar->greatest.time.millisecondsSinceEpoch());
  // The true flag asks for feedback along with the change of time.
  EXPECT_TRUE(fake_.setTimes[0].second);

  // Without a planning context the tiles do nothing.
  fake_.exists = false;
  // The view is not rebuilt, so the tile has to ask for the context at the moment of the tap. The
  // count stays at the one entry from before.
  common::testing::click(tiles[0], QRectF(tiles[0]->rect()).center());
  EXPECT_EQ(fake_.setTimes.size(), 1u);
}

TEST_F(EclipseLocalDetailsTest, AutoShootOpensTheTableWithTheShownCircumstances) {
  const SelectedEclipseCircumstances solar = totalSolar();
  EclipseLocalDetails* details = show(solar_, solar);
  EclipseAutoShootButton* button = details->autoShootButton();
  common::testing::click(button, QRectF(button->rect()).center());
  ASSERT_EQ(fake_.opened.size(), 1u);
  EXPECT_EQ(fake_.opened[0].entry, solar_);
  ASSERT_TRUE(fake_.opened[0].solar);
  EXPECT_EQ(fake_.opened[0].solar->greatest.time, solar.solar->greatest.time);
  // The input carries the circumstances of one family only, here the solar ones.
  EXPECT_FALSE(fake_.opened[0].lunar);
}

// The application's opener pushes the exposure table page for the eclipse.
TEST_F(EclipseLocalDetailsTest, AutoShootPushesTheExposureTablePage) {
  auto* navigator = new platform::ui::Navigator(&window_);
  navigator->resize(420, 600);
  auto* home = new QWidget;
  // The details view is placed inside this route's page, so the opener has a navigator above the
  // widget it is given.
  navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
  window_.show();
  EclipseDetailsServices services = servicesOf(fake_);
  // Only the opener is the application's own; the player's hooks remain the fake ones.
  services.openExposureTable = appEclipseDetailsServices().openExposureTable;
  // totalSolar() assigns solar_, and C++ does not fix the order in which arguments are evaluated,
  // so the entry is computed separately here.
  auto* details = new EclipseLocalDetails(solarEntryNear(ZonedDateTime::utc(2026, 8, 1)), totalSolar(), services, home);
  details->resize(420, details->sizeHint().height());
  details->show();
  QCoreApplication::processEvents();
  EclipseAutoShootButton* button = details->autoShootButton();
  ASSERT_TRUE(button);
  common::testing::click(button, QRectF(button->rect()).center());
  // Pending microtasks and then Qt events are worked off before the current route is read, so that
  // a push still under way can complete.
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  ASSERT_TRUE(navigator->currentRoute());
  EXPECT_EQ(navigator->currentRoute()->name(), kEclipseExposureTableRoute);
}

TEST_F(EclipseLocalDetailsTest, PlayerIsReplacedWhenTheEclipseOrPlaceChanges) {
  const SelectedEclipseCircumstances solar = totalSolar();
  EclipseLocalDetails* details = show(solar_, solar);
  // The pointer is kept to tell whether later updates reuse this player or build another.
  EclipsePlayer* first = details->player();
  details->setEclipse(solar_, solar);
  EXPECT_EQ(details->player(), first);  // the same key keeps its replay

  // Less than a thousandth of a degree does not change the key.
  fake_.latitude += 0.0001;
  // The latitude 42.3501 still prints as 42.350, so the key is unchanged and the replay is not
  // restarted.
  details->setEclipse(solar_, solar);
  EXPECT_EQ(details->player(), first);

  fake_.latitude = 48.137;
  fake_.longitude = 11.575;
  // The same eclipse is computed for the new place, so only the coordinates in the key differ and
  // the peak stays as it was.
  const SelectedEclipseCircumstances munich =
      computeSelectedCircumstances(solar_, eclipseObserverAt(fake_.latitude, fake_.longitude));
  details->setEclipse(solar_, munich);
  relayout(details);
  ASSERT_TRUE(details->player());
  EXPECT_NE(details->player(), first);
  EXPECT_EQ(details->playerKey(), std::to_string(solar_.peakMs) + "_48.137_11.575");
  // Munich lies outside the path: no inner contacts any more.
  EXPECT_EQ(labelsOf(*details->contactStrip()), (std::vector<QString>{"Partial starts", "Greatest", "Partial ends"}));

  // Without a planning context the key is made at 0, 0.
  fake_.exists = false;
  // The fake still holds Munich's coordinates and the circumstances are still Munich's, so the
  // zeros come from the missing context alone.
  details->setEclipse(solar_, munich);
  EXPECT_EQ(details->playerKey(), std::to_string(solar_.peakMs) + "_0.000_0.000");
}

TEST_F(EclipseLocalDetailsTest, NarrowStripScrollsCentredOnGreatestWideStripSharesTheWidth) {
  const SelectedEclipseCircumstances lunar = totalLunar();
  EclipseLocalDetails* narrow = show(lunar_, lunar, 300);
  EclipseContactStrip* strip = narrow->contactStrip();
  ASSERT_TRUE(strip->scroller());
  // Seven lunar tiles at their natural width do not fit into 300 pixels, which is why this strip
  // has a scroller.
  const double tileWidth = contactTileWidth(strip, strip->tiles());
  const double expected = contactScrollerInitialOffset(strip->tiles(), tileWidth, strip->width());
  // Guards the next check: with an expected offset of zero, a strip that never scrolled would pass
  // too.
  EXPECT_GT(expected, 0.0);
  EXPECT_NEAR(strip->scroller()->scrollOffset(), expected, 1.0);
  snapshot(narrow, "eclipse_local_details_lunar_narrow");
  // The user's position survives a small resize.
  strip->scroller()->scrollArea()->horizontalScrollBar()->setValue(10);
  narrow->resize(310, narrow->height());
  QCoreApplication::processEvents();
  ASSERT_TRUE(strip->scroller());
  EXPECT_EQ(strip->scroller()->scrollOffset(), 10);

  const SelectedEclipseCircumstances solar = totalSolar();
  EclipseLocalDetails* wide = show(solar_, solar, 900);
  EclipseContactStrip* row = wide->contactStrip();
  EXPECT_FALSE(row->scroller());
  const std::vector<EclipseContactTile*> tiles = row->tileViews();
  ASSERT_EQ(tiles.size(), 5u);
  for (const EclipseContactTile* tile : tiles) {
    // Five tiles share 900 pixels, so each is 180 wide, with one pixel allowed for rounding.
    EXPECT_NEAR(tile->width(), 900 / 5, 1);
    EXPECT_EQ(tile->height(), tiles[0]->height());  // every label reserves the same height
  }
}

TEST_F(EclipseLocalDetailsTest, LabelHeightIsTheTallestLabelUpToTwoLines) {
  auto* context = new QWidget(&window_);
  const EclipseContact contact{ZonedDateTime::utc(2026, 8, 12, 18, 0), 10.0};
  // The names end in an underscore because short and long are C++ keywords.
  const std::vector<ContactTileSpec> short_{{false, contact, "Greatest"}};
  const std::vector<ContactTileSpec> long_{{false, contact, "Greatest"},
                                           {false, contact, "A label that wraps over many lines in a narrow tile"}};
  const double one = contactLabelHeight(context, short_, 200);
  EXPECT_GT(one, 0.0);
  // One line is the unit here. At a width of 60 the long label would need many lines but is held
  // at two, at 2000 it fits on one, and an empty list still reserves one line.
  EXPECT_NEAR(contactLabelHeight(context, long_, 60), 2 * one, 0.01);
  EXPECT_NEAR(contactLabelHeight(context, long_, 2000), one, 0.01);
  EXPECT_NEAR(contactLabelHeight(context, {}, 60), one, 0.01);
  // The natural width comes from the times and altitudes, not the labels.
  EXPECT_DOUBLE_EQ(contactTileWidth(context, short_), contactTileWidth(context, long_));

  // No tiles: an empty box of zero size.
  EclipseContactStrip empty({}, {}, context);
  // The strip was asked to be 300 by 50 and stays at 0 by 0, so it fixes its own size when there
  // is nothing to show.
  empty.resize(300, 50);
  EXPECT_EQ(empty.size(), QSize(0, 0));
  EXPECT_TRUE(empty.tileViews().empty());
}

TEST_F(EclipseLocalDetailsTest, AltitudeBelowTheHorizonShowsInTheBadStatusColour) {
  const auto& colors = platform::ui::Theme::of(&window_).colors();
  struct Case {
    double altitude;
    QString text;
    QColor color;
  };
  // Exactly 0.0 already counts as bad, so the normal colour needs an altitude above zero. The text
  // rounds halves away from zero, which turns -3.25 into -3.3.
  const std::vector<Case> cases{{12.34, "alt 12.3°", colors.dimText},
                                {0.0, "alt 0.0°", colors.statusBad},
                                {-3.25, "alt -3.3°", colors.statusBad}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    EclipseContactTile tile({false, {ZonedDateTime::utc(2026, 8, 12, 18, 0), c.altitude}, "Greatest"}, 20, {},
                            &window_);
    EXPECT_EQ(tile.altitudeText(), c.text);
    EXPECT_EQ(tile.altitudeColor(), c.color);
  }
}

TEST_F(EclipseLocalDetailsTest, CompactBlockShowsOnlyTheContacts) {
  const SelectedEclipseCircumstances lunar = totalLunar();
  // This view lives on the stack with the window as parent. It is destroyed before the window and
  // removes itself from the parent's children, so it is not deleted twice.
  EclipseLocalVisibility visible(lunar_, lunar, servicesOf(fake_).player, &window_);
  ASSERT_TRUE(visible.contactStrip());
  // The compact block keeps all seven lunar contacts and leaves out only the button and the
  // player.
  EXPECT_EQ(visible.contactStrip()->tiles().size(), 7u);
  for (QWidget* child : visible.findChildren<QWidget*>()) EXPECT_FALSE(dynamic_cast<EclipsePlayer*>(child));
  EXPECT_TRUE(visible.findChildren<EclipseAutoShootButton*>().isEmpty());

  SelectedEclipseCircumstances failed;
  failed.failed = true;
  // The entry is a valid one, so the note comes from the failed flag in the circumstances.
  EclipseLocalVisibility error(lunar_, failed, servicesOf(fake_).player, &window_);
  EXPECT_FALSE(error.contactStrip());
  EXPECT_EQ(error.findChildren<common::ThemedText*>().size(), 1);

  SelectedEclipseCircumstances hidden = lunar;
  // The copy keeps its contacts and loses only its visibility, and the block must then have no
  // child widgets at all.
  hidden.lunar->visibleHere = false;
  EclipseLocalVisibility empty(lunar_, hidden, servicesOf(fake_).player, &window_);
  EXPECT_FALSE(empty.contactStrip());
  EXPECT_TRUE(empty.findChildren<QWidget*>().isEmpty());
}

}  // namespace
}  // namespace orvane::planning
