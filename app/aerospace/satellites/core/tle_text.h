#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {

// Readers of two- and three-line element-set text. Every reader removes
// carriage returns, splits at line feeds, right-trims each line and drops
// blank lines first. Errors are TleFormatError with the fixed messages below;
// a line shorter than a column throws std::out_of_range.

// The lines of `text` prepared as above; with `dropByteOrderMark` every
// U+FEFF is removed before trimming.
std::vector<std::string> prepareTleLines(std::string_view text, bool dropByteOrderMark = false);

// A name line without a leading "0 ", trimmed at both ends.
std::string cleanTleName(std::string_view line);

// One element set of 2 or 3 lines ("Expected 2 or 3 TLE lines, found N").
TleRecord parseTle(std::string_view text);

// Every set of a text of named and unnamed sets, in text order ("TLE line 1
// missing matching line 2", "Named TLE missing line 1 or line 2").
std::vector<TleRecord> parseTleList(std::string_view text);

// The sets of a text made only of complete three-line blocks ("Expected
// complete three-line TLE blocks", "Invalid three-line TLE block at line N").
std::vector<CustomTle> parseThreeLineTleBlocks(std::string_view text);

// The one three-line set of a text ("Expected exactly one three-line TLE").
CustomTle parseSingleThreeLineTle(std::string_view text);

}  // namespace orvane::aerospace
