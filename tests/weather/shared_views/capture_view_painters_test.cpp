#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>

#include "weather/shared_views/astro_camera_icon_painter.h"
#include "weather/shared_views/disc_detection_painter.h"
#include "weather/shared_views/focus_jog_painter.h"
#include "weather/shared_views/transit_track_painter.h"

namespace orvane::weather {
namespace {

const QColor kBackground(0x10, 0x14, 0x1C);
const QColor kAccent(0x4C, 0x9A, 0xFF);
const QColor kBorder(0x3A, 0x44, 0x55);
const QColor kDim(0x8A, 0x94, 0xA6);
const QColor kBad(0xFF, 0x5D, 0x5D);

QImage render(const QSize& size, const std::function<void(QPainter&, const QSizeF&)>& paint, const QString& name) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kBackground);
  {
    QPainter painter(&image);
    paint(painter, QSizeF(size));
  }
  const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
  return image;
}

bool near(const QColor& a, const QColor& b, int tolerance = 12) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int countColour(const QImage& image, const QColor& colour, const QRect& area, int tolerance = 12) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (near(image.pixelColor(x, y), colour, tolerance)) ++n;
  return n;
}

TransitTrackPainter transitPainter(TransitTrack track) {
  return {.track = std::move(track), .objectSize = 0.02, .discColour = QColor(0xFF, 0xC1, 0x5A),
          .pathColour = kAccent, .crossColour = kBorder, .markerColour = kDim};
}

TEST(TransitTrackPainter, DrawsDiscTrackAndMarkers) {
  // A straight pass 0.1 degree above the Sun's centre: half-span 8 × 0.266, so 1 degree ≈ 86 px here.
  TransitTrack track;
  for (int i = -10; i <= 10; ++i) {
    const double x = i * 0.2;
    track.points.push_back({x, 0.1, std::hypot(x, 0.1)});
  }
  track.closestIndex = 10;
  const TransitTrackPainter painter = transitPainter(track);
  const QImage image = render({400, 400}, [&](QPainter& p, const QSizeF& s) { painter.paint(p, s); },
                              "transit_track_sun");
  const double scale = (200.0 - 14) / (8 * 0.266);
  // The disc fills the centre.
  EXPECT_TRUE(near(image.pixelColor(200, 210), QColor(0xFF, 0xC1, 0x5A)));
  // The closest point's dot sits 0.1 degree above the centre, on the disc.
  EXPECT_TRUE(near(image.pixelColor(200, static_cast<int>(std::lround(200 - 0.1 * scale))), kAccent));
  // The track runs right of the disc at the same height.
  EXPECT_TRUE(near(image.pixelColor(330, static_cast<int>(std::lround(200 - 0.1 * scale))), kAccent));
  // Cross hairs stop at the 14 px margin.
  EXPECT_TRUE(near(image.pixelColor(200, 5), kBackground, 2));
  EXPECT_FALSE(near(image.pixelColor(200, 20), kBackground, 2));
}

TEST(TransitTrackPainter, EmptyTrackAndTooSmallCanvas) {
  const TransitTrackPainter painter = transitPainter({});
  const QImage image = render({200, 200}, [&](QPainter& p, const QSizeF& s) { painter.paint(p, s); },
                              "transit_track_empty");
  // Widest span: the disc shrinks to its 3 px minimum, no track is drawn.
  EXPECT_TRUE(near(image.pixelColor(100, 100), QColor(0xFF, 0xC1, 0x5A)));
  EXPECT_EQ(countColour(image, QColor(0xFF, 0xC1, 0x5A), QRect(0, 0, 200, 200), 4), countColour(image, QColor(0xFF, 0xC1, 0x5A), QRect(95, 95, 11, 11), 4));
  const QImage tiny = render({28, 28}, [&](QPainter& p, const QSizeF& s) { painter.paint(p, s); },
                             "transit_track_tiny");
  EXPECT_EQ(countColour(tiny, kBackground, tiny.rect(), 0), 28 * 28);

  TransitTrackPainter moved = painter;
  EXPECT_FALSE(moved.shouldRepaint(painter));
  moved.track.points.push_back({1, 1, 1.4});
  EXPECT_TRUE(moved.shouldRepaint(painter));
}

TEST(AstroCameraIconPainter, BodyOutlineAndStar) {
  const AstroCameraIconPainter painter{Qt::white};
  const QImage image = render({96, 96}, [&](QPainter& p, const QSizeF& s) { painter.paint(p, s); },
                              "astro_camera_icon");
  // Scale 4: the star's centre (12, 13.2) is filled, the body's left edge x = 3 is stroked,
  // the gap between the star and the outline stays empty, as does the corner outside the rounding.
  EXPECT_TRUE(near(image.pixelColor(48, 53), Qt::white));
  EXPECT_TRUE(near(image.pixelColor(12, 52), Qt::white));
  EXPECT_TRUE(near(image.pixelColor(24, 52), kBackground));
  EXPECT_TRUE(near(image.pixelColor(8, 24), kBackground));  // outside the rounded corner at (3, 7)
  EXPECT_TRUE(near(image.pixelColor(48, 20), Qt::white));          // the top bar at y = 5
  EXPECT_TRUE(near(image.pixelColor(48, 8), kBackground));
  EXPECT_TRUE(painter.shouldRepaint(AstroCameraIconPainter{Qt::red}));
}

