/*
 * Holds one hook for the whole process, built empty on first use and shared by reference, so an
 * assignment reaches every later caller.
 */
#include "planning/measure/measure_aim_source.h"

namespace orvane::planning {

AimSourceHook& measureAimSourceHook() {
  static AimSourceHook hook;
  return hook;
}

}  // namespace orvane::planning
