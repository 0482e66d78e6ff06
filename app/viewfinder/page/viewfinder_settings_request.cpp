/*
 * Holds the process's single pending settings request, created empty on first use and shared by
 * reference.
 */
#include "viewfinder/page/viewfinder_settings_request.h"

namespace orvane::viewfinder {

platform::ValueNotifier<std::optional<std::string>>& pendingViewfinderSettingsRequest() {
  static platform::ValueNotifier<std::optional<std::string>> request;
  return request;
}

}  // namespace orvane::viewfinder
