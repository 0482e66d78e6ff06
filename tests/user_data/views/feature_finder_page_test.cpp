/*
 * Drives the feature finder page inside a real navigator, with a fake index behind the port that
 * the page and its cards use. The fixture supplies theme, messages, a home page and that index,
 * and each test then opens the page or builds single widgets. Typed text, the chosen section and
 * the index together decide which guide entries show. The query lives in process-wide state and in
 * the preferences, so both are reset around the tests. Changes that reach the page through the
 * event loop are awaited rather than checked at once.
 */
#include "user_data/views/ui/feature_finder_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>
#include <set>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/feature_finder_search_field.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/views/feature_guide_loader.h"
#include "user_data/views/ports.h"
#include "user_data/views/ui/feature_finder_cards.h"
#include "user_data/views/ui/routes.h"
#include "platform/ui/route_registry.h"
#include "platform/ui/route.h"
#include "common/widgets/sheets/sectioned_sheet_header.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;

// A stand-in for the home screen's feature index: a few features, one of
// which the test can withdraw.
struct FakeIndex {
  // Ids that isAvailable denies. Tests edit this set while a page is open and then notify the
  // account listeners.
  std::set<std::string> withdrawn{};
  // Ids passed to open, in call order; nothing is really opened.
  std::vector<std::string> opened{};
};

class FeatureFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The query is kept both in memory and in the preferences. Clearing just one would let an
    // earlier test's text reappear in the search field.
    resetFeatureQueryForTesting();
    platform::Preferences::instance().remove(kFeatureQueryPreference);
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    provideLocale("en");
    navigator.resize(720, 900);
    pushPage(new QWidget);  // the home page below
    navigator.show();
    // The callbacks capture the fixture, so TearDown has to empty the port before the fixture goes
    // away.
    featureFinderIndexPort.fill({
        .pathText =
            [](const QWidget*, const std::string& id, const std::string& fallback) {
              // One id has its own path in the index; for others the guide's text comes back
              // unchanged, so tests can tell the two sources apart.
              return id == "cards.photo.focal_length" ? std::string("Menu > Photo tools > Focal length") : fallback;
            },
        .isAvailable = [this](const std::string& id) { return !index.withdrawn.contains(id); },
        .canOpen = [](const std::string& id) { return id == "cards.photo.focal_length"; },
        .open = [this](QWidget*, const std::string& id) { index.opened.push_back(id); },
    });
  }
  void TearDown() override {
    featureFinderIndexPort.fill({});
    while (navigator.canPop()) navigator.pop();
    resetFeatureQueryForTesting();
  }
  // Can also be called while a page is open, which is how a change of language is played through.
  void provideLocale(const char* locale) {
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }
  void pushPage(QWidget* page) {
    // The coroutine lambda takes parameters instead of captures. Captures would live in the
    // temporary lambda object, which is gone once the coroutine is suspended, while parameters are
    // kept in its frame.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
  }
  FeatureFinderPage* openPage() {
    auto* page = new FeatureFinderPage(accountService());
    current = page;
    pushPage(page);
    // The search field may not exist right after the push, so tests receive the page only when it
    // can be typed into.
    EXPECT_TRUE(runLoopUntil([page] { return page->searchField() != nullptr && page->isVisible(); }));
    return page;
  }
  void closePage() {
    // A guarded pointer, which turns null when the page is destroyed; that is the sign the loop
    // below waits for.
    QPointer<QWidget> page = current;
    navigator.pop();
    EXPECT_TRUE(runLoopUntil([&page] {
      // Qt holds back deleteLater() while a nested loop runs, so the deferred deletions are sent
      // by hand. Otherwise the wait might not end.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return page.isNull();
    }));
  }
  static std::vector<std::string> titles(const FeatureFinderPage& page) {
    std::vector<std::string> result;
    for (const auto& entry : page.visibleEntries()) result.push_back(entry.title);
    return result;
  }

  platform::ui::Navigator navigator;
  QPointer<QWidget> current;
  FakeIndex index;
};

