/*
 * Drives the catalogue tab through real widgets and reads back its state, its rows and its texts.
 * The tab gets its catalogue through a service that waits on a completer, so a test decides when
 * the load ends and whether it fails. A usual test opens a tab, completes the load, waits for the
 * browser to appear, then clicks or types and settles before checking. The chosen target, the
 * slots and the port with the target views outlive a single test, so the fixture resets them
 * around each one.
 */
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/view_test_fixture.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_browser.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/deep_sky/ui/deep_sky_search_field.h"
#include "planning/deep_sky/ui/deep_sky_type_filter_chips.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "platform/core/completer.h"
#include "platform/ui/text_controller.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopUntil;

// The major axis is the same for the whole fixture, so a size in a row's subtitle reads 12.5′
// whichever object it belongs to.
common::DeepSkyObject object(std::string id, std::string type, std::string constellation, double magnitude,
                             std::vector<std::string> aliases = {}) {
  common::DeepSkyObject o;
  o.id = std::move(id);
  o.type = std::move(type);
  o.constellation = std::move(constellation);
  o.magnitude = magnitude;
  o.aliases = std::move(aliases);
  o.majorAxis = 12.5;
  return o;
}

// Fifteen objects: more than the list shows.
std::shared_ptr<DeepSkyCatalogue> fixtureCatalogue() {
  auto catalogue = std::make_shared<DeepSkyCatalogue>();
  // The list is deliberately not in order of brightness: NGC1976 at 4.0 stands before NGC0869 at
  // 3.7, so a list that kept the catalogue's order would be noticed. NGC5195 has a type that
  // begins with G without being G, which the chip test relies on.
  catalogue->objects = {object("NGC0224", "G", "And", 3.4, {"M 031", "Andromeda Galaxy"}),
                        object("NGC1976", "HII", "Ori", 4.0, {"M 042", "Orion Nebula"}),
                        object("NGC0869", "OCl", "Per", 3.7),
                        object("NGC6720", "PN", "Lyr", 8.8, {"M 057", "Ring Nebula"}),
                        object("NGC5194", "G", "CVn", 8.4, {"M 051", "Whirlpool Galaxy"}),
                        object("NGC5195", "GPair", "CVn", 9.6)};
  // These run from XX1000 at magnitude 10 to XX1008 at 18. All are fainter than the six above, so
  // they never push a named object down the brightest-first list.
  for (int i = 0; i < 9; ++i) catalogue->objects.push_back(object("XX" + std::to_string(1000 + i), "OCl", "Sgr", 10 + i));
  return catalogue;
}

QString shotFolder() {
  const QString folder = "/tmp/shots/s53b-browse";
  // Saving a picture does not create folders, so the path is made first. mkpath also succeeds when
  // the folder is already there.
  QDir().mkpath(folder);
  return folder;
}

class DeepSkyCatalogueTabTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({480, 1100});
    const auto parts = common::parseLocaleName("en");
    // The tests compare English texts, so the messages are provided on the window before a test
    // opens its tab.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(parts),
                                       root::lookupAppLocalizations(parts));
    clearSelection();
  }
  void TearDown() override {
    // No load may stay waiting after the test.
    completeLoads();
    // The port keeps its builders after a test, so an empty filling takes the place of whatever
    // the test put in.
    deepSkyTargetViewsPort.fill({});
    clearSelection();
    // The base class comes last, so the loads above are completed before its own teardown starts.
    ViewTest::TearDown();
  }
  static void clearSelection() {
    // Both are needed: choosing an object writes the list mode and the shown flag in the slots as
    // well as the selected object. A leftover selection could open the next tab in its target
    // form.
    AstroTargetSlots::instance().resetForTesting();
    selectedDeepSkyObject().setValue(std::nullopt);
  }

  DeepSkyCatalogueTabServices services() {
    DeepSkyCatalogueTabServices s;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine frame. The
    // fixture pointer is therefore used only before the first suspension; after it, only the local
    // completer is touched.
    s.loadCatalogue = [this]() -> QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> {
      platform::Completer<std::shared_ptr<const DeepSkyCatalogue>> done;
      // The stored copy shares its state with the local one, so completing the entry in the list
      // wakes the wait below.
      loads.push_back(done);
      co_return co_await done;
    };
    s.planningReady = [] { return false; };
    // The flag is read at each call instead of being copied, so a test can set it right up to the
    // moment the tab asks.
    s.workspaceActive = [this] { return workspaceActive; };
    return s;
  }

  // Returns without waiting for a load, so the caller can look at the loading row, complete the
  // load or make it fail.
  DeepSkyCatalogueTab* openTab(bool showTitle = true) {
    auto* tab = new DeepSkyCatalogueTab(showTitle, home, services());
    tab->resize(460, 1080);
    tab->show();
    return tab;
  }

  // Entries stay in the list after they finish, and teardown calls this again, so finished ones
  // are passed over. With two tabs opened in turn, the second call skips the first entry and
  // completes only the new one. A load that a test made fail counts as completed too.
  void completeLoads() {
    for (const auto& done : loads) {
      if (!done.isCompleted()) done.complete(catalogue);
    }
  }

  DeepSkyCatalogueTab* loadedTab() {
    DeepSkyCatalogueTab* tab = openTab();
    completeLoads();
    // The browser appears only after the event loop has run the waiting coroutine. This is an
    // EXPECT because the ASSERT macros return without a value and cannot be used in a function
    // that returns a pointer.
    EXPECT_TRUE(runLoopUntil([&] { return tab->browser() != nullptr; }));
    settle();
    return tab;
  }

  // Reads the row widgets in display order, not the browser's results, which also hold the matches
  // beyond the listed ones.
  static std::vector<std::string> listedIds(const DeepSkyCatalogueBrowser* browser) {
    std::vector<std::string> ids;
    for (const DeepSkyResultRow* row : browser->resultList()->rows()) ids.push_back(row->object().id);
    return ids;
  }

  void type(DeepSkyCatalogueBrowser* browser, const QString& text) {
    QLineEdit* edit = browser->searchField()->lineEdit();
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // field asks for focus.
    QApplication::setActiveWindow(window.get());
    edit->setFocus();
    QTest::keyClicks(edit, text);
    settle();
  }

  void save(QWidget* widget, const QString& name) {
    // Pending layouts and shows land before the picture.
    QCoreApplication::sendPostedEvents();
    // The result of the save is not checked, so a picture that cannot be written does not fail a
    // test.
    widget->grab().save(shotFolder() + "/" + name);
  }

  // One entry for each call of the load service, in the order of the calls, so index 0 belongs to
  // the first load asked for.
  std::vector<platform::Completer<std::shared_ptr<const DeepSkyCatalogue>>> loads;
  std::shared_ptr<DeepSkyCatalogue> catalogue = fixtureCatalogue();
  bool workspaceActive = false;
};

TEST_F(DeepSkyCatalogueTabTest, ShowsTheLoadingRowThenTheBrowser) {
  // The spinner turns until the catalogue is there: nothing to settle before.
  DeepSkyCatalogueTab* tab = openTab();
  ASSERT_NE(tab->content(), nullptr);
  EXPECT_EQ(tab->content()->objectName(), "deepSkyLoading");
  EXPECT_EQ(tab->content()->findChild<common::ThemedText*>("deepSkyLoadingText")->text(), "Loading deep-sky catalog...");
  save(tab, "catalogue_tab_loading.png");
  completeLoads();
  ASSERT_TRUE(runLoopUntil([&] { return tab->browser() != nullptr; }));
  EXPECT_EQ(tab->content(), tab->browser());
}

