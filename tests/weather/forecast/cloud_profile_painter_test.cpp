/*
 * Paints the cloud profile chart into off-screen images and checks it by pixel colour, by the list
 * of cell hits and by the repaint rule. Chart data and layout are built first, the painter draws
 * into a QImage, and the same layout then converts kilometres and metres into the pixels to
 * sample. A painter writes its hits into a vector owned by the fixture, which successive paints
 * share. A second fixture uses a smaller frame with a few full cells to check the drawing order,
 * and the last test writes pictures without comparing them.
 */
#include "weather/forecast/ui/cloud_profile_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

// Used for the layout and for the image alike, so positions from the layout are pixel positions in
// the picture.
constexpr QSize kCanvas(900, 520);

// A sunset line toward the west-north-west: low cloud near the observer,
// a high deck 150-300 km out, hills along the way.
std::shared_ptr<CloudProfileChartData> sunsetData() {
  auto data = std::make_shared<CloudProfileChartData>();
  data->bearing = 292;
  data->observerElevation = 350;
  data->sunAltitude = -2;
  const std::vector<double> heights = {500, 1500, 3000, 5000, 7000, 9000, 11000};
  // 23 columns from -150 to 400 km; negative distances lie behind the observer. Steps of 25 are
  // exact in a double, so the comparison with 100 below is reliable.
  for (double d = -150; d <= 400; d += 25) {
    data->distancesKm.push_back(d);
    std::vector<double> cover(heights.size(), 0);
    if (d >= -50 && d <= 50) cover[1] = 35;
    // The cover index follows `heights`: 1 is 1500 m, 2 is 3000 m, 4 and 5 are 7000 and 9000 m.
    if (d >= 150 && d <= 300) cover[4] = 85, cover[5] = 60;
    if (d > 300) cover[2] = 20;
    // The column at 100 km has no profile, so the painter also meets a gap in the data.
    data->columnProfiles.push_back(d == 100 ? std::nullopt : std::optional<CloudProfile>(CloudProfile{heights, cover}));
    // Behind the observer the ground climbs 2 m per km, to 650 m at -150 km. Ahead it swings up to
    // 400 m either side of 350 m.
    data->terrainHeights.push_back(d < 0 ? std::optional<double>(350 + 2 * -d) : std::optional<double>(350 + 4 * std::sin(d / 30) * 100));
  }
  return data;
}

// The sunset scene with a subject added; its Sun altitude and clouds stay as they were. A negative
// altitude puts the Moon below the horizon.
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
    // `data` is null after the move, so the lines below have to read through p.data.
    p.data = std::move(data);
    p.fontSize = compact ? 9 : 12;
    p.hintHidden = compact;
    // The layout follows the subject's azimuth when there is one, else the bearing. Moon and
    // sunset charts therefore need not share a frame.
    p.layout = cloudProfileLayout(kCanvas.width(), kCanvas.height(), p.fontSize, compact, -150, 400,
                                      p.data->subjectAzimuth.value_or(p.data->bearing));
    p.messages = cards;
    p.sunAltitude = p.data->sunAltitude;
    p.timeLabel = "19:42";
    // The painter keeps a pointer into the fixture, and painters made here share the one vector:
    // it holds the hits of the latest paint.
    p.hitCells = &hits;
    return p;
  }
  QImage paint(const CloudProfilePainter& p) {
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    // Magenta is foreign to the colours tested here, so a spot the painter leaves untouched does
    // not pass for background.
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
    // QRect::right() and bottom() are the last pixels inside, hence <=. The area is not clipped,
    // so it has to lie within the image.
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
  // Each entry changes one field of a fresh painter, so a field missing from the rule shows under
  // its own name. The first entry copies the data: the rule compares the object and not its
  // contents.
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
  // Changing one of these alone asks for no repaint. The canvas width sits in the same layout as
  // the distance limits, which do count.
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
  // A leftover hit is planted first, to show that a paint without columns still empties the list.
  hits = {{QRectF(0, 0, 5, 5), 50}};
  const QImage image = paint(painterFor(data));
  // Samples each seventh row and column; a magenta pixel would mean that the background was not
  // filled there.
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  EXPECT_TRUE(hits.empty());
  snapshot(image, "cloud_profile_chart_no_data");
}

TEST_F(CloudProfilePainterTest, CellHitsAreRefilledOnEveryPaint) {
  const auto data = sunsetData();
  CloudProfilePainter p = painterFor(data);
  paint(p);
  // Computed with the same inputs the painter has; the base line is nullopt because painterFor()
  // leaves selectedY unset.
  const auto expected = profileCloudCells(*data, p.layout, p.sunAltitude, std::nullopt);
  ASSERT_EQ(hits.size(), expected.size());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().cover, static_cast<int>(std::lround(expected.front().cover)));
  // Painting again without clearing the list: an unchanged count shows that the hits are replaced
  // and not appended.
  paint(p);
  EXPECT_EQ(hits.size(), expected.size());
}

