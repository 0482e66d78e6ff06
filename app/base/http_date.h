#pragma once

#include <optional>
#include <string_view>

#include "base/date_time.h"

namespace orvane::base {

// The UTC instant of an HTTP "date" header ("Tue, 29 Dec 2026 08:10:57 GMT");
// none for a missing header or one of another form.
std::optional<DateTime> parseHttpDate(std::optional<std::string_view> header);

}  // namespace orvane::base
