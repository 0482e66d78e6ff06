#include "weather/forecast/ui/cloud_profile_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

constexpr QSize kCanvas(900, 520);

// A sunset line toward the west-north-west: low cloud near the observer,
// a high deck 150-300 km out, hills along the way.
std::shared_ptr<CloudProfileChartData> sunsetData() {
  auto data = std::make_shared<CloudProfileChartData>();
  data->bearing = 292;
  data->observerElevation = 350;
  data->sunAltitude = -2;
  const std::vector<double> heights = {500, 1500, 3000, 5000, 7000, 9000, 11000};
  for (double d = -150; d <= 400; d += 25) {
    data->distancesKm.push_back(d);
    std::vector<double> cover(heights.size(), 0);
    if (d >= -50 && d <= 50) cover[1] = 35;
    if (d >= 150 && d <= 300) cover[4] = 85, cover[5] = 60;
    if (d > 300) cover[2] = 20;
    data->columnProfiles.push_back(d == 100 ? std::nullopt : std::optional<CloudProfile>(CloudProfile{heights, cover}));
    data->terrainHeights.push_back(d < 0 ? std::optional<double>(350 + 2 * -d) : std::optional<double>(350 + 4 * std::sin(d / 30) * 100));
  }
  return data;
}

std::shared_ptr<CloudProfileChartData> moonData(double altitude) {
  auto data = sunsetData();
  data->subject = CloudProfileSubject::moon;
  data->subjectAltitude = altitude;
  data->subjectAzimuth = 118;
  return data;
}

class CloudProfilePainterTest : public ::testing::Test {
 protected:
  void SetUp() override { cards = root::lookupCardMessages(common::parseLocaleName("en")); }

  CloudProfilePainter painterFor(std::shared_ptr<const CloudProfileChartData> data, bool compact = false) {
    CloudProfilePainter p;
    p.data = std::move(data);
    p.fontSize = compact ? 9 : 12;
    p.hintHidden = compact;
    p.layout = cloudProfileLayout(kCanvas.width(), kCanvas.height(), p.fontSize, compact, -150, 400,
                                      p.data->subjectAzimuth.value_or(p.data->bearing));
    p.messages = cards;
    p.sunAltitude = p.data->sunAltitude;
    p.timeLabel = "19:42";
    p.hitCells = &hits;
    return p;
  }
  QImage paint(const CloudProfilePainter& p) {
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    p.paintCloudProfile(painter, QSizeF(kCanvas));
    return image;
  }
  void snapshot(const QImage& image, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
  }
  int yellowPixelsIn(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += c.red() > 200 && c.green() > 190 && c.blue() < 120;
      }
    return n;
  }

  std::shared_ptr<const common::AppLocalizations> cards;
  std::vector<CloudCellHit> hits;
};

TEST_F(CloudProfilePainterTest, RepaintRuleComparesItsFieldsOnly) {
  const auto data = sunsetData();
  const CloudProfilePainter base = painterFor(data);
  EXPECT_FALSE(painterFor(data).shouldRepaint(base));
  const std::pair<const char*, std::function<void(CloudProfilePainter&)>> repaints[] = {
      {"equal data, another object", [](auto& p) { p.data = std::make_shared<CloudProfileChartData>(*p.data); }},
      {"sunbeam angle", [](auto& p) { p.sunAltitude = -3; }},
      {"time text", [](auto& p) { p.timeLabel = "19:50"; }},
      {"base line", [](auto& p) { p.selectedY = 200; }},
      {"marker", [](auto& p) { p.selectedX = 300; }},
      {"selected cover", [](auto& p) { p.coverText = QStringLiteral("45"); }},
      {"selected point", [](auto& p) { p.touchPoint = QPointF(10, 10); }},
      {"minimum distance", [](auto& p) { p.layout.minDistanceKm = -100; }},
      {"maximum distance", [](auto& p) { p.layout.maxDistanceKm = 500; }},
  };
  for (const auto& [name, change] : repaints) {
    CloudProfilePainter next = painterFor(data);
    change(next);
    EXPECT_TRUE(next.shouldRepaint(base)) << name;
  }
  const std::pair<const char*, std::function<void(CloudProfilePainter&)>> keeps[] = {
      {"font size", [](auto& p) { p.fontSize = 20; }},
      {"compact", [](auto& p) { p.hintHidden = true; }},
      {"messages", [](auto& p) { p.messages = root::lookupCardMessages(common::parseLocaleName("de")); }},
      {"cell hits", [](auto& p) { p.hitCells = nullptr; }},
      {"canvas size", [](auto& p) { p.layout.width = 400; }},
  };
  for (const auto& [name, change] : keeps) {
    CloudProfilePainter next = painterFor(data);
    change(next);
    EXPECT_FALSE(next.shouldRepaint(base)) << name;
  }
  // A NaN angle never equals the previous one.
  CloudProfilePainter nan1 = painterFor(data), nan2 = painterFor(data);
  nan1.sunAltitude = nan2.sunAltitude = std::nan("");
  EXPECT_TRUE(nan2.shouldRepaint(nan1));
}

