#include "aerospace/satellites/ui/station_map_request.h"

#include <stdexcept>

#include "aerospace/satellites/core/tle_text.h"
#include "common/context/planning_context.h"
#include "common/net/network_time.h"

namespace orvane::aerospace {

nlohmann::json stationMapRequestToJson(const StationMapRequest& request) {
  return {{"elementSet",
           {{"name", request.elementSet.name}, {"line1", request.elementSet.line1}, {"line2", request.elementSet.line2}}},
          {"stationName", request.stationName},
          {"timeMillis", request.time.millisecondsSinceEpoch()},
          {"observerLatitude", request.observerLatitude},
          {"observerLongitude", request.observerLongitude},
          {"corridorHalfLengthKm", request.corridorHalfLengthKm}};
}

StationMapRequest stationMapRequestFromJson(const nlohmann::json& arguments) {
  const auto member = [&](const char* key) -> const nlohmann::json& {
    if (!arguments.is_object() || !arguments.contains(key)) {
      throw std::invalid_argument(std::string("station map request: missing \"") + key + "\"");
    }
    return arguments.at(key);
  };
  const auto number = [&](const char* key) {
    const nlohmann::json& value = member(key);
    if (!value.is_number()) throw std::invalid_argument(std::string("station map request: \"") + key + "\" is no number");
    return value.get<double>();
  };
  const nlohmann::json& set = member("elementSet");
  const auto line = [&](const char* key) {
    if (!set.is_object() || !set.contains(key) || !set.at(key).is_string()) {
      throw std::invalid_argument(std::string("station map request: element set without \"") + key + "\"");
    }
    return set.at(key).get<std::string>();
  };
  StationMapRequest request;
  try {
    request.elementSet = parseTle(line("name") + "\n" + line("line1") + "\n" + line("line2"));
  } catch (const TleFormatError& error) {
    throw std::invalid_argument(std::string("station map request: element set not read: ") + error.what());
  } catch (const std::out_of_range& error) {
    throw std::invalid_argument(std::string("station map request: element set not read: ") + error.what());
  }
  if (!member("stationName").is_string()) throw std::invalid_argument("station map request: \"stationName\" is no text");
  request.stationName = member("stationName").get<std::string>();
  if (!member("timeMillis").is_number_integer()) {
    throw std::invalid_argument("station map request: \"timeMillis\" is no whole number");
  }
  request.time = base::DateTime::fromMillisecondsSinceEpoch(member("timeMillis").get<std::int64_t>(), true);
  request.observerLatitude = number("observerLatitude");
  request.observerLongitude = number("observerLongitude");
  request.corridorHalfLengthKm = number("corridorHalfLengthKm");
  return request;
}

base::DateTime planningInstantUtc() {
  const auto& pinned = common::PlanningContext::instance().clock().pinnedTime();
  return pinned ? pinned->toUtc() : common::syncedNowUtc();
}

}  // namespace orvane::aerospace
