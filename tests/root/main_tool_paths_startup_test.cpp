// The first tools a new user tries, in the running app with its own data:
// the home search over the bundled star catalogue, and the alignment tab's
// Find and parameters sheets opened and closed again. Each awaits a sheet or
// a worker with a capturing lambda built in the co_await expression.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "common/widgets/view_test_support.h"
#include "home/page/map_presentation.h"
#include "home/rail/home_control_rail.h"
#include "home/search/ui/home_search_sheet.h"
#include "home/search/ui/search_result_row.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "root/main_tool_paths.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

// Adds just the view size to the shared paths; opening the pages, waiting and resetting the shared
// state come from the base class.
class MainToolPathsStartupTest : public MainToolPathsTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }
};

// Opens the search with a click on the rail's button, then waits for rows to appear instead of for
// a fixed time, because the catalogue is read on a worker.
TEST_F(MainToolPathsStartupTest, TypingInTheHomeSearchFindsStarsOfTheBundledCatalogue) {
  home::HomePage* page = openHomePage();
  ASSERT_NE(page, nullptr);
  auto* button = page->mapPresentation()->rail()->findChild<QAbstractButton*>(home::kRailSearchAnchor);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* sheet = view->findChild<home::HomeSearchSheet*>("homeSearchSheet");
  ASSERT_NE(sheet, nullptr);
  // Each key press starts a new search over the star list; the earlier ones
  // are dropped while their catalogue work is still running.
  for (const QString& typed : {QStringLiteral("V"), QStringLiteral("Ve"), QStringLiteral("Veg"), QStringLiteral("Vega")}) {
    sheet->field()->setPlainText(typed);
    // Lets the change of text reach the search before the next text replaces it, so that four
    // searches are really started.
    QCoreApplication::processEvents();
  }
  // The rows are asked for again on each call, since they change while results arrive.
  const auto showsVega = [&] {
    for (const home::SearchResultRow* row : sheet->rows()) {
      if (row->title().contains(QStringLiteral("Vega"))) return true;
    }
    return false;
  };
  const auto rowTitles = [&] {
    QStringList titles;
    for (const home::SearchResultRow* row : sheet->rows()) titles << row->title();
    return titles.join(QStringLiteral(" | ")).toStdString();
  };
  // The row titles in the message are gathered when the check fails, so they show what was listed
  // after the wait ran out.
  EXPECT_TRUE(settleUntil(showsVega)) << "a star of the catalogue is offered; rows: " << rowTitles();
  // Later searches reuse the loaded catalogue, each of them.
  for (const QString& star : {QStringLiteral("Deneb"), QStringLiteral("Altair"), QStringLiteral("Arcturus")}) {
    sheet->field()->setPlainText(star);
    // Waiting for the new star's own name keeps rows left from the search before from ending the
    // wait early.
    EXPECT_TRUE(settleUntil([&] {
      for (const home::SearchResultRow* row : sheet->rows()) {
        if (row->title().contains(star)) return true;
      }
      return false;
    })) << star.toStdString() << " is offered; rows: " << rowTitles();
  }
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_search_vega.png"));
  // Closing may delete the sheet. The guarded pointer then becomes null, so the wait can ask about
  // it without touching freed memory.
  QPointer<home::HomeSearchSheet> shown(sheet);
  root->navigator().pop();
  EXPECT_TRUE(settleUntil([&] { return shown.isNull() || !shown->isVisible(); }));
}

TEST_F(MainToolPathsStartupTest, TypingANebulasNameInTheHomeSearchFindsItInThePackagedDeepSkyCatalogue) {
  home::HomePage* page = openHomePage();
  ASSERT_NE(page, nullptr);
  auto* button = page->mapPresentation()->rail()->findChild<QAbstractButton*>(home::kRailSearchAnchor);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* sheet = view->findChild<home::HomeSearchSheet*>("homeSearchSheet");
  ASSERT_NE(sheet, nullptr);
  sheet->field()->setPlainText(QStringLiteral("Lagoon Nebula"));
  const auto rowTitles = [&] {
    QStringList titles;
    for (const home::SearchResultRow* row : sheet->rows()) titles << row->title();
    return titles;
  };
  // This looks for a row whose whole title equals the name, unlike the star test, which accepts
  // the name as part of a title.
  EXPECT_TRUE(settleUntil([&] { return rowTitles().contains(QStringLiteral("Lagoon Nebula")); }))
      << "rows: " << rowTitles().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_search_lagoon_nebula.png"));
  QPointer<home::HomeSearchSheet> shown(sheet);
  root->navigator().pop();
  EXPECT_TRUE(settleUntil([&] { return shown.isNull() || !shown->isVisible(); }));
}

