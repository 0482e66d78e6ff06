/*
 * Reads the GFS filter server from the preferences at each call, falling back to the default for a
 * missing, empty or slash-only value.
 */
#include "weather/forecast/gfs_filter_settings.h"

#include "platform/core/preferences.h"
#include "weather/forecast/core/gfs_filter_request.h"

namespace orvane::weather {

std::string gfsFilterBase() {
  std::string base = platform::Preferences::instance().getString(kGfsFilterBaseUrlKey).value_or("");
  while (base.ends_with('/')) base.pop_back();
  return base.empty() ? kDefaultGfsFilterBase : base;
}

}  // namespace orvane::weather
