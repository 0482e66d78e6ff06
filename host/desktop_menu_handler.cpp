/*
 * Keeps the window's menu bar in step with the menus the application declares and carries search
 * and edit calls over the desktop-menu channel. A change of the declared menus rebuilds the whole
 * bar, after which configureMenus finds the Help and Window menus by position and applies the
 * stored labels; new labels take the same last step without a rebuild. Search runs the other way:
 * typing starts a coroutine that asks the application and puts the results into the Help menu.
 * Menus and actions are held through QPointer, since a rebuild can remove them while a search is
 * still waiting.
 */
#include "host/desktop_menu_handler.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidgetAction>

#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"

namespace orvane::host {

namespace {

using platform::ui::HostMenuItem;

// Holds the HostMenuItem of an action as an int. localize finds host items by it, since their text
// changes with the labels.
constexpr const char* kHostItemProperty = "orvaneHostItem";

// The label key of a host item and its title until the application sends one.
struct HostItemTitle {
  const char* key;
  const char* fallback;
};

// The keys must match those in the label map sent with "configureHelp". The key for
// toggleFullScreen is only a default, as localize picks it by the window's state.
HostItemTitle titleOf(HostMenuItem kind) {
  switch (kind) {
    case HostMenuItem::services:
      return {"services", "Services"};
    case HostMenuItem::hide:
      return {"hide:", "Hide"};
    case HostMenuItem::hideOthers:
      return {"hideOtherApplications:", "Hide Others"};
    case HostMenuItem::showAll:
      return {"unhideAllApplications:", "Show All"};
    case HostMenuItem::quit:
      return {"terminate:", "Quit"};
    case HostMenuItem::toggleFullScreen:
      return {"enterFullScreen", "Enter Full Screen"};
    case HostMenuItem::minimize:
      return {"performMiniaturize:", "Minimize"};
    case HostMenuItem::zoom:
      return {"performZoom:", "Zoom"};
    case HostMenuItem::bringAllToFront:
      return {"arrangeInFront:", "Bring All to Front"};
  }
  return {"", ""};
}

// The slot of a native text control that performs an Edit command.
const char* editSlotOf(const std::string& command) {
  // Only these six names can reach invokeMethod, whatever string the channel delivers.
  static const std::map<std::string, const char*> table{{"cut", "cut"},   {"copy", "copy"},
                                                        {"paste", "paste"}, {"selectAll", "selectAll"},
                                                        {"undo", "undo"}, {"redo", "redo"}};
  const auto found = table.find(command);
  return found == table.end() ? nullptr : found->second;
}

// A key equivalent of one NUL key: a shortcut with no key to press, which
// the menu would show as a bare modifier.
bool isNulKeyEquivalent(const QKeySequence& keys) { return keys.count() == 1 && keys[0].key() == Qt::Key(0); }

// A title as the menus show it: an "&" stands for itself, not for a
// keyboard mnemonic.
QString menuTitle(const std::string& text) { return QString::fromStdString(text).replace(u'&', QStringLiteral("&&")); }

// A search answer as the menu takes it: a list of maps of texts; any other
// shape lists nothing.
bool isSearchAnswer(const nlohmann::json& answer) {
  // One bad entry rejects the whole list, while an empty list passes. showHelpResults relies on
  // this check when it reads titles as text.
  if (!answer.is_array()) return false;
  for (const nlohmann::json& result : answer) {
    if (!result.is_object()) return false;
    for (const auto& [key, value] : result.items()) {
      if (!value.is_string()) return false;
    }
  }
  return true;
}

// Labels as the application sent them: a map of texts; anything else is none.
std::map<std::string, std::string> readLabels(const nlohmann::json& arguments) {
  std::map<std::string, std::string> labels;
  if (!arguments.is_object()) return labels;
  for (const auto& [key, value] : arguments.items()) {
    // A single value that is not text also discards the labels already read: {"appName": "A",
    // "services": 1} gives an empty map.
    if (!value.is_string()) return {};
    labels.emplace(key, value.get<std::string>());
  }
  return labels;
}

}  // namespace

DesktopMenuHandler::DesktopMenuHandler(QMainWindow& window) : QObject(&window), window_(window) {
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kDesktopMenuChannel, [this](const std::string& method, const nlohmann::json& arguments) {
        return handleCall(method, arguments);
      });
  // The listener reports later changes; the direct call below shows the menus that are already
  // declared.
  menuObservation_ = platform::ui::PlatformMenuBar::instance().addListener([this] { rebuildMenus(); });
  rebuildMenus();
}

