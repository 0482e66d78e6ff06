/*
 * Turns saved measuring sessions into JSON text and back, and maintains the list that forms the
 * history. Reading goes from the text through readMeasureHistory to sessionFromJson, which fetches
 * its keys through small typed getters. A getter that meets a wrong type throws
 * MeasureHistoryError, and readMeasureHistory turns that into an empty list with a problem text.
 * Writing goes the other way through sessionToJson. withSessionFirst works on the list in memory,
 * so a save consists of reading, putting the session first and writing.
 */
#include "planning/measure/core/measure_session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/json_parse.h"

namespace orvane::planning {
namespace {

// A JSON null counts as absent, so the getters treat {"ref": null} and {} alike. The pointer leads
// into the object and is valid only as long as that stays alive and unchanged.
const nlohmann::json* present(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

[[noreturn]] void wrongType(const char* key, const nlohmann::json& value, const char* wanted) {
  throw MeasureHistoryError(std::string("session key \"") + key + "\" is " + value.type_name() + ", not " + wanted);
}

std::optional<std::string> text(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = present(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) wrongType(key, *value, "a text");
  return value->get<std::string>();
}

std::optional<double> number(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = present(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) wrongType(key, *value, "a number");
  return value->get<double>();
}

// A null "at" also falls back to "time". Without a usable time the result is 0, which sorts behind
// every session with a positive time.
std::int64_t milliseconds(const nlohmann::json& object) {
  // Histories written before the "at" key kept the time under "time".
  const char* key = present(object, "at") != nullptr ? "at" : "time";
  const nlohmann::json* value = present(object, key);
  if (value == nullptr) return 0;
  if (!value->is_number()) wrongType(key, *value, "a number");
  // This test must come before is_number_integer, which is true for unsigned values too. A value
  // above INT64_MAX would turn negative when read as signed, so it becomes 0.
  if (value->is_number_unsigned()) {
    const auto unsignedValue = value->get<std::uint64_t>();
    return unsignedValue > static_cast<std::uint64_t>(INT64_MAX) ? 0 : static_cast<std::int64_t>(unsignedValue);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  // A real beyond the range of milliseconds counts as no time.
  const double real = value->get<double>();
  // Casting a real outside the 64-bit range is undefined, and 9.2e18 lies just below that limit of
  // about 9.223e18. The cast drops the fraction: 1500.7 gives 1500.
  return std::isfinite(real) && std::fabs(real) < 9.2e18 ? static_cast<std::int64_t>(real) : 0;
}

void putText(nlohmann::ordered_json& object, const char* key, const std::optional<std::string>& value) {
  if (value) object[key] = *value;
}

void putNumber(nlohmann::ordered_json& object, const char* key, const std::optional<double>& value) {
  // JSON has no infinities or NaN; such a value is not kept.
  if (value && std::isfinite(*value)) object[key] = *value;
}

}  // namespace

nlohmann::ordered_json sessionToJson(const MeasureSession& session) {
  // ordered_json keeps keys in the order of insertion, so the order of the statements below is the
  // order in the stored text.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["id"] = session.id;
  putText(object, "photo", session.photo);
  putText(object, "label", session.label);
  object["at"] = session.timeMs;
  putText(object, "name", session.name);
  putNumber(object, "ref", session.reference);
  putNumber(object, "vy", session.vanishingPoint);
  putNumber(object, "dist", session.distance);
  putNumber(object, "focal", session.focal);
  putNumber(object, "base", session.base);
  object["lines"] = nlohmann::ordered_json::array();
  for (const nlohmann::json& line : session.lines) object["lines"].push_back(nlohmann::ordered_json(line));
  // Data that is not an object is left out, because sessionFromJson would throw on it and the
  // whole history would then read as damaged.
  if (session.data.is_object() && !session.data.empty()) object["data"] = nlohmann::ordered_json(session.data);
  return object;
}

std::optional<MeasureSession> sessionFromJson(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  std::optional<std::string> id = text(object, "id");
  // A missing id only skips this entry, while an id of another type has already thrown in text().
  if (!id) return std::nullopt;
  MeasureSession session{.id = std::move(*id)};
  session.photo = text(object, "photo");
  session.label = text(object, "label");
  session.timeMs = milliseconds(object);
  session.name = text(object, "name");
  session.reference = number(object, "ref");
  session.vanishingPoint = number(object, "vy");
  session.distance = number(object, "dist");
  session.focal = number(object, "focal");
  session.base = number(object, "base");
  if (const nlohmann::json* lines = present(object, "lines")) {
    if (!lines->is_array()) wrongType("lines", *lines, "a list");
    for (const nlohmann::json& line : *lines) {
      // List items that are not objects are dropped without an error, unlike a "lines" value that
      // is no list at all.
      if (line.is_object()) session.lines.push_back(line);
    }
  }
  if (const nlohmann::json* data = present(object, "data")) {
    if (!data->is_object()) wrongType("data", *data, "a map");
    session.data = *data;
  }
  return session;
}

MeasureHistoryRead readMeasureHistory(const std::string& text) {
  MeasureHistoryRead read;
  // Returns before parsing because an empty text is not valid JSON and would be reported as a
  // problem.
  if (text.empty()) return read;
  const nlohmann::json list = base::parseJsonOrDiscarded(text);
  if (!list.is_array()) {
    read.problem = list.is_discarded() ? "the stored history is not JSON" : "the stored history is not a JSON list";
    return read;
  }
  try {
    for (const nlohmann::json& entry : list) {
      if (std::optional<MeasureSession> session = sessionFromJson(entry)) read.sessions.push_back(std::move(*session));
    }
  } catch (const MeasureHistoryError& error) {
    // No partial history: a damaged entry puts the whole list in doubt.
    read.sessions.clear();
    read.problem = error.what();
  }
  // The stable sort leaves sessions of equal time, such as several without a time, in their stored
  // order.
  std::stable_sort(read.sessions.begin(), read.sessions.end(),
                   [](const MeasureSession& a, const MeasureSession& b) { return a.timeMs > b.timeMs; });
  return read;
}

// Writes the list as given, without sorting it or applying the limit. dump() throws on a string
// that is not valid UTF-8.
std::string writeMeasureHistory(const std::vector<MeasureSession>& sessions) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const MeasureSession& session : sessions) list.push_back(sessionToJson(session));
  return list.dump();
}

std::vector<MeasureSession> withSessionFirst(std::vector<MeasureSession> sessions, MeasureSession session) {
  std::erase_if(sessions, [&](const MeasureSession& entry) { return entry.id == session.id; });
  sessions.insert(sessions.begin(), std::move(session));
  // Cuts from the back. With 40 entries a new id makes 41 and the last one goes; an id already in
  // the list makes 39 + 1, and nothing is lost.
  if (sessions.size() > kMeasureHistoryLimit) sessions.resize(kMeasureHistoryLimit);
  return sessions;
}

int measuredLineCount(const MeasureSession& session) {
  return static_cast<int>(std::count_if(session.lines.begin(), session.lines.end(), [](const nlohmann::json& line) {
    const auto role = line.find("role");
    // A line without a role, or with a role that is not a string, counts as measured: roles
    // "height", "reference" and none give 2.
    return role == line.end() || !role->is_string() || role->get<std::string>() != "reference";
  }));
}

}  // namespace orvane::planning
