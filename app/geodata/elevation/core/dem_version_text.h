#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::geodata {

// A double in the shortest decimal form that reads back as the same double;
// a whole number keeps ".0" ("3.0", "-0.0"); below 1e-4 and from 1e16 on
// the form is "1e-05" / "1.5e+16". Not-finite values have no JSON form: "null".
std::string formatDemVersionNumber(double value);

// The JSON text of a value without blanks: integers as integers, doubles by
// formatDemVersionNumber, texts as JSON strings, null, lists and objects.
std::string demVersionJson(const nlohmann::json& value);

// The JSON text of the list whose first element is the descriptor and whose
// further elements are the digests of the data arrays.
std::string demVersionJson(const nlohmann::json& descriptor, const std::vector<std::string>& digests);

// The pieces of a lowered grid's key: "lowered-v1:" + inner key, then the
// centre, depth and radius, each in the form of formatDemVersionNumber, joined by ":".
std::string loweredVersionKey(const std::string& innerKey, double centreLatitude, double centreLongitude,
                              double depth, double radius);

}  // namespace orvane::geodata
