#pragma once

#include <cmath>
#include <functional>
#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/engine_errors.h"

namespace orvane::astro {

// A real function of time searched for an ascending zero crossing.
using TimeFunction = std::function<double(const AstroTime&)>;

// The time between t1 and t2 (t1 first) at which f passes upward through zero,
// to within |toleranceSeconds|; none when there is no ascending crossing to
// follow. Bisection with quadratic interpolation and a narrowed confirmation
// window. Throws AstroEngineError after 20 iterations without an answer.
std::optional<AstroTime> searchRoot(const AstroTime& t1, const AstroTime& t2, const TimeFunction& f,
                                    double toleranceSeconds);

namespace root_search_detail {

// The one root in [−1, +1] of the parabola through (−1, f1), (0, fmid), (+1, f2),
// or none when there are zero or two.
inline std::optional<double> parabolaRoot(double q, double r, double s) {
  const auto inside = [](double x) { return x >= -1.0 && x <= 1.0; };
  if (q != 0.0) {
    const double disc = r * r - 4.0 * q * s;
    if (!(disc > 0.0)) return std::nullopt;
    const double root = std::sqrt(disc);
    const double x1 = (-r + root) / (2.0 * q);
    const double x2 = (-r - root) / (2.0 * q);
    if (inside(x1) && !inside(x2)) return x1;
    if (inside(x2) && !inside(x1)) return x2;
    return std::nullopt;
  }
  if (r != 0.0) {
    const double x = -s / r;
    if (inside(x)) return x;
  }
  return std::nullopt;
}

}  // namespace root_search_detail

// searchRoot for any time type that is built from a UT value (days since
// J2000.0) and gives ut() and tt(), and any function of it: searches that
// sample a cheap function many times run it without AstroTime's caches.
template <typename Time, typename Function>
std::optional<Time> searchRootOf(const Time& startTime, const Time& endTime, const Function& f,
                                 double toleranceSeconds) {
  const double tolerance = std::fabs(toleranceSeconds) / 86400.0;
  Time t1 = startTime;
  Time t2 = endTime;
  double f1 = f(t1);
  double f2 = f(t2);
  bool carried = false;
  double fmid = 0.0;

  for (int iteration = 1; iteration <= 20; ++iteration) {
    const double dt = (t2.tt() - t1.tt()) / 2.0;
    const Time tmid(t1.ut() + dt);
    if (std::fabs(dt) < tolerance) return tmid;
    if (!carried) fmid = f(tmid);
    carried = false;

    const double q = (f2 + f1) / 2.0 - fmid;
    const double r = (f2 - f1) / 2.0;
    const double s = fmid;
    if (const std::optional<double> x = root_search_detail::parabolaRoot(q, r, s)) {
      const double span = t2.ut() - tmid.ut();
      const Time tq(tmid.ut() + *x * span);
      const double fq = f(tq);
      const double slope = (2.0 * q * *x + r) / span;
      if (slope != 0.0) {
        double g = std::fabs(fq / slope);
        if (g < tolerance) return tq;
        g *= 1.2;
        if (g < dt / 10.0) {
          const Time tl(tq.ut() - g);
          const Time tr(tq.ut() + g);
          const bool leftInside = (tl.ut() - t1.ut()) * (tl.ut() - t2.ut()) < 0.0;
          const bool rightInside = (tr.ut() - t1.ut()) * (tr.ut() - t2.ut()) < 0.0;
          if (leftInside && rightInside) {
            const double fl = f(tl);
            const double fr = f(tr);
            if (fl < 0.0 && fr >= 0.0) {
              t1 = tl;
              t2 = tr;
              f1 = fl;
              f2 = fr;
              fmid = fq;  // the interpolated point becomes the next midpoint value
              carried = true;
              continue;
            }
          }
        }
      }
    }

    if (f1 < 0.0 && fmid >= 0.0) {
      t2 = tmid;
      f2 = fmid;
    } else if (fmid < 0.0 && f2 >= 0.0) {
      t1 = tmid;
      f1 = fmid;
    } else {
      return std::nullopt;
    }
  }
  throw AstroEngineError("Search did not converge within 20 iterations.");
}

}  // namespace orvane::astro
