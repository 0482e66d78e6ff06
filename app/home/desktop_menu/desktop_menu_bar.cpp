/*
 * Declares the desktop menus in the current language, hands them to the platform's menu bar and
 * carries out what is chosen. Page items look up the home page and a port function at the moment
 * of choice, and report a page whose function is not set. Edit commands are offered to the host
 * first, then to a focused text widget, and last to the markers and map of the home screen.
 * ownCopyPending_ and ownCopyText_ link a marker copy or cut to a later paste. Coroutines hold
 * widgets through QPointer, because a widget can go while they wait.
 */
#include "home/desktop_menu/desktop_menu_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <array>
#include <cstdio>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_modal.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/desktop_menu/ports.h"
#include "home/locator/desktop_help_menu.h"
#include "home/locator/feature_locator.h"
#include "home/menu/home_menu_actions.h"
#include "home/shell/home_page_slot.h"
#include "l10n/generated/viviz_messages.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/services/package_info.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/route.h"
#include "user_data/home_map/ports.h"

namespace orvane::home {

namespace {

using platform::ui::HostMenuItem;
using platform::ui::PlatformMenu;
using platform::ui::PlatformMenuItem;

// How long the copied point's notice stays.
constexpr std::chrono::milliseconds kCopiedNoticeDuration{2000};

// Menu texts come from two sets of messages: this one reads the app messages, and cardsText()
// reads the app localizations.
std::string vivizText(const QWidget* view, std::string_view key) { return common::appMessagesOf(view)->message(key); }
std::string cardsText(const QWidget* view, std::string_view key) {
  return common::appLocalizationsOf(view)->message(key);
}
std::string cardsText(const QWidget* view, std::string_view key, const common::MessageArguments& arguments) {
  return common::appLocalizationsOf(view)->formatMessage(key, arguments);
}

// Runs an item's action with the home page shown now; nothing without one.
std::function<void()> withHomeContext(std::function<void(QWidget* home)> action) {
  // The home page is looked up when the item is chosen, not when the menu is built, so the menu
  // stays valid when another home page takes its place.
  return [action = std::move(action)] {
    if (QWidget* home = currentHomePage()) action(home);
  };
}

// The page name goes only to the log; the user sees one general, translated message.
void sayPageUnavailable(QWidget* home, const std::string& page) {
  platform::logLine("[desktop menu] " + page + " is not available");
  common::showSnackMessage(home, QString::fromStdString(vivizText(home, "front_page_card_unavailable")));
}

// An item that opens a page of the pages port, or says that it cannot.
std::function<void()> openPage(std::string page, std::function<void(QWidget*)> DesktopMenuPagesPort::*member) {
  return withHomeContext([page = std::move(page), member](QWidget* home) {
    // The port member is read at the time of choice, so a function set after the menus were built
    // is still found.
    const auto& open = desktopMenuPagesPort.get().*member;
    if (open) {
      open(home);
    } else {
      sayPageUnavailable(home, page);
    }
  });
}

// Asks the host for its open panel; the files chosen there arrive as opened
// files and are imported like those given on the command line.
QCoro::Task<> askHostToOpenFiles(std::string title) {
  // This runs detached with no caller to receive an error, so failures are logged and shown here.
  // The title is taken by value to stay alive in the coroutine while it waits.
  try {
    auto asked = platform::MethodChannel(platform::kFileOpenChannel).invokeMethod("openPanel", {{"title", title}});
    co_await std::move(asked);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[desktop menu] the open panel is not available: ") + error.what());
    if (QWidget* home = currentHomePage()) sayPageUnavailable(home, "the open panel");
  }
}

// A host item carries just its id and kind. It has no label or action here; hostMenuTitles()
// supplies the host's translated titles.
PlatformMenuItem hostItem(HostMenuItem kind, std::string id) { return {.id = std::move(id), .hostItem = kind}; }

PlatformMenuItem group(std::string id, std::vector<PlatformMenuItem> members) {
  return {.id = std::move(id), .children = std::move(members), .isGroup = true};
}

// Qt maps CTRL to the Command key on macOS, so command(Qt::Key_Z, true) is Command+Shift+Z there
// and Ctrl+Shift+Z elsewhere.
QKeySequence command(int key, bool shift = false) {
  return QKeySequence(static_cast<int>(Qt::CTRL) | (shift ? static_cast<int>(Qt::SHIFT) : 0) | key);
}

// The text field or selectable text with the keyboard focus, when the focus
// lies in one.
QWidget* focusedTextWidget() {
  QWidget* focus = QApplication::focusWidget();
  // qobject_cast gives null for a null pointer, so having no focus widget falls through to the
  // null result. Subclasses of these editors match too.
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus)) {
    return focus;
  }
  if (auto* label = qobject_cast<QLabel*>(focus)) {
    if (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) return label;
  }
  return nullptr;
}

