/*
 * Holds one notifier in a function-local static, so every caller shares the same object.
 */
#include "aerospace/station_transits/pass_sky_path_notifier.h"

namespace orvane::aerospace {

platform::ValueNotifier<PublishedPassSkyPath>& passSkyPathNotifier() {
  static platform::ValueNotifier<PublishedPassSkyPath> notifier;
  return notifier;
}

}  // namespace orvane::aerospace
