#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "platform/ui/platform_menu_bar.h"

#include <QLineEdit>
#include <QMenu>

class QAction;
class QMainWindow;

namespace orvane::host {

// The host's side of the desktop-menu channel and the window's native menu
// bar. It shows the menus that the application declares, supplies the
// standard items (hide, show all, quit, full screen, minimise, zoom, bring
// all to front) under the titles the application sends ("configureHelp"),
// performs Edit commands on native controls that have the keyboard focus
// ("nativeEdit"), and puts a search field at the top of the Help menu that
// finds features by asking the application ("search", then "openFeature" or
// "showAllHelp").
class DesktopMenuHandler : public QObject {
 public:
  // The largest number of features the Help menu lists for a search.
  static constexpr int kHelpSearchLimit = 10;

  explicit DesktopMenuHandler(QMainWindow& window);
  ~DesktopMenuHandler() override;

  // The labels last sent by the application.
  const std::map<std::string, std::string>& menuLabels() const { return menuLabels_; }
  // The Help menu's search field, and the Help and Window menus (the last and
  // the second to last menu), or nullptr while no menus are declared.
  QLineEdit* helpSearchField() const { return searchField_; }
  QMenu* helpMenu() const { return helpMenu_; }
  QMenu* windowMenu() const { return windowMenu_; }

  // Runs the Help menu's search for `text` now (as typing does).
  QCoro::Task<> searchHelp(QString text);

 private:
  QCoro::Task<nlohmann::json> handleCall(const std::string& method, const nlohmann::json& arguments);
  bool nativeEdit(const nlohmann::json& arguments) const;
  void configureMenus();
  void localizeMenus();
  static void clearNulKeyEquivalents(QMenu* menu);
  void localize(QMenu* menu);
  void rebuildMenus();
  void fillMenu(QMenu* menu, const std::vector<platform::ui::PlatformMenuItem>& items);
  QAction* addHostItem(QMenu* menu, platform::ui::HostMenuItem kind);
  void addHelpSearch(QMenu* menu);
  void showHelpResults(const nlohmann::json& answer);
  void performHostItem(platform::ui::HostMenuItem kind);

  QMainWindow& window_;
  std::map<std::string, std::string> menuLabels_;
  platform::ListenerHandle menuObservation_;
  QPointer<QMenu> helpMenu_;
  QPointer<QMenu> windowMenu_;
  QPointer<QLineEdit> searchField_;
  QPointer<QAction> resultsEnd_;  // the separator below the search results
  std::vector<QPointer<QAction>> resultActions_;
  unsigned searchGeneration_ = 0;
};

}  // namespace orvane::host
