#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::planning {

// The work done on one photo (or, on the two-station card, one pair of
// stations) as the user saved it.
struct MeasureSession {
  std::string id;
  std::optional<std::string> photo;  // stored name of the photo in the photo folder
  std::optional<std::string> label;  // the photo's label
  std::int64_t timeMs = 0;           // the last save, milliseconds since the epoch
  std::optional<std::string> name;   // the name the user gave
  std::optional<double> reference;   // reference height, metres
  std::optional<double> vanishingPoint;  // row of the vertical vanishing point, image fraction
  std::optional<double> distance;
  std::optional<double> focal;
  std::optional<double> base;
  std::vector<nlohmann::json> lines;  // the lines in their JSON form, maps only
  nlohmann::json data = nlohmann::json::object();  // a page's free data
};

// The most sessions a history keeps.
inline constexpr std::size_t kMeasureHistoryLimit = 40;

// A stored session holds a value of the wrong type; `what()` names the key.
class MeasureHistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// {"id", "photo", "label", "at", "name", "ref", "vy", "dist", "focal", "base",
// "lines", "data"} in that order; absent optionals are left out, "data" too
// while it is empty.
nlohmann::ordered_json sessionToJson(const MeasureSession& session);
// None when the value is not an object or "id" is absent or null. Throws MeasureHistoryError for a present
// value of another type than its key's.
std::optional<MeasureSession> sessionFromJson(const nlohmann::json& object);

// What a stored history text gives: the sessions, newest first, or, when the
// text is damaged, none of them and the reason.
struct MeasureHistoryRead {
  std::vector<MeasureSession> sessions;
  std::optional<std::string> problem;
};
// An empty text is an empty history; a text that is not a JSON list, or that
// holds a session with a value of the wrong type, is an empty history with a
// problem. Entries that are not objects or have no id are skipped.
MeasureHistoryRead readMeasureHistory(const std::string& text);
std::string writeMeasureHistory(const std::vector<MeasureSession>& sessions);

// The history with `session` first, every other entry of its id removed, at
// most kMeasureHistoryLimit entries.
std::vector<MeasureSession> withSessionFirst(std::vector<MeasureSession> sessions, MeasureSession session);

// The number of the session's lines that measure something: all but the
// reference lines.
int measuredLineCount(const MeasureSession& session);

}  // namespace orvane::planning
