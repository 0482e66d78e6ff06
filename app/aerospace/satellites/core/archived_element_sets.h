#pragma once

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// One satellite's two-line element set with the name line above it.
struct ElementSet {
  std::string name;
  std::string line1;
  std::string line2;
};

// Microseconds since the Unix epoch, UTC.
using ElementSetTime = std::chrono::sys_time<std::chrono::microseconds>;

// The crewed stations (ISS, Tiangong) stand in when the user selected none.
inline const std::set<int> kDefaultSatelliteNumbers{25544, 48274};

// The catalogue numbers archived element sets are loaded for: `selected`, or
// the crewed stations when it is empty.
std::set<int> selectedSatelliteNumbers(const std::set<int>& selected);

// The key of a loaded archive: "default" for an empty selection, else the
// numbers ascending joined with ",".
std::string satelliteSelectionKey(const std::set<int>& selected);

// The element sets of a three-line text (name, line 1, line 2 each), in text
// order. Line ends may be CRLF; a line 1 without its line 2 and other stray
// lines are passed over.
std::vector<ElementSet> parseElementSets(std::string_view text);

// The catalogue number of line 1 (columns 3 to 7), or -1 when unreadable.
int elementSetCatalogNumber(const ElementSet& set);

// The epoch of line 1 (columns 19 to 32, YYDDD.DDDDDDDD; years below 58 are
// 20YY). Throws std::invalid_argument when the field is not a number.
ElementSetTime elementSetEpoch(const ElementSet& set);

// Of `sets`, the one whose epoch lies nearest to `time`; on a tie the earlier
// one. Sets with an unreadable epoch are passed over; throws
// std::invalid_argument when no set is left.
const ElementSet& nearestEpochElementSet(const std::vector<ElementSet>& sets, ElementSetTime time);

// Runs in a background worker: the sets of `archiveText` whose catalogue
// number is in `numbers`, in archive order, as [name, line 1, line 2].
std::vector<std::array<std::string, 3>> selectArchivedElementLines(std::string_view archiveText,
                                                                   const std::set<int>& numbers);

}  // namespace orvane::aerospace
