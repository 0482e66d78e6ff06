#include "planning/measure/core/measure_session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/json_parse.h"

namespace orvane::planning {

nlohmann::json measureSessionToJson(const MeasureSession& session) {
  return {{"id", session.id}, {"name", session.name}, {"time", session.timeMs}, {"data", session.data}};
}

std::optional<MeasureSession> readMeasureSession(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  const auto id = object.find("id");
  if (id == object.end() || !id->is_string()) return std::nullopt;
  MeasureSession session{.id = id->get<std::string>()};
  if (const auto name = object.find("name"); name != object.end() && name->is_string()) {
    session.name = name->get<std::string>();
  }
  if (const auto time = object.find("time"); time != object.end() && time->is_number()) {
    if (time->is_number_integer()) {
      session.timeMs = time->is_number_unsigned() && time->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                           ? 0
                           : time->get<std::int64_t>();
    } else {
      // A real beyond the range of milliseconds counts as no time.
      const double value = time->get<double>();
      session.timeMs = std::isfinite(value) && std::fabs(value) < 9.2e18 ? static_cast<std::int64_t>(value) : 0;
    }
  }
  if (const auto data = object.find("data"); data != object.end() && data->is_object()) session.data = *data;
  return session;
}

std::vector<MeasureSession> readMeasureHistory(const std::string& text) {
  std::vector<MeasureSession> sessions;
  const nlohmann::json list = base::parseJsonOrDiscarded(text);
  if (!list.is_array()) return sessions;
  for (const nlohmann::json& entry : list) {
    if (std::optional<MeasureSession> session = readMeasureSession(entry)) sessions.push_back(std::move(*session));
  }
  return sessions;
}

std::string writeMeasureHistory(const std::vector<MeasureSession>& sessions) {
  nlohmann::json list = nlohmann::json::array();
  for (const MeasureSession& session : sessions) list.push_back(measureSessionToJson(session));
  return list.dump();
}

std::vector<MeasureSession> withSessionFirst(std::vector<MeasureSession> sessions, MeasureSession session) {
  std::erase_if(sessions, [&](const MeasureSession& entry) { return entry.id == session.id; });
  sessions.insert(sessions.begin(), std::move(session));
  if (sessions.size() > kMeasureHistoryLimit) sessions.resize(kMeasureHistoryLimit);
  return sessions;
}

}  // namespace orvane::planning