// The registered lambda holds a bare this, so it has to be replaced before the object is gone.
DesktopMenuHandler::~DesktopMenuHandler() {
  platform::ChannelRegistry::instance().setMethodHandler(platform::kDesktopMenuChannel, {});
}

QCoro::Task<nlohmann::json> DesktopMenuHandler::handleCall(const std::string& method, const nlohmann::json& arguments) {
  if (method == "configureHelp") {
    // The new map replaces the old one entirely. If it is empty, localizeMenus returns early and
    // the titles already on display stay as they are.
    menuLabels_ = readLabels(arguments);
    configureMenus();
    co_return nlohmann::json();
  }
  if (method == "nativeEdit") co_return nlohmann::json(nativeEdit(arguments));
  throw platform::NotImplemented();
}

// True means that a native control took the command; false covers a wrong argument, no focused
// control and an unknown command.
bool DesktopMenuHandler::nativeEdit(const nlohmann::json& arguments) const {
  if (!arguments.is_string()) return false;
  QWidget* keyWindow = QApplication::activeWindow();
  QWidget* responder = keyWindow ? keyWindow->focusWidget() : nullptr;
  if (!responder) return false;
  // The application's own view performs its edits itself.
  const QWidget* applicationView = window_.centralWidget();
  if (applicationView && (responder == applicationView || applicationView->isAncestorOf(responder))) return false;
  const char* slot = editSlotOf(arguments.get<std::string>());
  if (!slot) return false;
  // The slot is looked up by name at run time, so a focused widget without it, such as a button,
  // gives false.
  return QMetaObject::invokeMethod(responder, slot);
}

// Menus are told apart by position alone: with File, Window and Help, Help is last and Window
// second to last. A single menu counts as Help and leaves windowMenu_ null.
void DesktopMenuHandler::configureMenus() {
  const QList<QAction*> tops = window_.menuBar()->actions();
  helpMenu_ = tops.empty() ? nullptr : tops.back()->menu();
  windowMenu_ = tops.size() < 2 ? nullptr : tops[tops.size() - 2]->menu();
  for (QAction* top : tops) {
    if (top->menu()) clearNulKeyEquivalents(top->menu());
  }
  localizeMenus();
}

void DesktopMenuHandler::localizeMenus() {
  if (menuLabels_.empty()) return;
  const QList<QAction*> tops = window_.menuBar()->actions();
  if (const auto name = menuLabels_.find("appName"); name != menuLabels_.end()) {
    const QString appName = QString::fromStdString(name->second);
    if (!tops.empty()) {
      tops.front()->setText(menuTitle(name->second));
      if (QMenu* appMenu = tops.front()->menu()) appMenu->setTitle(menuTitle(name->second));
    }
    // Menus are top-level widgets too, so they are passed over when the windows get the
    // application's name.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isWindow() && !qobject_cast<QMenu*>(top)) top->setWindowTitle(appName);
    }
  }
  for (QAction* top : tops) {
    if (top->menu()) localize(top->menu());
  }
}

void DesktopMenuHandler::clearNulKeyEquivalents(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (isNulKeyEquivalent(action->shortcut())) action->setShortcut(QKeySequence());
    if (action->menu()) clearNulKeyEquivalents(action->menu());
  }
}

// Visits submenus as well. A host item whose key has no label keeps its current text, and declared
// items are left alone because they lack the property.
void DesktopMenuHandler::localize(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    const QVariant host = action->property(kHostItemProperty);
    if (host.isValid()) {
      const auto kind = static_cast<HostMenuItem>(host.toInt());
      std::string key = titleOf(kind).key;
      if (kind == HostMenuItem::toggleFullScreen) key = window_.isFullScreen() ? "exitFullScreen" : "enterFullScreen";
      if (const auto label = menuLabels_.find(key); label != menuLabels_.end()) {
        action->setText(menuTitle(label->second));
      }
    }
    if (action->menu()) localize(action->menu());
  }
}

