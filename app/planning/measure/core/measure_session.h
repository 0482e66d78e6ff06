#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::planning {

// A saved measurement of one measure card.
struct MeasureSession {
  std::string id;
  std::string name;
  std::int64_t timeMs = 0;  // when it was saved, milliseconds since the epoch
  nlohmann::json data = nlohmann::json::object();
};

// The most sessions a history keeps.
inline constexpr std::size_t kMeasureHistoryLimit = 40;

// {"id", "name", "time", "data"}.
nlohmann::json measureSessionToJson(const MeasureSession& session);
// None unless the object has a text "id"; a missing name reads as empty, a
// missing time as 0, data that is not an object as an empty one.
std::optional<MeasureSession> readMeasureSession(const nlohmann::json& object);

// The sessions of a stored history text (a JSON list), skipping entries that
// do not read; a text that is not a JSON list gives none.
std::vector<MeasureSession> readMeasureHistory(const std::string& text);
std::string writeMeasureHistory(const std::vector<MeasureSession>& sessions);

// The history with `session` first, every other entry of its id removed, at
// most kMeasureHistoryLimit entries.
std::vector<MeasureSession> withSessionFirst(std::vector<MeasureSession> sessions, MeasureSession session);

}  // namespace orvane::planning
