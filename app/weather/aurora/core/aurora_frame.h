#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// One image of the auroral oval.
struct AuroraFrame {
  base::DateTime time{};  // the time the image shows, UTC
  std::string imageUrl{};  // absolute URL of the image

  friend bool operator==(const AuroraFrame&, const AuroraFrame&) = default;
};

// An aurora document that cannot be read; the message says which document
// and what was wrong with it.
class AuroraDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The frames of an OVATION animation list: a JSON list of objects with "url"
// (any value, as text) and "time_tag" (ISO 8601, blanks trimmed; a time
// without a zone is local), each converted to UTC. Items without a url or a
// readable time are passed over; a url not starting with "http" gets
// `serviceRoot` in front. Sorted oldest first. Throws AuroraDataError when the
// document is not a list of objects.
std::vector<AuroraFrame> parseAuroraFrameList(const nlohmann::json& document, std::string_view serviceRoot);

// Frames sorted by time, oldest first (a stable sort: equal times keep their
// order).
void sortAuroraFrames(std::vector<AuroraFrame>& frames);

}  // namespace orvane::weather