// Replaces all menus rather than comparing old with new, so pointers to the old ones must be reset
// here.
void DesktopMenuHandler::rebuildMenus() {
  QMenuBar* bar = window_.menuBar();
  // The old menus go with their actions (the bar only forgets them); one may
  // still be open while the item that replaced the menus runs.
  for (QAction* top : bar->actions()) {
    if (QMenu* old = top->menu()) {
      old->setParent(nullptr);
      old->deleteLater();
    }
  }
  bar->clear();
  // The old widgets live on until the event loop deletes them, so these QPointers would not be
  // null yet and a search could still write into the old menu.
  searchField_ = nullptr;
  resultsEnd_ = nullptr;
  resultActions_.clear();
  const auto& menus = platform::ui::PlatformMenuBar::instance().menus();
  for (const platform::ui::PlatformMenu& declared : menus) {
    QMenu* menu = bar->addMenu(menuTitle(declared.title));
    menu->setObjectName(QString::fromStdString(declared.id));
    // The last menu is recognised by its address in the list, which works because the loop binds
    // by reference. The search field goes in before the declared items so that it stands at the
    // top.
    if (&declared == &menus.back()) addHelpSearch(menu);
    fillMenu(menu, declared.items);
    // Titles that follow the window's state are set again whenever it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      if (!menuLabels_.empty()) localize(menu);
    });
  }
  bar->setVisible(!menus.empty());
  // The fresh actions carry their fallback titles until this call applies the stored labels.
  configureMenus();
}

// Calls itself for groups, which go into the same menu between separators, and for submenus, which
// get a menu of their own.
void DesktopMenuHandler::fillMenu(QMenu* menu, const std::vector<platform::ui::PlatformMenuItem>& items) {
  for (const platform::ui::PlatformMenuItem& item : items) {
    if (item.hostItem) {
      if (QAction* action = addHostItem(menu, *item.hostItem)) action->setObjectName(QString::fromStdString(item.id));
      continue;
    }
    if (item.isGroup) {
      // Neighbouring groups share one separator: for item A and groups (B) and (C), the menu reads
      // A, separator, B, separator, C. The one added after C is removed at the end.
      if (!menu->isEmpty() && !menu->actions().back()->isSeparator()) menu->addSeparator();
      fillMenu(menu, item.children);
      menu->addSeparator();
      continue;
    }
    if (!item.children.empty()) {
      QMenu* submenu = menu->addMenu(menuTitle(item.label));
      submenu->setObjectName(QString::fromStdString(item.id));
      fillMenu(submenu, item.children);
      continue;
    }
    QAction* action = menu->addAction(menuTitle(item.label));
    action->setObjectName(QString::fromStdString(item.id));
    action->setShortcut(item.shortcut);
    action->setAutoRepeat(true);
    // The callback is copied because item belongs to the declared list, which may change while
    // this action still exists.
    connect(action, &QAction::triggered, this, [onSelected = item.onSelected] {
      if (onSelected) onSelected();
    });
  }
  // A group at the end leaves no separator behind.
  if (!menu->isEmpty() && menu->actions().back()->isSeparator()) menu->removeAction(menu->actions().back());
}

// Returns nullptr for a kind that is not shown here, so the caller must check before using the
// action.
QAction* DesktopMenuHandler::addHostItem(QMenu* menu, HostMenuItem kind) {
  // This desktop has no services menu and shows one application window, so
  // neither the services nor "hide others" have anything to act on.
  if (kind == HostMenuItem::services || kind == HostMenuItem::hideOthers) return nullptr;
  QAction* action = menu->addAction(QString::fromLatin1(titleOf(kind).fallback));
  action->setProperty(kHostItemProperty, static_cast<int>(kind));
  if (kind == HostMenuItem::quit) action->setShortcut(QKeySequence::Quit);
  if (kind == HostMenuItem::toggleFullScreen) action->setShortcut(QKeySequence::FullScreen);
  if (kind == HostMenuItem::minimize) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(action, &QAction::triggered, this, [this, kind] { performHostItem(kind); });
  return action;
}

void DesktopMenuHandler::performHostItem(HostMenuItem kind) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  switch (kind) {
    case HostMenuItem::hide:
      // There is no hidden state to enter, so each visible window is minimised; showAll reverses
      // this by restoring minimised windows.
      for (QWidget* top : windows) {
        if (top->isWindow() && top->isVisible() && !qobject_cast<QMenu*>(top)) top->showMinimized();
      }
      return;
    case HostMenuItem::showAll:
      for (QWidget* top : windows) {
        if (top->isMinimized()) top->showNormal();
      }
      return;
    case HostMenuItem::quit:
      // Windows are asked to close first, so they get their close event before the application is
      // told to quit.
      QApplication::closeAllWindows();
      QApplication::quit();
      return;
    case HostMenuItem::toggleFullScreen:
      if (window_.isFullScreen()) {
        window_.showNormal();
      } else {
        window_.showFullScreen();
      }
      return;
    case HostMenuItem::minimize:
      window_.showMinimized();
      return;
    case HostMenuItem::zoom:
      if (window_.isMaximized()) {
        window_.showNormal();
      } else {
        window_.showMaximized();
      }
      return;
    case HostMenuItem::bringAllToFront:
      for (QWidget* top : windows) {
        if (top->isWindow() && top->isVisible() && !qobject_cast<QMenu*>(top)) top->raise();
      }
      // raise only changes the stacking order; this call asks for the keyboard focus for the main
      // window.
      window_.activateWindow();
      return;
    case HostMenuItem::services:
    case HostMenuItem::hideOthers:
      return;
  }
}

