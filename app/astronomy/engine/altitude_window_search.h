#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/root_search.h"
#include "base/number_text.h"

// The window search behind the rise, set and altitude searches, for any time
// type that is built from a UT value and gives ut() and tt() (AstroTime, or a
// lighter instant where the searched function is cheap) and any function of it.
namespace orvane::astro {

// Width of the windows that slide from the start, days.
inline constexpr double kAltitudeWindowDays = 0.42;

// The earliest ascent of f between t1 and t2 (values a1, a2): halves while the
// altitude rate bound maxSlope (degrees/day) allows f to reach zero and come back.
template <typename Time, typename Function>
std::optional<std::pair<Time, Time>> findAscentOf(int depth, const Function& f, double maxSlope, const Time& t1,
                                                  const Time& t2, double a1, double a2) {
  if (a1 < 0.0 && a2 >= 0.0) return std::pair{t1, t2};
  if (a1 >= 0.0 && a2 < 0.0) return std::nullopt;
  if (depth > 17) throw AstroEngineError("Excessive recursion in rise/set ascent search.");
  const double dt = t2.ut() - t1.ut();
  if (dt * 86400.0 < 1.0) return std::nullopt;
  // f cannot reach zero inside the interval and come back.
  const double da = std::min(std::fabs(a1), std::fabs(a2));
  if (da > (dt / 2.0) * maxSlope) return std::nullopt;
  const Time tmid((t1.ut() + t2.ut()) / 2.0);
  const double amid = f(tmid);
  if (auto left = findAscentOf(depth + 1, f, maxSlope, t1, tmid, a1, amid)) return left;
  return findAscentOf(depth + 1, f, maxSlope, tmid, t2, amid, a2);
}

// Windows of kAltitudeWindowDays from startTime, forward (limitDays ≥ 0) or
// backward, until one holds an ascent (the earliest in it, also backward);
// then the root to 0.1 s; none past the limit. Throws std::invalid_argument
// for a limit that is not finite, AstroEngineError when the root search fails.
template <typename Time, typename Function>
std::optional<Time> searchAltitudeWindowsOf(const Function& f, double maxSlope, const Time& startTime,
                                            double limitDays) {
  // The windows slide until they pass the limit: a limit that is not finite never ends.
  if (!std::isfinite(limitDays))
    throw std::invalid_argument("limitDays is not valid: " + base::shortestDecimalText(limitDays));
  const double limitUt = startTime.ut() + limitDays;
  std::optional<std::pair<Time, Time>> interval;
  Time ta = startTime;
  Time tb = startTime;
  double fa = 0.0;
  double fb = 0.0;
  if (limitDays >= 0.0) {
    tb = Time(ta.ut() + kAltitudeWindowDays);
    fa = f(ta);
    fb = f(tb);
    while (!(interval = findAscentOf(0, f, maxSlope, ta, tb, fa, fb))) {
      if (tb.ut() > limitUt) return std::nullopt;
      ta = tb;
      fa = fb;
      tb = Time(ta.ut() + kAltitudeWindowDays);
      fb = f(tb);
    }
  } else {
    ta = Time(tb.ut() - kAltitudeWindowDays);
    fa = f(ta);
    fb = f(tb);
    while (!(interval = findAscentOf(0, f, maxSlope, ta, tb, fa, fb))) {
      if (ta.ut() < limitUt) return std::nullopt;
      tb = ta;
      fb = fa;
      ta = Time(tb.ut() - kAltitudeWindowDays);
      fa = f(ta);
    }
  }

  const std::optional<Time> t = searchRootOf(interval->first, interval->second, f, 0.1);
  if (!t)
    throw AstroEngineError("Rise/set search failed after finding ascent: t1=" + astroTimeText(AstroTime(ta.ut())) +
                           ", t2=" + astroTimeText(AstroTime(tb.ut())) + ", a1=" + base::shortestDecimalText(fa) +
                           ", a2=" + base::shortestDecimalText(fb));
  if (limitDays >= 0.0) return t->ut() <= limitUt ? t : std::nullopt;
  return t->ut() >= limitUt ? t : std::nullopt;
}

}  // namespace orvane::astro
