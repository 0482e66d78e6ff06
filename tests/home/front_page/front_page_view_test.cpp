/*
 * Opens the front page in a real window with a navigator and checks which cards, tiles and chips
 * appear, how clicks change them and which page a tile leads to. The board comes from the shared
 * DisplaySettings and the chosen set from the preferences, so both outlive a window and have to be
 * cleared after a test. Opening and clicking finish through animations, microtasks and events;
 * settle runs these before results are read.
 */
#include "home/front_page/ui/front_page_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/ui/card_set_switcher.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/cards_messages.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"
#include "root/locales/root_localization.h"
#include "home/front_page/front_page_registration.h"
#include "root/startup/install_l10n.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;

// A window with the root's messages and a navigator whose first page is the
// front page over the board `sets`.
class FrontPageViewTest : public ::testing::Test {
 protected:
  // The message ports and the front page's registration come first, before a test opens a window
  // that relies on them.
  void SetUp() override {
    root::installL10nPorts();
    registerFrontPage();
  }
  void TearDown() override {
    // The window goes first, so no view is left to react when the settings are reset. The last
    // call is needed because processEvents outside a running event loop does not carry out
    // deferred deletions.
    window.reset();
    platform::Preferences::instance().remove(kSelectedCardSetKey);
    common::DisplaySettings::instance().resetForTesting();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Fills the shared board, then builds a new window over it. A second call in the same test
  // destroys the former window with its navigator and view, so pointers from the earlier call must
  // not be used afterwards.
  FrontPageView* open(const std::vector<CardSet>& sets) {
    auto& board = common::DisplaySettings::instance().frontPages();
    board.clear();
    for (const CardSet& set : sets) board.push_back(toFrontPage(set));
    window = std::make_unique<QWidget>();
    window->resize(480, 900);
    // The messages are provided on the window before the navigator and the view are created inside
    // it.
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(480, 900);
    registerFrontPageRoutes(navigator->routeRegistry());
    window->show();
    auto* view = new FrontPageView;
    // The push is started without waiting for its task; settle then brings the page up. The route
    // takes the view, so the returned pointer is just borrowed.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(view)));
    settle();
    return view;
  }

  void settle() {
    // One round may not be enough, as a finished animation can resume a coroutine that in turn
    // posts events.
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }

  // Finds a tile by its object name and gives null if the card has no tile, either because it is
  // not on the page or because it shows in place.
  ToolCardTile* tile(const char* id) {
    return window->findChild<ToolCardTile*>(QString("toolCard.") + id);
  }

  // Declared before the window, so the clock is created earlier and destroyed later than the
  // widgets.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // Owned by the window as its child, so it is valid only until the window is reset or replaced.
  platform::ui::Navigator* navigator = nullptr;
};

TEST_F(FrontPageViewTest, PinnedCardsComeFirstThenTheFirstSetsCards) {
  auto* view = open({newCardSet("Mine", std::nullopt, Ids{"milky_way", "tides", "portrait_light"}),
                     newCardSet("Other", std::nullopt, Ids{"comets"})});
  // The two pinned cards are on no set and still lead the page; the alpha card portrait_light is
  // left out.
  EXPECT_EQ(view->shownCardIds(), (Ids{"dayview", "sun_moon", "milky_way", "tides"}));
  for (const char* id : {"dayview", "sun_moon", "milky_way"}) {
    EXPECT_NE(window->findChild<QWidget*>(QString("frontPageCard.") + id), nullptr) << id << " shows in place";
  }
  ASSERT_NE(tile("tides"), nullptr);
  EXPECT_EQ(tile("tides")->titleText(), QStringLiteral("Tide Model"));
  EXPECT_EQ(tile("comets"), nullptr) << "only the first set shows";
}

// The chips over the page choose the card set shown; the choice is kept for
// the next front page, and a board that lost that set shows its first one.
TEST_F(FrontPageViewTest, TheChipsSwitchBetweenTheCardSets) {
  const std::vector<CardSet> board = {
      newCardSet("__default_front_page_night__", std::nullopt, Ids{"comets"}),
      newCardSet("Harbour", std::nullopt, Ids{"tides"}),
      newCardSet(std::nullopt, std::nullopt, Ids{"live_sun"}),
  };
  auto* view = open(board);
  ASSERT_TRUE(view->switcher()->isVisible());
  const auto& chips = view->switcher()->chips();
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("Night")) << "a built-in set shows its title";
  EXPECT_EQ(chips[1]->text(), QStringLiteral("Harbour"));
  // The third set has index 2, and its label counts from one.
  EXPECT_EQ(chips[2]->text(), QStringLiteral("Page 3")) << "an unnamed set shows its number";
  EXPECT_TRUE(chips[0]->isChecked());

  QTest::mouseClick(chips[1], Qt::LeftButton);
  settle();
  // A widget given up with deleteLater is still found as a child until these events are delivered,
  // so the lookup of the comets tile below could otherwise meet one from the former set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view->selectedCardSet(), 1u);
  EXPECT_EQ(view->shownCardIds(), (Ids{"dayview", "sun_moon", "tides"}));
  EXPECT_NE(tile("tides"), nullptr);
  EXPECT_EQ(tile("comets"), nullptr);
  // The chips are fetched again after the switch instead of using the reference taken before the
  // click.
  EXPECT_TRUE(view->switcher()->chips()[1]->isChecked());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/front_page_card_sets.png"));

  auto* reopened = open(board);
  EXPECT_EQ(reopened->selectedCardSet(), 1u) << "the choice outlives the page";
  EXPECT_EQ(reopened->shownCardIds(), (Ids{"dayview", "sun_moon", "tides"}));

