#pragma once

#include <string>

// Small texts in the form of NOAA's solar-wind products, shared by the reader
// tests, the fetch tests (served from the local HTTP server) and the fuzz seeds.
namespace orvane::weather::fixtures {

// Two spacecraft report 12:01; only DSCOVR's rows are active. ACE's row has a
// source but is not active.
inline const std::string kRealtimePlasma = R"([
  {"time_tag": "2024-03-01T12:01:00", "active": false, "source": "ACE",
   "proton_speed": 999.0, "proton_density": 99.0, "proton_temperature": 9},
  {"time_tag": "2024-03-01T12:02:00", "active": true, "source": " DSCOVR ",
   "proton_speed": "412.5", "proton_density": 5.5, "proton_temperature": 120000},
  {"time_tag": "2024-03-01 12:01:00", "active": true, "source": "DSCOVR",
   "proton_speed": 410.0, "proton_density": "n/a", "proton_temperature": 110000},
  {"time_tag": "", "active": true, "proton_speed": 1.0},
  "not a row"
])";

inline const std::string kRealtimeMag = R"([
  {"time_tag": "2024-03-01T12:01:00", "source": "DSCOVR", "bt": 6.1, "bz_gsm": -3.2, "phi_gsm": 120.0, "theta_gsm": -30.0},
  {"time_tag": "2024-03-01T12:02:00", "source": "DSCOVR", "bt": 6.4, "bz_gsm": -4.0, "phi_gsm": 121.5, "theta_gsm": -35.0}
])";

inline const std::string kPlasmaProduct = R"([
  ["time_tag", "density", "speed", "temperature"],
  ["2024-03-01 12:00:00.000", "4.8", "401.0", "98000"],
  ["2024-03-01 12:01:00.000", "4.9", "402.0", "99000"],
  ["2024-03-01 12:03:00.000", null, "405.0", "101000"],
  ["2024-03-01 12:04:00.000", "5.0"],
  ["garbage", "5.1", "406.0", "102000"]
])";

inline const std::string kMagProduct = R"([
  ["time_tag", "bx_gsm", "by_gsm", "bz_gsm", "lon_gsm", "lat_gsm", "bt"],
  ["2024-03-01 12:00:00.000", "1.0", "2.0", "-2.5", "118.0", "-25.0", "5.9"],
  ["2024-03-01 12:01:00.000", "1.1", "2.1", "-2.9", "119.0", "-28.0", "6.0"]
])";

inline const std::string kPropagated = R"([
  ["time_tag", "speed", "density", "temperature", "bx", "by", "bz", "bt", "vx", "vy", "vz", "propagated_time_tag"],
  ["2024-03-01 12:00:00.000", "400.0", "5.0", "100000", "1", "2", "-3.0", "6.0", "-400", "0", "0", "2024-03-01 12:45:00.000"],
  ["2024-03-01 12:01:00.000", "401.0", "5.1", "101000", "1", "2", "-3.5", "6.5", "-401", "0", "0", "2024-03-01 12:46:00.000"]
])";

}  // namespace orvane::weather::fixtures
