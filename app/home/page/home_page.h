#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "home/page/home_page_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {
class FloatingMessageInset;
class WindowAreasState;
}  // namespace orvane::map

namespace orvane::home {

class HomePageLifecycle;
class HomeWorkspaceView;
class MapPresentation;
class WelcomeGuide;

// The application's first and main screen: the home map with its floating
// controls (menu button, control rail, date-time panel), the viewfinder over
// the whole page when it is switched on in a window too small for two panes,
// or the workspace with the map and viewfinder panes. The presentation is
// chosen anew whenever the viewfinder is switched, the workspace settings
// change or the window is resized. Keeps the sky state at the planning place
// and, once a minute while the planning time follows now, bumps the
// now-tick counter.
class HomePage : public QWidget {
 public:
  static constexpr std::chrono::seconds kNowTickInterval{60};

  // Shows the process's workspace settings.
  explicit HomePage(QWidget* parent = nullptr);
  ~HomePage() override;

  const HomePageState& state() const { return state_; }
  // The page's start and end wiring (started by the constructor, disposed
  // by the destructor).
  HomePageLifecycle& lifecycle() const { return *lifecycle_; }

  // The map pane's view (the map presentation when no workspace shows),
  // or the page itself when it has none.
  QWidget* homeMapContext() const;
  // The view of the pane that has the focus: the viewfinder pane when the
  // workspace focuses it and shows it, else homeMapContext().
  QWidget* focusedPaneContext() const;

  // Switches the viewfinder on or off; nothing when it is already so. On:
  // clears the pin selection, focuses the viewfinder pane and, while the
  // workspace shows the map alone, turns it to the split when the window can
  // hold both panes, else to the viewfinder alone. Off: the workspace shows
  // the map. Answers true.
  bool setViewfinderMode(bool on);

  // The display flags that the viewfinder view reports; a change rebuilds
  // the page.
  void setViewfinderFlags(bool hidesTopControls, bool panelOpen, bool hidesDatePanel);

  // The map presentation shown over the whole page, or nullptr while the
  // workspace shows.
  MapPresentation* mapPresentation() const;
  // The workspace view, or nullptr while the map presentation shows.
  HomeWorkspaceView* workspaceView() const;
  // The presentation's view (either of the two above).
  QWidget* content() const { return content_; }

  // One tick of the minute timer: bumps the now-tick counter when the page
  // is on top of its navigator and the planning time follows now.
  void onNowTick();
  // (Re)starts the minute timer.
  void startNowTicker();
  const QTimer& nowTicker() const { return nowTicker_; }
  // The poll of a dual-screen host's window areas, which the page provides
  // to its subtree; on the desktop it ends at its first poll.
  map::WindowAreasState& windowAreas() const { return *windowAreas_; }

  // Chooses and builds the presentation for the current state and size. The
  // page builds it when it is first shown.
  void rebuildContent();

  // Shows the welcome guide over the page while the state's coach-mark steps
  // are set (from its first step each time a new list comes), and removes it
  // when they are cleared. The guide's close button and its last step clear
  // them.
  void syncWelcomeGuide();
  // The guide shown now, or nullptr.
  WelcomeGuide* welcomeGuide() const { return welcomeGuide_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuildIfBuilt();
  WorkspaceViewMetrics viewMetrics() const;
  bool splitPossibleNow() const;
  void finishViewfinderSwitch(bool on);
  friend class HomePageLifecycle;

  HomePageState state_;
  QWidget* content_ = nullptr;
  // What the content was built for: a resize that keeps both rebuilds nothing.
  bool builtSplit_ = false;
  bool builtShowsBoth_ = false;
  QTimer nowTicker_;
  std::vector<platform::ListenerHandle> listeners_;
  std::unique_ptr<HomePageLifecycle> lifecycle_;
  WelcomeGuide* welcomeGuide_ = nullptr;
  map::WindowAreasState* windowAreas_ = nullptr;
  // Keeps the page's messages above the map's bottom panel.
  std::unique_ptr<map::FloatingMessageInset> messageInset_;
};

}  // namespace orvane::home