void DesktopMenuHandler::addHelpSearch(QMenu* menu) {
  auto* field = new QLineEdit(menu);
  field->setObjectName(QStringLiteral("helpSearchField"));
  field->setClearButtonEnabled(true);
  field->setMinimumWidth(240);
  auto* holder = new QWidgetAction(menu);
  holder->setDefaultWidget(field);
  menu->addAction(holder);
  // Results are inserted before this separator. With results B and C the menu reads field, B, C,
  // separator, then the declared items.
  resultsEnd_ = menu->addSeparator();
  searchField_ = field;
  // Typing in the open Help menu searches at once, without a click into the
  // field first; the field can take the focus once the menu is shown.
  connect(menu, &QMenu::aboutToShow, field, [field] {
    // aboutToShow comes before the menu is visible, so the zero timer puts the focus off to the
    // next pass of the event loop. With field as context, the timer does nothing once the field is
    // deleted.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::PopupFocusReason); });
  });
  connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { platform::runDetached(searchHelp(text)); });
  connect(field, &QLineEdit::returnPressed, this, [this, menu] {
    const QString text = searchField_ ? searchField_->text() : QString();
    menu->close();
    // The text is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    platform::runDetached([](QString asked) -> QCoro::Task<> {
      auto shown = platform::ChannelRegistry::instance().invokeOnApp(platform::kDesktopMenuChannel, "showAllHelp",
                                                                     asked.toStdString());
      co_await shown;
    }(text));
  });
}

// Answers may arrive out of order, so each call takes a new generation. If "m" is number 1 and
// "me" number 2, a late answer to "m" finds 2 in searchGeneration_ and is dropped.
QCoro::Task<> DesktopMenuHandler::searchHelp(QString text) {
  const unsigned generation = ++searchGeneration_;
  const QPointer<DesktopMenuHandler> self(this);
  nlohmann::json answer = nlohmann::json::array();
  // Blank text asks nothing but still goes on with the empty list, which clears the old results
  // and outdates any search under way.
  if (!text.trimmed().isEmpty()) {
    try {
      auto asked = platform::ChannelRegistry::instance().invokeOnApp(
          platform::kDesktopMenuChannel, "search", {{"query", text.toStdString()}, {"limit", kHelpSearchLimit}});
      answer = co_await asked;
    } catch (const std::exception& error) {
      platform::logLine(std::string("Help menu search failed: ") + error.what());
      answer = nlohmann::json::array();
    }
  }
  // The handler may be destroyed during the wait, so self is tested before the member
  // searchGeneration_ is read.
  if (!self || generation != searchGeneration_) co_return;
  showHelpResults(answer);
}

void DesktopMenuHandler::showHelpResults(const nlohmann::json& answer) {
  // Deleting an action also takes it out of its menu. Those that went with an old menu are null by
  // now, and deleting null does nothing. This comes before the checks, so a rejected answer clears
  // the list too.
  for (const QPointer<QAction>& action : resultActions_) delete action.data();
  resultActions_.clear();
  if (!helpMenu_ || !resultsEnd_ || !isSearchAnswer(answer)) return;
  for (const nlohmann::json& result : answer) {
    if (!result.contains("title")) continue;
    auto* action = new QAction(menuTitle(result["title"].get<std::string>()), helpMenu_);
    action->setObjectName(QStringLiteral("helpSearchResult"));
    // A result without an id is still listed, but choosing it does nothing.
    const nlohmann::json id = result.contains("id") ? result["id"] : nlohmann::json();
    connect(action, &QAction::triggered, this, [id] {
      if (!id.is_string()) return;
      platform::runDetached([](nlohmann::json chosen) -> QCoro::Task<> {
        auto opened = platform::ChannelRegistry::instance().invokeOnApp(platform::kDesktopMenuChannel, "openFeature",
                                                                        std::move(chosen));
        co_await opened;
      }(id));
    });
    // Inserting each action before the same separator keeps the order of the answer.
    helpMenu_->insertAction(resultsEnd_, action);
    resultActions_.emplace_back(action);
  }
}

}  // namespace orvane::host
