/*
 * Reads the body of a landmark plan reply into plans with their shots. There are two grades of
 * failure: a typed field of the wrong type throws ServerPlanReplyError and refuses the whole
 * reply, while a plan or shot that lacks something essential is only left out. Control runs from
 * readServerPlanReply through serverPlanFromJson to serverPlanShotFromJson. The checked helpers
 * throw; readNumber and exactName just answer none.
 */
#include "user_data/landmark_plans/core/server_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/backend/core/backend_date.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSource = "Landmark plan reply";

// Each message starts with kSource and ": ". readServerPlanReply cuts exactly that much off again,
// so the two have to change together.
[[noreturn]] void refuse(const std::string& what) {
  throw ServerPlanReplyError(std::string(kSource) + ": " + what);
}

const Json* member(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// A number or a text that reads as one; anything else counts as missing.
std::optional<double> readNumber(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (!value->is_string()) return std::nullopt;
  // Trimmed first because from_chars does not skip white space.
  const std::string_view text = base::trimmedText(value->get_ref<const std::string&>());
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The number must use up the whole text: "12.5" reads as 12.5, while "12.5m" counts as missing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return parsed;
}

double numberOr(const Json& object, std::string_view key, double fallback) {
  return readNumber(object, key).value_or(fallback);
}

// A whole-number field: the number rounded. A value that is not finite or
// beyond the 64-bit range cannot be kept, and the reply is refused.
std::int64_t checkedInteger(const Json& object, std::string_view key) {
  const std::optional<double> value = readNumber(object, key);
  // An absent value, or a text that is no number, gives 0 and does not refuse the reply.
  if (!value) return 0;
  constexpr double kLimit = 9.2e18;
  // The finite test is needed because from_chars also accepts texts such as "inf" and "nan". The
  // limit lies a little below 2^63, about 9.223e18, so the rounding cannot overflow.
  if (!std::isfinite(*value) || std::abs(*value) > kLimit) {
    refuse("\"" + std::string(key) + "\" is not a finite whole number");
  }
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<std::int64_t>(std::llround(*value));
}

// A text field: absent or null gives none; another type refuses the reply.
std::optional<std::string> checkedText(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) refuse("\"" + std::string(key) + "\" is not a text");
  return value->get<std::string>();
}

// An optional text: trimmed, an empty one counts as absent.
std::optional<std::string> trimmedOptional(std::optional<std::string> text) {
  if (!text) return std::nullopt;
  std::string trimmed(base::trimmedText(*text));
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// Absent or null gives a null pointer, which callers must test; only a value of another type
// throws.
const Json* checkedObject(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (value != nullptr && !value->is_object()) refuse("\"" + std::string(key) + "\" is not an object");
  return value;
}

// Names are compared exactly, with case: "Sun" matches neither name and gives none, without
// refusing the reply.
template <typename Enum>
std::optional<Enum> exactName(const Json& object, std::string_view key, std::string_view first, Enum firstValue,
                              std::string_view second, Enum secondValue) {
  const Json* value = member(object, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  if (text == first) return firstValue;
  if (text == second) return secondValue;
  return std::nullopt;
}

}  // namespace

std::string_view serverPlanBodyName(ServerPlanBody body) { return body == ServerPlanBody::sun ? "sun" : "moon"; }

std::string_view serverPlanDirectionName(ServerPlanDirection direction) {
  return direction == ServerPlanDirection::rise ? "rise" : "set";
}

std::string ServerPlanShotItem::key() const {
  // The separators stay even when body or direction is unset, so each part keeps its place. Plan
  // "p1" at 1700000000000 ms with the sun and no direction gives "p1:1700000000000:sun:".
  std::string text = plan.objectId + ":" + std::to_string(shot.time.millisecondsSinceEpoch()) + ":";
  if (shot.body) text += serverPlanBodyName(*shot.body);
  text += ":";
  if (shot.direction) text += serverPlanDirectionName(*shot.direction);
  return text;
}

std::optional<ServerPlanShot> serverPlanShotFromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const Json* timeValue = member(value, "time");
  if (timeValue == nullptr) return std::nullopt;
  const std::optional<base::DateTime> time = common::parseBackendDate(*timeValue);
  // The time is the one thing a shot cannot do without: it orders the shots and is part of the
  // key. An unknown body or direction is left unset, and missing numbers become 0.
  if (!time) return std::nullopt;
  ServerPlanShot shot;
  shot.time = *time;
  shot.body = exactName(value, "body", "sun", ServerPlanBody::sun, "moon", ServerPlanBody::moon);
  shot.direction = exactName(value, "direction", "rise", ServerPlanDirection::rise, "set", ServerPlanDirection::set);
  shot.quality = numberOr(value, "quality", 0);
  shot.bodyElevation = numberOr(value, "bodyElevation", 0);
  shot.bodyAzimuth = numberOr(value, "bodyAzimuth", 0);
  shot.sunAltitude = numberOr(value, "sunAltitude", 0);
  shot.sunAzimuth = numberOr(value, "sunAzimuth", 0);
  shot.moonPhaseAngle = numberOr(value, "moonPhaseAngle", 0);
  return shot;
}

