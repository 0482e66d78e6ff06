#include "planning/meteors/ui/gmn_plot_cursor_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "planning/meteors/core/gmn_plot_cursor_layout.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

constexpr QRgb kBackdrop = 0xFFFFFFFF;

QImage painted(const GmnPlotCursorPainter& cursor, QSize size, const char* keepAs = nullptr) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kBackdrop);
  {
    QPainter painter(&image);
    cursor.paint(painter, QSizeF(size));
  }
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR"); folder && keepAs) {
    image.save(QString::fromUtf8(folder) + "/" + keepAs + ".png");
  }
  return image;
}

// The first row from the top of column x whose pixel is not the backdrop,
// skipping the rows the crosshair's horizontal line covers.
bool columnTouched(const QImage& image, int x, int fromY, int toY) {
  for (int y = fromY; y < toY; ++y) {
    if (image.pixel(x, y) != kBackdrop) return true;
  }
  return false;
}

TEST(GmnPlotCursorPainterTest, NoPositionPaintsNothing) {
  Theme theme;
  const QImage image = painted({.metrics = &theme, .label = "Flux 12"}, {200, 100});
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), kBackdrop) << x << "," << y;
  }
}

TEST(GmnPlotCursorPainterTest, CrosshairDotAndRingSitAtThePoint) {
  Theme theme;
  const GmnPlotCursorPainter cursor{.position = QPointF(0.25, 0.5), .metrics = &theme};
  const QImage image = painted(cursor, {400, 200}, "gmn_cursor_no_label");
  // The dot in the accent colour at (100, 100).
  EXPECT_EQ(QColor(image.pixel(100, 100)).rgb(), theme.colors().accent.rgb());
  // The crosshair runs across the whole area through the point.
  EXPECT_NE(image.pixel(100, 0), kBackdrop);
  EXPECT_NE(image.pixel(100, 199), kBackdrop);
  EXPECT_NE(image.pixel(0, 100), kBackdrop);
  EXPECT_NE(image.pixel(399, 100), kBackdrop);
  // The ring 7 from the point, in the background colour over the accent line.
  const QColor ring = image.pixel(93, 100 - 3);
  EXPECT_NE(ring.rgb(), QColor(kBackdrop).rgb());
  // No label: nothing beside the point.
  EXPECT_FALSE(columnTouched(image, 150, 0, 99));

  // The pixel position wins over the fractions.
  GmnPlotCursorPainter moved = cursor;
  moved.pixelPosition = QPointF(300, 50);
  const QImage other = painted(moved, {400, 200});
  EXPECT_EQ(QColor(other.pixel(300, 50)).rgb(), theme.colors().accent.rgb());
  EXPECT_EQ(other.pixel(100, 150), kBackdrop);
}

TEST(GmnPlotCursorPainterTest, TheLabelHasOneLinePerLineOfText) {
  Theme theme;
  struct Case {
    const char* label;
    int lines;
  };
  const Case cases[] = {{"λ☉ 140.00°", 1}, {"λ☉ 140.00°\nFlux 12.3\nZHR 95", 3}, {"a\n", 2}};
  for (const Case& c : cases) {
    const GmnPlotCursorPainter cursor{.position = QPointF(0.5, 0.5), .metrics = &theme, .label = c.label};
    EXPECT_EQ(cursor.labelLines(400).size(), c.lines) << c.label;
    EXPECT_DOUBLE_EQ(cursor.labelTextSize(400).height(), c.lines * 0.6 * 14 * 1.32) << c.label;
  }
}

TEST(GmnPlotCursorPainterTest, TheBoxIsDrawnWhereTheLayoutPlacesIt) {
  Theme theme;
  const GmnPlotCursorPainter base{.metrics = &theme, .label = "λ☉ 140.00°\nFlux 12.3"};
  struct Case {
    const char* name;
    QPointF point;
  };
  const Case cases[] = {{"gmn_cursor_middle", {150, 120}},
                        {"gmn_cursor_right_edge_flips", {380, 120}},
                        {"gmn_cursor_top_pushed_down", {150, 10}}};
  for (const Case& c : cases) {
    GmnPlotCursorPainter cursor = base;
    cursor.position = QPointF(c.point.x() / 400, c.point.y() / 200);
    const QImage image = painted(cursor, {400, 200}, c.name);
    const QSizeF text = cursor.labelTextSize(400);
    const GmnCursorLabelBox box =
        placeGmnCursorLabel(c.point.x(), c.point.y(), 400, 200, text.width(), text.height());
    // The box's fill in the background colour at its middle, away from text.
    const QPoint inside(static_cast<int>(box.left + 2), static_cast<int>(box.top + box.height / 2));
    if (std::abs(inside.y() - c.point.y()) > 2 && std::abs(inside.x() - c.point.x()) > 2) {
      const QColor fill = image.pixel(inside);
      EXPECT_LT(fill.lightness(), 100) << c.name << ": the dark background fill";
    }
    // Nothing of the box outside it on the side away from the point.
    const int beyond = c.point.x() > 200 ? static_cast<int>(box.left) - 2 : static_cast<int>(box.left + box.width) + 2;
    const int clearRow = static_cast<int>(box.top + box.height / 2);
    if (std::abs(clearRow - c.point.y()) > 2) EXPECT_EQ(image.pixel(beyond, clearRow), kBackdrop) << c.name;
  }
}

TEST(GmnPlotCursorPainterTest, ANarrowAreaElidesTheTextToSixtyPixels) {
  Theme theme;
  const GmnPlotCursorPainter cursor{.position = QPointF(0.5, 0.5),
                                    .metrics = &theme,
                                    .label = "λ☉ 140.00°  ·  12 August 2024 21:00 and more"};
  const QStringList lines = cursor.labelLines(70);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].endsWith(QChar(0x2026))) << lines[0].toStdString();
  EXPECT_LE(cursor.labelTextSize(70).width(), 60.0);
  painted(cursor, {70, 120}, "gmn_cursor_narrow");
}

TEST(GmnPlotCursorPainterTest, RepaintsOnAnotherPositionLabelOrThemeObject) {
  Theme theme;
  Theme other;
  const GmnPlotCursorPainter base{.position = QPointF(0.5, 0.5), .metrics = &theme, .label = "a"};
  struct Case {
    const char* name;
    GmnPlotCursorPainter next;
    bool repaint;
  };
  GmnPlotCursorPainter moved = base;
  moved.position = QPointF(0.5, 0.6);
  GmnPlotCursorPainter pixels = base;
  pixels.pixelPosition = QPointF(1, 2);
  GmnPlotCursorPainter relabelled = base;
  relabelled.label = "b";
  GmnPlotCursorPainter rethemed = base;
  rethemed.metrics = &other;
  const Case cases[] = {{"same", base, false},
                        {"position", moved, true},
                        {"pixel position", pixels, true},
                        {"label", relabelled, true},
                        {"another theme object", rethemed, true}};
  for (const Case& c : cases) EXPECT_EQ(c.next.shouldRepaint(base), c.repaint) << c.name;
}

}  // namespace
}  // namespace orvane::planning
