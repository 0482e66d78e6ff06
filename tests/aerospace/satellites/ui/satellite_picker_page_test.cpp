// The satellite picker page over a local element-set service: where it
// starts, the limit, Done, the custom category and a failed load.
#include "aerospace/satellites/ui/satellite_picker_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/custom_tle_store.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/ui/custom_tle_editor.h"
#include "aerospace/satellites/ui/satellite_rows.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using testing::elementSet;

// Drives the real picker page on a navigator, over a catalogue fed by a local service. SetUp lays
// a blank route underneath, so that closing the page has somewhere to return to. Then open pushes
// the page, keeps the result of that push in outcome and waits for the load. Tests click rows,
// looked up afresh after a change, and read the page's selection or the JSON that finishPicking
// hands back. Animations move by the manual clock while answers arrive through the real event
// loop, so a step is usually followed by settle, and a load also by runLoopUntil.
class SatellitePickerPageTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SelectedSatellites::instance().resetForTesting();
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(420, 700);
    navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    navigator.show();
    clock.settle();
    // Three sets are served: the two stations ticked by default and a third that is not, which is
    // why the tests expect three rows.
    serveGp(std::string(testing::kIssTle) + testing::kCssTle + elementSet("TIANGONG 2", 41765));
  }
  void TearDown() override {
    SelectedSatellites::instance().resetForTesting();
    CatalogueTest::TearDown();
  }
  SatellitePickerPage* open(std::vector<SatelliteCatalogEntry> start) {
    auto* page = new SatellitePickerPage(std::move(start), catalogue());
    orvane::testing::detail::captureOutcome(navigator.push(std::make_unique<platform::ui::PageRoute>(page)), outcome);
    settle();
    // The answer travels over a real local connection, which the manual clock cannot hurry, so the
    // event loop runs for up to ten seconds. The settle after it lets the loaded rows be laid out.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !page->loading(); }, std::chrono::seconds(10)));
    settle();
    return page;
  }
  // Moves the animations on by a second (the spinner of a load never ends).
  void settle() {
    // Ten steps of 100 ms rather than one jump of a second, so that events raised by one step are
    // handled before the next.
    for (int i = 0; i < 10; ++i) {
      clock.advance(std::chrono::milliseconds(100));
      QCoreApplication::processEvents();
    }
  }
  // The check rows shown, by title.
  std::map<QString, SatelliteCheckRow*> rows(SatellitePickerPage* page) {
    // Keyed by title, so two rows with one title would count once, and the first entry is first by
    // alphabet, not by place on the page.
    std::map<QString, SatelliteCheckRow*> found;
    for (auto* widget : page->listArea()->findChildren<QWidget*>()) {
      // The cast selects by C++ type and so asks for no Qt meta-object of the row class.
      if (auto* row = dynamic_cast<SatelliteCheckRow*>(widget)) found[row->title()->text()] = row;
    }
    return found;
  }
  void save(SatellitePickerPage* page, const char* name) {
    settle();
    EXPECT_TRUE(page->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Declared before the navigator and therefore destroyed after it, so the clock outlives the
  // pages that animate by it.
  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator navigator;
  // A test that opens two pages hands this same object to both captures, so outcome is read only
  // where one page was opened.
  std::shared_ptr<orvane::testing::detail::TaskOutcome<nlohmann::json>> outcome =
      std::make_shared<orvane::testing::detail::TaskOutcome<nlohmann::json>>();
};

TEST_F(SatellitePickerPageTest, AnEmptySelectionTicksTheStationsAndStartsInSpaceStations) {
  SatellitePickerPage* page = open({});
  EXPECT_EQ(page->category().key, "stations");
  ASSERT_TRUE(page->entries().has_value());
  auto shown = rows(page);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown.at("ISS (ZARYA)")->checkBox()->isChecked());
  EXPECT_TRUE(shown.at("CSS (TIANHE)")->checkBox()->isChecked());
  EXPECT_FALSE(shown.at("TIANGONG 2")->checkBox()->isChecked());
  EXPECT_FALSE(page->addButton()->isVisible());
  save(page, "satellite_picker_normal");

  // The search finds by number and by name.
  page->searchField()->setText(QStringLiteral(" 41765 "));
  EXPECT_EQ(rows(page).size(), 1u);
  page->searchField()->setText(QStringLiteral("iss"));
  EXPECT_EQ(rows(page).begin()->first, QStringLiteral("ISS (ZARYA)"));
  page->searchField()->setText(QStringLiteral("hubble"));
  EXPECT_TRUE(rows(page).empty());
  // With no row left, the list area is the notice itself, which is what the cast relies on.
  EXPECT_EQ(static_cast<CentredNotice*>(page->listArea())->message(), QStringLiteral("No satellites found"));
}

