#pragma once

#include <QWidget>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Navigator;
}  // namespace orvane::platform::ui

namespace orvane::common::inline widgets {
class PageRouteObserver;
class RouteStackTracker;
class SnackBarMessenger;
}  // namespace orvane::common::widgets

namespace orvane::home {
class HomeBannerStrip;
}  // namespace orvane::home

namespace orvane::root {

// The root view of the application: the root navigator, filling it, whose
// first page is the home page that start-up shows. Snack messages of its
// pages show at the bottom of the navigator; the top home banner floats at the
// top of the home page.
class AppRoot : public QWidget {
  Q_OBJECT

 public:
  explicit AppRoot(QWidget* parent = nullptr);
  ~AppRoot() override;

  platform::ui::Navigator& navigator() { return *navigator_; }
  home::HomeBannerStrip& bannerStrip() { return *bannerStrip_; }
  // The open pages of the root navigator, and whether more than one is open.
  common::PageRouteObserver& pageRoutes() { return *pageRoutes_; }

  // The root view shown now, or nullptr.
  static AppRoot* current();
  // The application's messages for the root navigator, or none before the
  // first screen.
  static std::shared_ptr<const common::AppLocalizations> currentMessages();

  // The route name of the home page.
  static constexpr const char* kHomeRoute = "root.home";
  // Shows `home` (taken) as the navigator's first page.
  void showHome(QWidget* home);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeBanner();

  platform::ui::Navigator* navigator_;
  // The first observer of the navigator: crash reports name the screen on top.
  std::unique_ptr<common::RouteStackTracker> routeTracker_;
  std::unique_ptr<common::PageRouteObserver> pageRoutes_;
  // A pushed screen closes the home map's floating panels.
  platform::ListenerHandle mapPopupRouteHook_;
  std::unique_ptr<common::SnackBarMessenger> messenger_;
  home::HomeBannerStrip* bannerStrip_;
  platform::ListenerHandle navigationListener_;
  platform::ListenerHandle languageListener_;
  platform::ListenerHandle splashListener_;
};

}  // namespace orvane::root
