#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::user_data {

// The body a landmark shot is timed for.
enum class ServerPlanBody { sun, moon };
// Whether the body rises or sets at the shot's time.
enum class ServerPlanDirection { rise, set };

// One time of a landmark plan: when the body stands where the plan's view
// wants it. Angles in degrees.
struct ServerPlanShot {
  base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(0, true);  // UTC
  std::optional<ServerPlanBody> body;
  std::optional<ServerPlanDirection> direction;
  double quality = 0;  // score 0..1
  double bodyElevation = 0;
  double bodyAzimuth = 0;
  double sunAltitude = 0;
  double sunAzimuth = 0;
  double moonPhaseAngle = 0;
};

// A landmark plan as the backend's "Plan" class publishes it: a camera place,
// a subject and the times that suit the view. Immutable once read.
struct ServerPlan {
  std::string objectId;
  std::string name;  // trimmed, may be empty
  double cameraLat = 0;  // degrees, WGS-84
  double cameraLng = 0;
  double subjectLat = 0;
  double subjectLng = 0;
  double azimuth = 0;          // degrees, camera to subject
  double elevation = 0;        // degrees, view elevation angle
  double distance = 0;         // metres, camera to subject
  double cameraElevation = 0;  // metres, ground at the camera
  double cameraHeight = 0;     // metres above that ground
  std::int64_t popularity = 0;
  std::optional<std::string> cameraName;
  std::optional<std::string> modelId;
  std::int64_t modelVersion = 0;
  std::optional<std::string> modelMd5;
  double subjectHeight = 0;  // metres
  std::vector<ServerPlanShot> shots;  // at least one, by time ascending
  std::optional<std::string> landmarkId;
};

// One shot of a plan as the lists hold it, with the distance in metres from
// the list's reference point to the plan's camera (+infinity without one).
struct ServerPlanShotItem {
  ServerPlan plan;
  ServerPlanShot shot;
  double distance = 0;

  // "<objectId>:<shot time in whole ms since the epoch>:<body>:<direction>",
  // an absent body or direction written as nothing.
  std::string key() const;
};

// "sun"/"moon" and "rise"/"set".
std::string_view serverPlanBodyName(ServerPlanBody body);
std::string_view serverPlanDirectionName(ServerPlanDirection direction);

// A reply of the "Plan" class that cannot be used as a whole: the message
// names the reply and what was wrong in it.
class ServerPlanReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One shot of a plan, or none when the value is not an object or its "time"
// is no backend date.
std::optional<ServerPlanShot> serverPlanShotFromJson(const nlohmann::ordered_json& value);

// One plan, or none without an object id, camera coordinates or a readable
// shot. Throws ServerPlanReplyError for a field of the wrong type (a text
// field that holds no text, "camera" or "landmark" that is no object, "shots"
// that is no list, a non-finite or out-of-range number in "popularity",
// "landmarkPopularity", "iconID" or "modelVersion").
std::optional<ServerPlan> serverPlanFromJson(const nlohmann::ordered_json& object);

// The plans of a "Plan" query reply body, in reply order, the unreadable ones
// skipped. Throws ServerPlanReplyError when the body is no JSON object, its
// "results" no list, an element no object, or a field of the wrong type.
std::vector<ServerPlan> readServerPlanReply(std::string_view body);

}  // namespace orvane::user_data