TEST_F(DeepSkyCatalogueTabTest, AFailedLoadShowsOnlyTheFailureLine) {
  DeepSkyCatalogueTab* tab = openTab();
  // The exception comes out of the co_await in the load service and so reaches the tab as a failed
  // load. The at() call throws if the tab never asked for a catalogue.
  loads.at(0).completeError(std::make_exception_ptr(std::runtime_error("no catalogue")));
  ASSERT_TRUE(runLoopUntil([&] { return tab->content()->objectName() == "deepSkyLoadFailed"; }));
  // The failure line is itself the content widget, so it is cast directly instead of being
  // searched for among children.
  EXPECT_EQ(static_cast<common::ThemedText*>(tab->content())->text(), "Could not load the deep-sky catalog.");
  EXPECT_EQ(tab->browser(), nullptr);
}

TEST_F(DeepSkyCatalogueTabTest, BlankQueryListsTheTwelveBrightestWithTheBrightestPrompt) {
  DeepSkyCatalogueBrowser* browser = loadedTab()->browser();
  EXPECT_EQ(browser->findChild<QWidget*>("deepSkyCatalogueHeader")->findChild<common::ThemedText*>("count")->text(),
            "15 deep-sky objects");
  EXPECT_EQ(browser->promptText(), "Brightest matching objects shown first.");
  // The results hold all fifteen matches while the list below stops at its limit, so the two sizes
  // are checked apart.
  EXPECT_EQ(browser->results().size(), 15u);
  const std::vector<std::string> ids = listedIds(browser);
  ASSERT_EQ(ids.size(), kDeepSkyListedResults);
  // By magnitude the order is 3.4, 3.7, 4.0 and 8.4. The size check above must stop the test
  // first, or begin() + 4 could run past the end.
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
            (std::vector<std::string>{"NGC0224", "NGC0869", "NGC1976", "NGC5194"}));
  const auto* title =
      dynamic_cast<DeepSkyResultTitle*>(browser->resultList()->rows()[0]->findChild<QWidget*>("deepSkyResultTitle"));
  ASSERT_NE(title, nullptr);
  // The codes are turned into words here: G becomes Galaxy and And becomes Andromeda, followed by
  // the magnitude and the major axis.
  EXPECT_EQ(title->subtitle(), QString::fromUtf8("Galaxy  Andromeda  mag 3.4  12.5′"));
  EXPECT_EQ(browser->findChild<common::ThemedText*>("deepSkyCatalogueSource")->text(), "OpenNGC CC-BY-SA-4.0");
  save(browser->window(), "catalogue_browser_brightest.png");
}

TEST_F(DeepSkyCatalogueTabTest, TypingSearchesAndTheClearButtonEmptiesTheQuery) {
  DeepSkyCatalogueTab* tab = loadedTab();
  DeepSkyCatalogueBrowser* browser = tab->browser();
  DeepSkySearchField* field = browser->searchField();
  EXPECT_FALSE(field->clearButton()->isVisible());
  // The catalogue holds the alias as "M 051", so this query matches only if letter case and the
  // leading zero are ignored.
  type(browser, "m 51");
  EXPECT_EQ(tab->state().query(), "m 51");
  EXPECT_EQ(tab->browser(), browser) << "the browser stays, so the field keeps its focus";
  EXPECT_TRUE(field->lineEdit()->hasFocus());
  EXPECT_EQ(listedIds(browser), (std::vector<std::string>{"NGC5194"}));
  EXPECT_EQ(browser->promptText(), "1 matches shown");
  EXPECT_TRUE(field->clearButton()->isVisible());

  field->clearButton()->click();
  settle();
  EXPECT_EQ(tab->state().query(), "");
  EXPECT_EQ(field->lineEdit()->text(), "");
  EXPECT_FALSE(field->clearButton()->isVisible());
  EXPECT_EQ(browser->promptText(), "Brightest matching objects shown first.");

  // Two dashes hold nothing to search for, yet they are not a blank query: the list becomes empty
  // instead of going back to the brightest objects.
  type(browser, "--");
  ASSERT_NE(browser->resultList()->noMatches(), nullptr);
  EXPECT_EQ(browser->resultList()->noMatches()->findChild<common::ThemedText*>("noMatchesText")->text(), "No matching objects.");
  EXPECT_TRUE(browser->resultList()->rows().empty());
  EXPECT_EQ(browser->promptText(), "0 matches shown");
}

