#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One column of a captured view's caption: the Sun, the Moon, the Milky-Way
// core, or the camera's aim.
struct ViewCaptionMetric {
  std::string label{};
  std::uint32_t colour = 0xFF000000u;  // 0xAARRGGBB
  std::string detail{};  // the azimuth with its compass point
  std::string value{};   // the altitude angle
};

// The information panel under an exported captured view.
struct ViewCaption {
  std::string title{};                     // date and clock time
  std::optional<std::string> subtitle{};   // the lens
  std::optional<std::string> placeLine{};  // coordinates and elevation
  std::string notes{};                     // the camera's altitude and azimuth
  std::optional<ViewCaptionMetric> leadItem{};
  std::vector<ViewCaptionMetric> items{};
};

// A piece of a caption text in one look: size in pixels, CSS weight, colour.
struct CaptionTextSpan {
  std::string text{};
  double size = 12;
  int weight = 400;
  std::uint32_t colour = 0xFF000000u;

  friend bool operator==(const CaptionTextSpan&, const CaptionTextSpan&) = default;
};

// A text of the caption: its spans, laid out left to right with line height
// 1.2 and tabular figures, in at most 2 lines ending in "…" when cut.
using CaptionText = std::vector<CaptionTextSpan>;

// The measured size of a laid-out text, pixels.
struct CaptionTextSize {
  double width = 0;
  double height = 0;
};

// Lays out a text with a maximum width (none: no limit) and answers its size.
using CaptionTextMeasurer = std::function<CaptionTextSize(const CaptionText& text, std::optional<double> maxWidth)>;

// A text as the layout laid it out, for the drawer.
struct LaidOutCaptionText {
  CaptionText text{};
  std::optional<double> maxWidth{};
  CaptionTextSize size{};
};

// The caption's colours.
inline constexpr std::uint32_t kCaptionInk = 0xFF1B1B1Bu;
inline constexpr std::uint32_t kCaptionSubtitleInk = 0xFF8A8A8Au;
inline constexpr std::uint32_t kCaptionDimInk = 0xFF767676u;

// The title text: the title (14 s, 600) followed, when there is a subtitle,
// by " · " and the subtitle (14 s, 400, grey).
CaptionText captionTitleText(const ViewCaption& caption, double s);

}  // namespace orvane::map
