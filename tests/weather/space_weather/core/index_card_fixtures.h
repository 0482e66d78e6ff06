#pragma once

#include <string>

// Small answers of the Dst, Hp30, NOAA scales and SWPC alerts products in
// their published field layout, shared by the reader tests and the card tests
// (which serve them from the local HTTP server).
namespace orvane::weather::fixtures {

// Two readable hours out of order, one with a null value, one without a
// time, one with text for a time that does not read.
inline const std::string kDst = R"([
  {"time_tag": "2024-05-10T13:00:00", "dst": -41},
  {"time_tag": "2024-05-10 11:00:00", "dst": 12},
  {"time_tag": "2024-05-10T12:00:00Z", "dst": null},
  {"dst": -5},
  {"time_tag": "yesterday", "dst": -7},
  {"time_tag": "2024-05-10 12:00:00", "dst": -18.5}
])";

// Ten times and eight values; -1 is the service's missing value.
inline const std::string kHp30 = R"({
  "meta": {"source": "GFZ Potsdam", "license": "CC BY 4.0"},
  "datetime": ["2024-05-10T10:00:00Z", "2024-05-10T10:30:00Z", "2024-05-10T11:00:00Z", "2024-05-10T11:30:00Z",
               "2024-05-10T12:00:00Z", "2024-05-10T12:30:00Z", "2024-05-10T13:00:00Z", "2024-05-10T13:30:00Z",
               "2024-05-10T14:00:00Z", "2024-05-10T14:30:00Z"],
  "Hp30": [2.333, 3.0, -1, 4.667, null, 5.333, 6.0, 7.667]
})";

inline const std::string kNoaaScales = R"({
  "-1": {"DateStamp": "2024-05-09", "TimeStamp": "12:00:00", "R": {"Scale": "0"}, "S": {"Scale": "0"}, "G": {"Scale": "1"}},
  "0": {"DateStamp": "2024-05-10", "TimeStamp": "11:35:00",
        "R": {"Scale": "2", "Text": "moderate", "MinorProb": null, "MajorProb": null},
        "S": {"Scale": null, "Text": null, "Prob": null},
        "G": {"Scale": "3", "Text": "strong"}},
  "1": {"DateStamp": "2024-05-11", "TimeStamp": "00:00:00",
        "R": {"Scale": null, "MinorProb": "60", "MajorProb": "25"},
        "S": {"Scale": null, "Prob": "15"},
        "G": {"Scale": "4"}}
})";

inline const std::string kSwpcAlerts = R"([
  {"product_id": "K07A", "issue_datetime": "2024-05-10 11:30:12.837",
   "message": "Space Weather Message Code: ALTK07\r\nSerial Number: 150\r\nWARNING: Geomagnetic K-index of 7 expected\r\nValid From: 2024 May 10 1130 UTC"},
  {"product_id": "EF3A", "issue_datetime": "2024-05-08 02:00:00.000",
   "message": "Space Weather Message Code: ALTEF3\nSerial Number: 3300\n   ALERT: Electron 2MeV Integral Flux exceeded 1000pfu"},
  {"product_id": "SUMX", "issue_datetime": null, "message": "SUMMARY: X-ray Event exceeded X1"},
  {"product_id": "WATA", "issue_datetime": "2024-05-10 11:59:30.000", "message": "Space Weather Message Code: WATA50\nNo headline here"}
])";

}  // namespace orvane::weather::fixtures
