// Fuzzes the reading of the stored measure history and of the stations in a
// session. The readers must never throw; a damaged history must come back
// empty; what they read must be written and read back to the same sessions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "planning/measure/core/measure_session.h"
#include "planning/measure/core/measure_station.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::planning;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const MeasureHistoryRead read = readMeasureHistory(text);
  if (read.problem && !read.sessions.empty()) orvane::fuzz::finding("a damaged history kept some sessions");
  const std::vector<MeasureSession>& sessions = read.sessions;
  const std::string written = writeMeasureHistory(sessions);
  const MeasureHistoryRead again = readMeasureHistory(written);
  if (again.problem || again.sessions.size() != sessions.size() || writeMeasureHistory(again.sessions) != written) {
    orvane::fuzz::finding("a stored history does not read back the same");
  }
  for (const MeasureSession& session : sessions) {
    const auto stations = session.data.find("stations");
    if (stations == session.data.end() || !stations->is_array()) continue;
    for (const auto& entry : *stations) {
      const MeasureStation station = readMeasureStation(entry);
      const MeasureStation back = readMeasureStation(stationToJson(station));
      if (back.bearing != station.bearing || back.elevation != station.elevation ||
          back.position.has_value() != station.position.has_value()) {
        orvane::fuzz::finding("a station does not read back the same");
      }
    }
  }
  return 0;
}
