// Fuzzes the reader of the backend's landmark plan replies: any bytes are
// read or refused with ServerPlanReplyError, and every plan kept has an id
// and at least one shot, its shots in time order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/landmark_plans/core/server_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& plan : orvane::user_data::readServerPlanReply(text)) {
      if (plan.objectId.empty()) orvane::fuzz::finding("a landmark plan without an id");
      if (plan.shots.empty()) orvane::fuzz::finding("a landmark plan without a shot");
      for (std::size_t i = 1; i < plan.shots.size(); ++i) {
        if (plan.shots[i].time.isBefore(plan.shots[i - 1].time)) orvane::fuzz::finding("shots out of time order");
      }
    }
  } catch (const orvane::user_data::ServerPlanReplyError&) {
  }
  return 0;
}