TEST_F(CloudProfilePainterTest, SunlightAnalysisOnlyWithoutASubject) {
  // The high deck 175 km out is lit by a Sun 2° down with a band up to 9 km.
  const auto sunset = sunsetData();
  CloudProfilePainter p = painterFor(sunset);
  // The painter takes the base line as a pixel row, while profileCloudCells() takes it in metres,
  // so the same 9000 is given in both forms.
  p.selectedY = p.layout.altitudeToY(9000);
  const auto cells = profileCloudCells(*sunset, p.layout, -2, 9000);
  // A hidden cell may be lit too but would not show its colour in the picture, so a visible one is
  // needed.
  const auto lit = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.lit && !c.hidden; });
  ASSERT_NE(lit, cells.end());
  const QPoint centre((lit->left + lit->right) / 2 + 3, (lit->top + lit->bottom) / 2);
  const QColor litColour = paint(p).pixelColor(centre);
  EXPECT_GT(litColour.red(), litColour.blue() + 100) << litColour.name().toStdString();

  // The moon data still has the Sun at -2° and the base line is copied over, so the subject is
  // what keeps the lit colour away. The cell then looks nearly grey, with red and blue less than
  // 30 apart.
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
  // The middle 40% of the width, starting one pad below the ground line and reaching down to the
  // end of the bottom band.
  const QRect hintBand(interactive.layout.width * 0.3, interactive.layout.groundY() + interactive.layout.pad,
                       interactive.layout.width * 0.4,
                       interactive.layout.bottomBand - interactive.layout.pad);
  EXPECT_GT(yellowPixelsIn(paint(interactive), hintBand), 50);
  CloudProfilePainter compact = painterFor(data);
  // Only the hint flag changes; font and layout stay those of the interactive chart, so the same
  // band can be compared.
  compact.hintHidden = true;
  EXPECT_EQ(yellowPixelsIn(paint(compact), hintBand), 0);
}

// A small frame 0..400 km with full cells at chosen places: each layer is
// found by its colour where it lies over the layer drawn before it.
class CloudProfileLayerOrderTest : public CloudProfilePainterTest {
 protected:
  static constexpr QSize kSmall{800, 600};

  static std::shared_ptr<CloudProfileChartData> cells() {
    auto data = std::make_shared<CloudProfileChartData>();
    data->bearing = 90;
    data->distancesKm = {0, 100, 200, 300, 400};
    const CloudProfile clear{{500, 2000, 4000}, {0, 0, 0}};
    // Full cover stands at 2000 m in the columns at 100 and 200 km, and at 500 m in the one at 300
    // km. The clear columns at both ends leave the background free there.
    data->columnProfiles = {clear, CloudProfile{{2000, 4000}, {100, 0}}, CloudProfile{{2000, 4000}, {100, 0}},
                            CloudProfile{{500, 2000}, {100, 0}}, clear};
    return data;
  }
  CloudProfilePainter small(std::shared_ptr<const CloudProfileChartData> data) {
    CloudProfilePainter p;
    p.data = std::move(data);
    p.fontSize = 12;
    // Frame and bearing are the same for each painter made here, so positions worked out from one
    // layout hold for the pictures of the others.
    p.layout = cloudProfileLayout(kSmall.width(), kSmall.height(), 12, false, 0, 400, 90);
    p.messages = cards;
    p.timeLabel = "19:42";
    p.hitCells = &hits;
    return p;
  }
  QImage paintSmall(const CloudProfilePainter& p) {
    QImage image(kSmall, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    p.paintCloudProfile(painter, QSizeF(kSmall));
    return image;
  }
  // The colour nearest `want` within 2 px of the point.
  static int distanceToColour(const QImage& image, QPointF at, QColor want) {
    // Starts above the largest possible result, 3 * 255 = 765. The 5 by 5 window allows for
    // rounding and soft line edges; it is not clipped, so the point must be at least 2 px inside
    // the image.
    int best = 1 << 30;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QColor c = image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
        best = std::min(best, std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                                  std::abs(c.blue() - want.blue()));
      }
    return best;
  }
  // Counts pixels whose three channel differences add up to less than 60. Unlike
  // distanceToColour() it clips the area to the image, so a rectangle may reach over the edge.
  static int pixelsLike(const QImage& image, QRect area, QColor want) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
      for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 60;
      }
    return n;
  }
};

