#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane::planning {

// Luminance levels of a drawing's pixels brighter than 3.
struct ArtworkToneStats {
  int p10 = 4;
  int p50 = 4;
  int p90 = 4;
  int count = 0;  // pixels with luminance above 3
};

// Content bounds in pixels: columns [minX, maxX), rows [minY, maxY).
struct ArtworkPixelBounds {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool operator==(const ArtworkPixelBounds&) const = default;
};

// The tinted overlay of a drawing: premultiplied RGBA bytes of the same size.
struct TintedArtwork {
  std::vector<std::uint8_t> rgba;
  std::optional<ArtworkPixelBounds> bounds;  // none: nothing visible enough
};

// round(0.2126 R + 0.7152 G + 0.0722 B), halves away from zero, clamped to 0..255.
int artworkLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Tone statistics over raw RGBA bytes (alpha not considered).
ArtworkToneStats artworkToneStatsOf(std::span<const std::uint8_t> rgba);
// The luminance-to-alpha table through the knots (3.5, p10, p50, p90, 255) ->
// (0, 12, 88, 217, 255); all zero when no pixel counts.
std::array<std::uint8_t, 256> artworkAlphaTable(const ArtworkToneStats& stats);
// The warm overlay (220, 198, 151) premultiplied by the table's alpha of each
// pixel's luminance; transparent source pixels stay transparent. Pixels of
// alpha 8 or more widen the content bounds. `rgba` holds width x height pixels.
TintedArtwork tintArtworkImage(std::span<const std::uint8_t> rgba, int width, int height);

}  // namespace orvane::planning
