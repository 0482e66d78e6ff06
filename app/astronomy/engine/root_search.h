#pragma once

#include <functional>
#include <optional>

#include "astronomy/engine/astro_time.h"

namespace orvane::astro {

// A real function of time searched for an ascending zero crossing.
using TimeFunction = std::function<double(const AstroTime&)>;

// The time between t1 and t2 (t1 first) at which f passes upward through zero,
// to within |toleranceSeconds|; none when there is no ascending crossing to
// follow. Bisection with quadratic interpolation and a narrowed confirmation
// window. Throws AstroEngineError after 20 iterations without an answer.
std::optional<AstroTime> searchRoot(const AstroTime& t1, const AstroTime& t2, const TimeFunction& f,
                                    double toleranceSeconds);

}  // namespace orvane::astro
