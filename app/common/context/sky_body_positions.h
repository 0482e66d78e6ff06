#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"
#include "base/date_time.h"

namespace orvane::common::inline context {

// Where the Sun, the Moon and the galactic centre stand, and how the Moon
// looks.
struct SkyBodyNumbers {
  double sunAltitude = 0;           // degrees, normal refraction
  double sunAzimuth = 0;            // degrees from north through east
  double sunRadius = 0;             // the Sun's apparent angular radius, degrees
  double moonAltitude = 0;          // degrees, normal refraction
  double moonAzimuth = 0;           // degrees from north through east
  double moonDiscAboveHorizon = 0;  // fraction of the disc above the horizon, 0 … 1
  // Degrees in [0, 360): 0 full, 90 first quarter, 180 new, 270 last quarter.
  double moonPhaseAngle = 0;
  // Where the bright limb faces: the position angle of the Sun seen from the
  // Moon in the horizontal frame minus 90, degrees (not normalised).
  double moonBrightLimbAngle = 0;
  double moonDistanceKm = 0;  // from the Earth's centre, km
  double coreAltitude = 0;    // the galactic centre, degrees, normal refraction
  double coreAzimuth = 0;     // degrees from north through east

  bool operator==(const SkyBodyNumbers&) const = default;
};

// One computation of the sky at a time and place.
struct SkyBodyComputation {
  SkyBodyNumbers numbers;
  // The galactic equator every 5 degrees of galactic longitude from the
  // centre: azimuth, altitude pairs (degrees, no refraction).
  std::vector<double> bandCoarse;
  std::vector<double> bandFine;  // every 2 degrees
};

// Computes the sky for a device-local date-time whose fields are the display
// zone's wall clock, a latitude and longitude (degrees) and that zone's UTC
// offset (hours). The viewfinder overlays own the computation; start-up
// installs it here.
using SkyBodyComputer = std::function<QCoro::Task<SkyBodyComputation>(base::DateTime wallClock, double latitude,
                                                                      double longitude, double utcOffsetHours)>;

// Installs the computation (an empty function removes it); returns the
// previous one. Without one a refresh fails with std::logic_error.
SkyBodyComputer setSkyBodyComputer(SkyBodyComputer computer);

// Where the Sun, the Moon and the Milky-Way core stand at the planning time
// and place, the Moon's phase, and the Milky-Way band across the sky. Every
// change of planning time or place asks for a refresh; at most one refresh
// loop runs, and it applies a result only when nothing changed while it was
// computed. Used on the UI thread.
class SkyBodyPositions : public CoalescedNotifier {
 public:
  // The Sun's angular radius readers use when the stored one is not positive.
  static constexpr double kDefaultSunRadius = 0.2665;

  // Positions for the time and place, not computed yet.
  SkyBodyPositions(base::DateTime time, double latitude, double longitude);

  // The planning context's positions: created on first use for the planning
  // time of that moment at the place (0, 0).
  static SkyBodyPositions& instance();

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
  const SkyBodyNumbers& numbers() const { return numbers_; }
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
  friend void applySkyBodyPositions(SkyBodyPositions& positions, const SkyBodyComputation& result, bool notify);
  static QCoro::Task<> runRefreshLoop(SkyBodyPositions& positions);

  base::DateTime time_;
  double latitude_;
  double longitude_;
  bool valid_ = false;
  SkyBodyNumbers numbers_;
  std::vector<double> bandCoarse_;
  std::vector<double> bandFine_;
  double moonIllumination_;
  std::int64_t refreshRequests_ = 0;
  bool loopRunning_ = false;
  bool notifyPending_ = false;
  std::vector<platform::Completer<void>> loopWaiters_;
};

// Counts a request and makes sure the refresh loop runs; completes when that
// loop ends, with its error if it fails. Callers need not wait: a failing loop
// also reaches the uncaught-error handler.
QCoro::Task<> requestSkyBodyRefresh(SkyBodyPositions& positions);

// Requests a refresh unless the positions are valid.
void ensureSkyBodyPositions(SkyBodyPositions& positions);

// Stores a computed result: valid, the numbers, the band lists and the Moon's
// illumination; notifies when asked.
void applySkyBodyPositions(SkyBodyPositions& positions, const SkyBodyComputation& result, bool notify);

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
