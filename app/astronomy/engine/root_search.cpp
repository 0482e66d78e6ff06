#include "astronomy/engine/root_search.h"

namespace orvane::astro {

std::optional<AstroTime> searchRoot(const AstroTime& startTime, const AstroTime& endTime, const TimeFunction& f,
                                    double toleranceSeconds) {
  return searchRootOf(startTime, endTime, f, toleranceSeconds);
}

}  // namespace orvane::astro
