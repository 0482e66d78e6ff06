#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "base/date_time.h"

namespace orvane::common::inline backend {

// A backend date as a record reads it: {"iso": text} or a bare text, read as
// ISO 8601 (a text without a zone is device-local time), in UTC; none for
// anything else. Ordered and plain bodies read alike.
std::optional<base::DateTime> parseBackendDate(const nlohmann::json& value);
std::optional<base::DateTime> parseBackendDate(const nlohmann::ordered_json& value);

}  // namespace orvane::common::backend
