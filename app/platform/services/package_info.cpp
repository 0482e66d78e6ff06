#include "platform/services/package_info.h"

namespace orvane::platform::services {

const PackageInfo& appPackageInfo() {
  // Every edition reports the maker's application id; the backend tells the
  // editions apart by their suffixes.
  static const PackageInfo info{
      .packageName = "com.orvanephoto.orvaneearth", .versionName = ORVANE_VERSION_NAME, .buildNumber = ORVANE_BUILD_NUMBER};
  return info;
}

}  // namespace orvane::platform::services
