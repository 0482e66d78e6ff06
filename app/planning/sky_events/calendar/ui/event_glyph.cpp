/*
 * Turns a calendar event into a small square picture and keeps it for reuse. The constructor
 * reduces the record to a kind, a variant and a size; pixmap() adds the category colour, the
 * palette and the device pixel ratio to form a GlyphKey, looks that up in the shared cache, and on
 * a miss has paintGlyph draw it into a transparent pixmap. paintGlyph takes its inputs from the
 * key alone, so a new input that changes a glyph's look must join the key, or an outdated picture
 * would be returned. The cache has no lock, so calls belong on one thread.
 */
#include "planning/sky_events/calendar/ui/event_glyph.h"

#include <QPainter>
#include <deque>
#include <map>
#include <tuple>

#include "common/settings/theme_state.h"
#include "planning/sky_events/calendar/ui/event_glyph_symbols.h"
#include "planning/sky_events/calendar/ui/sky_event_icon_painters.h"
#include "platform/ui/material_icons.h"

namespace orvane::planning {

namespace {

// Counts pictures, not bytes: a large glyph takes one place just as a small one does.
constexpr std::size_t kCacheLimit = 128;

struct GlyphKey {
  SkyEventKind kind;
  int variant;
  int size;
  QRgb colour;
  EventGlyphPalette palette;
  double ratio;
  // Each field has to be listed here, since two keys that tie equal share one picture. The ratio
  // is in because size 24 needs 24 pixels at ratio 1 but 48 at ratio 2. The tuple holds references
  // into the key and must not outlive it.
  auto tie() const {
    return std::tie(kind, variant, size, colour, palette.sun, palette.milkyWayCore, palette.milkyWay, palette.moon,
                    ratio);
  }
  bool operator<(const GlyphKey& other) const { return tie() < other.tie(); }
};

// Both containers hold the same keys: pixmap() adds to and evicts from the two together, so the
// front of the queue is also in the map.
struct GlyphCache {
  std::deque<GlyphKey> insertion;  // oldest first
  std::map<GlyphKey, QPixmap> pictures;
};

GlyphCache& cache() {
  static GlyphCache instance;
  return instance;
}

// Sets the alpha byte to FF, so 0x00102030 becomes 0xFF102030 and colours that differ only in
// alpha give equal keys.
QRgb opaque(std::uint32_t argb) { return 0xFF000000u | argb; }

// An icon `fraction` of the size large with its top-left corner at the given
// fractions of the size.
void icon(QPainter& p, double s, const char* name, const QColor& colour, double fraction, double left, double top) {
  const double side = fraction * s;
  platform::ui::paintMaterialIcon(p, QRectF(left * s, top * s, side, side), name, colour, side);
}

// Icon A large at the top-left, icon B smaller at the bottom-right, pushed a
// little beyond both edges.
void twoIcons(QPainter& p, double s, const char* a, const char* b, const QColor& colour) {
  icon(p, s, a, colour, 0.78, 0, 0);
  // The offset 1 - 0.56 + 0.02 puts the right and bottom edges at 1.02 of the size: at 50, B is 28
  // wide and runs from 23 to 51. B is drawn second, so it covers A where they overlap.
  icon(p, s, b, colour, 0.56, 1 - 0.56 + 0.02, 1 - 0.56 + 0.02);
}

// A base icon at the bottom-left and a direction icon at the top-right.
void baseWithArrow(QPainter& p, double s, const char* base, const QColor& baseColour, const char* arrow,
                   const QColor& arrowColour) {
  icon(p, s, base, baseColour, 0.78, 0, 1 - 0.78);
  // The arrow spans 0.44 to 1.02 across and -0.04 to 0.54 down, overlapping the upper right of the
  // base icon, which starts at 0.22 from the top.
  icon(p, s, arrow, arrowColour, 0.58, 1 - 0.58 + 0.02, -0.04);
}

void paintGlyph(QPainter& p, const GlyphKey& key) {
  const double s = key.size;
  const QColor c = QColor::fromRgb(key.colour);
  const QColor sun = QColor::fromRgb(key.palette.sun);
  const QColor moon = QColor::fromRgb(key.palette.moon);
  const QSizeF square(s, s);
  // There is no default case, so a compiler can warn about a kind that was added but not handled;
  // such a kind would leave the picture transparent.
  switch (key.kind) {
    case SkyEventKind::newMoon:
      MoonShapeIconPainter{MoonIconShape::newMoon}.paint(p, square);
      break;
    case SkyEventKind::firstQuarter:
      // Variant 1 comes from eventGlyphVariant for southern latitudes and swaps the two quarter
      // shapes.
      MoonShapeIconPainter{key.variant == 1 ? MoonIconShape::lastQuarter : MoonIconShape::firstQuarter}.paint(p, square);
      break;
    case SkyEventKind::fullMoon:
      MoonShapeIconPainter{MoonIconShape::fullMoon}.paint(p, square);
      break;
    case SkyEventKind::lastQuarter:
      MoonShapeIconPainter{key.variant == 1 ? MoonIconShape::firstQuarter : MoonIconShape::lastQuarter}.paint(p, square);
      break;
    case SkyEventKind::hornMoon:
      MoonShapeIconPainter{MoonIconShape::horn}.paint(p, square);
      break;
    case SkyEventKind::lunarEclipse:
      twoIcons(p, s, "brightness_1", "dark_mode", c);
      break;
    case SkyEventKind::solarEclipse:
    case SkyEventKind::planetTransit:
      twoIcons(p, s, "wb_sunny_outlined", "circle", c);
      break;
    case SkyEventKind::equinoxSolstice:
      paintSeasonSymbol(p, square, key.variant);
      break;
    case SkyEventKind::perigee:
    case SkyEventKind::apogee: {
      const bool far = key.kind == SkyEventKind::apogee;
      icon(p, s, "public", c, 0.64, 0, 0.18);
      // Only the left edge tells the two kinds apart: at 0.55 the Moon overlaps the globe, which
      // ends at 0.64, while at 0.78 it stands clear and just reaches the right edge (0.78 + 0.22 =
      // 1).
      icon(p, s, "brightness_1", moon, 0.22, far ? 0.78 : 0.55, 0.43);
      break;
    }
    case SkyEventKind::opposition:
      twoIcons(p, s, "brightness_high", "compare_arrows", c);
      break;
    case SkyEventKind::greatestElongation:
      SunAngleIconPainter{.vertexColour = moon, .sunColour = sun, .bodyColour = c}.paint(p, square);
      break;
    case SkyEventKind::planetPerihelion:
    case SkyEventKind::planetAphelion: {
      const bool far = key.kind == SkyEventKind::planetAphelion;
      icon(p, s, "wb_sunny_outlined", sun, 0.58, 0, 0.18);
      p.save();
      // The disc symbol draws from the painter's origin, so the origin is moved and then restored.
      // At 0.48 the planet overlaps the Sun's box, which ends at 0.58; at 0.72 it stands apart.
      p.translate((far ? 0.72 : 0.48) * s, 0.35 * s);
      paintPlanetDiscSymbol(p, QSizeF(0.28 * s, 0.28 * s), c, false);
      p.restore();
      break;
    }
    case SkyEventKind::conjunction:
      twoIcons(p, s, "circle_outlined", "circle", c);
      break;
    case SkyEventKind::meteorShower:
      paintMeteorSymbol(p, square, c, false, key.variant);
      break;
    case SkyEventKind::galaxyEye:
      DotArcIconPainter{.lowArc = false, .withCrescent = true, .dotColour = QColor::fromRgb(key.palette.milkyWayCore),
                        .crescentColour = moon}
          .paint(p, square);
      break;
    case SkyEventKind::galaxyEyeWinter:
      DotArcIconPainter{.lowArc = true, .withCrescent = true, .dotColour = QColor::fromRgb(key.palette.milkyWay),
                        .crescentColour = moon}
          .paint(p, square);
      break;
    case SkyEventKind::eyebrowMoonrise:
      baseWithArrow(p, s, "nightlight_round", c, "arrow_upward", c);
      break;
    case SkyEventKind::eyebrowMoonset:
      baseWithArrow(p, s, "nightlight_round", c, "arrow_downward", c);
      break;
    case SkyEventKind::beltOfVenusMoonrise:
      baseWithArrow(p, s, "wb_sunny_outlined", sun, "north_east", c);
      break;
    case SkyEventKind::beltOfVenusMoonset:
      baseWithArrow(p, s, "wb_sunny_outlined", sun, "south_east", c);
      break;
    case SkyEventKind::sunMoonSameTrack:
      twoIcons(p, s, "wb_sunny_outlined", "nightlight_round", c);
      break;
    case SkyEventKind::hilal:
      twoIcons(p, s, "nightlight_round", "star", c);
      break;
    case SkyEventKind::ummAlQura:
      twoIcons(p, s, "calendar_today_outlined", "nightlight_round", c);
      break;
  }
}

}  // namespace

EventGlyphPalette EventGlyphPalette::current() {
  const common::ThemePalette& palette = common::currentPalette();
  return {.sun = opaque(palette.sun.value),
          .milkyWayCore = opaque(palette.milkyWayCore.value),
          .milkyWay = opaque(palette.milkyWay.value),
          .moon = opaque(palette.moon.value)};
}

QColor categoryColourOfKind(SkyEventKind kind) {
  return QColor::fromRgb(opaque(skyEventCategoryColour(skyEventCategoryOf(kind))));
}

int meteorGlyphStrength(std::optional<double> zhr) {
  // The test for no value comes first because the rest dereferences it. A ZHR of 50 gives 2, 51
  // gives 3 and 9.9 gives 1.
  if (!zhr || *zhr > 50) return 3;
  return *zhr >= 10 ? 2 : 1;
}

int eventGlyphVariant(const SkyEventRecord& event, double latitude) {
  switch (event.kind) {
    case SkyEventKind::equinoxSolstice:
      return event.variant;
    case SkyEventKind::firstQuarter:
    case SkyEventKind::lastQuarter:
      // Latitude 0 counts as north. Latitude matters only for the quarters, so other kinds share
      // one cached picture between places.
      return latitude < 0 ? 1 : 0;
    case SkyEventKind::meteorShower:
      return meteorGlyphStrength(event.value);
    default:
      return 0;
  }
}

// Raises a zero or negative size to 1, since a pixmap without area cannot be painted on. The
// record itself is not kept, so later changes to it do not reach the glyph.
EventGlyph::EventGlyph(const SkyEventRecord& event, int size, double latitude)
    : kind_(event.kind), variant_(eventGlyphVariant(event, latitude)), size_(std::max(1, size)) {}

// Reads the palette on each call, so after a theme change the key differs and a new picture is
// built, while the old ones stay until evicted.
QPixmap EventGlyph::pixmap(double devicePixelRatio) const { return pixmap(EventGlyphPalette::current(), devicePixelRatio); }

QPixmap EventGlyph::pixmap(const EventGlyphPalette& palette, double devicePixelRatio) const {
  const GlyphKey key{kind_, variant_, size_, categoryColourOfKind(kind_).rgb(), palette, devicePixelRatio};
  GlyphCache& glyphs = cache();
  // QPixmap shares its data implicitly, so returning a cached picture copies no pixels.
  if (const auto found = glyphs.pictures.find(key); found != glyphs.pictures.end()) return found->second;
  QPixmap picture(QSize(size_, size_) * devicePixelRatio);
  // Must be set before the painter opens: it then works in logical units, so size 24 at ratio 1.5
  // has 36 pixels a side while paintGlyph still draws 24 wide.
  picture.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap's content is undefined, and the glyphs do not cover their whole square.
  picture.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is stored and returned.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintGlyph(painter, key);
  }
  // Evicting before inserting keeps the count at 128 or less. The map entry goes first, because
  // the key reference from front() dies with pop_front().
  if (glyphs.pictures.size() >= kCacheLimit) {
    glyphs.pictures.erase(glyphs.insertion.front());
    glyphs.insertion.pop_front();
  }
  glyphs.insertion.push_back(key);
  glyphs.pictures.emplace(key, picture);
  return picture;
}

void EventGlyph::paint(QPainter& painter, QPointF topLeft) const {
  // Asks for the ratio of the painter's target, so the picture is sharp there; a painter without a
  // device gets ratio 1.
  painter.drawPixmap(topLeft, pixmap(painter.device() ? painter.device()->devicePixelRatioF() : 1.0));
}

int EventGlyph::cacheSize() { return static_cast<int>(cache().pictures.size()); }

}  // namespace orvane::planning
