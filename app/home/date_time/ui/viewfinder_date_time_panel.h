#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::home {

class DateTimePanel;
class TimeSliderState;

// The date-time panel over the 3D viewfinder. Lies at the bottom centre of
// its parent (the viewfinder's overlay stack), at most 640 px wide, and plays
// the home page's part for the panel's handle: a drag moves the panel through
// the scale steps of the slider state (74 px a step, or the window-derived
// unit while a tools page has its own profile) and settles on a stop at its
// end; a tap steps down as on the home page. The slider row always shows.
// Publishes the panel's height as viewfinderPanelHeight, 0 once it is gone.
class ViewfinderDateTimePanel : public QWidget {
 public:
  static constexpr int kMaxWidth = 640;
  static constexpr std::chrono::milliseconds kLevelTime{240};

  // `slider` is the process's when null.
  explicit ViewfinderDateTimePanel(QWidget* parent, TimeSliderState* slider = nullptr);
  ~ViewfinderDateTimePanel() override;

  DateTimePanel* panel() const { return panel_; }
  bool dragging() const { return dragging_; }
  double dragOffset() const { return dragOffset_; }
  // The level the panel moves toward, and the one it shows now.
  double targetLevel() const;
  double shownLevel() const;
  // Pixels of drag per scale step.
  double levelUnit() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TimeSliderState& slider() const;
  void dragStart();
  void dragUpdate(std::optional<double> delta);
  void dragEnd(std::optional<double> velocity);
  void rebuild();
  void pushLevel();
  void placeInParent();
  void scheduleHeightReport();

  TimeSliderState* slider_;
  DateTimePanel* panel_ = nullptr;
  bool dragging_ = false;
  double dragOffset_ = 0;
  double levelFrom_ = 4;
  double levelTarget_ = 4;
  platform::ui::Animation levelRun_;
  bool reportScheduled_ = false;
  std::vector<platform::ListenerHandle> listening_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::home
