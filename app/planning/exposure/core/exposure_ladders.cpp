/*
 * Looks up a filter row by id in one pass, noting the default solar row on the way.
 */
#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

const ExposureFilter& ndFilterById(std::string_view id) {
  const ExposureFilter* fallback = nullptr;
  for (const ExposureFilter& filter : kExposureFilters) {
    if (filter.id == id) return filter;
    if (filter.id == kDefaultSolarFilterId) fallback = &filter;
  }
  // The table must keep its kDefaultSolarFilterId row.
  return *fallback;
}

}  // namespace orvane::planning