// The key that asks a text widget for the command, as the keyboard would.
QKeySequence::StandardKey standardKeyOf(const std::string& command) {
  if (command == "undo") return QKeySequence::Undo;
  if (command == "redo") return QKeySequence::Redo;
  if (command == "cut") return QKeySequence::Cut;
  if (command == "copy") return QKeySequence::Copy;
  if (command == "paste") return QKeySequence::Paste;
  // Any other name ends up here, so a new edit command needs its own line above or it would select
  // everything.
  return QKeySequence::SelectAll;
}

// Hands the command to the focused text widget's own editing behaviour.
void dispatchToTextWidget(QWidget* widget, const std::string& command) {
  const QKeySequence keys(standardKeyOf(command));
  // A platform may bind no key to a command, and then nothing is sent. Where several are bound,
  // the first is used.
  if (keys.isEmpty()) return;
  const QKeyCombination combination = keys[0];
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  // sendEvent() delivers before it returns, which is why the event can live on the stack.
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
  QCoreApplication::sendEvent(widget, &release);
}

std::optional<std::string> clipboardText() {
  const QString text = QGuiApplication::clipboard()->text();
  // A null string means no value, while an empty but non-null string stays an empty text.
  // pasteOnHomeScreen() compares these results, so the two cases remain distinct.
  if (text.isNull()) return std::nullopt;
  return text.toStdString();
}

std::string pointClipboardText(const common::GeoPoint& point) {
  std::array<char, 64> text{};
  // Six decimals are always written: latitude 1.5 and longitude -2.25 give "1.500000, -2.250000".
  // snprintf() would cut an overlong text at the buffer's end rather than write past it.
  std::snprintf(text.data(), text.size(), "%.6f, %.6f", point.latitude, point.longitude);
  return text.data();
}

// Puts the point's text on the clipboard and tells the user so.
void copyPointToClipboard(QWidget* home, const common::GeoPoint& point) {
  const QString text = QString::fromStdString(pointClipboardText(point));
  QGuiApplication::clipboard()->setText(text);
  // The clipboard is already set here, so a hidden home page loses only the notice and not the
  // copy.
  if (!home->isVisible()) return;
  common::showSnackMessage(home, common::viewMessage(home, "hmap_copied", {{"text", text.toStdString()}}), {},
                           kCopiedNoticeDuration);
}

// The function is taken by value so that the callable, with anything it captured, lives in this
// coroutine's frame until the awaited task ends. An unset function finishes at once.
QCoro::Task<> awaitIfAny(std::function<QCoro::Task<>(QWidget*)> action, QWidget* home) {
  if (!action) co_return;
  auto running = action(home);
  co_await running;
}

}  // namespace

// An outcome of offered gives no text, and runMenuUpdateCheck() then shows no message. Values
// outside the listed cases do the same through the final return.
std::optional<std::string> describeUpdateOutcome(const QWidget* view, UpdateCheckOutcome outcome) {
  switch (outcome) {
    case UpdateCheckOutcome::upToDate:
      return vivizText(view, "message_latest_version");
    case UpdateCheckOutcome::offered:
      return std::nullopt;
    case UpdateCheckOutcome::downloading:
      return vivizText(view, "message_update_downloading");
    case UpdateCheckOutcome::readyToInstall:
      return vivizText(view, "message_update_downloaded");
    case UpdateCheckOutcome::unreachable:
      return l10n::viviz::Messages(*common::appMessagesOf(view)).messageUpdateCheckFailed();
  }
  return std::nullopt;
}

