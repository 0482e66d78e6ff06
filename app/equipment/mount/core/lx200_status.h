#pragma once

#include <map>
#include <optional>
#include <string>

#include "equipment/mount/core/mount_status.h"

namespace orvane::equipment {

// The leading run of ASCII letters of a trimmed ":GU#" reply.
std::string lx200StatusLetters(const std::string& reply);

// Slewing from the status letters: the fallback without letters, false with
// "N", else true, except none for a ZWO AM mount whose letters hold "G".
std::optional<bool> lx200Slewing(const std::string& letters, bool zwoAm, std::optional<bool> fallback);

// Alignment from the status letters and the pier side.
MountAlignment lx200Alignment(const std::string& letters, bool zwoAm, const std::optional<std::string>& pierSide);

// Whether a model text names a ZWO AM3, AM5 or AM7 mount.
bool isZwoAmModel(const MountModelInfo& model);

// Which ":GT#" answer stands for which tracking rate, learned as rates are set
// (mounts differ in what they answer).
class TrackingRateLearner {
 public:
  // The rate learned for the trimmed text, else the rate whose code it is
  // unless that rate was learned for another text.
  std::optional<MountTrackingRate> rateOf(const std::string& reply) const;
  // Remembers the trimmed reply for the rate; true when something changed.
  bool learn(const std::string& reply, MountTrackingRate rate);

 private:
  std::map<std::string, MountTrackingRate> rates_;
};

}  // namespace orvane::equipment
