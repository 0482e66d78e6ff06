/*
 * Works out the sizes of two caption panels, one with metrics in columns and one with metrics in
 * lines, without drawing anything. Text sizes come from the measurer passed in, and each text is
 * stored with its width limit and measured size. Later values build on earlier ones, so the order
 * of the statements in both constructors matters.
 */
#include "map/caption/core/caption_layouts.h"

#include <algorithm>

namespace orvane::map {
namespace {

// The text is measured before it is moved into the result.
LaidOutCaptionText layOut(CaptionText text, std::optional<double> maxWidth, const CaptionTextMeasurer& measure) {
  const CaptionTextSize size = measure(text, maxWidth);
  return {std::move(text), maxWidth, size};
}

CaptionText single(const std::string& text, double size, int weight, std::uint32_t colour) {
  return {{text, size, weight, colour}};
}

}  // namespace

CaptionText compactMetricLine(const ViewCaptionMetric& metric, double s) {
  return {{metric.label, 12 * s, 600, metric.colour}, {" " + metric.value + " " + metric.detail, 12 * s, 400, kCaptionDimInk}};
}

WideCaptionLayout::WideCaptionLayout(const ViewCaption& caption, double s, double W, const CaptionTextMeasurer& measure)
    : scale(s), panelWidth(W) {
  title = layOut(captionTitleText(caption, s), 0.36 * W, measure);
  if (caption.placeLine) placeLine = layOut(single(*caption.placeLine, 12 * s, 400, kCaptionDimInk), 0.36 * W, measure);

  // Holds pointers into the caption, which live only as long as this constructor needs them. The
  // lead item, if there is one, becomes the first column.
  std::vector<const ViewCaptionMetric*> metrics;
  if (caption.leadItem) metrics.push_back(&*caption.leadItem);
  for (const auto& item : caption.items) metrics.push_back(&item);
  for (const ViewCaptionMetric* metric : metrics) {
    Column column{layOut(single(metric->label, 11 * s, 600, metric->colour), std::nullopt, measure),
                  layOut(single(metric->value, 12.5 * s, 500, kCaptionInk), std::nullopt, measure),
                  layOut(single(metric->detail, 11 * s, 400, kCaptionDimInk), std::nullopt, measure), 0};
    // Three stacked texts with gaps of 4 s and 2 s: at s = 1, heights of 13, 15 and 13 give 47.
    // The tallest column sets metricHeight.
    column.height = column.label.size.height + 4 * s + column.value.size.height + 2 * s + column.detail.size.height;
    metricHeight = std::max(metricHeight, column.height);
    columns.push_back(std::move(column));
  }
  // 22 s: the 15 s badge and the 7 s gap before the title.
  headerWidth = std::max(22 * s + title.size.width, placeLine ? placeLine->size.width : 0.0);
  headerHeight = title.size.height + (placeLine ? 6 * s + placeLine->size.height : 0.0);
  thumbnailSide = 60 * s;
  contentHeight = std::max({headerHeight, thumbnailSide, metricHeight});
  // The rule never gets thinner than 1, even when s is below 1.
  ruleWidth = std::max(s, 1.0);
  panelHeight = 12 * s + contentHeight + 14 * s;
}

CompactCaptionLayout::CompactCaptionLayout(const ViewCaption& caption, double s, double W,
                                           const CaptionTextMeasurer& measure)
    : scale(s), panelWidth(W) {
  const CaptionText titleText = captionTitleText(caption, s);
  // The first pass measures without a width limit, because the limit depends on the thumbnail and
  // the thumbnail on these heights.
  const LaidOutCaptionText freeTitle = layOut(titleText, std::nullopt, measure);
  std::optional<LaidOutCaptionText> freePlace;
  if (caption.placeLine) freePlace = layOut(single(*caption.placeLine, 12 * s, 400, kCaptionDimInk), std::nullopt, measure);
  const LaidOutCaptionText freeNotes = layOut(single(caption.notes, 12 * s, 400, kCaptionDimInk), std::nullopt, measure);
  for (const auto& item : caption.items) metricLines.push_back(layOut(compactMetricLine(item, s), std::nullopt, measure));

  column = freeTitle.size.height + 6 * s + (freePlace ? freePlace->size.height + 4 * s : 0.0) + freeNotes.size.height;
  thumbnailSide = std::max(58 * s, column);
  columnHeight = std::max(column, thumbnailSide);
  // With W = 400, s = 1 and a column of 50, the thumbnail is 58 and the text gets 400 − 26 − 72 =
  // 302, of which the title may use 280.
  textWidth = W - 2 * 13 * s - (thumbnailSide + 14 * s);
  // The second layout only fits the texts into the column; the heights stay.
  title = layOut(titleText, std::max(0.0, textWidth - 22 * s), measure);
  if (freePlace) placeLine = layOut(freePlace->text, std::max(0.0, textWidth), measure);
  notes = layOut(freeNotes.text, std::max(0.0, textWidth), measure);

  for (const auto& line : metricLines) metricsHeight = std::max(metricsHeight, line.size.height);
  ruleWidth = std::max(s, 1.0);
  // The rule and its gaps count only when there are metrics. At s = 1 and a column height of 58
  // the panel is 81 high without them, and 114 with a metrics row of 15.
  panelHeight = 11 * s + columnHeight + (metricLines.empty() ? 0.0 : 9 * s + ruleWidth + 8 * s + metricsHeight) + 12 * s;
}

}  // namespace orvane::map
