#pragma once

#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "home/shell/core/date_panel_targets.h"
#include "home/shell/core/workspace_layout.h"
#include "home/shell/ui/date_panel_view.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

namespace orvane::home {

class TimeSliderState;

// What the home page gives the host of its date-time panel.
struct HomeDatePanelHostSettings {
  // The pane the panel lies along the bottom of.
  WorkspacePane pane = WorkspacePane::map;
  // How far the panel is open; the process's state when null.
  TimeSliderState* slider = nullptr;
  // Whether something covers the bottom of the map (hideDatePanelForMap of
  // the map's state); read for the map pane only, again whenever one of
  // `coverSources` notifies.
  std::function<bool()> mapBottomCovered{};
  std::vector<platform::Listenable*> coverSources{};
  // Told, after the frame and when it changed, how much of the pane's bottom
  // the panel takes (0 while hidden) and the panel's size: the map's bottom
  // inset or the viewfinder pane's.
  std::function<void(double bottomSpace, QSizeF panelSize)> bottomSpaceChanged{};
  // The panel's tall mode and its open inner page; off when null.
  platform::ValueNotifier<bool>* tallMode = nullptr;
  platform::ValueNotifier<bool>* innerPageOpen = nullptr;
  // Whether the home page is shown; the ends of drags act only then. Always
  // when empty.
  std::function<bool()> pageShown{};
};

// The host of the home date-time panel: lies along the bottom edge of its
// pane (the parent), as tall as the panel and as wide as the pane, with the
// panel centred at most 640 wide. It shows the panel unless the map's bottom
// is covered (map pane only), sliding it up and fading it in (280 ms) or out;
// turns the panel's drags into the level and the position of the slider
// state (snapped at the end of a drag), animates both toward their targets
// (240 ms, none while the matching drag lasts), and reports the bottom space
// it takes. Without a date-time panel (homeDatePanelViewPort empty) it shows
// nothing and takes no space.
class HomeDatePanelHost : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kShowTime{280};
  static constexpr std::chrono::milliseconds kLevelTime{240};

  HomeDatePanelHost(HomeDatePanelHostSettings settings, QWidget* pane);
  ~HomeDatePanelHost() override;

  // Whether the panel is hidden for the map (hideDatePanelForMap): always
  // false for the viewfinder pane.
  bool hidden() const { return hidden_; }
  // The panel, or null without one.
  DatePanelView* panel() const { return panel_; }
  const DatePanelDrags& drags() const { return drags_; }
  // The values last given to the panel.
  const DatePanelValues& shownValues() const { return shown_; }
  // The bottom space last reported.
  double bottomSpace() const { return bottomSpace_; }
  // The callbacks handed to the panel (for a panel made elsewhere, and tests).
  DatePanelCallbacks callbacks();

 protected:
  // The panel asks for a new layout when its content changed its height.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TimeSliderState& slider() const;
  DatePanelLevelInputs levelInputs() const;
  bool pageShown() const;
  // Reads every input again: hidden, targets, geometry.
  void rebuild();
  void placeInPane();
  void placePanel();
  void animateTowardTargets();
  void pushValues();
  void scheduleBottomSpaceReport();

  void levelDragEnd(std::optional<double> velocity);
  void positionDragEnd(std::optional<double> velocity);

  HomeDatePanelHostSettings settings_;
  QPointer<QWidget> pane_;
  DatePanelView* panel_ = nullptr;
  bool hidden_ = false;
  DatePanelDrags drags_;
  // The level and position shown, each running from `from` to its target.
  double levelFrom_ = 4, levelTarget_ = 4, positionFrom_ = 0, positionTarget_ = 0;
  platform::ui::Animation levelRun_;
  platform::ui::Animation positionRun_;
  // 1 shown, 0 hidden.
  platform::ui::Animation visibility_;
  DatePanelValues shown_;
  double bottomSpace_ = -1;
  QSizeF reportedSize_;
  bool reportScheduled_ = false;
  std::vector<platform::ListenerHandle> listening_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::home
