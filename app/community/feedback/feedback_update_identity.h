#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/http_client.h"

namespace orvane::community {

// The time limit of the update availability request.
inline constexpr std::chrono::seconds kUpdateAvailabilityTimeout{15};

// The installed version's update identity (updateIdentityFor with the
// update market "ohos", the package information and the last update
// prompt); empty off HarmonyOS, where no update notice is registered.
QCoro::Task<nlohmann::json> collectUpdateIdentity(bool harmonyOs);
QCoro::Task<nlohmann::json> collectUpdateIdentity();

// Asks "orvaneAppUpdateAvailable" whether the release `releaseId` is still
// offered to this device, with the identity's entries, without a session.
// Throws UpdateAvailabilityError for a reply that cannot be read, and the
// HttpError of a time-out or transport failure.
QCoro::Task<bool> requestUpdateAvailability(nlohmann::json identity, std::string releaseId, bool harmonyOs,
                                            platform::HttpClient http = {});

}  // namespace orvane::community
