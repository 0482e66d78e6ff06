#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// What the rocket trajectory service's mission lookup answered: the mission
// id of the first mission, or why there is none.
struct TrajectoryMissionReply {
  std::optional<std::string> missionId;
  std::string failure;  // empty with a mission id
};

// Reads the body of "/v3/mission": a JSON list whose first element is an
// object with an "id" (a text, or a whole number written as digits). Any
// other body gives no id and a reason naming the trajectory service.
TrajectoryMissionReply readTrajectoryMissionReply(std::string_view body);

// `text` with every byte but the unreserved ones (letters, digits, "-", ".",
// "_", "~") written as "%XX".
std::string percentEncode(std::string_view text);

// The mission lookup's address: the API base (without a trailing "/"), then
// "/v3/mission?launchLibraryId=" and the encoded id.
std::string trajectoryMissionRequestUrl(std::string_view apiBase, std::string_view launchLibraryId);
// The mission's page: the site base, then "/path-tracker?missions=" and the encoded mission id.
std::string trajectoryPageUrl(std::string_view pageBase, std::string_view missionId);

}  // namespace orvane::user_data
