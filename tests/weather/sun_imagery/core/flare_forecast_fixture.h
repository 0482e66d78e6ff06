#pragma once

namespace orvane::weather::fixtures {

// A 3-day forecast text laid out as SWPC writes it: an issue line with one
// date, section titles with two, and three tables (Kp, radiation storms,
// radio blackouts) each under a header line of the three days.
inline constexpr const char* kThreeDayForecast = R"(:Product: 3-Day Forecast
:Issued: 2024 May 10 1230 UTC
# Prepared by the U.S. Dept. of Commerce, NOAA, Space Weather Prediction Center
#
A. NOAA Geomagnetic Activity Observation and Forecast

The greatest observed 3 hr Kp over the past 24 hours was 3 (below NOAA
Scale levels).
The greatest expected 3 hr Kp for May 11-May 13 2024 is 8.67 (NOAA Scale
G4).

NOAA Kp index breakdown May 11-May 13 2024

             May 11       May 12       May 13
00-03UT       8.67 (G4)    4.67 (G1)    3.00
03-06UT       7.67 (G3)    4.33         2.67
21-00UT       5.67 (G2)    3.00         2.33

B. NOAA Solar Radiation Activity Observation and Forecast

Solar Radiation Storm Forecast for May 11-May 13 2024

              May 11  May 12  May 13
S1 or greater   15%     10%     10%

C. NOAA Radio Blackout Activity and Forecast

Radio Blackout Forecast for May 11-May 13 2024

              May 11        May 12        May 13
R1-R2           75%           70%           65%
R3 or greater   30%           25%           20%

Rationale: Further R1-R2 (Minor-Moderate) radio blackouts are likely.
)";

}  // namespace orvane::weather::fixtures
