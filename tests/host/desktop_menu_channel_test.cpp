/*
 * Sends calls over the desktop menu channel to a MainWindow whose menus come from a small set
 * declared in SetUp. The calls go through the host's menu handler, and the tests then look at the
 * resulting actions, titles, focus and clipboard. For the help search the direction turns round:
 * the window asks, and the test installs the channel handler that answers. The menu bar model and
 * the channel are shared by the whole process, so menus and handlers set here have to be taken
 * away again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <functional>
#include <vector>

#include "host/desktop_menu_handler.h"
#include "host/main_window.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/ui/platform_menu_bar.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using platform::ui::HostMenuItem;
using platform::ui::PlatformMenu;
using platform::ui::PlatformMenuItem;

// Waits for the reply, so an error from the handler comes out of this function as an exception. A
// method sent without arguments carries a JSON null.
json call(const std::string& method, json arguments = nullptr) {
  return runTask(platform::MethodChannel(platform::kDesktopMenuChannel).invokeMethod(method, std::move(arguments)));
}

// The window's menu channel over menus the test declares, without the
// application: what the host does with whatever the application sends.
class DesktopMenuChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame of an earlier run is stored in the settings; without this the window could start
    // from it.
    QSettings().remove(QString::fromLatin1(MainWindow::kFrameAutosaveName));
    window.show();
    PlatformMenuItem quit{.id = "app.quit", .hostItem = HostMenuItem::quit};
    // The modifier bit alone makes this key sequence non-empty for Qt although it names no key, so
    // a plain isEmpty() test on the declared shortcut would not catch it. The nested item below
    // repeats the case one level down.
    PlatformMenuItem nulKey{.id = "app.nul", .label = "Odd", .shortcut = QKeySequence(Qt::CTRL | Qt::Key(0))};
    PlatformMenuItem nested{.id = "app.more", .label = "More", .children = {PlatformMenuItem{
                                                                    .id = "app.more.nul",
                                                                    .label = "Deeper",
                                                                    .shortcut = QKeySequence(Qt::ALT | Qt::Key(0))}}};
    PlatformMenuItem settings{.id = "app.settings", .label = "Settings", .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Comma)};
    PlatformMenuItem fullScreen{.id = "view.full_screen", .hostItem = HostMenuItem::toggleFullScreen};
    PlatformMenuItem minimize{.id = "window.minimize", .hostItem = HostMenuItem::minimize};
    PlatformMenuItem guide{.id = "help.guide", .label = "Guide"};
    // The order here fixes the indexes the tests pass to menu(): 0 app, 1 view, 2 window, 3 help.
    platform::ui::PlatformMenuBar::instance().setMenus({PlatformMenu{"app", "App", {quit, nulKey, nested, settings}},
                                                       PlatformMenu{"view", "View", {fullScreen}},
                                                       PlatformMenu{"window", "Window", {minimize}},
                                                       PlatformMenu{"help", "Help", {guide}}});
  }
  // The menu bar model is a singleton that outlives the fixture. TearDown runs before the window
  // member is destroyed, so the menus are cleared while the window still exists.
  void TearDown() override { platform::ui::PlatformMenuBar::instance().clear(); }

  // The search is recursive and goes by object name, which is the declared id; that is how items
  // inside submenus are found as well.
  QAction* item(const char* name) const { return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name)); }
  QMenu* menu(int index) const { return window.menuBar()->actions().at(index)->menu(); }

  MainWindow window;
};

TEST_F(DesktopMenuChannelTest, ConfigureHelpTitlesTheHostsItemsAndKeepsTitlesALaterSetLacks) {
  EXPECT_EQ(call("configureHelp", json::object()), json()) << "an empty set changes no title";
  EXPECT_EQ(item("app.quit")->text(), "Quit");
  EXPECT_EQ(window.menuHandler().helpMenu(), menu(3)) << "but the help and window menus are still set";
  EXPECT_EQ(window.menuHandler().windowMenu(), menu(2));

  EXPECT_EQ(call("configureHelp", json{{"appName", "Orvane & Co"},
                                       {"terminate:", "Quit Orvane"},
                                       {"performMiniaturize:", "Minimise"},
                                       {"enterFullScreen", "Full Screen"}}),
            json());
  // Qt takes a single ampersand in a menu title as a mnemonic mark, so the name is doubled there,
  // while the window title takes it as it is.
  EXPECT_EQ(window.menuBar()->actions().front()->text(), "Orvane && Co");
  EXPECT_EQ(window.windowTitle(), "Orvane & Co");
  EXPECT_EQ(item("app.quit")->text(), "Quit Orvane");
  EXPECT_EQ(item("window.minimize")->text(), "Minimise");
  EXPECT_EQ(item("view.full_screen")->text(), "Full Screen");

  // Labels replace each other as a whole; a title already set stays.
  EXPECT_EQ(call("configureHelp", json{{"terminate:", "Beenden"}}), json());
  // The call before left four labels; the new set has one and is not merged into them. "Minimise"
  // survives below only because the title was already written to the action.
  EXPECT_EQ(window.menuHandler().menuLabels().size(), 1u);
  EXPECT_EQ(item("app.quit")->text(), "Beenden");
  EXPECT_EQ(item("window.minimize")->text(), "Minimise");

  // Anything but a map of texts counts as an empty map.
  for (const json& odd : {json("labels"), json::array({"terminate:"}), json{{"terminate:", 3}}, json()}) {
    EXPECT_EQ(call("configureHelp", odd), json()) << odd.dump();
    // The first odd value has to empty the one label left from above. In the object with the
    // number 3 the key is a known one, so it is the value's type that gets the map refused.
    EXPECT_TRUE(window.menuHandler().menuLabels().empty()) << odd.dump();
    EXPECT_EQ(item("app.quit")->text(), "Beenden") << odd.dump();
  }
}

TEST_F(DesktopMenuChannelTest, TheFullScreenItemIsTitledForTheWindowsStateWhenItsMenuOpens) {
  call("configureHelp", json{{"enterFullScreen", "Vollbild"}, {"exitFullScreen", "Vollbild beenden"}});
  EXPECT_EQ(item("view.full_screen")->text(), "Vollbild");
  window.showFullScreen();
  // The signal is emitted by hand because the menu is never popped up here. The title is brought
  // up to date at this moment, so a changed window state needs it before the text is read.
  emit menu(1)->aboutToShow();
  EXPECT_EQ(item("view.full_screen")->text(), "Vollbild beenden");
  window.showNormal();
  emit menu(1)->aboutToShow();
  EXPECT_EQ(item("view.full_screen")->text(), "Vollbild");
  // Without the label of a state the title stays.
  call("configureHelp", json{{"enterFullScreen", "Plein écran"}});
  window.showFullScreen();
  emit menu(1)->aboutToShow();
  // The window is full screen now, but the last set has no exitFullScreen label, so the text from
  // enterFullScreen remains.
  EXPECT_EQ(item("view.full_screen")->text(), "Plein écran");
  window.showNormal();
}

TEST_F(DesktopMenuChannelTest, AnItemWhoseShortcutHasNoKeyShowsNoShortcut) {
  EXPECT_TRUE(item("app.nul")->shortcut().isEmpty());
  EXPECT_TRUE(item("app.more.nul")->shortcut().isEmpty()) << "submenus too";
  EXPECT_EQ(item("app.settings")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

TEST_F(DesktopMenuChannelTest, TypingInTheOpenHelpMenuGoesIntoItsSearchField) {
  QLineEdit* field = window.menuHandler().helpSearchField();
  ASSERT_NE(field, nullptr);
  // Qt gives keyboard focus only to widgets of the active window, so the window is activated
  // before the menu opens.
  QApplication::setActiveWindow(&window);
  menu(3)->popup(window.mapToGlobal(QPoint(200, 20)));
  // Focus may arrive a few events after the popup, hence the wait instead of a direct check.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return field->hasFocus(); }));
  menu(3)->close();
}

TEST_F(DesktopMenuChannelTest, NativeEditCarriesOutEveryActionOfItsTableOnANativeField) {
  QLineEdit field;
  field.show();
  QApplication::setActiveWindow(&field);
  field.setFocus();
  // Without the focus every nativeEdit below would answer false for a reason that has nothing to
  // do with its table.
  ASSERT_EQ(QApplication::focusWidget(), &field);
  // Old clipboard text could otherwise pass for the result of the copy.
  QGuiApplication::clipboard()->clear();

  // The steps build on each other: copy and cut use the selection made by selectAll, and paste
  // needs what cut left on the clipboard. The text goes from "sky" to empty, to "sky", then undo
  // takes back just the paste and redo repeats it.
  field.setText(QStringLiteral("sky"));
  EXPECT_EQ(call("nativeEdit", "selectAll"), json(true));
  EXPECT_EQ(field.selectedText(), "sky");
  EXPECT_EQ(call("nativeEdit", "copy"), json(true));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "sky");
  EXPECT_EQ(call("nativeEdit", "cut"), json(true));
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(call("nativeEdit", "paste"), json(true));
  EXPECT_EQ(field.text(), "sky");
  EXPECT_EQ(call("nativeEdit", "undo"), json(true));
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(call("nativeEdit", "redo"), json(true));
  EXPECT_EQ(field.text(), "sky");

  // The action must be a plain string with the exact spelling: "Copy" fails on its capital letter,
  // and the object fails even though it holds a valid name.
  for (const json& refused : {json("delete"), json("Copy"), json(7), json{{"action", "copy"}}, json()}) {
    EXPECT_EQ(call("nativeEdit", refused), json(false)) << refused.dump();
  }
  EXPECT_EQ(field.text(), "sky");
}

TEST_F(DesktopMenuChannelTest, NativeEditLeavesTheApplicationViewsOwnEditsToIt) {
  // This is the same kind of widget as in the test before, so only its place under the central
  // widget can make the answer differ.
  auto* inView = new QLineEdit(window.centralWidget());
  window.centralWidget()->layout()->addWidget(inView);
  inView->show();
  QApplication::setActiveWindow(&window);
  inView->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), inView);
  EXPECT_EQ(call("nativeEdit", "selectAll"), json(false));
}

TEST_F(DesktopMenuChannelTest, TheHelpSearchListsTheAnswerOnlyWhenItIsAListOfTextMaps) {
  const json good = json::array({{{"id", "sun"}, {"title", "Sun"}}, {{"id", "moon"}, {"title", "Moon"}}});
  struct Row {
    const char* name;
    std::function<QCoro::Task<json>()> answer;  // none: the application does not listen
    std::vector<QString> titles;
  };
  const auto replying = [](json answer) {
    // The coroutine reads the answer from its closure, so the closure must outlive the task. It
    // does, since the rows hold it until the end of the test.
    return [answer]() -> QCoro::Task<json> { co_return answer; };
  };
  const std::vector<Row> rows = {
      {"a list of text maps", replying(good), {"Sun", "Moon"}},
      {"an empty list", replying(json::array()), {}},
      {"a result with a number", replying(json::array({{{"id", "sun"}, {"title", "Sun"}}, {{"id", 7}, {"title", "Moon"}}})),
       {}},
      {"a result that is no map", replying(json::array({{{"id", "sun"}, {"title", "Sun"}}, "Moon"})), {}},
      {"a map instead of a list", replying(json{{"id", "sun"}, {"title", "Sun"}}), {}},
      {"an error", []() -> QCoro::Task<json> { throw platform::PlatformError("failed", "no index"); }, {}},
      {"nobody listening", nullptr, {}},
  };
  std::vector<json> asked;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Results of a search before, which the new answer replaces.
    platform::MethodChannel(platform::kDesktopMenuChannel)
        .setMethodCallHandler([&](const std::string&, const json& arguments) -> QCoro::Task<json> {
          asked.push_back(arguments);
          co_return json::array({{{"id", "old"}, {"title", "Old"}}});
        });
    // Puts "Old" into the menu first. A row that expects no titles then also proves that a bad or
    // missing answer clears the earlier results.
    runTask(window.menuHandler().searchHelp(QStringLiteral("old")));
    if (row.answer) {
      platform::MethodChannel(platform::kDesktopMenuChannel)
          .setMethodCallHandler([&](const std::string&, const json&) { return row.answer(); });
    } else {
      // An empty function takes the handler off the channel, which leaves the search with nobody
      // to ask.
      platform::MethodChannel(platform::kDesktopMenuChannel).setMethodCallHandler({});
    }
    runTask(window.menuHandler().searchHelp(QStringLiteral("sky")));
    std::vector<QString> titles;
    for (QAction* action : window.menuHandler().helpMenu()->actions()) {
      // The menu also holds its fixed entries, such as the guide, so results are told apart by
      // their object name.
      if (action->objectName() == "helpSearchResult") titles.push_back(action->text());
    }
    // One bad entry discards the whole list: in the rows with the number and the bare text, the
    // valid "Sun" is not shown either.
    EXPECT_EQ(titles, row.titles);
  }
  // The handlers capture locals of this test by reference, so none may stay on the channel after
  // it returns.
  platform::MethodChannel(platform::kDesktopMenuChannel).setMethodCallHandler({});
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), json({{"query", "old"}, {"limit", DesktopMenuHandler::kHelpSearchLimit}}));
}

TEST_F(DesktopMenuChannelTest, AnyOtherMethodIsNotImplemented) {
  for (const char* method : {"search", "openFeature", "showAllHelp", "print"}) {
    EXPECT_THROW(call(method), platform::MissingPluginError) << method;
  }
}

}  // namespace
}  // namespace orvane::host
