#pragma once

#include <optional>
#include <vector>

#include "map/caption/core/view_caption.h"

namespace orvane::map {

// The panel of a captured view wider than tall: badge and title with the
// place line at the left, the metric columns in the middle, the thumbnail at
// the right. `s` is the layout scale (the image's shorter side / 400), `W`
// the panel width (image width + 20 s). Every text is laid out once here.
class WideCaptionLayout {
 public:
  struct Column {
    LaidOutCaptionText label;
    LaidOutCaptionText value;
    LaidOutCaptionText detail;
    double height = 0;
  };

  WideCaptionLayout(const ViewCaption& caption, double s, double W, const CaptionTextMeasurer& measure);

  double scale = 1;
  double panelWidth = 0;
  LaidOutCaptionText title;
  std::optional<LaidOutCaptionText> placeLine;
  std::vector<Column> columns;  // the lead item first, then the items
  double headerWidth = 0;
  double headerHeight = 0;
  double metricHeight = 0;
  double thumbnailSide = 0;
  double contentHeight = 0;
  double ruleWidth = 0;
  double panelHeight = 0;
};

// The panel of a captured view as tall as wide or taller: badge, title,
// place line and notes stacked at the left beside the thumbnail, a separator,
// and the items' one-line metrics under it (the lead item is not shown).
class CompactCaptionLayout {
 public:
  CompactCaptionLayout(const ViewCaption& caption, double s, double W, const CaptionTextMeasurer& measure);

  double scale = 1;
  double panelWidth = 0;
  LaidOutCaptionText title;  // laid out again within textWidth - 22 s
  std::optional<LaidOutCaptionText> placeLine;
  LaidOutCaptionText notes;
  std::vector<LaidOutCaptionText> metricLines;
  double column = 0;
  double thumbnailSide = 0;
  double columnHeight = 0;
  double textWidth = 0;
  double metricsHeight = 0;
  double ruleWidth = 0;
  double panelHeight = 0;
};

// A compact layout's metric line: the label in the item's colour (600), then
// " " + value + " " + detail in grey (400), at 12 s.
CaptionText compactMetricLine(const ViewCaptionMetric& metric, double s);

}  // namespace orvane::map
