#include "planning/meteors/ui/meteor_activity_chart_painter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

#include "base/duration.h"
#include "common/l10n/catalogue_messages.h"
#include "l10n/generated/cards_locales.h"
#include "planning/meteors/core/meteor_details_series.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

const MeteorShowerRecord& showerCoded(std::string_view code) {
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == code) return shower;
  }
  throw std::logic_error("no shower");
}

class MeteorActivityChartPainterTest : public ::testing::Test {
 protected:
  MeteorActivityChartPainterTest() {
    painter.shower = showerCoded("PER");
    painter.peak = showerPeakInstant(painter.shower, 2024);
    painter.rangeStart = painter.peak - Duration::days(10);
    painter.rangeEnd = painter.peak + Duration::days(10);
    painter.instant = painter.peak - Duration::days(4);
    painter.messages = messages;
  }
  QImage paint(const MeteorActivityChartPainter& chart) {
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    chart.paint(canvas, QSizeF(kSize), &context);
    return image;
  }
  // The most opaque pixel of the columns around x in the row y.
  static int alphaNear(const QImage& image, double x, int y) {
    int most = 0;
    for (int column = static_cast<int>(x) - 1; column <= static_cast<int>(x) + 1; ++column) {
      most = std::max(most, qAlpha(image.pixel(column, y)));
    }
    return most;
  }
  // Whether anything is painted right of the plot between the two rows.
  static bool paintedRightOfThePlot(const QImage& image, int fromY, int toY) {
    for (int y = fromY; y < toY; ++y) {
      for (int x = kSize.width() - 29; x < kSize.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) return true;
      }
    }
    return false;
  }
  void save(const QImage& image, const char* name) {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screens"));
    QDir().mkpath(dir);
    image.save(dir + "/" + name);
  }

  static constexpr QSize kSize{662, 240};
  std::shared_ptr<common::CatalogueMessages> messages = std::make_shared<common::CatalogueMessages>(
      ::orvane::l10n::cards::kCatalogue, ::orvane::l10n::cards::kTextsEn, ::orvane::l10n::cards::kTextsEn);
  QWidget context;
  MeteorActivityChartPainter painter;
};

TEST_F(MeteorActivityChartPainterTest, RepaintsOnlyWhenACompareFieldDiffers) {
  using Change = std::function<void(MeteorActivityChartPainter&)>;
  const struct {
    const char* field;
    Change change;
    bool repaints;
  } cases[] = {
      {"base font size", [](auto& p) { p.baseFontSize = 16; }, true},
      {"range start", [](auto& p) { p.rangeStart = p.rangeStart + Duration::hours(1); }, true},
      {"range end", [](auto& p) { p.rangeEnd = p.rangeEnd + Duration::hours(1); }, true},
      {"peak", [](auto& p) { p.peak = p.peak + Duration::hours(1); }, true},
      {"instant", [](auto& p) { p.instant = p.instant + Duration::seconds(1); }, true},
      {"number of counts", [](auto& p) { p.observed.push_back({p.peak, 3}); }, true},
      {"shower", [](auto& p) { p.shower = showerCoded("GEM"); }, true},
      {"Moon series", [](auto& p) { p.moonAltitudes.push_back({10, p.peak}); }, true},
      {"radiant series", [](auto& p) { p.purpleAltitudes.push_back({10, p.peak}); }, true},
      {"full-screen flag", [](auto& p) { p.fullScreen = true; }, true},
      {"latitude", [](auto& p) { p.latitude = 48; }, false},
      {"longitude", [](auto& p) { p.longitude = 11; }, false},
      {"messages", [](auto& p) { p.messages = nullptr; }, false},
  };
  painter.observed = {{painter.peak, 5}};
  for (const auto& c : cases) {
    MeteorActivityChartPainter next = painter;
    c.change(next);
    EXPECT_EQ(next.shouldRepaint(painter), c.repaints) << c.field;
  }
  EXPECT_FALSE(painter.shouldRepaint(painter));
  // The same number of counts with other values does not repaint.
  MeteorActivityChartPainter recounted = painter;
  recounted.observed = {{painter.peak, 9}};
  EXPECT_FALSE(recounted.shouldRepaint(painter));
}

