/*
 * Starts the whole application in its host window and checks that the native menu bar and the
 * application agree. Menus and titles flow from the application to the window, and triggered items
 * and help searches flow back and open pages on the application's navigator. Because much of this
 * runs through queued work, the tests settle or run the event loop between an action and its
 * check. Menus are addressed by position: 0 application, 1 Edit, 2 View, 3 Window, 4 Help.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <memory>

#include "home/locator/ui/feature_index_page.h"
#include "home/shell/home_page_slot.h"
#include "home/update_check/software_update_check.h"
#include "host/desktop_menu_handler.h"
#include "host/host_app_fixture.h"
#include "host/main_window.h"
#include "platform/core/channel_registry.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "platform/ui/route.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

// Modal pages such as the Feature Index stand in their own page host.
home::FeatureIndexPage* featureIndexIn(QWidget* page) {
  // The cast gives null for a null page as well as for a page of another type, so the null check
  // is needed only before searching the children.
  if (auto* index = dynamic_cast<home::FeatureIndexPage*>(page)) return index;
  return page != nullptr ? page->findChild<home::FeatureIndexPage*>() : nullptr;
}

using nlohmann::json;
using orvane::testing::runTask;

class DesktopMenuTest : public testing::HostAppTest {
 protected:
  QMenu* menu(int index) const {
    const QList<QAction*> tops = window->menuBar()->actions();
    // A missing menu gives null instead of an out-of-range access, which lets a test poll while
    // the menu bar is being rebuilt.
    return index < tops.size() ? tops[index]->menu() : nullptr;
  }
  QAction* item(const char* name) const { return window->menuBar()->findChild<QAction*>(QString::fromLatin1(name)); }
  // The pointer is fetched anew at each call, since triggering an item can put another route in
  // front.
  platform::ui::Route* frontRoute() const { return root::AppRoot::current()->navigator().currentRoute(); }
};

TEST_F(DesktopMenuTest, TheMenuBarShowsTheApplicationsMenusWithTheirShortcuts) {
  QStringList titles;
  for (QAction* top : window->menuBar()->actions()) titles << top->text();
  // Comparing the whole list checks the order too, and the indexes used with menu() depend on it.
  EXPECT_EQ(titles, (QStringList{"Orvane Zuzur", "Edit", "View", "Window", "Help"}));

  struct Shortcut {
    const char* item;
    QKeySequence keys;
  };
  for (const Shortcut& expected : {Shortcut{"app.settings", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                                   Shortcut{"edit.undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                   Shortcut{"edit.redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                                   Shortcut{"edit.cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
                                   Shortcut{"edit.copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                                   Shortcut{"edit.paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
                                   Shortcut{"edit.select_all", QKeySequence(Qt::CTRL | Qt::Key_A)}}) {
    QAction* action = item(expected.item);
    ASSERT_NE(action, nullptr) << expected.item;
    EXPECT_EQ(action->shortcut(), expected.keys) << expected.item;
  }
  EXPECT_EQ(item("app.settings")->text(), "Settings\u2026");
  EXPECT_EQ(item("edit.paste")->text(), "Paste");
  // The doubled ampersand is how Qt menus show a single one.
  EXPECT_EQ(item("help.community")->text(), "Forum && Feedback") << "an ampersand is no mnemonic";

  // The host's own items stand where the application put them.
  EXPECT_TRUE(menu(0)->actions().contains(item("app.quit")));
  EXPECT_TRUE(menu(2)->actions().contains(item("view.full_screen")));
  for (const char* name : {"window.minimize", "window.zoom", "window.bring_all_to_front"}) {
    // Looking for the action in this menu's own list checks its place; item() alone would find it
    // anywhere in the menu bar.
    EXPECT_TRUE(menu(3)->actions().contains(item(name))) << name;
  }
  // Help: the search field first, then the guides, the about page and feedback.
  ASSERT_NE(window->menuHandler().helpSearchField(), nullptr);
  EXPECT_EQ(window->menuHandler().helpMenu(), menu(4));
  EXPECT_EQ(window->menuHandler().windowMenu(), menu(3));
  QStringList help;
  for (QAction* action : menu(4)->actions()) {
    // Separators and entries without an object name drop out, so the comparison below covers the
    // named items and their order.
    if (!action->isSeparator() && !action->objectName().isEmpty()) help << action->objectName();
  }
  EXPECT_EQ(help, (QStringList{"help.tutorials", "help.feature_index", "help.pro_migration", "help.community",
                               "help.about", "help.feedback"}));

  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/host_snapshots");
  // Saving does not create directories, so the folder is made first; mkpath also succeeds when it
  // already exists.
  QDir().mkpath(dir);
  EXPECT_TRUE(window->grab().save(dir + "/main_window_menu_bar.png"));
}

TEST_F(DesktopMenuTest, TheHostsOwnItemsTakeTheTitlesTheApplicationSends) {
  EXPECT_EQ(window->menuHandler().menuLabels().size(), 12u);
  EXPECT_EQ(item("app.quit")->text(), "Quit Orvane Zuzur");
  EXPECT_EQ(item("app.hide")->text(), "Hide Orvane Zuzur");
  EXPECT_EQ(item("window.bring_all_to_front")->text(), "Bring All to Front");
  EXPECT_EQ(window->windowTitle(), "Orvane Zuzur");

  // A new language rebuilds the menus and sends all twelve titles again.
  common::chosenLocaleNotifier().setValue(common::LocaleParts{"de", std::nullopt, std::nullopt});
  // The catalogue of the new language loads in the background.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    // Each poll settles the application first, so that work queued by the finished catalogue can
    // reach the menu bar before the title is read.
    settle();
    // The Edit menu's title serves as the sign that the German menus are in place; the null check
    // covers a moment without that menu.
    return menu(1) != nullptr && menu(1)->title() == "Bearbeiten";
  }));
  // Actions are looked up by name again, because a pointer taken before the rebuild might no
  // longer be valid.
  EXPECT_EQ(item("app.quit")->text(), "Orvane Zuzur beenden");
  EXPECT_EQ(window->menuHandler().menuLabels().at("performMiniaturize:"), "Minimieren");
  EXPECT_EQ(item("view.full_screen")->text(), "Vollbildmodus aktivieren");
}

TEST_F(DesktopMenuTest, TheFullScreenItemFollowsTheWindowWhenItsMenuOpens) {
  window->showFullScreen();
  // Lets the change of window state be delivered before the menu asks for it.
  QCoreApplication::processEvents();
  // Stands for the user opening the View menu, which is when the title is chosen: "Exit Full
  // Screen" in full screen, "Enter Full Screen" after showNormal().
  emit menu(2)->aboutToShow();
  EXPECT_EQ(item("view.full_screen")->text(), "Exit Full Screen");
  window->showNormal();
  QCoreApplication::processEvents();
  emit menu(2)->aboutToShow();
  EXPECT_EQ(item("view.full_screen")->text(), "Enter Full Screen");
}

TEST_F(DesktopMenuTest, NativeEditActsOnlyOnANativeControlWithTheFocus) {
  const auto nativeEdit = [](json command) {
    return runTask(platform::MethodChannel(platform::kDesktopMenuChannel).invokeMethod("nativeEdit", command));
  };
  // The application's own view performs its edits itself.
  QApplication::setActiveWindow(window.get());
  // The focus is on the application's page inside the host window, so the false below means that
  // the host left the copy to the application.
  home::currentHomePage()->setFocus();
  EXPECT_EQ(nativeEdit("copy"), json(false));

  QLineEdit native;
  native.setText(QStringLiteral("native text"));
  native.show();
  QApplication::setActiveWindow(&native);
  native.setFocus();
  // A line edit copies only its selection; without one the clipboard would stay empty.
  native.selectAll();
  ASSERT_EQ(QApplication::focusWidget(), &native);
  // Makes sure that the text found afterwards comes from this copy.
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(nativeEdit("copy"), json(true));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "native text");
  EXPECT_EQ(nativeEdit("delete"), json(false)) << "no standard edit action";
  // An object is refused even though it contains the name of a valid action.
  EXPECT_EQ(nativeEdit(json{{"command", "copy"}}), json(false));
  EXPECT_THROW(runTask(platform::MethodChannel(platform::kDesktopMenuChannel).invokeMethod("print")),
               platform::MissingPluginError);
}

TEST_F(DesktopMenuTest, TheHelpSearchFindsAFeatureAndOpensItInTheFeatureIndex) {
  DesktopMenuHandler& handler = window->menuHandler();
  // Typing searches; the answer is awaited here as the menu would await it.
  handler.helpSearchField()->setText(QStringLiteral("map center"));
  // Waiting for the task guarantees that the answer is in the menu before its actions are read.
  runTask(handler.searchHelp(QStringLiteral("map center")));
  QAction* found = nullptr;
  for (QAction* action : handler.helpMenu()->actions()) {
    // The typed text is lower case, but the result carries the feature's own title, "Map center",
    // and is matched by that.
    if (action->objectName() == "helpSearchResult" && action->text() == "Map center") found = action;
  }
  ASSERT_NE(found, nullptr) << "the selection's map-centre feature is listed";
  // The menu is opened only to take its picture, and it is closed again before the result is
  // triggered.
  handler.helpMenu()->popup(window->mapToGlobal(QPoint(300, 24)));
  QCoreApplication::processEvents();
  const QString snapshots = QCoreApplication::applicationDirPath() + QStringLiteral("/host_snapshots");
  QDir().mkpath(snapshots);
  EXPECT_TRUE(handler.helpMenu()->grab().save(snapshots + QStringLiteral("/help_menu_search.png")));
  handler.helpMenu()->close();
  // A feature with no guided route and no place to show it opens the
  // Feature Index searching for its name.
  found->trigger();
  // The page opens through the application's queued work, so the front route is not read before
  // that has run.
  settle();
  auto* index = featureIndexIn(frontRoute()->page());
  ASSERT_NE(index, nullptr);
  // The query is the title of the chosen result, not the lower-case text that was typed.
  EXPECT_EQ(index->query(), "Map center");

  // An empty search lists nothing.
  runTask(handler.searchHelp(QStringLiteral("   ")));
  // Three spaces count as an empty search, and the "Map center" result from before must be gone as
  // well.
  for (QAction* action : handler.helpMenu()->actions()) EXPECT_NE(action->objectName(), "helpSearchResult");
}

TEST_F(DesktopMenuTest, PressingEnterInTheHelpSearchShowsAllHelpTopicsForTheText) {
  QLineEdit* field = window->menuHandler().helpSearchField();
  field->setText(QStringLiteral("moon"));
  // Emits the signal that the Enter key would cause, so the test needs neither an open menu nor
  // the keyboard focus. The text to search for is the one set in the field just above.
  emit field->returnPressed();
  settle();
  auto* index = featureIndexIn(frontRoute()->page());
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->query(), "moon");
}

TEST_F(DesktopMenuTest, TheFeatureIndexItemOpensTheFeatureIndex) {
  item("help.feature_index")->trigger();
  settle();
  EXPECT_NE(featureIndexIn(frontRoute()->page()), nullptr);
}

TEST_F(DesktopMenuTest, ThisHostOffersNoSoftwareUpdateService) {
  // The known availability is shared by the process, so it is reset before the query and again at
  // the end, which keeps this test and later ones from seeing each other's answer.
  home::resetSoftwareUpdateAvailabilityForTesting();
  EXPECT_FALSE(runTask(home::querySoftwareUpdateAvailable()));
  EXPECT_FALSE(runTask(home::checkForSoftwareUpdates()));
  // The two helpers above answer false without throwing, whereas a direct call on the channel does
  // raise the error.
  EXPECT_THROW(runTask(platform::MethodChannel(platform::kSoftwareUpdateChannel).invokeMethod("checkForUpdates")),
               platform::PlatformError);
  home::resetSoftwareUpdateAvailabilityForTesting();
}

}  // namespace
}  // namespace orvane::host