std::optional<ServerPlan> serverPlanFromJson(const Json& object) {
  // Every typed field is checked first, so that a reply with a field of the
  // wrong type is refused whether or not the plan would be kept.
  const std::optional<std::string> objectId = trimmedOptional(checkedText(object, "objectId"));
  std::optional<std::string> name = checkedText(object, "name");
  std::optional<std::string> cameraName = checkedText(object, "cameraName");
  std::optional<std::string> modelId = checkedText(object, "modelId");
  std::optional<std::string> modelMd5 = checkedText(object, "modelMd5");
  // The text is not kept in the plan; the call is here only to refuse a wrong type. The same holds
  // for the two discarded integers below.
  checkedText(object, "notes");
  const Json* camera = checkedObject(object, "camera");
  const Json* landmark = checkedObject(object, "landmark");
  std::optional<std::string> landmarkId;
  if (landmark != nullptr) landmarkId = checkedText(*landmark, "objectId");
  const Json* shotsValue = member(object, "shots");
  if (shotsValue != nullptr && !shotsValue->is_array()) refuse("\"shots\" is not a list");
  const std::int64_t popularity = checkedInteger(object, "popularity");
  const std::int64_t modelVersion = checkedInteger(object, "modelVersion");
  checkedInteger(object, "landmarkPopularity");
  checkedInteger(object, "iconID");

  // Leaving out the plan starts only here, after the last check that can throw.
  if (!objectId || camera == nullptr) return std::nullopt;
  const std::optional<double> cameraLat = readNumber(*camera, "latitude");
  const std::optional<double> cameraLng = readNumber(*camera, "longitude");
  if (!cameraLat || !cameraLng) return std::nullopt;

  std::vector<ServerPlanShot> shots;
  if (shotsValue != nullptr) {
    for (const Json& element : *shotsValue) {
      // Unusable shots are skipped one by one; the plan is dropped only when none remains.
      if (std::optional<ServerPlanShot> shot = serverPlanShotFromJson(element)) shots.push_back(std::move(*shot));
    }
  }
  if (shots.empty()) return std::nullopt;
  // Sorted by time, earliest first. The stable sort keeps shots with equal times in the order of
  // the reply.
  std::stable_sort(shots.begin(), shots.end(),
                   [](const ServerPlanShot& a, const ServerPlanShot& b) { return a.time.isBefore(b.time); });

  ServerPlan plan;
  plan.objectId = *objectId;
  plan.name = name ? std::string(base::trimmedText(*name)) : std::string();
  plan.cameraLat = *cameraLat;
  plan.cameraLng = *cameraLng;
  // Each subject coordinate falls back to the camera's on its own; with both missing, the subject
  // lies at the camera.
  plan.subjectLat = numberOr(object, "subjectLat", *cameraLat);
  plan.subjectLng = numberOr(object, "subjectLng", *cameraLng);
  plan.azimuth = numberOr(object, "azimuth", 0);
  plan.elevation = numberOr(object, "elevation", 0);
  plan.distance = numberOr(object, "distance", 0);
  plan.cameraElevation = numberOr(object, "cameraElevation", 0);
  plan.cameraHeight = numberOr(object, "cameraHeight", 0);
  plan.popularity = popularity;
  plan.cameraName = trimmedOptional(std::move(cameraName));
  plan.modelId = trimmedOptional(std::move(modelId));
  plan.modelVersion = modelVersion;
  plan.modelMd5 = trimmedOptional(std::move(modelMd5));
  plan.subjectHeight = numberOr(object, "subjectHeight", 0);
  plan.shots = std::move(shots);
  plan.landmarkId = trimmedOptional(std::move(landmarkId));
  return plan;
}

std::vector<ServerPlan> readServerPlanReply(std::string_view body) {
  const Json reply = base::parseJsonOrDiscarded<Json>(body);
  if (reply.is_discarded()) refuse("the body is not JSON");
  if (!reply.is_object()) refuse("the body is not a JSON object");
  std::vector<ServerPlan> plans;
  const Json* results = member(reply, "results");
  // Absent or null results mean an empty list, not an error.
  if (results == nullptr) return plans;
  if (!results->is_array()) refuse("\"results\" is not a list");
  std::size_t index = 0;
  for (const Json& element : *results) {
    if (!element.is_object()) refuse("result " + std::to_string(index) + " is not an object");
    try {
      if (std::optional<ServerPlan> plan = serverPlanFromJson(element)) plans.push_back(std::move(*plan));
    } catch (const ServerPlanReplyError& error) {
      // Adds the position without repeating the source: "Landmark plan reply: "shots" is not a
      // list" in the fourth result becomes "Landmark plan reply: result 3: "shots" is not a list".
      // The 2 stands for the colon and the space. The throw also discards the plans read so far.
      refuse("result " + std::to_string(index) + ": " + std::string(error.what()).substr(kSource.size() + 2));
    }
    // Plans that were left out count too, so the number in a message is the position in the reply,
    // from 0.
    ++index;
  }
  return plans;
}

}  // namespace orvane::user_data
