#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/comets_meteors/comet_light_curve_chart_state.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/ui/comet_planning_hooks.h"
#include "planning/comets_meteors/ui/facts_grid.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::planning {

class CometLightCurveView;

// The facts of a comet's details page: perihelion, perihelion distance, peak
// magnitude, eccentricity, orbit kind and period, each where it exists.
std::vector<FactCell> cometFactCells(const common::AppLocalizations& messages, const CometEntry& comet,
                                     const QWidget* context);

// A comet's details page: its facts and, with orbital elements, the
// magnitude forecast chart with the observations, the sky values at the
// chart's cursor, the model in use and a legend. Tapping or dragging the chart
// moves its cursor; lifting the finger makes the cursor the app's time. It
// starts loading the observations when it opens.
class CometDetailsPage : public QWidget {
 public:
  CometDetailsPage(CometEntry comet, std::shared_ptr<const common::AppLocalizations> messages,
                   CometPlanningHooks hooks = cometPlanningHooks(), QWidget* parent = nullptr);

  CometLightCurveChartState& chartState() { return *state_; }
  // The chart box, null without elements.
  QWidget* chartBox() const { return chartBox_; }
  QString skyLine() const;
  QString modelLine() const;

  // Opens the chart full screen.
  void openFullScreen();

 private:
  void refreshChart();
  void moveCursorTo(double x);
  void releaseCursor();

  friend class CometChartTouchBox;
  std::shared_ptr<const common::AppLocalizations> messages_;
  CometPlanningHooks hooks_;
  std::shared_ptr<CometLightCurveChartState> state_;
  QWidget* chartBox_ = nullptr;
  CometLightCurveView* chart_ = nullptr;
  QWidget* busy_ = nullptr;
  QLabel* skyLine_ = nullptr;
  QLabel* modelLine_ = nullptr;
  platform::ListenerHandle stateListener_;
  platform::ListenerHandle loadingListener_;
};

}  // namespace orvane::planning
