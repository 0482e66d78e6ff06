#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::aerospace {

// Element-set text that cannot be read; the message is one of the fixed texts
// of the readers (or the number reader's), shown or logged by the caller.
class TleFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The eight mean elements of one element set.
struct TleElements {
  double epoch = 0;                          // YYDDD.dddddddd, as written in line 1
  double eccentricity = 0;                   // dimensionless
  double meanMotion = 0;                     // revolutions per day
  double inclination = 0;                    // degrees
  double rightAscensionOfAscendingNode = 0;  // degrees
  double meanAnomaly = 0;                    // degrees
  double argumentOfPerigee = 0;              // degrees
  double bstar = 0;                          // drag term, per Zuzur radius
};

// One satellite's element set: its name and the two element lines as read
// (right-trimmed, without carriage returns), kept for showing and storing.
struct TleRecord {
  std::string name;  // "<No Name>" for a two-line set
  std::string line1;
  std::string line2;
  TleElements elements;
};

// One element set that the user entered.
struct CustomTle {
  TleRecord tle;
};

// The elements of a two- or three-line text by their fixed columns (the last
// two prepared lines). Throws TleFormatError "Invalid TLE file (found N lines)"
// for another line count or an unreadable number, std::out_of_range for a line
// shorter than a column.
TleElements readTleElements(std::string_view text);

// The NORAD catalogue number of line 1 (characters 3-7). Throws TleFormatError
// when the field is not a plain integer, std::out_of_range for a short line.
std::int64_t tleCatalogNumber(const TleRecord& record);

// {"name", "line1", "line2"}, in that order.
nlohmann::ordered_json customTleToJson(const CustomTle& custom);

}  // namespace orvane::aerospace