  // The stored choice points at the second set, which this board no longer has, so the page falls
  // back to index 0.
  auto* shorter = open({board[0]});
  EXPECT_FALSE(shorter->switcher()->isVisible()) << "one set needs no switching";
  EXPECT_EQ(shorter->selectedCardSet(), 0u);
  EXPECT_EQ(shorter->shownCardIds(), (Ids{"dayview", "sun_moon", "comets"}));
}

TEST_F(FrontPageViewTest, EveryChipStaysInSightOnANarrowPage) {
  std::vector<CardSet> board;
  for (const char* name : {"__default_front_page_home__", "__default_front_page_night__",
                           "__default_front_page_aurora__", "__default_front_page_sun__",
                           "__default_front_page_flying_object__", "__default_front_page_seascape__",
                           "__default_front_page_special__"}) {
    board.push_back(newCardSet(name, std::nullopt, Ids{"tides"}));
  }
  auto* view = open(board);
  const QRect page = view->rect();
  for (CardSetChip* chip : view->switcher()->chips()) {
    // A chip's own position is relative to its parent, so it is mapped to the view before being
    // compared with the page.
    const QRect box(chip->mapTo(view, QPoint(0, 0)), chip->size());
    EXPECT_TRUE(page.contains(box)) << chip->text().toStdString() << " is cut off";
    // Being inside the page is not enough: a chip reaching below the switcher's height would run
    // into what follows it.
    EXPECT_LE(chip->geometry().bottom(), view->switcher()->height()) << chip->text().toStdString() << " is covered";
  }
  // A last chip lower than the first means there is more than one row.
  EXPECT_GT(view->switcher()->chips().back()->y(), view->switcher()->chips().front()->y()) << "the chips wrap";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/front_page_card_sets_default.png"));
}

TEST_F(FrontPageViewTest, ABuiltInSetIsNamedInTheUsersLanguage) {
  const auto englishMessages = l10n::cards::makeLocaleMessages("en");
  const auto germanMessages = l10n::cards::makeLocaleMessages("de");
  const l10n::cards::Messages english(*englishMessages);
  const l10n::cards::Messages german(*germanMessages);
  const CardSet seascape = newCardSet("__default_front_page_seascape__", std::nullopt, Ids{"tides"});
  // For a built-in set the index 5 plays no part in the label; it matters for the unnamed set
  // below, where index 1 becomes page 2.
  EXPECT_EQ(cardSetLabel(english, seascape, 5), "Seascape");
  EXPECT_EQ(cardSetLabel(german, seascape, 5), "Meer");
  EXPECT_EQ(cardSetLabel(german, newCardSet(std::nullopt, std::nullopt, Ids{"tides"}), 1), "Seite 2");
}

TEST_F(FrontPageViewTest, FollowsTheBoardWhenItChanges) {
  auto* view = open({newCardSet(std::nullopt, std::nullopt, Ids{"tides"})});
  common::DisplaySettings::instance().frontPages()[0] = toFrontPage(newCardSet(std::nullopt, std::nullopt, Ids{"live_sun"}));
  // The board is changed in place above, and this call is what tells the open page to look at it
  // again.
  common::DisplaySettings::instance().notifyChanged();
  settle();
  EXPECT_EQ(view->shownCardIds(), (Ids{"dayview", "sun_moon", "live_sun"}));
  ASSERT_NE(tile("live_sun"), nullptr);
  EXPECT_EQ(tile("live_sun")->subtitleText(), QStringLiteral("Recent solar imagery and activity."));
}

TEST_F(FrontPageViewTest, ATileOpensItsCardsPageWhichSaysWhenTheToolIsNotHere) {
  open({newCardSet(std::nullopt, std::nullopt, Ids{"light_meter_calculator"})});
  const QString snapshots = common::testing::snapshotDir();
  EXPECT_TRUE(window->grab().save(snapshots + "/front_page_tiles.png"));
  ASSERT_NE(tile("light_meter_calculator"), nullptr);
  // The click pushes a second route onto the navigator, which is why the card's page is read from
  // currentRoute after settling.
  QTest::mouseClick(tile("light_meter_calculator"), Qt::LeftButton);
  settle();
  const platform::ui::Route* shown = navigator->currentRoute();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), kToolCardRoute);
  auto* page = dynamic_cast<ToolCardPage*>(shown->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->cardId(), "light_meter_calculator");
  auto* notice = page->findChild<QLabel*>(QStringLiteral("cardUnavailableText"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), QStringLiteral("This tool isn’t part of this version of Orvane yet."));
  EXPECT_TRUE(window->grab().save(snapshots + "/tool_card_unavailable.png"));
  // Goes back to the front page, so the card's page is closed before the window is taken down.
  navigator->pop();
  settle();
}

TEST_F(FrontPageViewTest, TheToolCardRouteRefusesAnUnknownCard) {
  // A registry of its own is enough here, since routes can be created without a window or
  // navigator.
  platform::ui::RouteRegistry registry;
  registerFrontPageRoutes(registry);
  EXPECT_THROW(registry.create(kToolCardRoute, {{"id", "no_such_card"}}), std::invalid_argument);
  // Missing arguments are refused in the same way as an unknown id, before any route exists.
  EXPECT_THROW(registry.create(kToolCardRoute, nullptr), std::invalid_argument);
  EXPECT_NE(registry.create(kToolCardRoute, {{"id", "tides"}}), nullptr);
}

}  // namespace
}  // namespace orvane::home