TEST(DiscDetectionPainter, OvalOnEitherSideOfTheFit) {
  const DiscDetectionPainter wide{.discBox = {0.4, 0.4, 0.6, 0.6}, .aspect = 16.0 / 9.0};
  const QImage image = render({320, 320}, [&](QPainter& p, const QSizeF& s) { wide.paint(p, s); },
                              "disc_detection_wide");
  // Frame 320 × 180 from y 70: the box spans x 128..192, y 142..178, grown by 8.
  const QColor ring(0xFF, 0xC2, 0x47);
  EXPECT_TRUE(near(image.pixelColor(120, 160), ring, 30));
  EXPECT_TRUE(near(image.pixelColor(200, 160), ring, 30));
  EXPECT_TRUE(near(image.pixelColor(160, 134), ring, 30));
  EXPECT_TRUE(near(image.pixelColor(160, 160), kBackground));

  const DiscDetectionPainter tall{.discBox = {0.4, 0.4, 0.6, 0.6}, .aspect = 0.5};
  const QImage other = render({320, 320}, [&](QPainter& p, const QSizeF& s) { tall.paint(p, s); },
                              "disc_detection_tall");
  // Frame 160 × 320 from x 80: the box spans x 144..176, y 128..192, grown by 8.
  EXPECT_TRUE(near(other.pixelColor(136, 160), ring, 30));
  EXPECT_TRUE(near(other.pixelColor(160, 120), ring, 30));

  const DiscDetectionPainter broken{.discBox = {0.4, 0.4, 0.6, 0.6}, .aspect = 0};
  const QImage none = render({100, 100}, [&](QPainter& p, const QSizeF& s) { broken.paint(p, s); },
                             "disc_detection_error");
  EXPECT_EQ(countColour(none, kBackground, none.rect(), 0), 100 * 100);
}

FocusJogPainter jog(int direction, bool alert, std::optional<QString> title, std::optional<QString> subtitle) {
  return {.offset = 0, .direction = direction, .title = std::move(title), .subtitle = std::move(subtitle),
          .accent = kAccent, .alertColour = kBad, .alert = alert};
}

// Pixels of the glyph colour around a glyph centre.
int glyphPixels(const QImage& image, QPoint centre, const QColor& colour) {
  return countColour(image, colour, QRect(centre - QPoint(8, 8), QSize(17, 17)), 30);
}

TEST(FocusJogPainter, GlyphColoursByDirectionAndAlert) {
  struct Case {
    const char* name;
    int direction;
    bool alert;
    bool farAccent, nearAccent, bad;
  };
  const Case cases[] = {
      {"far", 1, false, true, false, false},
      {"further", 3, false, true, false, false},
      {"none", 0, false, false, false, false},
      {"near", -1, false, false, true, false},
      {"alert", 1, true, false, false, true},
  };
  for (const Case& c : cases) {
    const FocusJogPainter painter = jog(c.direction, c.alert, QString("2.4 m"), QString("AF"));
    const QImage image = render({320, 42}, [&](QPainter& p, const QSizeF& s) { painter.paint(p, s); },
                                QString("focus_jog_%1").arg(c.name));
    const QPoint farAt(320 - 21, 21);
    const QPoint nearAt(21, 21);
    EXPECT_EQ(glyphPixels(image, farAt, kAccent) > 0, c.farAccent) << c.name;
    EXPECT_EQ(glyphPixels(image, nearAt, kAccent) > 0, c.nearAccent) << c.name;
    EXPECT_EQ(glyphPixels(image, farAt, kBad) > 0 && glyphPixels(image, nearAt, kBad) > 0, c.bad) << c.name;
  }
}

TEST(FocusJogPainter, TicksTextAndNarrowStrip) {
  const FocusJogPainter painter = jog(0, false, QString("2.4 m"), QString("AF"));
  const QImage image = render({320, 42}, [&](QPainter& p, const QSizeF& s) { painter.paint(p, s); },
                              "focus_jog_normal");
  // Title text in the accent colour in the middle; white ticks between it and the glyphs.
  EXPECT_GT(countColour(image, kAccent, QRect(120, 10, 80, 22), 40), 10);
  int tickColumns = 0;
  for (int x = 40; x < 110; ++x)
    if (!near(image.pixelColor(x, 21), kBackground, 6)) ++tickColumns;
  EXPECT_GT(tickColumns, 3);

  const FocusJogPainter empty = jog(0, false, std::nullopt, std::nullopt);
  const QImage noText = render({320, 42}, [&](QPainter& p, const QSizeF& s) { empty.paint(p, s); }, "focus_jog_empty");
  // Without texts a tick stands on the centre line.
  EXPECT_FALSE(near(noText.pixelColor(160, 21), kBackground, 6));

  // Texts wider than the room between the glyphs: no ticks, only the texts and glyphs.
  const FocusJogPainter crowded = jog(0, false, QString("A very long focus distance"), QString("manual"));
  const QImage narrow = render({160, 42}, [&](QPainter& p, const QSizeF& s) { crowded.paint(p, s); },
                               "focus_jog_narrow");
  EXPECT_EQ(countColour(narrow, Qt::white, QRect(0, 0, 160, 4), 40), 0);

  FocusJogPainter dragged = painter;
  dragged.offset = 16;
  EXPECT_TRUE(dragged.shouldRepaint(painter));
  const QImage same = render({320, 42}, [&](QPainter& p, const QSizeF& s) { dragged.paint(p, s); },
                             "focus_jog_dragged");
  EXPECT_EQ(same, image);
}

}  // namespace
}  // namespace orvane::weather
