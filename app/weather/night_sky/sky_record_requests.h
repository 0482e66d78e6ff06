#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/backend/backend_json.h"

namespace orvane::weather {

// {"<field>": {"<comparison>": {"__type": "Date", "iso": time in UTC}}}.
common::BackendJson backendDateCondition(std::string_view field, std::string_view comparison,
                                         const base::DateTime& time);

}  // namespace orvane::weather
