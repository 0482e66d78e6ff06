/*
 * Supplies the Astro tab with its next meteor peak, next eclipse and comet of the moment. The
 * first two are worked out during the call, the eclipse through a process-wide cache keyed by day.
 * The comet comes from a port through a detached coroutine, which writes into the tab's shared
 * state; the flag and time held there keep loads from overlapping or repeating too soon.
 */
#include "planning/ephemeris/astro/astro_tab_data.h"

#include <exception>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "planning/meteors/core/meteor_shower.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

constexpr double kCometLimitingMagnitude = 12;
constexpr std::int64_t kCometRestMicroseconds = 3'600'000'000;
constexpr int kEclipseYearsAhead = 10;

std::string eclipseKindName(astro::EclipseKind kind) {
  switch (kind) {
    case astro::EclipseKind::Penumbral: return "penumbral";
    case astro::EclipseKind::Partial: return "partial";
    case astro::EclipseKind::Annular: return "annular";
    case astro::EclipseKind::Total: return "total";
  }
  // Reached only by a value outside the enum's named kinds.
  return "partial";
}

// The first lunar or solar eclipse with a peak after `after` and before `until`.
std::optional<NextEclipseEntry> firstEclipseBetween(std::int64_t fromMs, std::int64_t afterMs, std::int64_t untilMs) {
  std::optional<NextEclipseEntry> best;
  // Keeps the earliest entry inside the window and returns true to end the walk. A peak exactly at
  // afterMs is out, one exactly at untilMs is in.
  const auto consider = [&](NextEclipseEntry entry) {
    if (entry.peakMilliseconds <= afterMs || entry.peakMilliseconds > untilMs) return false;
    if (!best || entry.peakMilliseconds < best->peakMilliseconds) best = entry;
    return true;
  };
  astro::AstroTime t = astro::astroTimeFromEpochMillis(fromMs);
  // The walk starts at the beginning of the day, so it may first meet an eclipse whose peak has
  // already passed; that one is refused and the search goes on.
  while (astro::astroTimeToEpochMillis(t) <= untilMs) {
    const astro::LunarEclipseInfo lunar = astro::searchLunarEclipse(t);
    if (consider({EclipseFamily::lunar, eclipseKindName(lunar.kind), astro::astroTimeToEpochMillis(lunar.peak),
                  lunar.obscuration}) ||
        astro::astroTimeToEpochMillis(lunar.peak) > untilMs) {
      break;
    }
    // Ten days step past the peak just found, yet fall short of the next lunar eclipse, at least
    // about a month away.
    t = astro::addDays(lunar.peak, 10);
  }
  // Solar eclipses get their own walk from the same start; best still holds the lunar find, so the
  // earlier of the two wins.
  t = astro::astroTimeFromEpochMillis(fromMs);
  while (astro::astroTimeToEpochMillis(t) <= untilMs) {
    const astro::GlobalSolarEclipseInfo solar = astro::searchGlobalSolarEclipse(t);
    if (consider({EclipseFamily::solar, eclipseKindName(solar.kind), astro::astroTimeToEpochMillis(solar.peak),
                  solar.obscuration}) ||
        astro::astroTimeToEpochMillis(solar.peak) > untilMs) {
      break;
    }
    t = astro::addDays(solar.peak, 10);
  }
  return best;
}

}  // namespace

std::optional<MeteorPeak> nextMajorMeteorPeakAfter(const base::DateTime& now) {
  const auto& table = meteorShowerTable();
  return nextMajorMeteorPeak(now, std::vector<MeteorShowerRecord>(table.begin(), table.end()), showerPeakDate);
}

std::optional<NextEclipseEntry> nextEclipseAfter(const base::DateTime& now) {
  static NextEclipseCache cache;
  return nextEclipseCached(now, cache, [&](std::int64_t dayMs) -> std::optional<NextEclipseEntry> {
    const base::DateTime day = base::DateTime::fromMillisecondsSinceEpoch(dayMs, true);
    const std::int64_t untilMs =
        base::DateTime::utc(day.year() + kEclipseYearsAhead, day.month(), day.day()).millisecondsSinceEpoch();
    try {
      return firstEclipseBetween(dayMs, now.millisecondsSinceEpoch(), untilMs);
    } catch (const std::exception& error) {
      platform::logLine(std::string("astro tab: next eclipse search: ") + error.what());
      // This empty answer is cached like a found one, so a failed search is not tried again until
      // the day changes.
      return std::nullopt;
    }
  });
}

namespace {

// Holds the state weakly so that a pending load does not keep a closed tab's state alive. The
// arguments come by value because the coroutine outlasts its caller.
QCoro::Task<> runCometLoad(std::weak_ptr<AstroTabState> state, base::DateTime now, std::function<void()> changed) {
  std::optional<CometOfTheMoment> comet;
  // A copy: the port may be filled anew while the load is out.
  const auto fetch = astroTabFeaturesPort.get().cometOfTheMoment;
  if (fetch) {
    try {
      comet = co_await fetch(kCometLimitingMagnitude, now);
    } catch (const std::exception& error) {
      platform::logLine(std::string("astro tab: comet load: ") + error.what());
    }
  }
  const std::shared_ptr<AstroTabState> current = state.lock();
  if (!current) co_return;  // the tab has gone
  // The tiles are built anew only when the comet tile would read otherwise.
  const bool differs = current->cometOfTheMoment != comet;
  current->cometOfTheMoment = std::move(comet);
  // The rest period counts from the time the load was asked for, and is set after a failure too.
  current->cometsLoadedAt = now;
  // Cleared before the callback, which may itself ask for a load and then meets the time check
  // instead.
  current->cometsLoading = false;
  if (differs && changed) changed();
}

}  // namespace

void loadCometOfTheMoment(const std::shared_ptr<AstroTabState>& state, const base::DateTime& now,
                          std::function<void()> changed) {
  if (state->cometsLoading) return;
  if (state->cometsLoadedAt &&
      now.difference(*state->cometsLoadedAt).inMicroseconds() < kCometRestMicroseconds) {
    return;
  }
  // Set before the coroutine starts: it can finish without suspending, and a flag set afterwards
  // would then stay on and block later loads.
  state->cometsLoading = true;
  platform::runDetached(runCometLoad(state, now, std::move(changed)));
}

}  // namespace orvane::planning
