#pragma once

#include <string>

namespace orvane::platform::services {

// The application's package information, the same for every caller.
struct PackageInfo {
  std::string packageName;  // the application id the backend knows it by
  std::string versionName;  // "0.1.0"
  std::string buildNumber;  // the version code, as text
  friend bool operator==(const PackageInfo&, const PackageInfo&) = default;
};

const PackageInfo& appPackageInfo();

}  // namespace orvane::platform::services
