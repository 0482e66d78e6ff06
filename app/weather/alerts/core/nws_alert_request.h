#pragma once

#include <string>
#include <string_view>

namespace orvane::weather {

// The parts of a request to the NWS alerts API that do not depend on Qt.

// The path and query of the active alerts of a point, degrees:
// "/alerts/active?point=40.7128,-74.0060&status=actual" (each coordinate with
// exactly 4 decimals, halves away from zero).
std::string activeAlertsPathAndQuery(double latitude, double longitude);

// The character set to read an answer body in, lower case, from the answer's
// Content-Type value: the declared "charset" when there is one; else "utf-8"
// for JSON media types (application/json and any "+json" type such as
// application/geo+json, which are UTF-8 by definition); else "iso-8859-1".
std::string alertBodyCharset(std::string_view contentType);

}  // namespace orvane::weather
