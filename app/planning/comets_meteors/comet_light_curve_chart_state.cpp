/*
 * Holds the data behind a comet's light curve chart and fills it from a fetch that may outlive the
 * page. The loader holds only a weak reference while it waits, then locks the page again to store
 * its results.
 */
#include "planning/comets_meteors/comet_light_curve_chart_state.h"

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/comet_observations_fetch.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "platform/core/log.h"

namespace orvane::planning {

// The window is computed from comet_, not from the parameter, which has been moved from by then;
// comet_ must therefore stay declared before window_.
CometLightCurveChartState::CometLightCurveChartState(CometEntry comet, const base::DateTime& now,
                                                     const base::DateTime& cursorStart)
    : comet_(std::move(comet)), window_(cometChartWindow(comet_, now)), cursor_(cursorStart) {}

platform::ListenerHandle CometLightCurveChartState::addListener(std::function<void()> listener) {
  return platform::listenToAll({&cursor_, &model_}, listener);
}

QCoro::Task<> loadCometObservations(std::weak_ptr<CometLightCurveChartState> page) {
  std::shared_ptr<CometLightCurveChartState> state = page.lock();
  if (!state) co_return;
  state->loading_.setValue(true);
  // Copied out, because nothing may refer to the state once it is released below.
  const CometEntry comet = state->comet_;
  const CometChartWindow window = state->window_;
  state.reset();  // the page may close while the request is out
  try {
    std::vector<CometObservation> observations =
        co_await fetchCometObservations(comet.shortName, window.start, window.end);
    std::optional<CometLightCurveModel> fit;
    if (comet.elements) fit = fitCometLightCurve(*comet.elements, observations);
    if (fit) {
      fit = anchorLightCurveFit(*fit, comet, astro::julianDay(base::ZonedDateTime(base::DateTime::now().toUtc())));
    }
    state = page.lock();
    if (!state) co_return;
    // Stored before the model, whose listeners may read the observations as soon as it is set.
    state->observations_ = std::move(observations);
    state->model_.setValue(fit);
  } catch (const CometDataError& error) {
    platform::logLine(std::string("comet light curve: ") + error.what());
  }
  // After a caught error the state is still released, so it is locked again here; both outcomes
  // then end the loading.
  if (!state) state = page.lock();
  if (state) state->loading_.setValue(false);
}

}  // namespace orvane::planning
