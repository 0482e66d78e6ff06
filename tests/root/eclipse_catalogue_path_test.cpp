// The eclipse catalogue on the user's paths: a board holding the "eclipse"
// card opens it as a tool-card page, where it lists the two centuries of
// eclipses (computed once in a worker), narrows them through the year sheet
// and the type sheet, says when nothing matches, and opens a row on its local
// details; and the ephemeris page's eclipse tool shows the same catalogue.
// Looked at loaded, empty and with a failed listing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/details/eclipse_local_details.h"
#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_view.h"
#include "planning/eclipse_catalogue/ui/eclipse_filter_bar.h"
#include "planning/eclipse_catalogue/ui/eclipse_list.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// Drives the catalogue in three settings: as a page behind a board card, as a tool inside the
// ephemeris page, and as a bare view over a store whose listing throws. Clicks change the
// catalogue's state, the state changes the filter bar and the list, and the tests wait for both
// before they read the widgets. settleUntil waits for a condition, while pump moves animations on
// by a fixed time before clicks and snapshots. Preferences, front pages and overlay inputs are
// shared by the process, so SetUp clears the saved filters and TearDown puts the rest back.
class EclipseCataloguePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 1200}; }
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    // The first test expects the default year label, which holds only when no filter choice is
    // stored.
    for (const char* key : {planning::kEclipseVisibleHereOnlyPreference, planning::kEclipseFamilyPreference,
                            planning::kEclipseKindPreference, planning::kEclipseYearPreference,
                            planning::kLastEclipsePeakPreference})
      platform::Preferences::instance().remove(key);
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    common::DisplaySettings::instance().frontPages() = frontPagesBefore;
    common::PlanningContext::instance().clearPlanningTime();
    // The ephemeris test pins an eclipse. If it stops before it closes the tool, the pin would
    // still be set for the next test.
    planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.setValue(false);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  template <typename T>
  T* shown() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      // Visibility is part of the match, so a catalogue that exists on a covered page is not
      // returned.
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  // The long default limit leaves time for the worker to list two centuries of eclipses; steps
  // that only wait for a widget pass a shorter one.
  bool settleUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(180)) {
    return orvane::testing::runLoopUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return done();
        },
        limit);
  }
  // Moves animation time on until sheet transitions have ended.
  void pump() {
    // A fixed 640 ms of animation time, 40 frames of 16 ms, with no condition to end it early.
    for (int i = 0; i < 40; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    // Sheets that were closed with deleteLater are destroyed now, so later searches by name do not
    // find their rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Taps the named row of the option sheet that is open.
  void chooseInSheet(const QString& rowName) {
    QWidget* row = nullptr;
    ASSERT_TRUE(settleUntil([&] {
      // Rows of a hidden sheet can carry the same name, so only a visible one is accepted.
      for (QWidget* candidate : view->findChildren<QWidget*>(rowName)) {
        if (candidate->isVisible()) row = candidate;
      }
      return row != nullptr;
    }, std::chrono::seconds(10)));
    // The row is found while the sheet may still be moving. The click comes after the movement has
    // ended, and the second pump lets the sheet close.
    pump();
    QTest::mouseClick(row, Qt::LeftButton);
    pump();
  }

  std::vector<common::FrontPage> frontPagesBefore = common::DisplaySettings::instance().frontPages();
};

TEST_F(EclipseCataloguePathTest, TheBoardsEclipseCardListsFiltersAndOpensAnEclipse) {
  settle();
  // A fixed place makes the local details the same on any machine.
  common::PlanningContext::instance().setPlanningLocation({37.0, -100.0});
  common::DisplaySettings::instance().frontPages() = {
      home::toFrontPage(home::newCardSet(std::nullopt, std::nullopt, std::vector<std::string>{"eclipse"}))};
  platform::runDetached(root->navigator().pushNamed(home::kFrontPageRoute));
  settle();
  auto* tile = view->findChild<home::ToolCardTile*>(QStringLiteral("toolCard.eclipse"));
  ASSERT_NE(tile, nullptr) << "the board shows the eclipse card";
  EXPECT_EQ(tile->subtitleText().toStdString(),
            "Every solar and lunar eclipse from 1901 to 2100, with local circumstances for your location.");
  QTest::mouseClick(tile, Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return shown<planning::EclipseCatalogueView>() != nullptr; }));
  // The catalogue is visible by now, so the current route must be the card's page. The card id
  // shows that the route was opened for this card.
  auto* card = dynamic_cast<home::ToolCardPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cardId(), "eclipse");
  planning::EclipseCatalogueView* catalogue = shown<planning::EclipseCatalogueView>();
  ASSERT_TRUE(settleUntil([&] { return catalogue->list() != nullptr; })) << "the two centuries are listed";
  // The years 1901 to 2100 are 200 years, and a year has at least four eclipses, solar and lunar
  // together, so a complete listing passes 800.
  EXPECT_GT(catalogue->state().entries()->size(), 800u);
  EXPECT_EQ(catalogue->filterBar()->yearPill()->params().label.toStdString(), "Next 10 years");
  pump();
  snapshot("eclipse_catalogue");

  // The year sheet: the 2020s.
  QTest::mouseClick(catalogue->filterBar()->yearPill(), Qt::LeftButton);
  chooseInSheet(QStringLiteral("y2020s"));
  // The state changes first and the widgets follow, so the bar and the list are awaited separately
  // on the next line; both may be null in between.
  ASSERT_TRUE(settleUntil([&] { return catalogue->state().filters().fromYear == 2020; }, std::chrono::seconds(10)));
  ASSERT_TRUE(settleUntil([&] { return catalogue->filterBar() != nullptr && catalogue->list() != nullptr; }));
  // The escape is an en dash, as the label shows it.
  EXPECT_EQ(catalogue->filterBar()->yearPill()->params().label.toStdString(), "2020\u20132029");
  // The choice is also stored under its row name, so it can be restored at the next start.
  EXPECT_EQ(platform::Preferences::instance().getString(planning::kEclipseYearPreference), "y2020s");

  // The type sheet: lunar eclipses; then the rows are all lunar.
  QTest::mouseClick(catalogue->filterBar()->familyPill(), Qt::LeftButton);
  pump();
  snapshot("eclipse_catalogue_type_sheet");
  chooseInSheet(QStringLiteral("eclipseFamilyChoice5"));
  // The lunar choice is added to the year choice, so the list now holds the lunar eclipses of the
  // 2020s. The list pointer is checked too, because it can be null during the rebuild.
  ASSERT_TRUE(settleUntil([&] {
    return catalogue->state().filters().familyFilter == astro::EclipseFamilyFilter::lunar && catalogue->list();
  }, std::chrono::seconds(10)));
  for (planning::EclipseRow* row : catalogue->list()->rows()) {
    EXPECT_EQ(row->params().entry.family, astro::EclipseFamily::lunar);
  }

  // Open a row: its visibility card and the local details below it.
  planning::EclipseRow* first = catalogue->list()->rows().front();
  // Kept by value, because the click can rebuild the list and leave the row pointer stale.
  const std::int64_t opened = first->params().entry.peakMs;
  QTest::mouseClick(first->expandArrow(), Qt::LeftButton);
  // The first row is fetched again on each poll for the same reason; its card appears only once
  // the row is open.
  ASSERT_TRUE(settleUntil([&] {
    return catalogue->list() && catalogue->list()->rows().front()->card() != nullptr;
  }, std::chrono::seconds(20)));
  EXPECT_EQ(catalogue->state().expandedPeak(), opened);
  EXPECT_NE(catalogue->list()->findChild<planning::EclipseLocalDetails*>(), nullptr);
  pump();
  snapshot("eclipse_catalogue_open_row");

  // Lunar with the kind Annular matches nothing; the bar stays.
  catalogue->state().onFiltersChanged(
      catalogue->state().filters().copyWith({.kindFilter = astro::EclipseKind::Annular}));
  // Annular is a kind of solar eclipse, so together with the lunar family no entry is left. The
  // filters were set on the state directly, without going through a sheet.
  ASSERT_TRUE(settleUntil([&] {
    return catalogue->findChild<QLabel*>(QStringLiteral("eclipseNone")) != nullptr;
  }, std::chrono::seconds(10)));
  EXPECT_NE(catalogue->filterBar(), nullptr);
  pump();
  snapshot("eclipse_catalogue_empty");
}