TEST_F(DeepSkyCatalogueTabTest, FilterButtonShowsTheChipsAndAChipFiltersByItsExactType) {
  DeepSkyCatalogueTab* tab = loadedTab();
  DeepSkyCatalogueBrowser* browser = tab->browser();
  DeepSkyFilterButton* filter = browser->searchField()->filterButton();
  EXPECT_FALSE(browser->filterArea()->isExpanded());
  EXPECT_FALSE(filter->isHighlighted());

  filter->click();
  settle();
  EXPECT_TRUE(browser->filterArea()->isExpanded());
  // Highlight and selection are separate states. Selection follows the open panel, while the
  // highlight also stays on as long as a type is chosen, as the end of this test shows after
  // closing the panel.
  EXPECT_TRUE(filter->isHighlighted());
  EXPECT_TRUE(filter->isSelected());
  std::vector<std::string> codes;
  for (const DeepSkyTypeChip* chip : browser->typeChips()->chips()) codes.push_back(chip->code());
  EXPECT_EQ(codes, (std::vector<std::string>{"G", "OCl", "GCl", "Cl+N", "PN", "HII", "EmN", "RfN", "DrkN", "SNR"}));
  EXPECT_EQ(browser->typeChips()->chips()[0]->text(), "Galaxy");

  browser->typeChips()->chips()[0]->click();
  settle();
  EXPECT_EQ(tab->state().selectedTypes(), (std::set<std::string>{"G"}));
  EXPECT_TRUE(browser->typeChips()->chips()[0]->isSelected());
  // NGC5195 has the type GPair, so comparing only the start of the code would have let it in.
  EXPECT_EQ(listedIds(browser), (std::vector<std::string>{"NGC0224", "NGC5194"})) << "no galaxy pair";
  save(browser->window(), "catalogue_browser_galaxy_chip.png");

  filter->click();
  settle();
  EXPECT_FALSE(browser->filterArea()->isExpanded());
  EXPECT_TRUE(filter->isHighlighted()) << "a chosen type keeps the button in accent";
  EXPECT_FALSE(filter->isSelected());
}

TEST_F(DeepSkyCatalogueTabTest, DetailsToggleExpandsOneRowWithItsObjectCard) {
  deepSkyTargetViewsPort.fill({.objectCard = [](const common::DeepSkyObject& o, QWidget* parent) -> QWidget* {
    auto* card = new QLabel(QString::fromStdString("card of " + o.id), parent);
    card->setObjectName("testCard");
    card->setMinimumHeight(60);
    return card;
  }});
  DeepSkyCatalogueTab* tab = loadedTab();
  DeepSkyCatalogueBrowser* browser = tab->browser();
  // The row pointers are kept across the clicks below, which works only because expanding a row
  // does not rebuild the list.
  DeepSkyResultRow* first = browser->resultList()->rows()[0];
  DeepSkyResultRow* second = browser->resultList()->rows()[1];
  first->detailsToggle()->click();
  settle();
  EXPECT_EQ(tab->state().expandedObjectId(), "NGC0224");
  EXPECT_EQ(browser->resultList()->rows()[0], first) << "the row stays, so its expansion animates";
  ASSERT_TRUE(first->isExpanded());
  ASSERT_NE(first->card(), nullptr);
  EXPECT_EQ(static_cast<QLabel*>(first->card())->text(), "card of NGC0224");
  // A quarter turn anticlockwise. The value is exact only once settle has let the animation
  // finish.
  EXPECT_DOUBLE_EQ(first->detailsToggle()->rotationTurns(), -0.25);
  save(browser->window(), "catalogue_browser_expanded.png");

  // At most one row is open: expanding the second closes the first and takes its card away. A
  // second click on the same toggle then leaves no expanded id at all.
  second->detailsToggle()->click();
  settle();
  EXPECT_FALSE(first->isExpanded());
  EXPECT_EQ(first->card(), nullptr);
  EXPECT_TRUE(second->isExpanded());
  second->detailsToggle()->click();
  settle();
  EXPECT_FALSE(tab->state().expandedObjectId());
  EXPECT_FALSE(second->isExpanded());
}

