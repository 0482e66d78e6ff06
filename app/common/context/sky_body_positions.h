#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "astronomy/sky/sky_body_computation.h"
#include "base/date_time.h"
#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"

namespace orvane::common::inline context {

// Computes the sky for a request; the positions await it on the UI thread.
using SkyBodyComputer = std::function<QCoro::Task<astro::sky::SkyBodyComputation>(astro::sky::SkyBodyRequest request)>;

// The standard computation: astro::sky::computeSkyBodyPositions on a thread
// of the background pool.
QCoro::Task<astro::sky::SkyBodyComputation> computeSkyBodyPositionsInBackground(astro::sky::SkyBodyRequest request);

// Where the Sun, the Moon and the Milky-Way core stand at a time and place,
// the Moon's phase, and the Milky-Way band across the sky. The planning
// context moves them with every change of planning time or place and asks for
// a refresh; at most one refresh loop runs, and it applies a result only when
// nothing changed while it was computed. Used on the UI thread.
class SkyBodyPositions : public CoalescedNotifier {
 public:
  // The Sun's angular radius readers use when the stored one is not positive.
  static constexpr double kDefaultSunRadius = 0.2665;

  // Positions for the time and place, not computed yet, refreshed with
  // `computer`. Throws std::invalid_argument for an empty computer.
  SkyBodyPositions(base::DateTime time, double latitude, double longitude,
                   SkyBodyComputer computer = computeSkyBodyPositionsInBackground);
  // Completes the waiters of a refresh still running: it has nothing left to update.
  ~SkyBodyPositions() override;

  const base::DateTime& time() const { return time_; }
  // Sets the time the positions are for; neither refreshes nor notifies.
  void setTime(const base::DateTime& time) { time_ = time; }
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  // Sets the place (degrees); neither refreshes nor notifies.
  void setLocation(double latitude, double longitude) {
    latitude_ = latitude;
    longitude_ = longitude;
  }

  // True while the numbers belong to the stored time and place.
  bool valid() const { return valid_; }

  // The last applied numbers; before the first, all 0 but the core's
  // altitude, −2, so that views treat the core as not up.
  const astro::sky::SkyBodyNumbers& numbers() const { return numbers_; }
  // Percent with one decimal; NaN until computed.
  double moonIllumination() const { return moonIllumination_; }

  // The galactic equator every 5 (coarse) and 2 (fine) degrees: azimuth,
  // altitude pairs (degrees, no refraction).
  const std::vector<double>& bandCoarse() const { return bandCoarse_; }
  const std::vector<double>& bandFine() const { return bandFine_; }

  // Refresh requests counted so far.
  std::int64_t refreshRequests() const { return refreshRequests_; }
  bool isRefreshing() const { return loopRunning_; }

 private:
  friend QCoro::Task<> requestSkyBodyRefresh(SkyBodyPositions& positions);
  friend void applySkyBodyPositions(SkyBodyPositions& positions, const astro::sky::SkyBodyComputation& result,
                                    bool notify);
  static QCoro::Task<> runRefreshLoop(SkyBodyPositions& positions);

  base::DateTime time_;
  double latitude_;
  double longitude_;
  SkyBodyComputer computer_;
  bool valid_ = false;
  astro::sky::SkyBodyNumbers numbers_;
  std::vector<double> bandCoarse_;
  std::vector<double> bandFine_;
  double moonIllumination_;
  std::int64_t refreshRequests_ = 0;
  bool loopRunning_ = false;
  bool notifyPending_ = false;
  std::vector<platform::Completer<void>> loopWaiters_;
  // Expires with the object: a refresh loop that resumes after it leaves it alone.
  std::shared_ptr<std::monostate> lifetime_ = std::make_shared<std::monostate>();
};

// Counts a request and makes sure the refresh loop runs; completes when that
// loop ends, with its error if it fails. Callers need not wait: a failing loop
// also reaches the uncaught-error handler.
QCoro::Task<> requestSkyBodyRefresh(SkyBodyPositions& positions);

// Requests a refresh unless the positions are valid.
void ensureSkyBodyPositions(SkyBodyPositions& positions);

// Stores a computed result: valid, the numbers, the band lists and the Moon's
// illumination; notifies when asked.
void applySkyBodyPositions(SkyBodyPositions& positions, const astro::sky::SkyBodyComputation& result, bool notify);

// Illuminated percent of the Moon for a phase angle (degrees, 0 full), one
// decimal, halves away from zero; NaN for an angle that is not finite.
double illuminatedPercent(double phaseAngle);

// The named phase of the Moon for a phase angle (degrees, 0 full, 180 new).
enum class MoonPhase {
  New,
  WaxingCrescent,
  FirstQuarter,
  WaxingGibbous,
  Full,
  WaningGibbous,
  LastQuarter,
  WaningCrescent,
};
MoonPhase moonPhaseOf(double phaseAngle);

// The cards message key of a phase ("text_new_moon", ...).
std::string moonPhaseMessageKey(MoonPhase phase);

// The localised name of the positions' Moon phase, from the cards messages
// provided above `context`.
std::string moonPhaseLabel(const QObject* context, const SkyBodyPositions& positions);

}  // namespace orvane::common::context
