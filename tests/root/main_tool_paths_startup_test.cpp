// The first tools a new user tries, in the running app with its own data:
// the home search over the bundled star catalogue, and the alignment tab's
// Find and parameters sheets opened and closed again. Each awaits a sheet or
// a worker with a capturing lambda built in the co_await expression.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/widgets/view_test_support.h"
#include "home/date_time/time_slider_state.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/home_control_rail.h"
#include "home/search/ui/home_search_sheet.h"
#include "home/search/ui/search_result_row.h"
#include "home/shell/ui/home_side_split.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

class MainToolPathsStartupTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  void TearDown() override {
    if (auto* shown = ephemerisPage()) shown->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    map::scenePinLocation().setValue(std::nullopt);
    planning::resetAlignmentStateForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }

  home::HomePage* openHomePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }

  // Runs the loop, moving animation time on in frame steps (a busy spinner
  // never settles), until `done`; work on the app's workers can take long on
  // a loaded machine.
  bool settleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
    return orvane::testing::runLoopUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          return done();
        },
        limit);
  }

  // Widgets without their own meta-object are found by their C++ type.
  template <typename T>
  T* findWidget() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget)) return found;
    }
    return nullptr;
  }

  planning::EphemerisPage* ephemerisPage() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }

  planning::AlignmentTab* openAlignmentTab() {
    if (openHomePage() == nullptr) return nullptr;
    planning::EphemerisPage* page = ephemerisPage();
    if (page == nullptr) return nullptr;
    home::TimeSliderState::instance().setTimeScaleStep(0);
    common::setPlanningLocation({46.0, 7.9});
    map::scenePinLocation().setValue(common::GeoPoint{46.02, 7.95});
    QTest::mouseClick(page->tabBar()->button(2), Qt::LeftButton);
    settleUntil([&] { return dynamic_cast<planning::AlignmentTab*>(page->tabBody(2)) != nullptr; });
    return dynamic_cast<planning::AlignmentTab*>(page->tabBody(2));
  }

  QWidget* tileView(planning::AlignmentTab* tab, const QString& key) const {
    const auto tiles = tab->headerTiles();
    const auto& views = tab->tileRow()->tileViews();
    for (std::size_t i = 0; i < tiles.size() && i < views.size(); ++i) {
      if (tiles[i].key == key) return views[i];
    }
    return nullptr;
  }

  // Closes the sheet that holds `panel` as the user does, with Escape, and
  // waits until the panel has gone.
  template <typename Panel>
  bool closeSheetOf(QPointer<Panel> panel) {
    if (!panel) return false;
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(panel);
    if (navigator == nullptr) return false;
    navigator->pop();
    return settleUntil([&] { return panel.isNull() || !panel->isVisible(); });
  }
};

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
    QCoreApplication::processEvents();
  }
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
  EXPECT_TRUE(settleUntil(showsVega)) << "a star of the catalogue is offered; rows: " << rowTitles();
  // Later searches reuse the loaded catalogue, each of them.
  for (const QString& star : {QStringLiteral("Deneb"), QStringLiteral("Altair"), QStringLiteral("Arcturus")}) {
    sheet->field()->setPlainText(star);
    EXPECT_TRUE(settleUntil([&] {
      for (const home::SearchResultRow* row : sheet->rows()) {
        if (row->title().contains(star)) return true;
      }
      return false;
    })) << star.toStdString() << " is offered; rows: " << rowTitles();
  }
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_search_vega.png"));
  QPointer<home::HomeSearchSheet> shown(sheet);
  root->navigator().pop();
  EXPECT_TRUE(settleUntil([&] { return shown.isNull() || !shown->isVisible(); }));
}

TEST_F(MainToolPathsStartupTest, TheAlignmentTabsFindSheetOpensAndCloses) {
  planning::AlignmentTab* tab = openAlignmentTab();
  ASSERT_NE(tab, nullptr);
  QWidget* find = tileView(tab, QStringLiteral("ephemeris.alignment.find"));
  ASSERT_NE(find, nullptr);
  QTest::mouseClick(find, Qt::LeftButton);
  QPointer<planning::AlignmentFindPanel> panel;
  ASSERT_TRUE(settleUntil([&] {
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
  ASSERT_TRUE(settleUntil([&] {
    panel = findWidget<planning::AlignmentParametersPanel>();
    return panel && panel->isVisible();
  }));
  ASSERT_NE(panel->bodySelector(), nullptr);
  panel->chooseEvent(planning::AlignEvent::moonrise);
  QCoreApplication::processEvents();
  EXPECT_EQ(planning::alignmentState().event, planning::AlignEvent::moonrise);
  EXPECT_TRUE(closeSheetOf(panel));
  EXPECT_EQ(tab->headerTiles().size(), 4u);
}

}  // namespace
}  // namespace orvane::root
