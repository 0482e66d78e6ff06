#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::planning {

// One camera line of a tally block.
struct TallyRow {
  std::string station;          // camera station code, trimmed
  int meteors{};                // meteors the camera recorded
  double tap{};                 // time-area product, km² h
  double limitingMagnitude{};   // meteor limiting magnitude
  double radiantElevation{};    // degrees
  double radiantDistance{};     // degrees
  double angularVelocity{};     // degrees per second
  bool operator==(const TallyRow&) const = default;
};

// The rows of one "Top 5 by" category.
using TallyCategory = std::pair<std::string, std::vector<TallyRow>>;

// One block of the tally: its solar longitude (degrees) and its categories
// ("meteor number", "TAP", ...) in first-seen order, rows in file order.
struct TallyBlock {
  double solarLongitude{};
  std::vector<TallyCategory> categories;

  // The rows under `category`, or none when the block has no such list.
  const std::vector<TallyRow>* rows(std::string_view category) const;
};

// A parsed camera tally file: its blocks in file order.
struct MeteorTally {
  std::vector<TallyBlock> blocks;
};

// A number of a block header or camera row that does not read; what() names
// the source, "Invalid double" (or "Invalid integer"), the text and the line.
class MeteorTallyFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the network's camera tally text (lines end in LF, CRLF or CR): "Sol ="
// block headers, "Top 5 by <category>:" headers and camera rows; every other
// line, and rows without a block and category of theirs, are skipped. Throws
// MeteorTallyFormatError, prefixed with `source`, on a number that does not read.
MeteorTally parseMeteorTally(std::string_view text, std::string_view source = "GMN camera tally");

// The block whose solar longitude lies nearest (no wrapping at 360), the
// earlier one on ties; none for an empty tally.
std::optional<TallyBlock> nearestTallyBlock(const MeteorTally& tally, double solarLongitude);

// A time-area product as text: "1.2M" from a million, "12k" from ten
// thousand, "1.2k" from a thousand, else whole ("999").
std::string formatTap(double value);

}  // namespace orvane::planning