TEST_F(SatellitePickerPageTest, AFourthTickIsRefusedAndDoneGivesTheTicksInOrder) {
  SatellitePickerPage* page = open({{41765, "TIANGONG 2", "stations"}, {25544, "ISS", "stations"},
                                    {33591, "NOAA 19", "weather"}});
  ASSERT_EQ(page->selection().size(), 3u);
  // The click ticks the box before the page can object, so a refusal has to untick it again; both
  // the selection and the box are checked.
  rows(page).at("CSS (TIANHE)")->checkBox()->click();
  settle();
  EXPECT_FALSE(page->selection().contains(48274));
  EXPECT_FALSE(rows(page).at("CSS (TIANHE)")->checkBox()->isChecked());
  // The start is 41765, 25544, 33591. Unticking 41765 leaves 25544, 33591, and the station refused
  // before now fits in at the end as 48274.
  rows(page).at("TIANGONG 2")->checkBox()->click();
  settle();
  rows(page).at("CSS (TIANHE)")->checkBox()->click();
  settle();
  page->finishPicking();
  settle();
  ASSERT_TRUE(outcome->done);
  const auto result = pickerSelectionFromJson(*outcome->value);
  ASSERT_TRUE(result.has_value());
  std::vector<std::int64_t> order;
  for (const auto& e : *result) order.push_back(e.catalogNumber);
  // NOAA 19 was ticked in another category and stays ticked.
  EXPECT_EQ(order, (std::vector<std::int64_t>{25544, 33591, 48274}));
}

TEST_F(SatellitePickerPageTest, TheEmptyCustomCategoryHidesSearchAndClearAll) {
  // The entry is ticked but no custom set is stored, so the category opens with nothing to list.
  SatellitePickerPage* page = open({{11111, "MINE", "custom"}});
  EXPECT_EQ(page->category().key, "custom");
  EXPECT_FALSE(page->searchField()->isVisible());
  EXPECT_FALSE(page->clearAllButton()->isVisible());
  EXPECT_TRUE(page->addButton()->isVisible());
  // The expected text is exactly 24 characters long; what the notice says after it is left open.
  EXPECT_EQ(static_cast<CentredNotice*>(page->listArea())->message().left(24), QStringLiteral("No custom satellites yet"));
  save(page, "satellite_picker_empty");
  // An unknown group starts in the custom category too.
  EXPECT_EQ(open({{1, "X", "no-such-group"}})->category().key, "custom");
}

TEST_F(SatellitePickerPageTest, EditingATickedCustomSetToANewNumberKeepsItTickedLastAndEverywhere) {
  // Stored before the page opens, because the page loads its custom rows from this store. The
  // app-wide selection is a second list beside the page's own, and both start with 11111.
  saveCustomTles({parseSingleThreeLineTle(elementSet("MINE", 11111))});
  orvane::testing::runTask(SelectedSatellites::instance().setSelectedSatellites(
      {{11111, "MINE", "custom"}, {25544, "ISS", "stations"}}));
  SatellitePickerPage* page = open({{11111, "MINE", "custom"}, {25544, "ISS", "stations"}});
  ASSERT_EQ(page->entries()->size(), 1u);
  EXPECT_TRUE(page->searchField()->isVisible());
  EXPECT_TRUE(page->clearAllButton()->isVisible());

  bool finished = false;
  // The page, entry and flag are passed as arguments because a coroutine keeps its parameters in
  // its own frame, whereas captures would die with the temporary lambda. The task stays suspended
  // until the editor closes.
  orvane::testing::detail::captureOutcome(
      [](SatellitePickerPage* p, SatelliteEntry e, bool* done) -> QCoro::Task<> {
        co_await p->addOrEditCustomSatellites(e);
        *done = true;
      }(page, page->entries()->front(), &finished),
      std::make_shared<orvane::testing::detail::TaskOutcome<void>>());
  settle();
  auto* editor = dynamic_cast<CustomTleEditor*>(navigator.currentRoute()->page());
  ASSERT_NE(editor, nullptr);
  editor->field()->setPlainText(QString::fromStdString(elementSet("MINE MOVED", 22222)));
  editor->confirmTleEditor();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return finished; }, std::chrono::seconds(10)));
  settle();
  ASSERT_EQ(page->selection().size(), 2u);
  // The two lists treat the new number differently. The page's goes from 11111, 25544 to 25544,
  // 22222, while the app-wide one keeps the place and becomes 22222, 25544.
  EXPECT_EQ(page->selection().values().back(), (SatelliteCatalogEntry{22222, "MINE MOVED", "custom"}));
  EXPECT_EQ(SelectedSatellites::instance().satellites().front(), (SatelliteCatalogEntry{22222, "MINE MOVED", "custom"}));
  ASSERT_EQ(page->entries()->size(), 1u);
  EXPECT_EQ(page->entries()->front().catalogueId, 22222);
}

TEST_F(SatellitePickerPageTest, AFailedLoadOfAnotherCategorySaysWhy) {
  SatellitePickerPage* page = open({});
  ASSERT_EQ(rows(page).size(), 3u);
  // Another category from a service that answers with an error and nothing stored.
  serveGp("Invalid query", 400);
  page->switchCategory({"weather", "Weather"});
  // Both conditions are awaited, since an ended load alone would not show that its failure has
  // reached the log.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !page->loading() && !page->issues().issueLogEntries().empty(); },
                                            std::chrono::seconds(10)));
  settle();
  EXPECT_EQ(page->issues().issueLogEntries().back().message, "Invalid query");
  // The three stations loaded before must not linger under the new category, so the entries are
  // absent rather than empty or old.
  EXPECT_FALSE(page->entries().has_value());
  save(page, "satellite_picker_error");
}

}  // namespace
}  // namespace orvane::aerospace
