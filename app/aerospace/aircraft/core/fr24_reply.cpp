#include "aerospace/aircraft/core/fr24_reply.h"

namespace orvane::aerospace {

std::vector<Fr24Row> readFr24Reply(const nlohmann::json& reply) {
  if (!reply.is_object()) throw AircraftFeedFormatError("fr24: not an object");
  std::vector<Fr24Row> rows;
  for (const auto& [key, value] : reply.items()) {
    if (key == "full_count" || key == "version" || key == "stats") continue;
    if (value.is_array()) rows.push_back({key, value});
  }
  if (rows.empty() && reply.contains("full_count")) throw Fr24SummaryOnlyError();
  return rows;
}

}  // namespace orvane::aerospace