TEST_F(CloudProfilePainterTest, WithoutColumnsOnlyBlackAndNoHits) {
  auto data = sunsetData();
  data->columnProfiles.clear();
  hits = {{QRectF(0, 0, 5, 5), 50}};
  const QImage image = paint(painterFor(data));
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  EXPECT_TRUE(hits.empty());
  snapshot(image, "cloud_profile_chart_no_data");
}

TEST_F(CloudProfilePainterTest, CellHitsAreRefilledOnEveryPaint) {
  const auto data = sunsetData();
  CloudProfilePainter p = painterFor(data);
  paint(p);
  const auto expected = profileCloudCells(*data, p.layout, p.sunAltitude, std::nullopt);
  ASSERT_EQ(hits.size(), expected.size());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().cover, static_cast<int>(std::lround(expected.front().cover)));
  paint(p);
  EXPECT_EQ(hits.size(), expected.size());
}

TEST_F(CloudProfilePainterTest, SunlightAnalysisOnlyWithoutASubject) {
  // The high deck 175 km out is lit by a Sun 2° down with a band up to 9 km.
  const auto sunset = sunsetData();
  CloudProfilePainter p = painterFor(sunset);
  p.selectedY = p.layout.altitudeToY(9000);
  const auto cells = profileCloudCells(*sunset, p.layout, -2, 9000);
  const auto lit = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.lit && !c.hidden; });
  ASSERT_NE(lit, cells.end());
  const QPoint centre((lit->left + lit->right) / 2 + 3, (lit->top + lit->bottom) / 2);
  const QColor litColour = paint(p).pixelColor(centre);
  EXPECT_GT(litColour.red(), litColour.blue() + 100) << litColour.name().toStdString();

  const auto moon = moonData(12);
  CloudProfilePainter m = painterFor(moon);
  m.layout = p.layout;  // the same frame, so the same cell
  m.selectedY = p.selectedY;
  const QColor plain = paint(m).pixelColor(centre);
  EXPECT_LT(std::abs(plain.red() - plain.blue()), 30) << plain.name().toStdString();
}

TEST_F(CloudProfilePainterTest, CompactChartsNeverShowTheTapHint) {
  const auto data = sunsetData();
  CloudProfilePainter interactive = painterFor(data);
  const QRect hintBand(interactive.layout.width * 0.3, interactive.layout.groundY() + interactive.layout.pad,
                       interactive.layout.width * 0.4,
                       interactive.layout.bottomBand - interactive.layout.pad);
  EXPECT_GT(yellowPixelsIn(paint(interactive), hintBand), 50);
  CloudProfilePainter compact = painterFor(data);
  compact.hintHidden = true;
  EXPECT_EQ(yellowPixelsIn(paint(compact), hintBand), 0);
}

TEST_F(CloudProfilePainterTest, PicturesOfTheChart) {
  const auto sunset = sunsetData();
  CloudProfilePainter analysis = painterFor(sunset);
  analysis.selectedY = analysis.layout.altitudeToY(9000);
  analysis.selectedX = analysis.layout.distanceToX(212);
  analysis.coverText = QStringLiteral("85");
  analysis.touchPoint = QPointF(analysis.layout.distanceToX(175), analysis.layout.altitudeToY(7500));
  snapshot(paint(analysis), "cloud_profile_chart_sunset");

  snapshot(paint(painterFor(sunset)), "cloud_profile_chart_sunset_plain");
  CloudProfilePainter moon = painterFor(moonData(12));
  moon.selectedX = moon.layout.distanceToX(-0.5);
  snapshot(paint(moon), "cloud_profile_chart_moon");
  snapshot(paint(painterFor(moonData(-4))), "cloud_profile_chart_moon_below_horizon");
  snapshot(paint(painterFor(sunset, true)), "cloud_profile_chart_compact");
  // The longer German labels of the analysis.
  analysis.messages = root::lookupCardMessages(common::parseLocaleName("de"));
  snapshot(paint(analysis), "cloud_profile_chart_sunset_de");
}

}  // namespace
}  // namespace orvane::weather
