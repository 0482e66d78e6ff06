#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One column of a capture card: the aim direction or a sky body's (label,
// value, detail), in the colour of its label (0xAARRGGBB).
struct CaptureCardRow {
  std::string label;
  std::string value;
  std::string detail;
  std::uint32_t colour = 0xFF0D1116u;
  friend bool operator==(const CaptureCardRow&, const CaptureCardRow&) = default;
};

// What the card under a captured photo tells: when and with which lens, where
// the camera stood, where it aimed, and the sky bodies' directions (the aim
// row first when there is one, then Sun, Moon and Milky-Way core). An empty
// dateTimeText means: no card.
struct CaptureCardContent {
  std::string dateTimeText;
  std::string lensText;
  std::optional<std::string> coordinatesText;
  std::string aimText;
  std::vector<CaptureCardRow> rows;
  friend bool operator==(const CaptureCardContent&, const CaptureCardContent&) = default;
};

}  // namespace orvane::map