TEST_F(FeatureFinderTest, ListsTheGuideAndNarrowsItByQueryAndSection) {
  FeatureFinderPage* page = openPage();
  const std::size_t everything = page->visibleEntries().size();
  ASSERT_GT(everything, 10u);
  ASSERT_NE(page->chips(), nullptr);
  ASSERT_EQ(page->chips()->chips().size(), 8u);  // All and the seven sections of the English guide
  EXPECT_TRUE(page->chips()->chips()[0]->isSelected());
  // The picture is taken after the body has a real width, not in the middle of layout.
  EXPECT_TRUE(runLoopUntil([page] {
    auto* body = page->findChild<QWidget*>("featureFinderBody");
    return body && body->isVisible() && body->width() > 300;
  }));
  page->grab().save("feature_finder_page.png");

  QTest::keyClicks(page->searchField(), "  focal LENGTH ");
  EXPECT_TRUE(page->userTyped());
  // The query is trimmed but keeps its case; folding the case is left to the filter.
  EXPECT_EQ(page->query(), "focal LENGTH");
  EXPECT_EQ(titles(*page), (std::vector<std::string>{"Focal length"}));

  // Section and query apply together: "Focal length" is not in the Menu section, so nothing is
  // left.
  page->chips()->chips()[5]->click();  // Menu
  ASSERT_EQ(page->selectedSection(), std::string("Menu"));
  EXPECT_TRUE(page->visibleEntries().empty());
  ASSERT_NE(page->message(), nullptr);
  EXPECT_EQ(page->message()->text(), "No matching features");
  ASSERT_NE(page->chips(), nullptr);  // the chips stay to widen the search
  EXPECT_TRUE(page->chips()->chips()[5]->isSelected());
  page->grab().save("feature_finder_page_empty.png");

  page->searchField()->clearAction()->trigger();
  EXPECT_EQ(page->query(), "");
  // Clearing the text leaves the chosen section alone, so the Menu entries show and not the whole
  // guide.
  EXPECT_EQ(titles(*page), (std::vector<std::string>{"My markers", "Event calendar", "Paste coordinates"}));
  page->chips()->chips()[0]->click();
  EXPECT_EQ(page->visibleEntries().size(), everything);
}

TEST_F(FeatureFinderTest, AnAccountChangeRefiltersTheFeaturesOnOffer) {
  FeatureFinderPage* page = openPage();
  QTest::keyClicks(page->searchField(), "street");
  EXPECT_EQ(titles(*page), (std::vector<std::string>{"Street view in VR"}));
  // The index changes before the notification, so the filter run that follows sees the new answer.
  index.withdrawn.insert("explore.vr.streetview");
  accountService().listeners().notifyChanged();
  EXPECT_TRUE(runLoopUntil([page] { return page->visibleEntries().empty(); }));
  index.withdrawn.clear();
  accountService().listeners().notifyChanged();
  EXPECT_TRUE(runLoopUntil([page] { return page->visibleEntries().size() == 1; }));
}

TEST_F(FeatureFinderTest, TheQueryIsRememberedForTheRunAndAcrossRuns) {
  FeatureFinderPage* page = openPage();
  QTest::keyClicks(page->searchField(), " star ");
  closePage();
  // The raw text is remembered, blanks included, while the page searches with the trimmed form.
  EXPECT_EQ(rememberedFeatureQuery(), " star ");
  EXPECT_EQ(platform::Preferences::instance().getString(kFeatureQueryPreference), " star ");

  page = openPage();  // the same run
  EXPECT_EQ(page->searchField()->text(), " star ");
  EXPECT_EQ(page->query(), "star");
  // Restored text does not count as typing.
  EXPECT_FALSE(page->userTyped());
  // "Milky Way planner" has no "star" in its title, so it is found through another of its searched
  // texts.
  EXPECT_EQ(titles(*page), (std::vector<std::string>{"Milky Way planner", "Star trails"}));
  closePage();

  // This drops the value held in memory but not the stored one, so the next page has to fall back
  // on the preferences.
  resetFeatureQueryForTesting();  // a new run reads the stored text once
  page = openPage();
  EXPECT_EQ(page->searchField()->text(), " star ");
  // Removes the trailing blank. The trimmed query stays "star", yet the edit must still be
  // remembered.
  QTest::keyClick(page->searchField(), Qt::Key_Backspace);
  closePage();
  page = openPage();
  EXPECT_EQ(page->searchField()->text(), " star");
}

TEST_F(FeatureFinderTest, AChineseInterfaceReadsTheChineseGuide) {
  provideLocale("zh_Hant");
  FeatureFinderPage* page = openPage();
  ASSERT_FALSE(page->visibleEntries().empty());
  EXPECT_EQ(page->visibleEntries().front().section, "地图");
  // The page is already open, so this checks that it reloads the guide when the language changes.
  provideLocale("en");
  EXPECT_TRUE(runLoopUntil([page] { return page->visibleEntries().front().section == "Map"; }));
}