TEST_F(CloudProfileLayerOrderTest, EachLayerLiesOverTheOneBefore) {
  const CloudProfilePainter plain = small(cells());
  const CloudProfileLayout& g = plain.layout;
  const QImage image = paintSmall(plain);
  const auto at = [&](double km, double metres) { return QPointF(g.distanceToX(km), g.altitudeToY(metres)); };
  const QColor white(255, 255, 255), blue(0x6F, 0xA8, 0xDC), purple(0x9C, 0x6B, 0xD1), grey(0x80, 0x80, 0x80);

  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black)) << "the background";
  EXPECT_LT(distanceToColour(image, at(0, 9000), grey), 40) << "the altitude axis";
  EXPECT_LT(distanceToColour(image, at(100, 3000), white), 20) << "a full cell in white";
  // horizonDistance() gives metres and the chart runs in kilometres, hence the division by 1000.
  // The point must fall inside the full cell, or the curve would show without lying over anything.
  EXPECT_LT(distanceToColour(image, at(horizonDistance(3000) / 1000, 3000), blue), 40)
      << "the horizon curve over the cell at 200 km";
  EXPECT_LT(distanceToColour(image, at(3 * horizonDistance(1000) / 1000, 1000), purple), 40)
      << "the furthest clear curve over the cell at 300 km";

  auto hills = cells();
  // One value for each distance: 6000 m at 100 km stands higher than the cell sampled at 3000 m
  // there.
  hills->terrainHeights = {0, 6000, 0, 0, 0};
  const QColor overCell = paintSmall(small(hills)).pixelColor(at(100, 3000).toPoint());
  EXPECT_LT(overCell.red(), 200) << "the terrain hides the cell: " << overCell.name().toStdString();
  EXPECT_GT(overCell.green(), overCell.red());

  // The sunlight analysis: a Sun 1° down grazes the ground 111 km out.
  CloudProfilePainter analysis = small(cells());
  analysis.sunAltitude = -1;
  analysis.selectedY = g.altitudeToY(2000);
  const QImage lit = paintSmall(analysis);
  const QColor orange(0xFF, 0x8A, 0x33), amber(0xFF, 0xB3, 0x00);
  EXPECT_LT(distanceToColour(lit, at(100, 3000), orange), 40) << "a lit cell within the horizon, fully orange";
  // The Sun's depression in radians times an Earth radius of 6371 km: 0.01745 * 6371 is about
  // 111.2 km. The bar is then sampled 20 km to either side, at about 91 and 131 km, and 4 px below
  // the base line.
  const double grazingKm = 1 * std::numbers::pi / 180 * 6371;
  EXPECT_LT(distanceToColour(lit, QPointF(g.distanceToX(grazingKm - 20), *analysis.selectedY + 4), amber), 20)
      << "the lighted-up bar ends at the grazing point";
  EXPECT_GT(distanceToColour(lit, QPointF(g.distanceToX(grazingKm + 20), *analysis.selectedY + 4), amber), 100)
      << "and not beyond it";
  // The black band above the plot hides the upper half of the top altitude label.
  const QRect aboveTop(static_cast<int>(g.distanceToX(0)) + 8, static_cast<int>(g.altitudeToY(20000)) - 6, 60, 5);
  const QColor labelGrey(0xD3, 0xD3, 0xD3);
  EXPECT_GT(pixelsLike(image, aboveTop, labelGrey), 0);
  EXPECT_EQ(pixelsLike(lit, aboveTop, labelGrey), 0);

  // The finger's dot and the cover tooltip above it.
  CloudProfilePainter lookup = small(cells());
  lookup.coverText = QStringLiteral("45");
  lookup.touchPoint = at(50, 12000);
  const QImage looked = paintSmall(lookup);
  EXPECT_LT(distanceToColour(looked, *lookup.touchPoint, QColor(255, 0, 0)), 20) << "the red dot";
  // 120 px wide around the finger, from 62 to 39 px above it, since y grows downward.
  const QRect tooltip(static_cast<int>(lookup.touchPoint->x()) - 60, static_cast<int>(lookup.touchPoint->y()) - 62,
                      120, 24);
  EXPECT_GT(pixelsLike(looked, tooltip, QColor(0xFF, 0xEB, 0x3B)), 20) << "yellow text 60 px above the finger";
}

TEST_F(CloudProfileLayerOrderTest, AxisLabelsStandAtTheNearEndOnTheSideTheDistancesRun) {
  const QColor labelGrey(0xD3, 0xD3, 0xD3);
  for (const bool runsLeft : {false, true}) {
    CloudProfilePainter p = small(cells());
    // The flag is flipped before painting, and the positions below come from the same layout, so
    // the picture and the sampled areas turn round together.
    p.layout.distanceRunsLeft = runsLeft;
    const QImage image = paintSmall(p);
    const CloudProfileLayout& g = p.layout;
    const int axis = static_cast<int>(g.distanceToX(0));
    const int y = static_cast<int>(g.altitudeToY(10000));
    // The plot lies to the right of the axis, or to the left when distances run left; the label
    // has to be on that side and leave no grey on the other.
    const QRect inside(runsLeft ? axis - 70 : axis + 8, y - 6, 62, 12);
    const QRect outside(runsLeft ? axis + 14 : axis - 70, y - 6, 56, 12);
    EXPECT_GT(pixelsLike(image, inside, labelGrey), 10) << "10000 m label inside the plot, runs left " << runsLeft;
    EXPECT_EQ(pixelsLike(image, outside, labelGrey), 0) << runsLeft;
  }
}

// Checks no more than that the pictures can be saved; they are meant for looking at. Together they
// cover the analysis with its markers, the plain chart, the Moon above and below the horizon, and
// the compact form.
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
