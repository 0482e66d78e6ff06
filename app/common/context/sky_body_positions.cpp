/*
 * Keeps the sky numbers for one time and place current through a single coroutine loop.
 * requestSkyBodyRefresh() counts a request and starts the loop only when none runs; the loop
 * awaits the computation and goes round again when the count has risen meanwhile, so requests made
 * during a pass share the next one. applySkyBodyPositions() stores a result, and the end of the
 * loop completes the waiters gathered so far. The remaining functions turn the Moon's phase angle
 * into a percentage, a named phase and a label.
 */
#include "common/context/sky_body_positions.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/moon_sky_state.h"
#include "common/context/planning_dates.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"

namespace orvane::common::inline context {

namespace {

// The core starts below the horizon so that views treat it as not up.
constexpr double kInitialCoreAltitude = -2;

}  // namespace

// The request is taken by value so that the coroutine frame owns it while suspended; the lambda
// carries its own copy to the pool thread.
QCoro::Task<astro::sky::SkyBodyComputation> computeSkyBodyPositionsInBackground(astro::sky::SkyBodyRequest request) {
  co_return co_await platform::runInBackground([request] { return astro::sky::computeSkyBodyPositions(request); });
}

SkyBodyPositions::SkyBodyPositions(base::DateTime time, double latitude, double longitude, SkyBodyComputer computer)
    : time_(time),
      latitude_(latitude),
      longitude_(longitude),
      computer_(std::move(computer)),
      moonIllumination_(std::numeric_limits<double>::quiet_NaN()) {
  if (!computer_) throw std::invalid_argument("SkyBodyPositions: the sky-body computation is empty");
  numbers_.coreAltitude = kInitialCoreAltitude;
}

SkyBodyPositions::~SkyBodyPositions() {
  for (const auto& waiter : std::exchange(loopWaiters_, {})) waiter.complete();
}

QCoro::Task<> SkyBodyPositions::runRefreshLoop(SkyBodyPositions& positions) {
  // This lives in the coroutine frame, so it can still be asked after the positions are gone, when
  // the reference must not be used.
  const std::weak_ptr<std::monostate> alive = positions.lifetime_;
  std::exception_ptr failure;
  try {
    std::int64_t seen = -1;
    while (true) {
      const std::int64_t request = positions.refreshRequests_;
      // With one request the first pass sees 1 and the second ends here. If a second request
      // arrives during the first pass, that result is dropped, seen becomes 1, and the next pass
      // computes for request 2.
      if (request == seen) break;
      const base::DateTime time = positions.time_;
      const double latitude = positions.latitude_;
      const double longitude = positions.longitude_;
      positions.valid_ = false;

      // The computation sees the display zone's wall clock, with that zone's offset.
      astro::sky::SkyBodyRequest input;
      input.wallClock = base::WallClock::of(planningWallClock(time));
      input.utcOffsetHours = timeZoneOffsetHours(time);
      input.latitude = latitude;
      input.longitude = longitude;
      QCoro::Task<astro::sky::SkyBodyComputation> computation = positions.computer_(input);
      const astro::sky::SkyBodyComputation result = co_await std::move(computation);
      // Nothing of positions may be read after the await until this check has passed.
      if (alive.expired()) co_return;

      if (positions.refreshRequests_ == request && positions.time_ == time && positions.latitude_ == latitude &&
          positions.longitude_ == longitude) {
        // The pending flag is taken only along with an applied result, so a dropped result leaves
        // the notification to a later pass.
        const bool notify = std::exchange(positions.notifyPending_, false);
        applySkyBodyPositions(positions, result, notify);
      }
      seen = request;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) {
    // Nothing is left to update; a failure still reaches the caller.
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  // The flag is cleared and the list emptied before any waiter completes, so a waiter that asks
  // for another refresh starts a new loop. From here on only locals are used.
  positions.loopRunning_ = false;
  std::vector<platform::Completer<void>> waiters = std::exchange(positions.loopWaiters_, {});
  for (const auto& waiter : waiters) {
    if (failure) {
      waiter.completeError(failure);
    } else {
      waiter.complete();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

namespace {

QCoro::Task<> awaitLoopEnd(platform::Completer<void> end) { co_await end; }

}  // namespace

QCoro::Task<> requestSkyBodyRefresh(SkyBodyPositions& positions) {
  ++positions.refreshRequests_;
  positions.notifyPending_ = true;
  platform::Completer<void> end;
  // The waiter and the running flag are set before the loop starts, because a computation that
  // finishes without suspending lets the loop reach its end inside this call.
  positions.loopWaiters_.push_back(end);
  if (!positions.loopRunning_) {
    positions.loopRunning_ = true;
    platform::runDetached(SkyBodyPositions::runRefreshLoop(positions));
  }
  return awaitLoopEnd(end);
}

void ensureSkyBodyPositions(SkyBodyPositions& positions) {
  // Not awaited: a failing refresh loop reports itself.
  if (!positions.valid()) static_cast<void>(requestSkyBodyRefresh(positions));
}

void applySkyBodyPositions(SkyBodyPositions& positions, const astro::sky::SkyBodyComputation& result, bool notify) {
  positions.valid_ = true;
  positions.numbers_ = result.numbers;
  positions.bandCoarse_ = result.bandCoarse;
  positions.bandFine_ = result.bandFine;
  positions.moonIllumination_ = illuminatedPercent(result.numbers.moonPhaseAngle);
  if (notify) positions.notifyChanged();
}

double illuminatedPercent(double phaseAngle) {
  if (!std::isfinite(phaseAngle)) return std::numeric_limits<double>::quiet_NaN();
  return astro::illuminatedPercent(phaseAngle);
}

MoonPhase moonPhaseOf(double phaseAngle) {
  const double percent = illuminatedPercent(phaseAngle);
  if (percent <= 2.5) return MoonPhase::New;
  if (percent >= 97.5) return MoonPhase::Full;
  // Through a month the angle falls from 180 at new to 0 at full, then from 360 back to 180. So 90
  // is a first quarter and 270 a last quarter, both at 50 percent. NaN fails each percent test and
  // ends as WaningGibbous.
  const bool waxing = phaseAngle < 180;  // false for NaN: counted as waning
  if (percent < 47.5) return waxing ? MoonPhase::WaxingCrescent : MoonPhase::WaningCrescent;
  if (percent <= 52.5) return waxing ? MoonPhase::FirstQuarter : MoonPhase::LastQuarter;
  return waxing ? MoonPhase::WaxingGibbous : MoonPhase::WaningGibbous;
}

std::string moonPhaseMessageKey(MoonPhase phase) {
  switch (phase) {
    case MoonPhase::New:
      return "text_new_moon";
    case MoonPhase::WaxingCrescent:
      return "text_waxing_crescent";
    case MoonPhase::FirstQuarter:
      return "text_first_quarter";
    case MoonPhase::WaxingGibbous:
      return "text_waxing_gibbous";
    case MoonPhase::Full:
      return "text_full_moon";
    case MoonPhase::WaningGibbous:
      return "text_waning_gibbous";
    case MoonPhase::LastQuarter:
      return "text_last_quarter";
    case MoonPhase::WaningCrescent:
      return "text_waning_crescent";
  }
  // Reached only for a value outside the enumerators; without a default case the compiler can warn
  // about an unhandled phase.
  throw std::invalid_argument("moonPhaseMessageKey: unknown phase");
}

std::string moonPhaseLabel(const QObject* context, const SkyBodyPositions& positions) {
  return appLocalizationsOf(context)->message(moonPhaseMessageKey(moonPhaseOf(positions.numbers().moonPhaseAngle)));
}

}  // namespace orvane::common::context