TEST_F(MeteorActivityChartPainterTest, PeakAndInstantMarkersOnlyInsideTheRange) {
  const MeteorChartPlot plot = MeteorChartPlot::forArea(kSize.width(), kSize.height(), painter.rangeStart, painter.rangeEnd);
  // Above the curve's highest point (at 1/1.12 of the plot's height) only the markers are drawn.
  const int clearRow = 24;
  QImage inside = paint(painter);
  save(inside, "meteor_activity_chart.png");
  EXPECT_GT(alphaNear(inside, plot.xAt(painter.peak), clearRow), 40);
  EXPECT_GT(alphaNear(inside, plot.xAt(painter.instant), clearRow), 120);
  EXPECT_EQ(alphaNear(inside, plot.xAt(painter.peak - Duration::days(2)), clearRow), 0);

  MeteorActivityChartPainter outside = painter;
  outside.peak = painter.rangeEnd + Duration::seconds(1);
  outside.instant = painter.rangeStart - Duration::seconds(1);
  const QImage without = paint(outside);
  for (double x = plot.left + 1; x < plot.right - 1; x += 3) EXPECT_EQ(alphaNear(without, x, clearRow), 0) << x;
  // A marker exactly on a range end is drawn.
  outside.peak = painter.rangeEnd;
  EXPECT_GT(alphaNear(paint(outside), plot.right - 1, clearRow), 0);
}

TEST_F(MeteorActivityChartPainterTest, ObservedCountsOutsideTheRangeDrawNoGreenScale) {
  const int top = static_cast<int>(MeteorChartPlot::kTop);
  const int bottom = kSize.height() - 22 - 12;
  painter.instant = painter.rangeStart;
  painter.observed = {{painter.rangeStart - Duration::days(2), 40}, {painter.rangeEnd + Duration::days(1), 70}};
  EXPECT_FALSE(paintedRightOfThePlot(paint(painter), top, bottom));
  painter.observed.push_back({painter.peak - Duration::days(1), 55});
  painter.observed.push_back({painter.peak, 120});
  const QImage counted = paint(painter);
  EXPECT_TRUE(paintedRightOfThePlot(counted, top, bottom));
  save(counted, "meteor_activity_chart_observed.png");
}

TEST_F(MeteorActivityChartPainterTest, MoonDiscsByLitFraction) {
  const QColor lit(240, 230, 200);
  const QColor outline(128, 128, 128);
  const auto centrePixel = [&](double fraction, bool waxing, double dx) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    paintMoonPhaseDisc(canvas, QPointF(20, 20), 15, fraction, waxing, lit, outline);
    canvas.end();
    return QColor(image.pixel(static_cast<int>(20 + dx), 20));
  };
  const QColor dark = QColor::fromRgba(0xFF2A2A30);
  EXPECT_EQ(centrePixel(0.003, false, 0), dark) << "barely lit: only the dark disc";
  EXPECT_EQ(centrePixel(0.998, false, 0), lit) << "nearly full: no shadow shape";
  // Half lit: a waning Moon is dark on the right, a waxing one on the left.
  EXPECT_EQ(centrePixel(0.5, false, 7), dark);
  EXPECT_EQ(centrePixel(0.5, false, -7), lit);
  EXPECT_EQ(centrePixel(0.5, true, -7), dark);
  EXPECT_EQ(centrePixel(0.5, true, 7), lit);
}

TEST_F(MeteorActivityChartPainterTest, LooksOfTheFullScreenChartWithItsMoonDiscs) {
  const MeteorAltitudeSeries series = buildAltitudeSeries(painter.shower, painter.rangeStart, painter.rangeEnd, 48.1, 11.6);
  painter.moonAltitudes = series.moon;
  painter.purpleAltitudes = series.radiant;
  painter.fullScreen = true;
  save(paint(painter), "meteor_activity_chart_full_screen.png");
  painter.shower.peakZhr = 0;
  painter.moonAltitudes.clear();
  painter.purpleAltitudes.clear();
  save(paint(painter), "meteor_activity_chart_empty.png");
}

}  // namespace
}  // namespace orvane::planning
