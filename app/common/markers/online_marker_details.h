#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/markers/online_marker.h"

namespace orvane::common::inline markers {

// A published marker with what its information popup shows: the map fields,
// who submitted it, its tags, notes and ratings.
struct OnlineMarkerDetails {
  OnlineMarker marker;
  std::optional<std::string> authorName{};  // the author's user name, when the backend gives it
  std::vector<std::string> tags{};
  std::string notes{};  // "description"
  // Lengths as the backend stores them: whole thousandths of a metre, 0 when not set.
  std::int64_t widthMillimetres = 0;
  std::int64_t heightMillimetres = 0;
  std::int64_t elevationMillimetres = 0;  // "heightAbove"
  std::vector<std::int64_t> ratings{};      // the entries' values in stored order
};

// Reads a "Marker" row fetched with its author included; none for a row
// readOnlineMarker refuses. Tags come as a list or as lines of text;
// ratings as numbers or objects with a "rating" or "value" number.
std::optional<OnlineMarkerDetails> readOnlineMarkerDetails(const nlohmann::json& row);

// The published marker of that object id, one request in flight per id; a
// marker once fetched is kept for the rest of the run. None for an id that is
// not a backend object id, a marker the backend does not have, and a failed
// request (logged; asked again next time).
QCoro::Task<std::optional<OnlineMarkerDetails>> fetchOnlineMarkerCached(std::string objectId);

// Forgets the fetched markers (tests; after a sign-out).
void clearOnlineMarkerCache();

}  // namespace orvane::common::markers