TEST_F(FeatureFinderTest, TheHomeMenusRouteNameOpensThePage) {
  platform::ui::RouteRegistry registry;
  registerUserDataViewRoutes(registry);
  ASSERT_TRUE(registry.contains("ProMigrationPage"));
  // The navigator's entry forwards to the local registry by reference, so this name may be opened
  // only while the test body runs.
  navigator.routeRegistry().add("ProMigrationPage", [&registry](const nlohmann::json& arguments) {
    return registry.create("ProMigrationPage", arguments);
  });
  platform::runDetached([](platform::ui::Navigator* n) -> QCoro::Task<> {
    co_await n->pushNamed("ProMigrationPage");
  }(&navigator));
  EXPECT_TRUE(runLoopUntil([this] {
    platform::ui::Route* route = navigator.currentRoute();
    return route && route->page() && route->page()->objectName() == "featureFinderPage" && route->page()->isVisible();
  }));
}

TEST_F(FeatureFinderTest, CardsShowThePlaceInTheIndexAndOpenWhatCanBeOpened) {
  // The cards below are stack objects with this host as parent. They are declared after it and so
  // destroyed first; in the opposite order the host would delete them as its children.
  QWidget host;
  host.setParent(&navigator);
  const FeatureFinderEntry known{.title = "Focal length", .section = "Photo tools", .oldPath = "Focal calculator",
                                 .newPath = "Photo tools > Focal length", .note = "Also in the lens sheet",
                                 .featureId = "cards.photo.focal_length"};
  FeatureFinderEntryCard card(known, "In Orvane Zid", "Open It Here", &host);
  // The index's own path wins over the newPath of the entry.
  EXPECT_EQ(card.newLine()->valueLabel()->text(), "Menu > Photo tools > Focal length");
  ASSERT_NE(card.noteLabel(), nullptr);
  ASSERT_NE(card.openButton(), nullptr);
  EXPECT_EQ(card.openButton()->text(), "Open");
  card.openButton()->click();
  EXPECT_EQ(index.opened, (std::vector<std::string>{"cards.photo.focal_length"}));

  FeatureFinderEntry unknown = known;
  // The fake index calls this id available but not openable, so the card shows the guide's path
  // and has no button.
  unknown.featureId = "home.nothing_here";
  unknown.note.clear();
  FeatureFinderEntryCard fallback(unknown, "In Orvane Zid", "Open It Here", &host);
  EXPECT_EQ(fallback.newLine()->valueLabel()->text(), "Photo tools > Focal length");
  EXPECT_EQ(fallback.openButton(), nullptr);
  EXPECT_EQ(fallback.noteLabel(), nullptr);

  featureFinderIndexPort.fill({});  // no index: the guide's own text, nothing to open
  FeatureFinderEntryCard bare(known, "In Orvane Zid", "Open It Here", &host);
  EXPECT_EQ(bare.newLine()->valueLabel()->text(), "Photo tools > Focal length");
  EXPECT_EQ(bare.openButton(), nullptr);
}

TEST_F(FeatureFinderTest, SectionChipsSelectOneSectionOrAll) {
  QWidget host;
  host.setParent(&navigator);
  std::vector<std::optional<std::string>> chosen;
  FeatureFinderCategoryChips none({"Map", "VR"}, std::nullopt, "All", [&](auto s) { chosen.push_back(s); }, &host);
  // The "All" chip stands at index 0, so section i of the list is chip i + 1.
  ASSERT_EQ(none.chips().size(), 3u);
  EXPECT_TRUE(none.chips()[0]->isSelected());
  EXPECT_FALSE(none.chips()[1]->isSelected());
  none.chips()[2]->click();
  none.chips()[0]->click();
  // "All" is reported as an empty optional, not as a section name.
  EXPECT_EQ(chosen, (std::vector<std::optional<std::string>>{std::string("VR"), std::nullopt}));
  EXPECT_FALSE(none.chips()[0]->isChecked() && none.chips()[2]->isChecked());  // a tap leaves the drawn state

  FeatureFinderCategoryChips vr({"Map", "VR"}, std::string("VR"), "All", {}, &host);
  EXPECT_FALSE(vr.chips()[0]->isSelected());
  EXPECT_TRUE(vr.chips()[2]->isSelected());
  // Even without sections the "All" chip remains.
  FeatureFinderCategoryChips empty({}, std::nullopt, "All", {}, &host);
  ASSERT_EQ(empty.chips().size(), 1u);
  EXPECT_TRUE(empty.chips()[0]->isSelected());
}

}  // namespace
}  // namespace orvane::user_data