// The keys are a contract with the host and must not be translated; those ending in a colon are
// AppKit action selectors. Only the values follow the language. Full screen needs two titles
// because its single menu item toggles.
nlohmann::json hostMenuTitles(const QWidget* view) {
  const std::string appName = cardsText(view, "title");
  const common::MessageArguments named{{"appName", appName}};
  return {
      {"appName", appName},
      {"services", cardsText(view, "menu_services")},
      {"hide:", cardsText(view, "menu_hide_app", named)},
      {"hideOtherApplications:", cardsText(view, "menu_hide_others")},
      {"unhideAllApplications:", cardsText(view, "menu_show_all")},
      {"terminate:", cardsText(view, "menu_quit_app", named)},
      {"quitKeepWindows", cardsText(view, "menu_quit_keep_windows")},
      {"performMiniaturize:", cardsText(view, "menu_minimize")},
      {"performZoom:", cardsText(view, "menu_zoom")},
      {"arrangeInFront:", cardsText(view, "menu_bring_all_front")},
      {"enterFullScreen", cardsText(view, "menu_enter_full_screen")},
      {"exitFullScreen", cardsText(view, "menu_exit_full_screen")},
  };
}

DesktopMenuBar::DesktopMenuBar(QWidget* child, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("desktopMenuBar"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // A null child is replaced by an empty widget, so the layout has something to fill the space.
  layout->addWidget(child ? child : new QWidget(this), 1);
  installDesktopHelpMenu();
}

// The platform menu bar is a shared instance that outlives this widget, so its menus are cleared
// here. The help menu removal pairs with the install in the constructor.
DesktopMenuBar::~DesktopMenuBar() {
  removeDesktopHelpMenu();
  platform::ui::PlatformMenuBar::instance().clear();
}

bool DesktopMenuBar::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // Built once messages are provided above it, and again with each new language.
  if ((type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange) && !built_ &&
      common::LocalizationScope::nearest(this)) {
    build();
  } else if (type == QEvent::LanguageChange && built_) {
    build();
  }
  return QWidget::event(event);
}

