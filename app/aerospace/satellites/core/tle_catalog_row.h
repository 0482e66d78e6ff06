#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/date_time.h"

namespace orvane::aerospace {

// One archived snapshot: its id, the download address of its three-line
// catalogue file ("active") and of the stations' OEM-based files ("issOem",
// "cssOem"), and when it was stored (UTC).
struct TleCatalogRow {
  std::string objectId;
  std::string catalogFileUrl;
  std::optional<std::string> issOemFileUrl;
  std::optional<std::string> cssOemFileUrl;
  base::DateTime createdAt;
  friend bool operator==(const TleCatalogRow&, const TleCatalogRow&) = default;
};

// The row of a query answer's result (a file field is an object whose "url"
// is the address); none when its id, catalogue file address or time is
// missing or unreadable.
std::optional<TleCatalogRow> tleCatalogRowFromJson(const nlohmann::json& result);

}  // namespace orvane::aerospace
