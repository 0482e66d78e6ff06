#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_chart_window.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_light_curve.h"
#include "planning/comets_meteors/core/comet_observation.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// What a comet's details page charts: the window chosen when it opened, the
// cursor, the observations of the window and the model fitted to them. As a
// listenable it is the merged notification of the cursor and the model, from
// which the chart repaints. UI thread only.
class CometLightCurveChartState : public platform::Listenable {
 public:
  // The page opening at `now` with the cursor at `cursorStart` (the date-time
  // panel's time, or now).
  CometLightCurveChartState(CometEntry comet, const base::DateTime& now, const base::DateTime& cursorStart);

  const CometEntry& comet() const { return comet_; }
  const CometChartWindow& window() const { return window_; }
  const std::vector<CometObservation>& observations() const { return observations_; }
  platform::ValueNotifier<base::DateTime>& cursor() { return cursor_; }
  platform::ValueNotifier<std::optional<CometLightCurveModel>>& model() { return model_; }
  // True while the observations are being fetched; they are in place when it turns false.
  platform::ValueNotifier<bool>& loading() { return loading_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  friend QCoro::Task<> loadCometObservations(std::weak_ptr<CometLightCurveChartState> page);

  CometEntry comet_;
  CometChartWindow window_;
  std::vector<CometObservation> observations_;
  platform::ValueNotifier<base::DateTime> cursor_;
  platform::ValueNotifier<std::optional<CometLightCurveModel>> model_;
  platform::ValueNotifier<bool> loading_{false};
};

// Fetches the observations of the page's window, fits the model when the
// comet has elements and moves it through the comet's current magnitude now.
// A page closed meanwhile is left alone; an unreadable answer is logged and
// leaves the earlier observations and model in place. Never throws.
QCoro::Task<> loadCometObservations(std::weak_ptr<CometLightCurveChartState> page);

}  // namespace orvane::planning
