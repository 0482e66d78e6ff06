/*
 * Supplies one cut-down text per product, mixing good rows with rows that a parser has to drop,
 * blank or overwrite. Tests compare exact day counts and values, and some edit a copy by searching
 * for a substring or cutting at a byte offset, so spacing and line counts matter as much as the
 * numbers. The strings are inline constants, which lets several test sources include the header
 * without duplicate definitions.
 */
#pragma once

#include <string>

// Small recorded-format texts of the space-weather products, shared by the
// parser tests and the store tests (the store's tests serve them from the
// local HTTP server).
namespace orvane::weather::fixtures {

// The 22.5 row carries Kp 9 and ap 400 so that a wrongly accepted row would show at once in the
// daily mean, which should stay (9 + 15) / 2 = 12.
inline const std::string kNowcast =
    "# PURPOSE: Kp and ap nowcast\n"
    "# YYY MM DD hh.h hh._m        days      days_m    Kp   ap  D\n"
    "2026 12 16 00.0 01.50 34318.000 34318.0625 2.333   9 0\n"
    "2026 12 16 03.0 04.50 34318.125 34318.1875 3.000  15 0\n"
    "2026 12 16 21.0 22.50 34318.875 34318.9375 -1.000  -1 0\n"
    "2026 12 16 22.5 24.00 34318.938 34319.0000 9.000 400 0\n"
    "2026 12 17 00.0 01.50 34319.000 34319.0625 1.667   6 0\n";

// Exactly 14 lines stand before the first data row, and the parser skips that many, so adding or
// removing a "#" line shifts the data.
inline const std::string kDailyIndices =
    ":Product: Daily Geomagnetic Data          DGD.txt\n"
    ":Issued: 2026 Dec 17 0225 UTC\n"
    "# Prepared by the U.S. Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
    "#\n#\n#\n#\n#\n#\n#\n#\n#\n"
    "#               Middle Latitude        - High Latitude -            - Estimated -\n"
    "#              - Fredericksburg -     - College -                 - Planetary -\n"
    "2026 12 15     5  1 2 1 1 2 2 1 1     4  1 1 1 2 1 1 0 0     6  1.33 1.67 1.00 1.33 2.00 1.67 1.00 1.33\n"
    "2026 12 16    -1 -1-1-1-1-1-1-1-1    12  2 3 4 3 2 1 1 1     9  2.33-1.00 2.33 1.67 1.67 1.33 1.00 2.00\n";

// Gaps of several spaces separate the columns, while "(G1)" follows its value after a single
// space.
inline const std::string kThreeDay =
    ":Product: 3-Day Forecast\n"
    ":Issued: 2026 Dec 16 1230 UTC\n"
    "# Prepared by the U.S. Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
    "#\n"
    "A. NOAA Geomagnetic Activity Observation and Forecast\n"
    "\n"
    "NOAA Kp index breakdown Dec 16-Dec 18 2026\n"
    "\n"
    "             Dec 16       Dec 17       Dec 18\n"
    "00-03UT       2.67         5.00 (G1)    3.00\n"
    "03-06UT       2.33         4.33         2.67\n"
    "06-09UT       1.67         3.67         2.33\n"
    "09-12UT       1.33         3.00         2.00\n"
    "12-15UT       1.67         2.67         2.00\n"
    "15-18UT       2.00         2.67         1.67\n"
    "18-21UT       2.67         3.33         2.00\n"
    "21-00UT       3.33         3.67         2.33\n";

// Issued 72 minutes after midnight, and the last row has a month name that cannot be read.
inline const std::string kTwentySevenDay =
    ":Product: 27-day Space Weather Outlook Table 27DO.txt\n"
    ":Issued: 2026 Dec 15 0112 UTC\n"
    "# Prepared by the US Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
    "#   UTC      Radio Flux   Planetary   Largest\n"
    "#  Date       10.7 cm      A Index    Kp Index\n"
    "2026 Dec 18     140          12          4\n"
    "2026 Dec 19     138           5          2\n"
    "2026 Xyz 20     136           5          2\n";

// 17Dec26 comes three times, as 005, 007 and, in the flux block, 140. Only the first two are ap
// values, and pairs ahead of the AP heading do not count either.
inline const std::string kFortyFiveDay =
    ":Product: 45 Day AP Forecast  45DF.txt\n"
    ":Issued: 2026 Dec 16 2005 UTC\n"
    "# Prepared by the U.S. Air Force.\n"
    "01Dec26 099 02Dec26 099\n"
    "45-DAY AP FORECAST\n"
    "17Dec26 005 18Dec26 010 19Dec26 000 20Dec26 400\n"
    "21Dec26 008 17Dec26 007 22Dec26\n"
    "45-DAY F10.7 CM FLUX FORECAST\n"
    "17Dec26 140 18Dec26 138\n";

// Covers a missing value (-1), a date given twice and a line that stops after the month.
inline const std::string kEisn =
    "# EISN daily values\n"
    "* provisional\n"
    "2026 12 15 2026.954  130  10.1  25  21\n"
    "2026 12 16 2026.957   -1  10.1  25  21\n"
    "2026 12 17 2026.960  118   9.8  24\n"
    "2026 12 17 2026.960  121   9.8  24\n"
    "2026 12\n";

}  // namespace orvane::weather::fixtures
