/*
 * Holds one process-wide distance, created empty on first use and shared by reference with its
 * callers.
 */
#include "equipment/focusers/shared_subject_distance.h"

namespace orvane::equipment {

platform::ValueNotifier<std::optional<double>>& sharedSubjectDistance() {
  static platform::ValueNotifier<std::optional<double>> distance;
  return distance;
}

}  // namespace orvane::equipment
