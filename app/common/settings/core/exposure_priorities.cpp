/*
 * Turns an exposure subject into its stored text.
 */
#include "common/settings/core/exposure_priorities.h"

namespace orvane::common::inline settings {

std::string_view exposureSubjectName(ExposureSubject subject) {
  switch (subject) {
    case ExposureSubject::background: return "background";
    case ExposureSubject::sun: return "sun";
    case ExposureSubject::moon: return "moon";
    case ExposureSubject::milkyWay: return "milkyWay";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "background";
}

}  // namespace orvane::common::settings
