#include "common/backend/backend_json.h"

#include <cmath>

namespace orvane::common::inline backend {

BackendJson backendPointer(const std::string& className, const std::string& objectId) {
  BackendJson pointer;
  pointer["__type"] = "Pointer";
  pointer["className"] = className;
  pointer["objectId"] = objectId;
  return pointer;
}

BackendJson userPointer(const std::string& objectId) { return backendPointer("_User", objectId); }

BackendJson backendDate(const base::DateTime& time) {
  return {{"__type", "Date"}, {"iso", time.toUtc().toIso8601String()}};
}

BackendJson geoPointJson(double latitude, double longitude) {
  BackendJson point;
  point["__type"] = "GeoPoint";
  point["latitude"] = latitude;
  point["longitude"] = longitude;
  return point;
}

BackendJson backendFileReference(const BackendJson& uploadReply) {
  BackendJson file;
  file["__type"] = "File";
  const auto name = uploadReply.find("name");
  file["name"] = name != uploadReply.end() ? *name : BackendJson();
  if (const auto url = uploadReply.find("url"); url != uploadReply.end() && !url->is_null()) file["url"] = *url;
  return file;
}

BackendJson backendFieldDeletion() { return BackendJson{{"__op", "Delete"}}; }

std::int64_t backendMillimetres(double metres) { return std::llround(metres * 1000.0); }

BackendJson metresToMillimetres(const std::optional<double>& metres) {
  return metres ? backendMillimetres(*metres) : std::int64_t{0};
}

BackendJson millimetresOrDelete(const std::optional<double>& metres) {
  return metres ? BackendJson(backendMillimetres(*metres)) : backendFieldDeletion();
}

}  // namespace orvane::common::backend
