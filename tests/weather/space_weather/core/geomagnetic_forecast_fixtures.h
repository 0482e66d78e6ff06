/*
 * Holds two sample texts as inline constants, so that the test sources including them share one
 * definition of each. Tests cut labels out of copies by searching for exact text, so the spacing
 * is part of the contract: one search needs the four blanks before "Jan 18".
 */
#pragma once

#include <string>

// NOAA's 3-day geomagnetic forecast and 27-day outlook texts in their
// published layout, shared by the reader tests and the fetch tests (which
// serve them from the local HTTP server).
namespace orvane::weather::fixtures {

// Each probability row gives one value per day, for 16, 17 and 18 January in that order. The day
// labels stand in the line below the Kp heading.
inline const std::string kGeomagneticForecast =
    ":Product: 3-Day Geomagnetic Forecast\n"
    ":Issued: 2024 Jan 15 2205 UTC\n"
    "# Prepared by the U.S. Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
    "#\n"
    "NOAA Ap Index Forecast\n"
    "Observed Ap 14 Jan 008\n"
    "Estimated Ap 15 Jan 010\n"
    "Predicted Ap 16 Jan-18 Jan 012-008-005\n"
    "\n"
    "NOAA Geomagnetic Activity Probabilities 16 Jan-18 Jan\n"
    "Active                15/10/05\n"
    "Minor storm           10/05/01\n"
    "Moderate storm        01/01/01\n"
    "Strong-Extreme storm  01/01/00\n"
    "\n"
    "NOAA Kp index forecast 16 Jan - 18 Jan\n"
    "             Jan 16    Jan 17    Jan 18\n"
    "00-03UT        3.67      2.67      2.00\n"
    "03-06UT        3.33      2.33      1.67\n";

// Three of the five day lines can be read: the 17th has a lower-case month and the 18th lacks its
// last column.
inline const std::string kKpOutlook27Day =
    ":Product: 27-day Space Weather Outlook Table 27DO.txt\n"
    ":Issued: 2024 Jan 15 0300 UTC\n"
    "# Prepared by the US Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
    "#\n"
    "#      27-day Space Weather Outlook Table\n"
    "#                Issued 2024-01-15\n"
    "#\n"
    "#   UTC      Radio Flux   Planetary   Largest\n"
    "#  Date       10.7 cm      A Index    Kp Index\n"
    "    UTC      Radio Flux   Planetary   Largest\n"
    "   Date       10.7 cm      A Index    Kp Index\n"
    "Year Mon Day  Flux  Ap  Kp\n"
    "2024 Jan 15     165          12          4\n"
    "2024 Jan 16     160           8          3.33\n"
    "2024 jan 17     158           5          2\n"
    "2024 Jan 18     155           5\n"
    "2024 Jan 19     150          20          5\n";

}  // namespace orvane::weather::fixtures
