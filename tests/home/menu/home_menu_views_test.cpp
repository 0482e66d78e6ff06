/*
 * Exercises the home menu's widgets, first singly on a plain page and then as a whole drawer
 * pushed on the navigator, along with the release notes page. Input is mostly real mouse clicks or
 * changes to shared state, and checks read the widgets' own accessors. Stored preferences, the
 * tour flag, the cached library counts and the remembered scroll offset outlive a single test, so
 * tests that touch them seed or reset them. Where a result arrives asynchronously, a test calls
 * settle or polls with runLoopUntil before checking, and leaving that wait out is itself how the
 * early state gets observed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/menu/ui/home_menu_library_row.h"
#include "home/menu/ui/home_menu_section.h"
#include "home/menu/ui/home_menu_tiles.h"
#include "home/menu/menu_window_test.h"
#include "home/menu/ui/release_notes_page.h"
#include "home/tour/feature_tour.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "home/menu/ports.h"
#include "home/rail/ports.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;

// The menu's views built in an English window.
class MenuViewTest : public testing::MenuWindowTest {
 protected:
  void SetUp() override { open("en", {420, 820}); }
  // Expanded states and the tour flag live outside the window, so they are put back here;
  // otherwise a section closed in one test would start closed in the next. The base TearDown runs
  // last because it destroys the window.
  void TearDown() override {
    featureTourRunning().setValue(false);
    for (const char* id : {"learn", "library", "explore", "planning", "shooting", "cards", "general", "test"}) {
      platform::Preferences::instance().remove(sectionExpandedKey(id));
    }
    MenuWindowTest::TearDown();
  }
  // The section is shown but not settled, so its stored state has not been read yet when this
  // returns. Callers settle themselves, or act first to test that gap. The parent base owns the
  // section.
  HomeMenuSection* section(const char* id) {
    auto* made = new HomeMenuSection(id, "Test", new QWidget, base);
    made->resize(300, 120);
    made->show();
    return made;
  }

};

TEST_F(MenuViewTest, ASectionRemembersItsStateAcrossMenusInTapOrder) {
  HomeMenuSection* first = section("test");
  settle();
  EXPECT_TRUE(first->expanded()) << "nothing stored: open";
  QTest::mouseClick(first->header(), Qt::LeftButton);
  EXPECT_FALSE(first->expanded());
  EXPECT_TRUE(first->body()->isHidden());
  EXPECT_EQ(first->header()->objectName(), "home_menu_section_test");
  EXPECT_EQ(first->header()->toolTip(), "Expand");
  EXPECT_EQ(platform::Preferences::instance().getBool("home_menu_section_test_expanded"), false);

  // The second section shares the id, and so the preference key, with the first. It is checked on
  // both sides of settle because the stored false is read asynchronously.
  HomeMenuSection* next = section("test");
  EXPECT_TRUE(next->expanded()) << "a new menu starts open";
  settle();
  EXPECT_FALSE(next->expanded()) << "and closes once the stored value is read";

  // The section is closed at this point, so the first click opens it and the second closes it
  // again. The writes must land in tap order, or true would be left in the store.
  QTest::mouseClick(next->header(), Qt::LeftButton);
  QTest::mouseClick(next->header(), Qt::LeftButton);
  EXPECT_EQ(platform::Preferences::instance().getBool("home_menu_section_test_expanded"), false)
      << "two quick taps store true, then false";

  // The stored true and the tap disagree on purpose: the section starts open, the tap closes it,
  // and the late read of true must not open it again.
  platform::Preferences::instance().setBool(sectionExpandedKey("test"), true);
  HomeMenuSection* tapped = section("test");
  QTest::mouseClick(tapped->header(), Qt::LeftButton);  // before the stored value arrives
  settle();
  EXPECT_FALSE(tapped->expanded()) << "the user's tap wins over the stored value";
}

TEST_F(MenuViewTest, AGuidedTourShowsClosedSectionsWithoutChangingThem) {
  platform::Preferences::instance().setBool(sectionExpandedKey("test"), false);
  HomeMenuSection* closed = section("test");
  settle();
  ASSERT_FALSE(closed->showsBody());
  // No settle follows the change of the flag, so the section has to react within setValue. The
  // tour affects showsBody but not expanded, which is why the two are checked apart.
  featureTourRunning().setValue(true);
  EXPECT_TRUE(closed->showsBody());
  EXPECT_FALSE(closed->body()->isHidden());
  EXPECT_FALSE(closed->expanded());
  featureTourRunning().setValue(false);
  EXPECT_TRUE(closed->body()->isHidden()) << "closed again after the tour";
  // The stored value must still be false, since a tour that wrote its temporary opening to the
  // preferences would leave the section open in later menus.
  EXPECT_EQ(platform::Preferences::instance().getBool(sectionExpandedKey("test")), false);
}

TEST_F(MenuViewTest, ToolsGoTwoToARowAndAnOddLastOneFillsItsRow) {
  std::vector<HomeMenuTool> tools;
  for (int i = 0; i < 7; ++i) tools.push_back({.icon = "star", .label = QString("Tool %1").arg(i)});
  auto* grid = new HomeMenuToolGrid(std::move(tools), base);
  grid->resize(320, 300);
  grid->show();
  settle();
  // Seven tools fill three rows of two and leave one over: 2 + 2 + 2 + 1, so four rows.
  ASSERT_EQ(grid->rows().size(), 4u);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(grid->rows()[row].size(), 2u) << row;
  ASSERT_EQ(grid->rows()[3].size(), 1u);
  const QWidget* last = grid->rows()[3][0]->parentWidget();
  EXPECT_EQ(last->width(), grid->width()) << "the last tile spans the whole width";
  // With a grid 320 wide the bound is 161, so a paired tile may take at most half, 160. A gap
  // between the tiles only makes it narrower.
  EXPECT_LT(grid->rows()[0][0]->parentWidget()->width(), grid->width() / 2 + 1);
}

TEST_F(MenuViewTest, EntriesShowBadgesOnlyAboveZeroAndDisabledOnesDoNothing) {
  int taps = 0;
  const auto count = [&] { ++taps; };
  // The disabled entry gets the same callback and a badge count, so the test can show that
  // disabling blocks the tap but hides neither.
  auto* disabled = new HomeMenuEntry({.icon = "star", .title = "Off", .onTap = count, .badgeCount = 2,
                                      .subtitle = QString("still shown"), .enabled = false});
  auto* plain = new HomeMenuEntry({.icon = "star", .title = "Plain", .onTap = count});
  auto* badged = new HomeMenuEntry({.icon = "star", .title = "Badged", .onTap = count, .badgeCount = 3});
  auto* list = new HomeMenuEntryList({disabled, plain, badged}, base);
  list->resize(320, 200);
  list->show();
  settle();
  // Dividers stand only between entries, so three entries give two.
  EXPECT_EQ(list->dividerCount(), 2);
  EXPECT_EQ(disabled->titleLabel()->colour(), &ThemeColors::dimText);
  ASSERT_NE(disabled->badge(), nullptr) << "a disabled row keeps its badge";
  EXPECT_EQ(plain->badge(), nullptr);
  ASSERT_NE(badged->badge(), nullptr);
  EXPECT_EQ(static_cast<HomeMenuCountBadge*>(badged->badge())->text(), "3");
  // The click on the disabled row comes first, while the counter is still 0; the later click on an
  // enabled row proves that the shared callback does work.
  QTest::mouseClick(disabled->tapArea(), Qt::LeftButton);
  EXPECT_EQ(taps, 0);
  QTest::mouseClick(badged->tapArea(), Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

TEST_F(MenuViewTest, AWideTitleIsSqueezedSidewaysOnOneLine) {
  auto* label = new common::FittedLabel("A title far too wide for the little room it has been given", 1.0, 500,
                                &ThemeColors::text, base);
  label->resize(120, label->sizeHint().height());
  label->show();
  EXPECT_GT(label->naturalWidth(), 120);
  // The scale is the available width over the natural width: a text needing 480 in a width of 120
  // would be drawn at 0.25. Only the horizontal direction shrinks, so the height still equals the
  // size hint.
  EXPECT_NEAR(label->horizontalScale(), 120 / label->naturalWidth(), 1e-9);
  EXPECT_EQ(label->height(), label->sizeHint().height()) << "its height stays one line";
  label->resize(2000, label->height());
  EXPECT_EQ(label->horizontalScale(), 1.0) << "it never grows";
  // The arguments are the natural width, then the available one. 50 in 100 would give 2 but is
  // capped at 1, while 200 in 100 gives 0.5.
  EXPECT_DOUBLE_EQ(common::fittedLabelScale(50, 100), 1.0);
  EXPECT_DOUBLE_EQ(common::fittedLabelScale(200, 100), 0.5);
}

TEST_F(MenuViewTest, StatTilesShowADashUntilTheCountIsKnown) {
  // An absent count is not the same as zero: nullopt stands for a number not yet loaded and shows
  // the dash.
  auto* tile = new HomeMenuStatTile("place_outlined", std::nullopt, "Markers", {}, base);
  EXPECT_EQ(tile->valueText(), QStringLiteral("—"));
  tile->setCount(123456);
  EXPECT_EQ(tile->valueText(), "123K");
}

TEST_F(MenuViewTest, TheLibraryRowLoadsOnceAfterABurstOfItsOwnKindsOfChanges) {
  user_data::UserDataSyncService& sync = user_data::userDataSyncService();
  // The cache is shared state that a new row shows before its own load ends. The seeded numbers
  // differ from each other, so tile 1 reading 5 shows that it holds the markers.
  libraryCountsCache() = LibraryCounts{.plans = 4, .markers = 5, .tracks = 6};
  auto* row = new HomeMenuLibraryRow(sync, {}, base);
  row->resize(360, row->height());
  row->show();
  EXPECT_EQ(row->tiles()[1]->valueText(), "5") << "the last known counts at once";
  // Counts that differ from the seed are the sign that the store has been read, so this wait
  // depends on the store not holding exactly 4, 5 and 6.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return row->counts() != LibraryCounts{4, 5, 6}; }))
      << "read from the store";
  EXPECT_EQ(row->loadsRun(), 1);
  // A finished load also updates the cache, which gives the next menu fresh numbers to start from.
  EXPECT_EQ(row->counts(), libraryCountsCache());

  sync.changes().publishChangedKinds({user_data::OrvaneUserDataKind::settings});
  EXPECT_FALSE(row->loadPending()) << "settings are not counted";
  sync.changes().publishChangedKinds({user_data::OrvaneUserDataKind::marker});
  // Events are processed after each publication so that the three changes arrive separately. The
  // load must still be pending after the last one, which shows that it waits for the burst to end.
  QCoreApplication::processEvents();
  sync.changes().publishChangedKinds({user_data::OrvaneUserDataKind::plan});
  QCoreApplication::processEvents();
  sync.changes().publishChangedKinds({user_data::OrvaneUserDataKind::track});
  QCoreApplication::processEvents();
  EXPECT_TRUE(row->loadPending());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !row->loadPending(); }));
  // The total includes the first load: one when the row appeared plus one for marker, plan and
  // track together.
  EXPECT_EQ(row->loadsRun(), 2) << "one load for the burst";
}

TEST_F(MenuViewTest, WithoutAHomePageAMenuActionIsDropped) {
  bool acted = false;
  // The window holds only the plain base page, so there is no home page to act on and the callback
  // must be dropped.
  closeMenuThen(base, [&](QWidget*) { acted = true; });
  // The condition never holds, so this just runs the event loop for 400 ms to give a late callback
  // time to show up. The result is ignored because running out of time is expected.
  orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(400));
  EXPECT_FALSE(acted);
}

TEST_F(MenuViewTest, TheDrawerWithClosedSections) {
  platform::runDetached(navigator->push(buildHomeMenuRoute()));
  settle();
  auto* menu = dynamic_cast<HomeMenu*>(navigator->currentRoute()->page());
  ASSERT_NE(menu, nullptr);
  // 0.84 × 420 is 352.8, and the fraction is cut off.
  EXPECT_EQ(menu->width(), 352) << "0.84 of a 420 window";
  // The header carries the bundled application icon: blue sky over a grey ridge.
  QWidget* mark = menu->findChild<QWidget*>("homeMenuAppMark");
  ASSERT_NE(mark, nullptr);
  const QImage icon = mark->grab().toImage();
  // One pixel is sampled near the top and one lower down. Comparing colour channels instead of
  // exact values leaves room for scaling and smoothing of the icon.
  const QColor sky = icon.pixelColor(20, 8);
  const QColor ridge = icon.pixelColor(20, 36);
  EXPECT_GT(sky.blue(), sky.red() + 30);
  EXPECT_LT(std::abs(ridge.blue() - ridge.red()), 15);
  // Sections start open, so one click closes each of these three. The library section is left
  // alone as the counterpart checked below.
  for (const char* id : {"learn", "explore", "planning"}) QTest::mouseClick(menu->section(id)->header(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(menu->section("learn")->showsBody());
  EXPECT_TRUE(menu->section("library")->showsBody());
  snapshot("home_menu_sections_closed");
  menu->body()->verticalScrollBar()->setValue(menu->body()->verticalScrollBar()->maximum());
  settle();
  snapshot("home_menu_sections_bottom");
  // The offset is kept outside the menu, so it survives the pop. It must be above 0, or the
  // comparison after reopening would prove nothing.
  const int offset = homeMenuScrollOffset();
  EXPECT_GT(offset, 0);
  navigator->pop();
  settle();
  platform::runDetached(navigator->push(buildHomeMenuRoute()));
  settle();
  // The second push builds a new menu, so the pointer has to be fetched again before use.
  menu = dynamic_cast<HomeMenu*>(navigator->currentRoute()->page());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->body()->verticalScrollBar()->value(), offset) << "it reopens where it was left";
  // Resetting the shared offset lets menus in later tests open at the top.
  homeMenuScrollOffset() = 0;
}

TEST_F(MenuViewTest, TheCommunityBadgeFollowsTheUnreadRepliesWhileTheMenuIsOpen) {
  // The notifier is declared before the port fill that hands out its address, so it is destroyed
  // after the fill.
  platform::ValueNotifier<int> unread{3};
  orvane::testing::ScopedPortFill rail(homeRailPort, [&](HomeRailPort& port) {
    port.feedbackUnreadCount = [&] { return &unread; };
  });
  platform::runDetached(navigator->push(buildHomeMenuRoute()));
  settle();
  auto* menu = dynamic_cast<HomeMenu*>(navigator->currentRoute()->page());
  ASSERT_NE(menu, nullptr);
  auto* community = dynamic_cast<HomeMenuEntry*>(menu->entry("learn.community"));
  ASSERT_NE(community, nullptr);
  ASSERT_NE(community->badge(), nullptr);
  EXPECT_EQ(static_cast<HomeMenuCountBadge*>(community->badge())->text(), "3");
  // The badge is checked straight after setValue without settling, so the entry must update inside
  // the notification. Going 3, 0, 7 covers both removing the badge and creating it again.
  unread.setValue(0);
  EXPECT_EQ(community->badge(), nullptr) << "no badge for 0";
  unread.setValue(7);
  ASSERT_NE(community->badge(), nullptr);
  EXPECT_EQ(static_cast<HomeMenuCountBadge*>(community->badge())->text(), "7");
  // The open menu follows a notifier local to this test, so the menu is closed and settled away
  // before that notifier goes out of scope. The fixture's TearDown would come too late.
  navigator->pop();
  settle();
}

TEST_F(MenuViewTest, TheVersionLineRunsOneCheckAtATimeAndShowsItsOutcomeForFourSeconds) {
  int checks = 0;
  // The completer holds the check open until the test completes it, which makes the busy state
  // observable without timing.
  platform::Completer<std::optional<QString>> outcome;
  orvane::testing::ScopedPortFill menuPort(homeMenuPort, [&](HomeMenuPort& port) {
    // This lambda is a coroutine that uses its captures by reference, also after it is suspended,
    // so the closure and both captured locals must stay alive until the check has ended.
    port.checkForAppUpdate = [&](const QWidget*) -> QCoro::Task<std::optional<QString>> {
      ++checks;
      co_return co_await outcome;
    };
  });
  auto* line = new HomeMenuVersionLine("v1.2.0+45", base);
  line->show();
  QTest::mouseClick(line->tapArea(), Qt::LeftButton);
  QTest::mouseClick(line->tapArea(), Qt::LeftButton);
  EXPECT_EQ(checks, 1) << "a tap during a check does nothing";
  EXPECT_TRUE(line->busy());
  EXPECT_EQ(line->status(), "Checking for updates…");
  outcome.complete(QString("You have the latest version"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !line->busy(); }));
  EXPECT_EQ(line->status(), "You have the latest version");
  // The 30 s is only a ceiling for slow machines; the loop ends as soon as the status is empty.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return line->status().isEmpty(); }, std::chrono::seconds(30)))
      << "the outcome goes after 4 s";
}

TEST_F(MenuViewTest, LongerLanguagesSqueezeTheirTitlesIntoTheDrawer) {
  for (const char* locale : {"de", "ar"}) {
    // Each pass replaces the window and navigator made by SetUp or the previous pass, so no
    // pointer from before this call may be used after it.
    open(locale, {360, 760});
    platform::runDetached(navigator->push(buildHomeMenuRoute()));
    settle();
    auto* menu = dynamic_cast<HomeMenu*>(navigator->currentRoute()->page());
    ASSERT_NE(menu, nullptr) << locale;
    EXPECT_EQ(menu->width(), 302) << "0.84 of 360, rounded down";
    auto* tutorials = dynamic_cast<HomeMenuEntry*>(menu->entry("learn.tutorials"));
    ASSERT_NE(tutorials, nullptr) << locale;
    EXPECT_LE(tutorials->titleLabel()->horizontalScale(), 1.0);
    snapshot((std::string("home_menu_") + locale).c_str());
  }
}

TEST_F(MenuViewTest, TheReleaseNotesShowThisPlatformsLines) {
  platform::runDetached(navigator->push(
      std::make_unique<platform::ui::PageRoute>(new ReleaseNotesPage, platform::ui::RouteSettings{})));
  settle();
  auto* page = dynamic_cast<ReleaseNotesPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !page->loading(); }));
  settle();
  EXPECT_TRUE(page->errorText().isEmpty()) << page->errorText().toStdString();
  ASSERT_FALSE(page->rows().empty());
  EXPECT_TRUE(page->rows().front().heading);
  EXPECT_EQ(page->rows().front().text, "0.1.0 (1)");
  bool desktopLine = false;
  // Lines meant for other platforms must be filtered out and the bold markers stripped. The flag
  // makes sure a desktop line is kept, so a filter that drops everything cannot pass.
  for (const ReleaseNotesPage::Row& row : page->rows()) {
    EXPECT_FALSE(row.text.contains("Augmented-reality")) << "a phone line";
    EXPECT_FALSE(row.text.contains("direct-download")) << "an Android channel line";
    EXPECT_FALSE(row.text.contains("**"));
    if (row.text.startsWith("The desktop menu bar")) desktopLine = true;
  }
  EXPECT_TRUE(desktopLine);
  snapshot("release_notes_page");
}

TEST(ReleaseNotesRows, LinesBeforeTheFirstHeadingAreSkipped) {
  // The title and the intro come before any "## " heading and are dropped. The WINDOW line stays
  // without its tag and the IOS line is filtered out, leaving the heading and "Desk".
  const auto rows = releaseNoteRows("# Title\n- intro\n## 1.0.0 (2)\n- (WINDOW) Desk\n- (IOS) Phone\n",
                                    ReleaseNotePlatform::window);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].heading);
  EXPECT_EQ(rows[0].text, "1.0.0 (2)");
  EXPECT_EQ(rows[1].text, "Desk");
}

TEST_F(MenuViewTest, ChineseReadsTheChineseNotesAndAMissingOverlayFallsBackToTheBase) {
  open("zh", {420, 820});
  EXPECT_NE(orvane::testing::runTask(loadReleaseNotes(base)).find("版本历史"), std::string::npos);
  open("de", {420, 820});
  EXPECT_EQ(releaseNotesLocaleOf(base).language, "de");
  EXPECT_EQ(orvane::testing::runTask(loadReleaseNotes(base)), readTextAsset("changelog/CHANGELOG.md"))
      << "no German file is shipped: the English base";
  // Reading a missing asset directly throws, so the fallback to the base file belongs to
  // loadReleaseNotes and not to readTextAsset.
  EXPECT_THROW(readTextAsset("changelog/CHANGELOG_xx.md"), std::runtime_error);
}

}  // namespace
}  // namespace orvane::home
