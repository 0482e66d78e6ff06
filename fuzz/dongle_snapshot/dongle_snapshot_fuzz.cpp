// Fuzzes the reader of the radio dongle's snapshot objects on any decoded
// JSON (each item of a list, or the value itself). It never fails; every
// aircraft read must be airborne by its altitude or speed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/dongle_snapshot.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const nlohmann::json reply =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reply.is_discarded()) return 0;
  const auto check = [](const nlohmann::json& item) {
    if (const auto a = liveAircraftFromSnapshotJson(item)) {
      const double altitude = a->barometricAltitude ? *a->barometricAltitude : a->geometricAltitude.value_or(0);
      if (!(altitude > 0 || a->groundSpeed.value_or(0) > 0)) orvane::fuzz::finding("an aircraft on the ground");
    }
  };
  if (reply.is_array()) {
    for (const nlohmann::json& item : reply) check(item);
  } else {
    check(reply);
  }
  return 0;
}