TEST_F(EclipseCataloguePathTest, TheEphemerisEclipseToolShowsTheCatalogue) {
  settle();
  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  // Opens the tool through the page's model instead of a click; toolView() then changes to the
  // catalogue some time later.
  page->model().openEmbeddedTool(planning::EmbedKind::eclipse);
  ASSERT_TRUE(settleUntil([&] { return dynamic_cast<planning::EclipseCatalogueView*>(page->toolView()) != nullptr; },
                          std::chrono::seconds(20)));
  EXPECT_TRUE(planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen.value());
  // With the home map's eclipse overlay running, a row's tap draws that
  // eclipse on the map and pins it.
  planning::EclipseOverlayController::instance().startEclipseOverlay();
  auto* catalogue = dynamic_cast<planning::EclipseCatalogueView*>(page->toolView());
  ASSERT_TRUE(settleUntil([&] { return catalogue->list() != nullptr; }));
  planning::EclipseRow* row = catalogue->list()->rows().front();
  // A copy, since the comparisons below come after the tap, when the row may have been replaced.
  const planning::EclipseEntry chosen = row->params().entry;
  // The point is given in the header's own coordinates. Without it the click would land in the
  // header's centre.
  QTest::mouseClick(row->header(), Qt::LeftButton, {}, QPoint(60, 10));
  // Selecting reaches the shared overlay inputs, which the map reads, and the catalogue's own
  // state. Both must hold the same entry.
  ASSERT_TRUE(settleUntil([&] { return planning::EclipseOverlayInputs::instance().selectedEclipse.value() == chosen; },
                          std::chrono::seconds(20)));
  EXPECT_TRUE(planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.value());
  EXPECT_EQ(catalogue->state().selected(), chosen);
  EXPECT_FALSE(catalogue->state().expandedPeak()) << "the tap selects, it does not expand";
  pump();
  snapshot("eclipse_catalogue_ephemeris_tool");
  // Closing the tool must clear the shared flag, or the map would keep an eclipse pinned with no
  // tool open to change it.
  page->model().closeTool();
  settle();
  EXPECT_FALSE(planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.value()) << "closing unpins";
}

