#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "aerospace/station_transits/core/pass_shot_plan.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

class TickingBuilder;

// What the pass shoot planner hands its camera panel. The two sections are
// built by the page on each rebuild of the panel.
struct PassCameraPanelInputs {
  bool autoShootOn = false;
  bool armed = false;  // this pass's alert is the armed one
  StationPassShotPlan plan{};
  std::optional<QString> planText{};  // only while auto shoot is on
  std::function<QWidget*(QWidget* parent)> autoShootSection{};
  std::function<QWidget*(QWidget* parent)> cameraSettingsSection{};
};

// The camera panel of the planner: the camera header, while a camera is
// connected the two sections, the clock line, then the notices and the run's
// progress. Rebuilt when the active capture source changes and every half
// second; its border takes the accent while a frame is being shot.
class PassCameraPanel : public QWidget {
 public:
  explicit PassCameraPanel(PassCameraPanelInputs inputs, QWidget* parent = nullptr);
  TickingBuilder* ticking() const { return ticking_; }

 private:
  QWidget* build(bool capturing, QWidget* parent) const;

  PassCameraPanelInputs inputs_;
  TickingBuilder* ticking_ = nullptr;
  platform::ListenerHandle sourceListener_;
};

// The plan in a box: the headline (one or several bulb frames), the plan
// line and, when the frames are longer than the safe exposure, the caution.
class PassPlanSummaryCard : public QWidget {
 public:
  PassPlanSummaryCard(const StationPassShotPlan& plan, double safeSeconds, QWidget* parent = nullptr);
};

// What to set on the camera before shooting, until 30 s before the first
// frame; then only the title. Rebuilt every second while a run is given and
// when the active capture source changes.
class PassChecklistPanel : public QWidget {
 public:
  PassChecklistPanel(base::Duration testExposure, std::shared_ptr<StationPassShootRun> run,
                     QWidget* parent = nullptr);
  bool showsItems() const;
  void rebuild();

 private:
  void scheduleTick();

  base::Duration testExposure_;
  std::shared_ptr<StationPassShootRun> run_;
  QWidget* content_ = nullptr;
  std::optional<platform::ListenerHandle> ticker_;
  platform::ListenerHandle sourceListener_;
};

}  // namespace orvane::aerospace
