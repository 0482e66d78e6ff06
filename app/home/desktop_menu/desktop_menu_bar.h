#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "home/update_check/app_update_check.h"
#include "platform/ui/platform_menu_bar.h"

namespace orvane::home {

// The status text of an update check in the view's language: none when the
// update was offered (its prompt says it all).
std::optional<std::string> describeUpdateOutcome(const QWidget* view, UpdateCheckOutcome outcome);

// The twelve titles the host gives its own menu items, by the host's item
// key ("appName", "hide:", "terminate:", ...), in the view's language.
nlohmann::json hostMenuTitles(const QWidget* view);

// The native menu bar of the window, declared around the application's
// content (its one child): the application menu, Edit, View, Window and
// Help. It answers the host's calls on the desktop-menu channel while it
// exists, and after every build (the first show, a change of language) it
// sends the host the titles of the host's own items. Items act on the home
// page shown now and do nothing without one.
class DesktopMenuBar : public QWidget {
 public:
  explicit DesktopMenuBar(QWidget* child, QWidget* parent = nullptr);
  ~DesktopMenuBar() override;

  // The menus as last declared to the host.
  const std::vector<platform::ui::PlatformMenu>& declaredMenus() const { return menus_; }

  // An Edit command ("undo", "redo", "cut", "copy", "paste", "selectAll"):
  // first offered to the host for a native control with the focus, then to
  // the text field with the focus, then to the home map's selection.
  QCoro::Task<> performEditCommand(std::string command);

  // The menu's update check; a second request while one runs is ignored.
  QCoro::Task<> runMenuUpdateCheck();
  bool updateCheckRunning() const { return updateCheckRunning_; }

  // Whether the home page is the screen in front: its route is the current
  // one, or a panel page stands in front of it on a wide window.
  static bool homeScreenInFront();

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void sendHostMenuTitles();
  std::vector<platform::ui::PlatformMenu> declareMenus();
  QCoro::Task<> showApplicationAbout();
  QCoro::Task<> actOnHomeScreen(std::string command, QPointer<QWidget> home);
  QCoro::Task<> pasteOnHomeScreen(QPointer<QWidget> home);
  void rememberOwnCopy();

  std::vector<platform::ui::PlatformMenu> menus_;
  bool built_ = false;
  bool updateCheckRunning_ = false;
  // The last Copy or Cut of the home screen put one of the user's markers
  // into the in-app clipboard; the system clipboard's text right after it.
  bool ownCopyPending_ = false;
  std::optional<std::string> ownCopyText_{};
};

}  // namespace orvane::home
