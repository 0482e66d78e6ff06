#pragma once

#include <QObject>
#include <functional>

#include "planning/ephemeris/timelapse/timelapse_planner.h"

namespace orvane::planning {

// One timelapse tab: its state, the planning inputs it computes from, the
// stored choices it restores when it starts and writes after every change,
// and the hook through which it opens a shoot tool of the page. Used on the
// UI thread; `changed` asks the views to rebuild.
class TimelapseTab : public QObject {
  Q_OBJECT

 public:
  using InputsProvider = std::function<TimelapsePlanningInputs()>;
  using ToolOpener = std::function<void(ShootTool tool, const TimelapseShootOptions& options)>;

  explicit TimelapseTab(InputsProvider inputs = currentTimelapseInputs, QObject* parent = nullptr);

  TimelapsePlannerState& state() { return state_; }
  TimelapsePlanningInputs inputs() const { return inputs_(); }

  // Reads the stored choices after the current event (the store opens
  // asynchronously on the platforms this mirrors) and applies them unless the
  // user has changed something since the tab started.
  void restoreTimelapseChoices();

  // Changes the state, rebuilds, then saves the choices.
  void applyChange(const std::function<void(TimelapsePlannerState&)>& change);
  // Rebuilds and saves without a further change.
  void rebuildAndSave();

  void setToolOpener(ToolOpener opener) { toolOpener_ = std::move(opener); }
  // Opens the tool with the window, key frame and interval of the preset;
  // false when no opener is installed (the page has no shoot tools).
  bool openShootTool(ShootTool tool);

 signals:
  void changed();

 private:
  InputsProvider inputs_;
  TimelapsePlannerState state_;
  ToolOpener toolOpener_;
};

}  // namespace orvane::planning