// Order is what counts here, so the test waits until the sky search has stopped as well as for the
// expected row; results arriving later could otherwise still move the rows.
TEST_F(MainToolPathsStartupTest, SearchingForTheStationByNameListsTheStationToolsFirst) {
  home::HomePage* page = openHomePage();
  ASSERT_NE(page, nullptr);
  auto* button = page->mapPresentation()->rail()->findChild<QAbstractButton*>(home::kRailSearchAnchor);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* sheet = view->findChild<home::HomeSearchSheet*>("homeSearchSheet");
  ASSERT_NE(sheet, nullptr);
  sheet->field()->setPlainText(QStringLiteral("ISS"));
  const auto rowTitles = [&] {
    QStringList titles;
    for (const home::SearchResultRow* row : sheet->rows()) titles << row->title();
    return titles;
  };
  // The sky search over the bundled catalogues has ended when it no longer runs.
  ASSERT_TRUE(settleUntil([&] { return !sheet->state().skySearchRunning() && rowTitles().contains("Sat. Pass"); }))
      << rowTitles().join(" | ").toStdString();
  const QStringList titles = rowTitles();
  // The wait above has proved that the list holds a row, which makes taking its front valid.
  EXPECT_EQ(titles.front(), QStringLiteral("Sat. Pass")) << titles.join(" | ").toStdString();
  // The rows open with the features, before any sky object.
  const auto& features = sheet->state().featureResults();
  // At most three features are compared: with two there are two checks, with five there are three.
  // A missing row reads as an empty title and fails the check instead of reading past the end.
  for (std::size_t i = 0; i < std::min<std::size_t>(features.size(), 3); ++i) {
    EXPECT_EQ(titles.value(static_cast<int>(i)).toStdString(), features[i].title) << titles.join(" | ").toStdString();
  }
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_search_iss.png"));
  QPointer<home::HomeSearchSheet> shown(sheet);
  root->navigator().pop();
  EXPECT_TRUE(settleUntil([&] { return shown.isNull() || !shown->isVisible(); }));
}

TEST_F(MainToolPathsStartupTest, TheAlignmentTabsFindSheetOpensAndCloses) {
  // Opening the tab also sets the time scale, the planning location and a scene pin, so the tab
  // has both places before its tiles are used. The fixture's tear-down clears the pin and resets
  // the alignment state.
  planning::AlignmentTab* tab = openAlignmentTab();
  ASSERT_NE(tab, nullptr);
  // The tile is found by its key, so its place in the row may change without breaking the test.
  QWidget* find = tileView(tab, QStringLiteral("ephemeris.alignment.find"));
  ASSERT_NE(find, nullptr);
  QTest::mouseClick(find, Qt::LeftButton);
  QPointer<planning::AlignmentFindPanel> panel;
  ASSERT_TRUE(settleUntil([&] {
    // The sheet is built some time after the click, so the widget tree is searched again on each
    // turn until the panel exists and is visible.
    panel = findWidget<planning::AlignmentFindPanel>();
    return panel && panel->isVisible();
  }));
  EXPECT_FALSE(panel->listRows().empty());
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_alignment_find.png"));
  EXPECT_TRUE(closeSheetOf(panel));
  // The tab still answers after the sheet's task has ended.
  EXPECT_EQ(tab->headerTiles().size(), 4u);
}

TEST_F(MainToolPathsStartupTest, TheAlignmentParametersSheetOpensAndCloses) {
  planning::AlignmentTab* tab = openAlignmentTab();
  ASSERT_NE(tab, nullptr);
  QWidget* body = tileView(tab, QStringLiteral("ephemeris.alignment.body"));
  ASSERT_NE(body, nullptr);
  QTest::mouseClick(body, Qt::LeftButton);
  QPointer<planning::AlignmentParametersPanel> panel;
  // A fatal check, because the statements after it use the panel and it is null if the sheet never
  // came.
  ASSERT_TRUE(settleUntil([&] {
    panel = findWidget<planning::AlignmentParametersPanel>();
    return panel && panel->isVisible();
  }));
  ASSERT_NE(panel->bodySelector(), nullptr);
  // The event is chosen through the panel's own method instead of a click, and the result is read
  // from the shared alignment state, showing that the choice leaves the sheet before it closes.
  panel->chooseEvent(planning::AlignEvent::moonrise);
  QCoreApplication::processEvents();
  EXPECT_EQ(planning::alignmentState().event, planning::AlignEvent::moonrise);
  EXPECT_TRUE(closeSheetOf(panel));
  EXPECT_EQ(tab->headerTiles().size(), 4u);
}

}  // namespace
}  // namespace orvane::root
