#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::home {

// One row of the backend's station element records: which element-set file
// was current from `createdAt` on, with the state-vector files of the two
// crewed stations when the row has them.
struct StationElementRow {
  std::string objectId;
  std::string activeUrl;
  std::optional<std::string> issOemUrl{};
  std::optional<std::string> cssOemUrl{};
  base::DateTime createdAt;  // UTC
};

// The first row of a backend query reply ({"results": [...]}): it needs
// "objectId", an "active" file pointer with a "url" and a readable
// "createdAt"; "issOem" and "cssOem" count only when they are file pointers
// with a "url". None for any other reply.
std::optional<StationElementRow> readStationElementRow(const nlohmann::json& reply);

// A row stands for a time at most 7 days (604 800 s) from its creation.
inline constexpr std::int64_t kStationElementRowReachSeconds = 604'800;
bool stationElementRowReaches(const StationElementRow& row, const base::DateTime& time);

}  // namespace orvane::home
