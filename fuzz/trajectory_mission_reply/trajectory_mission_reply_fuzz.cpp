// Fuzzes the reading of the rocket trajectory service's mission reply. The
// reader must never throw; it answers a mission id or a reason, never both
// and never neither, and an id it gives must make a page address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/feature_services/core/trajectory_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TrajectoryMissionReply reply = readTrajectoryMissionReply(text);
  if (reply.missionId.has_value() == !reply.failure.empty()) {
    orvane::fuzz::finding("a reply gives both a mission and a reason, or neither");
  }
  if (reply.missionId && trajectoryPageUrl("https://example.test", *reply.missionId).empty()) {
    orvane::fuzz::finding("a mission id made no page address");
  }
  return 0;
}