void DesktopMenuBar::build() {
  built_ = true;
  menus_ = declareMenus();
  platform::ui::PlatformMenuBar::instance().setMenus(menus_);
  // The titles go out after the frame, by which time the bar may be gone, hence the QPointer.
  // Asking for a frame afterwards makes the callback run even when nothing else needs drawing.
  platform::FrameScheduler::instance().addPostFrameCallback([self = QPointer<DesktopMenuBar>(this)] {
    if (self) self->sendHostMenuTitles();
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

void DesktopMenuBar::sendHostMenuTitles() {
  if (!isVisible()) return;
  // The host's answer carries nothing; a host without the channel simply
  // keeps its own titles.
  if (!platform::MethodChannel(kDesktopMenuChannel).hostAnswers()) return;
  // The titles are a parameter and not a capture: the lambda is a temporary that dies at the end
  // of this statement, while parameters are kept in the coroutine's frame across the wait.
  platform::runDetached([](nlohmann::json titles) -> QCoro::Task<> {
    try {
      auto sent = platform::MethodChannel(kDesktopMenuChannel).invokeMethod("configureHelp", std::move(titles));
      co_await sent;
    } catch (const platform::MissingPluginError&) {
    }
  }(hostMenuTitles(this)));
}

// Labels are resolved to plain strings here, so a new language needs the whole set declared again.
// Actions on the bar itself capture a QPointer and do nothing once the bar is gone.
std::vector<PlatformMenu> DesktopMenuBar::declareMenus() {
  const QPointer<DesktopMenuBar> self(this);
  // The names passed to this helper must match those tested in standardKeyOf() and
  // actOnHomeScreen(), and are also what the host receives.
  auto edit = [self](std::string commandName) {
    return [self, commandName = std::move(commandName)] {
      if (self) platform::runDetached(self->performEditCommand(commandName));
    };
  };
  const std::string ellipsis = "\u2026";
  std::vector<PlatformMenu> menus;
  menus.push_back(
      {.id = "app",
       .title = cardsText(this, "title"),
       .items = {
           {.id = "app.about",
            .label = vivizText(this, "menu_about"),
            .onSelected = [self] { if (self) platform::runDetached(self->showApplicationAbout()); }},
           {.id = "app.settings",
            .label = cardsText(this, "action_settings") + ellipsis,
            .onSelected = openPage("the settings page", &DesktopMenuPagesPort::openSettingsPage),
            .shortcut = command(Qt::Key_Comma)},
           {.id = "app.open",
            .label = vivizText(this, "action_open") + ellipsis,
            .onSelected = [title = vivizText(this, "action_open")] { platform::runDetached(askHostToOpenFiles(title)); },
            .shortcut = command(Qt::Key_O)},
           {.id = "app.check_for_updates",
            .label = vivizText(this, "action_check_for_updates"),
            .onSelected = [self] { if (self) platform::runDetached(self->runMenuUpdateCheck()); }},
           hostItem(HostMenuItem::services, "app.services"),
           group("app.hide_group", {hostItem(HostMenuItem::hide, "app.hide"),
                                    hostItem(HostMenuItem::hideOthers, "app.hide_others"),
                                    hostItem(HostMenuItem::showAll, "app.show_all")}),
           hostItem(HostMenuItem::quit, "app.quit"),
       }});
  // These items stay plain commands: where each one lands is decided in performEditCommand() when
  // it is chosen, not by the focus at the time of building.
  menus.push_back({.id = "edit",
                   .title = vivizText(this, "action_edit"),
                   .items = {
                       group("edit.history", {{.id = "edit.undo",
                                               .label = vivizText(this, "text_undo"),
                                               .onSelected = edit("undo"),
                                               .shortcut = command(Qt::Key_Z)},
                                              {.id = "edit.redo",
                                               .label = vivizText(this, "hist_redo"),
                                               .onSelected = edit("redo"),
                                               .shortcut = command(Qt::Key_Z, true)}}),
                       {.id = "edit.cut",
                        .label = cardsText(this, "action_cut"),
                        .onSelected = edit("cut"),
                        .shortcut = command(Qt::Key_X)},
                       {.id = "edit.copy",
                        .label = cardsText(this, "action_copy"),
                        .onSelected = edit("copy"),
                        .shortcut = command(Qt::Key_C)},
                       {.id = "edit.paste",
                        .label = cardsText(this, "action_paste"),
                        .onSelected = edit("paste"),
                        .shortcut = command(Qt::Key_V)},
                       {.id = "edit.select_all",
                        .label = cardsText(this, "text_select_all"),
                        .onSelected = edit("selectAll"),
                        .shortcut = command(Qt::Key_A)},
                   }});
  // The view and window menus hold host items only, so no action of this class runs for them.
  menus.push_back({.id = "view",
                   .title = vivizText(this, "menu_view"),
                   .items = {hostItem(HostMenuItem::toggleFullScreen, "view.full_screen")}});
  menus.push_back({.id = "window",
                   .title = vivizText(this, "menu_window"),
                   .items = {hostItem(HostMenuItem::minimize, "window.minimize"),
                             hostItem(HostMenuItem::zoom, "window.zoom"),
                             hostItem(HostMenuItem::bringAllToFront, "window.bring_all_to_front")}});
  menus.push_back(
      {.id = "help",
       .title = vivizText(this, "menu_help"),
       .items = {
           group("help.guides",
                 {{.id = "help.tutorials",
                   .label = vivizText(this, "home_menu_tutorials"),
                   .onSelected = openPage("the tutorials page", &DesktopMenuPagesPort::openTutorials)},
                  {.id = "help.feature_index",
                   .label = vivizText(this, "fi_title"),
                   .onSelected = withHomeContext(
                       [](QWidget* home) { platform::runDetached(openFeatureIndex(home, std::nullopt)); })},
                  {.id = "help.pro_migration",
                   .label = vivizText(this, "pro_migration_menu"),
                   .onSelected = openPage("the import guide", &DesktopMenuPagesPort::openProMigration)},
                  {.id = "help.community",
                   .label = vivizText(this, "home_menu_community"),
                   .onSelected = openPage("the community page", &DesktopMenuPagesPort::openCommunity)}}),
           {.id = "help.about",
            .label = vivizText(this, "menu_help"),
            .onSelected = openPage("the about and help page", &DesktopMenuPagesPort::openAboutPage)},
           {.id = "help.feedback",
            .label = vivizText(this, "feedback_title"),
            .onSelected = withHomeContext([](QWidget* home) {
              // openPage() fits only members that take just the home page. The composer takes a
              // second argument, so the check for an unset function is repeated here.
              const auto& compose = desktopMenuPagesPort.get().openFeedbackComposer;
              if (compose) {
                compose(home, "desktop_menu");
              } else {
                sayPageUnavailable(home, "the feedback composer");
              }
            })},
       }});
  return menus;
}

QCoro::Task<> DesktopMenuBar::showApplicationAbout() {
  const QPointer<DesktopMenuBar> self(this);
  const platform::services::PackageInfo& info = platform::services::appPackageInfo();
  if (!self || !self->isVisible()) co_return;
  QWidget* home = currentHomePage();
  if (!home) co_return;
  // Version name "1.2.0" with build number "45" reads "1.2.0 (45)".
  const std::string version = info.versionName + " (" + info.buildNumber + ")";
  const auto& show = desktopMenuPagesPort.get().showAboutDialog;
  if (show) {
    show(home, version);
  } else {
    sayPageUnavailable(home, "the about dialog");
  }
}

QCoro::Task<> DesktopMenuBar::runMenuUpdateCheck() {
  // One check runs at a time; choosing the item again meanwhile does nothing.
  if (updateCheckRunning_) co_return;
  const QPointer<DesktopMenuBar> self(this);
  // The message is shown on the root overlay host, or on the home page when there is none. The
  // pointer is guarded because that widget may be destroyed during the check.
  QPointer<QWidget> context(platform::ui::OverlayHost::rootOf(this));
  if (!context) context = currentHomePage();
  updateCheckRunning_ = true;
  // The destructor clears the flag on every way out, an exception included, so a failed check does
  // not block later ones. It goes through a QPointer because the bar may be gone by then.
  struct ClearFlag {
    QPointer<DesktopMenuBar> bar;
    ~ClearFlag() {
      if (bar) bar->updateCheckRunning_ = false;
    }
  } clearFlag{self};
  auto checking = checkForAppUpdate(context.data(), true);
  const std::optional<UpdateCheckOutcome> outcome = co_await checking;
  // Without an outcome, or with the widget gone or hidden, the check ends silently.
  if (!outcome || !context || !context->isVisible()) co_return;
  if (const auto text = describeUpdateOutcome(context.data(), *outcome)) {
    common::showSnackMessage(context.data(), QString::fromStdString(*text));
  }
}

// The home screen counts as in front when its route is current, or when a workspace panel lies
// over it in the wide layout. In a narrow layout the same panel makes this false, and edit
// commands then leave markers and map alone.
bool DesktopMenuBar::homeScreenInFront() {
  QWidget* home = currentHomePage();
  if (!home) return false;
  platform::ui::Route* route = platform::ui::Route::of(home);
  if (!route) return false;
  if (route->isCurrent()) return true;
  platform::ui::Navigator* navigator = route->navigator();
  platform::ui::Route* front = navigator ? navigator->currentRoute() : nullptr;
  return dynamic_cast<common::WorkspacePanelRoute*>(front) != nullptr && common::useWideLayout(home);
}

QCoro::Task<> DesktopMenuBar::performEditCommand(std::string command) {
  const QPointer<DesktopMenuBar> self(this);
  try {
    auto asked = platform::MethodChannel(kDesktopMenuChannel).invokeMethod("nativeEdit", command);
    const nlohmann::json answer = co_await asked;
    // Only a boolean true means that the host has dealt with the command. False, or an answer of
    // another type, lets it go on to the text widget and the home screen.
    if (answer.is_boolean() && answer.get<bool>()) co_return;
  } catch (const std::exception& error) {
    // Without the host's answer nobody can tell where the command belongs.
    platform::logLine("[desktop menu] nativeEdit " + command + " failed: " + error.what());
    co_return;
  }
  // The bar may have been destroyed or hidden while the host was answering, so self is tested
  // before any member is touched.
  if (!self || !self->isVisible()) co_return;
  if (QWidget* text = focusedTextWidget()) {
    // A command given to a text widget ends the claim of an earlier marker copy, so the next paste
    // on the home screen tries the clipboard text as coordinates.
    ownCopyPending_ = false;
    dispatchToTextWidget(text, command);
    co_return;
  }
  if (!homeScreenInFront()) co_return;
  auto acting = actOnHomeScreen(std::move(command), QPointer<QWidget>(currentHomePage()));
  co_await acting;
}

// The clipboard's text at this moment serves as a fingerprint. If it reads "abc" now and still
// does at the paste, the marker copy is the latest; if it has become "1.5, 2.5", something else
// was copied since and that text is tried as a place.
void DesktopMenuBar::rememberOwnCopy() {
  ownCopyPending_ = true;
  ownCopyText_ = clipboardText();
}

// Each port function may be unset, and its command then has no effect. Both the bar and the home
// page can vanish during a wait, so they are tested again afterwards.
QCoro::Task<> DesktopMenuBar::actOnHomeScreen(std::string command, QPointer<QWidget> home) {
  const QPointer<DesktopMenuBar> self(this);
  const DesktopMenuEditPort& port = desktopMenuEditPort.get();
  if (command == "selectAll") {
    if (port.selectSimilarMarkers) port.selectSimilarMarkers(home.data());
  } else if (command == "cut") {
    // The cut returns no result, so success is read from the revision: 7 before and 8 after means
    // a marker was taken, while 7 both times leaves the copy state as it was. Without a revision
    // function no cut is remembered.
    const unsigned before = port.markerClipboardRevision ? port.markerClipboardRevision() : 0;
    auto cutting = awaitIfAny(port.cutSelectedMarker, home.data());
    co_await cutting;
    if (self && port.markerClipboardRevision && port.markerClipboardRevision() != before) rememberOwnCopy();
  } else if (command == "undo" || command == "redo") {
    if (port.applyUndoRedo) port.applyUndoRedo(home.data(), command == "redo");
  } else if (command == "copy") {
    bool copiedMarker = false;
    if (port.copySelectedMarker) {
      auto copying = port.copySelectedMarker(home.data());
      copiedMarker = co_await copying;
    }
    if (!self || !home) co_return;
    if (copiedMarker) {
      rememberOwnCopy();
      co_return;
    }
    // No marker was copied, so the older claim is dropped even when no point is found below. A
    // selected pin's point takes precedence over a selected map point.
    ownCopyPending_ = false;
    std::optional<common::GeoPoint> point = port.selectedPinPoint ? port.selectedPinPoint() : std::nullopt;
    if (!point && port.selectedMapPoint) point = port.selectedMapPoint();
    if (point) copyPointToClipboard(home.data(), *point);
  } else if (command == "paste") {
    auto pasting = pasteOnHomeScreen(home);
    co_await pasting;
  }
}

QCoro::Task<> DesktopMenuBar::pasteOnHomeScreen(QPointer<QWidget> home) {
  const std::optional<std::string> text = clipboardText();
  if (!home || !home->isVisible()) co_return;
  // Two missing texts compare equal, so a marker copied while the clipboard held no text is still
  // recognised. This test comes before parsing; otherwise old coordinates left on the clipboard
  // would win over the copied marker.
  if (ownCopyPending_ && text == ownCopyText_) {
    enterPasteMode(home.data());
    co_return;
  }
  const auto& parse = desktopMenuEditPort.get().parseCoordinateText;
  const std::optional<common::GeoPoint> point =
      parse ? parse(text.value_or(""), map::homeMapCamera().currentCameraTarget()) : std::nullopt;
  if (!point) {
    enterPasteMode(home.data());
    co_return;
  }
  const auto& select = user_data::homeMapSelectionPort.get().selectMapLocation;
  if (select) {
    select(*point, std::nullopt, false, false);
  } else {
    platform::logLine("[desktop menu] the map selection is not available for a pasted place");
  }
  // The camera moves to the place even when the selection function is unset.
  map::homeMapCamera().moveCamera({.target = *point});
}

}  // namespace orvane::home