TEST_F(DeepSkyCatalogueTabTest, RowBodyChoosesTheTargetOnlyOnTheDesktopWorkspace) {
  DeepSkyCatalogueTab* elsewhere = loadedTab();
  DeepSkyResultRow* row = elsewhere->browser()->resultList()->rows()[0];
  EXPECT_FALSE(row->isSelectable());
  click(row->body());
  settle();
  EXPECT_FALSE(selectedDeepSkyObject().value());
  row->detailsToggle()->click();
  settle();
  EXPECT_TRUE(row->isExpanded()) << "the details toggle works everywhere";

  // The flag is set before a second tab is opened, and the first tab still exists. Its load is
  // already complete, so loadedTab waits only for the new one.
  workspaceActive = true;
  DeepSkyCatalogueTab* desktop = loadedTab();
  // Index 2 is NGC1976, third by brightness after 3.4 and 3.7, although it stands second in the
  // catalogue.
  row = desktop->browser()->resultList()->rows()[2];
  ASSERT_TRUE(row->isSelectable());
  click(row->body());
  settle();
  ASSERT_TRUE(selectedDeepSkyObject().value());
  EXPECT_EQ(selectedDeepSkyObject().value()->id, "NGC1976");
  EXPECT_EQ(AstroTargetSlots::instance().flags().deepSkyListMode, "catalog");
  EXPECT_TRUE(AstroTargetSlots::instance().flags().deepSkyShown);
}

TEST_F(DeepSkyCatalogueTabTest, SelectedTargetModeShowsTheTargetViewsOfTheSelection) {
  deepSkyTargetViewsPort.fill(
      {.targetHeader = [](const common::DeepSkyObject& o, bool showTitle, QWidget* parent) -> QWidget* {
         auto* header = new QLabel(QString::fromStdString("header of " + o.id + (showTitle ? " with title" : "")),
                                   parent);
         header->setObjectName("testHeader");
         return header;
       },
       .yearVisibilityCard = [](const common::DeepSkyObject& o, QWidget* parent) -> QWidget* {
         auto* card = new QLabel(QString::fromStdString("year of " + o.id), parent);
         card->setObjectName("testYear");
         return card;
       }});
  workspaceActive = true;
  // The selection has to be made before the tab is opened, as a new tab takes its form from it.
  // The source matters as well: the same call with the night source, further down, gives the list
  // form.
  selectDeepSkyObject(catalogue->objects[1], kDeepSkySourceCatalogue);
  DeepSkyCatalogueTab* tab = openTab(false);
  settle();
  EXPECT_TRUE(tab->state().showSelectedTarget());
  ASSERT_EQ(tab->content()->objectName(), "deepSkySelectedTarget");
  // The missing " with title" shows that the false given to openTab reached the header builder.
  EXPECT_EQ(tab->content()->findChild<QLabel*>("testHeader")->text(), "header of NGC1976");
  EXPECT_EQ(tab->content()->findChild<QLabel*>("testYear")->text(), "year of NGC1976");
  EXPECT_EQ(tab->browser(), nullptr) << "nothing is searched in this mode";

  // A selection made on the night page leaves a new tab in its list form.
  selectDeepSkyObject(catalogue->objects[0], kDeepSkySourceNight);
  DeepSkyCatalogueTab* list = openTab();
  completeLoads();
  EXPECT_TRUE(runLoopUntil([&] { return list->browser() != nullptr; }));
  EXPECT_FALSE(list->state().showSelectedTarget());
}

}  // namespace
}  // namespace orvane::planning