TEST_F(EclipseCataloguePathTest, AFailedListingIsShownWithItsReason) {
  settle();
  // A store of its own, over a single year and with a listing that fails, keeps the error away
  // from the store the application uses.
  planning::EclipseCatalogueStore failing(
      base::ZonedDateTime::utc(2024, 1, 1), base::ZonedDateTime::utc(2024, 12, 31),
      [](const base::ZonedDateTime&, const base::ZonedDateTime&) -> QCoro::Task<std::vector<planning::EclipseEntry>> {
        // The exception is thrown on the worker, comes back through co_await and leaves the
        // listing's task, which is how a real failure would reach the store.
        co_return co_await platform::runInBackground([]() -> std::vector<planning::EclipseEntry> {
          throw std::runtime_error("Failed to find a lunar eclipse within 12 full moons.");
        });
      });
  auto* catalogue = new planning::EclipseCatalogueView({}, root, nullptr, &failing);
  // The view is a child of the root but in no layout, so it needs a size of its own, and raise()
  // puts it above the pages already there.
  catalogue->setGeometry(0, 0, root->width(), 400);
  catalogue->show();
  catalogue->raise();
  ASSERT_TRUE(settleUntil([&] {
    return catalogue->findChild<QWidget*>(QStringLiteral("eclipseCatalogueLoadFailed")) != nullptr;
  }, std::chrono::seconds(30)));
  pump();
  snapshot("eclipse_catalogue_error");
  // The view holds a pointer to the local store. Left to its parent it would live on into
  // TearDown, after the store has gone.
  delete catalogue;
}

}  // namespace
}  // namespace orvane::root
