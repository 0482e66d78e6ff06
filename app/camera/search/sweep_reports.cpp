#include "camera/search/sweep_reports.h"

#include <algorithm>
#include <set>
#include <string>

namespace orvane::camera {

std::vector<DiscoveredCamera> mergeSweepReports(SweepReports& reports, CameraLink link,
                                                std::vector<DiscoveredCamera> cameras) {
  const auto stored =
      std::find_if(reports.begin(), reports.end(), [link](const auto& report) { return report.first == link; });
  if (stored != reports.end()) {
    stored->second = std::move(cameras);
  } else {
    reports.emplace_back(link, std::move(cameras));
  }
  std::vector<DiscoveredCamera> merged;
  std::set<std::string> taken;
  for (const auto& [sweep, list] : reports) {
    for (const DiscoveredCamera& camera : list) {
      if (taken.insert(savedCameraIdOf(camera)).second) merged.push_back(camera);
    }
  }
  return merged;
}

}  // namespace orvane::camera
