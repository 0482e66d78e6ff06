#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace orvane::geodata {

// Where Overpass queries go; the public Overpass API unless changed (tests
// point it at a local server).
std::string& overpassEndpoint();

// Posts an Overpass QL query (as the form field "data", with JSON output and
// a 25 s server time limit put in front) and answers the reply's text; none
// (logged with the reason) on a failed request or a status other than 2xx.
QCoro::Task<std::optional<std::string>> postOverpassQuery(std::string query);

}  // namespace orvane::geodata
