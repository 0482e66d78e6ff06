/*
 * Checks the arithmetic of the wide and compact caption layouts without any real font. Both
 * layouts get their text sizes from a measuring callable, here a fake with fixed metrics, so every
 * expected height can be worked out by hand as 1.2 times a font size plus gaps that grow with the
 * scale s. The fake is passed through std::ref, which lets a test read afterwards which width
 * limits the layout asked for. A full caption serves as the common input, and tests strip fields
 * from it to reach the smaller cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/caption/core/caption_layouts.h"

namespace orvane::map {
namespace {

// A measurer with fixed metrics: every character is 0.5 x its size wide, a
// line is 1.2 x the largest size high; a width limit wraps into at most two
// lines, cutting the rest.
struct FixedMeasurer {
  std::vector<std::optional<double>> limits;  // the max widths asked, in order

  // Widths count bytes, not letters, so "·" and "°" in UTF-8 weigh two. Ten bytes at size 20
  // measure 100 x 24; with a limit of 80 they become 80 x 48. A text exactly as wide as its limit
  // stays on one line.
  CaptionTextSize operator()(const CaptionText& text, std::optional<double> maxWidth) {
    limits.push_back(maxWidth);
    double width = 0;
    double size = 0;
    for (const auto& span : text) {
      width += 0.5 * span.size * static_cast<double>(span.text.size());
      size = std::max(size, span.size);
    }
    const double line = 1.2 * size;
    if (!maxWidth || width <= *maxWidth) return {width, line};
    return {*maxWidth, 2 * line};
  }
};

// The aim is kept apart from the items because the layouts treat it differently: the wide one
// gives it the first column, the compact one leaves it out of its metric lines.
ViewCaption fullCaption() {
  ViewCaption caption;
  caption.title = "2024-05-01 · 21:30";
  caption.subtitle = "24mm";
  caption.placeLine = "46.55800  7.98500 · 2970 m";
  caption.notes = "Alt 12° · Az 210° SW";
  caption.leadItem = ViewCaptionMetric{"Aim", 0xFF9A9A9Au, "210° SW", "12°"};
  caption.items = {{"Sun", 0xFFBA7517u, "300° NW", "-12°"},
                   {"Moon", 0xFF185FA5u, "120° SE", "25°"},
                   {"Core", 0xFF1E8A1Eu, "160° S", "18°"}};
  return caption;
}

TEST(CaptionTitleText, AddsTheSubtitleOnlyWhenThereIsOne) {
  ViewCaption caption = fullCaption();
  const CaptionText with = captionTitleText(caption, 2);
  ASSERT_EQ(with.size(), 2u);
  EXPECT_EQ(with[1].text, " \u00B7 24mm");
  EXPECT_EQ(with[1].weight, 400);
  // The title's font size is 14 times the scale, here 14 x 2.
  EXPECT_EQ(with[0].size, 28);
  caption.subtitle.reset();
  const CaptionText without = captionTitleText(caption, 2);
  ASSERT_EQ(without.size(), 1u);
  // The title has a dot of its own at byte 11, so the search starts at byte 14, behind it, and
  // would find just a dot added for a subtitle.
  EXPECT_EQ(without[0].text.find("\u00B7", 14), std::string::npos);
}

TEST(WideCaptionLayout, MeasuresHeaderColumnsAndPanel) {
  FixedMeasurer measurer;
  const double s = 2;
  const double W = 2000;
  const WideCaptionLayout layout(fullCaption(), s, W, std::ref(measurer));
  // Title and place line within 0.36 W; the columns without a limit.
  EXPECT_EQ(measurer.limits[0], 0.36 * W);
  // The limits are recorded in the order of the calls: title, place line, then the columns. With W
  // = 2000 the first two are 720.
  EXPECT_EQ(measurer.limits[1], 0.36 * W);
  EXPECT_EQ(measurer.limits[2], std::nullopt);
  ASSERT_EQ(layout.columns.size(), 4u);  // the aim first
  EXPECT_EQ(layout.columns[0].label.text[0].text, "Aim");
  // Three lines with two gaps: 26.4 + 8 + 30 + 4 + 26.4 = 94.8.
  const double columnHeight = 1.2 * 22 + 4 * s + 1.2 * 25 + 2 * s + 1.2 * 22;
  EXPECT_DOUBLE_EQ(layout.columns[1].height, columnHeight);
  EXPECT_DOUBLE_EQ(layout.headerHeight, 1.2 * 28 + 6 * s + 1.2 * 24);
  // The title starts 22 s = 44 further in than the place line, so that inset counts towards its
  // side of the maximum.
  EXPECT_DOUBLE_EQ(layout.headerWidth, std::max(22 * s + layout.title.size.width, layout.placeLine->size.width));
  EXPECT_DOUBLE_EQ(layout.thumbnailSide, 120);
  // The tallest of header 74.4, thumbnail 120 and column 94.8 decides, here the thumbnail. The
  // panel is then 24 + 120 + 28 = 172 high.
  EXPECT_DOUBLE_EQ(layout.contentHeight, std::max({layout.headerHeight, 120.0, columnHeight}));
  EXPECT_DOUBLE_EQ(layout.panelHeight, 12 * s + layout.contentHeight + 14 * s);
}

TEST(WideCaptionLayout, KeepsTheThumbnailHeightWithoutPlaceOrItems) {
  FixedMeasurer measurer;
  ViewCaption caption;
  caption.title = "21:30";
  const WideCaptionLayout layout(caption, 1, 800, std::ref(measurer));
  // Without a place line the gap above it goes too, and the header is the title line alone.
  EXPECT_DOUBLE_EQ(layout.headerHeight, layout.title.size.height);
  EXPECT_DOUBLE_EQ(layout.metricHeight, 0);
  EXPECT_DOUBLE_EQ(layout.contentHeight, 60);
  EXPECT_DOUBLE_EQ(layout.panelHeight, 86);
}

TEST(CompactCaptionLayout, ReservesTheThumbnailAndFitsTextsBeside) {
  FixedMeasurer measurer;
  const double s = 1.5;
  const double W = 900;
  ViewCaption caption = fullCaption();
  caption.title = "21:30";
  caption.subtitle.reset();
  caption.placeLine.reset();
  caption.notes = "Az";
  const CompactCaptionLayout layout(caption, s, W, std::ref(measurer));
  const double column = 1.2 * 21 + 6 * s + 1.2 * 18;
  EXPECT_DOUBLE_EQ(layout.column, column);
  // The text column is 25.2 + 9 + 21.6 = 55.8 high, less than 58 s = 87, so the minimum wins.
  EXPECT_DOUBLE_EQ(layout.thumbnailSide, 58 * s);  // short texts: the 58 s minimum
  EXPECT_DOUBLE_EQ(layout.columnHeight, 58 * s);
  // 900 - 39 - (87 + 21) = 753 remain for the texts; the title gives up another 33 for its inset
  // and gets 720.
  EXPECT_DOUBLE_EQ(layout.textWidth, W - 26 * s - (58 * s + 14 * s));
  EXPECT_EQ(layout.title.maxWidth, layout.textWidth - 22 * s);
  EXPECT_EQ(layout.notes.maxWidth, layout.textWidth);
  ASSERT_EQ(layout.metricLines.size(), 3u);  // no aim line
  EXPECT_EQ(layout.metricLines[0].text[0].text, "Sun");
  EXPECT_EQ(layout.metricLines[0].text[1].text, " -12° 300° NW");
  // The three metrics share a single row, so the height is that of one line.
  EXPECT_DOUBLE_EQ(layout.metricsHeight, 1.2 * 18);
  EXPECT_DOUBLE_EQ(layout.ruleWidth, 1.5);
  // 16.5 + 87 + 13.5 + 1.5 + 12 + 21.6 + 18 = 170.1. The rule's own width is part of the sum.
  EXPECT_DOUBLE_EQ(layout.panelHeight, 11 * s + 58 * s + 9 * s + 1.5 + 8 * s + 1.2 * 18 + 12 * s);
}

TEST(CompactCaptionLayout, CollapsesTextsOnANarrowImageAndKeepsThinRules) {
  FixedMeasurer measurer;
  ViewCaption caption = fullCaption();
  caption.items.clear();
  const double s = 0.5;
  const CompactCaptionLayout layout(caption, s, 40, std::ref(measurer));
  // The side margins and the thumbnail need more than the 40 available, so the remainder is
  // negative. The limits handed to the texts stop at 0 instead.
  EXPECT_LT(layout.textWidth, 0);
  EXPECT_EQ(layout.title.maxWidth, 0.0);
  EXPECT_EQ(layout.placeLine->maxWidth, 0.0);
  EXPECT_EQ(layout.notes.maxWidth, 0.0);
  // The rule follows the scale but never gets thinner than 1, although s is 0.5 here.
  EXPECT_DOUBLE_EQ(layout.ruleWidth, 1.0);
  // Heights come from the first layout, without a limit: the cut texts do not change them.
  EXPECT_DOUBLE_EQ(layout.column, 1.2 * 7 + 6 * s + 1.2 * 6 + 4 * s + 1.2 * 6);
  // With no items the rule, its gaps and the metric row all drop out of the sum.
  EXPECT_DOUBLE_EQ(layout.panelHeight, 11 * s + layout.columnHeight + 12 * s);
}

}  // namespace
}  // namespace orvane::map
