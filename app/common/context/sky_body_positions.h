#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"
#include "base/date_time.h"

namespace orvane::common::inline context {

// One computation of the sky at a time and place.
struct SkyBodyComputation {
  // Sun altitude, Sun azimuth, Moon altitude, Moon azimuth, Sun angular radius,
  // fraction of the Moon's disc above the horizon, Moon phase angle (0 full,
  // 180 new), Moon bright-limb angle, a further Moon-phase value, galactic
  // centre altitude and azimuth. Degrees unless stated.
  std::array<double, 11> numbers{};
  std::vector<double> bandCoarse;  // galactic equator every 5°: azimuth, altitude pairs
  std::vector<double> bandFine;    // every 2°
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
  static constexpr std::size_t kNumberCount = 11;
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

  const std::array<double, kNumberCount>& numbers() const { return numbers_; }
  double sunAltitude() const { return numbers_[0]; }
  double sunAzimuth() const { return numbers_[1]; }
  double moonAltitude() const { return numbers_[2]; }
  double moonAzimuth() const { return numbers_[3]; }
  double sunRadius() const { return numbers_[4]; }
  double moonDiscAboveHorizon() const { return numbers_[5]; }
  double moonPhaseAngle() const { return numbers_[6]; }
  double moonBrightLimbAngle() const { return numbers_[7]; }
  double coreAltitude() const { return numbers_[9]; }
  double coreAzimuth() const { return numbers_[10]; }
  // Percent with one decimal; NaN until computed.
  double moonIllumination() const { return moonIllumination_; }

  const std::vector<double>& bandCoarse() const { return bandCoarse_; }
  const std::vector<double>& bandFine() const { return bandFine_; }

  // Refresh requests counted so far.
  std::int64_t refreshRequests() const { return refreshRequests_; }
  bool isRefreshing() const { return loopRunning_; }

 private:
  friend QCoro::Task<> requestSkyBodyRefresh(SkyBodyPositions& positions);
  friend void applySkyBodyPositions(SkyBodyPositions& positions, const std::array<double, kNumberCount>& numbers,
                                    const std::vector<double>& bandCoarse, const std::vector<double>& bandFine,
                                    bool notify);
  static QCoro::Task<> runRefreshLoop(SkyBodyPositions& positions);

  base::DateTime time_;
  double latitude_;
  double longitude_;
  bool valid_ = false;
  std::array<double, kNumberCount> numbers_{};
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

// Stores a computed result: valid, the numbers, copies of the band lists and
// the Moon's illumination; notifies when asked.
void applySkyBodyPositions(SkyBodyPositions& positions,
                           const std::array<double, SkyBodyPositions::kNumberCount>& numbers,
                           const std::vector<double>& bandCoarse, const std::vector<double>& bandFine, bool notify);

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
