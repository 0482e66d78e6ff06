/*
 * Picks a spacecraft model, builds it from coloured quadrilaterals in metres, and places it in the
 * sky view or in a small icon. For the sky, stationAttitudeFrame gives the axes, toModelDirection
 * can bring the Sun into them for buildSilhouetteFaces, and projectSilhouetteFace then maps the
 * faces to the screen one by one. The icon path needs no attitude: iconFrameOf measures the faces,
 * and iconPoint uses that centre and scale. The functions share no mutable state, so the caller
 * carries the results from step to step.
 */
#include "aerospace/satellites/core/station_silhouette.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace orvane::aerospace {

namespace {

using base::LocalVector;
constexpr double kPi = std::numbers::pi;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
ModelPoint toPoint(V3 v) { return {v.x, v.y, v.z}; }

// atan2 that answers 0 when both arguments are 0 (atan2(0, −0) would be π).
double roll(double y, double x) { return (y == 0 && x == 0) ? 0 : std::atan2(y, x); }

// Collects the quadrilaterals of one model. The order of the vertices matters, because
// projectSilhouetteFace takes the normal from the first three and chooses the colour by it.
class FaceList {
 public:
  void box(V3 c, V3 size, std::uint32_t a, std::uint32_t b) {
    const double x0 = c.x - size.x / 2, x1 = c.x + size.x / 2;
    const double y0 = c.y - size.y / 2, y1 = c.y + size.y / 2;
    const double z0 = c.z - size.z / 2, z1 = c.z + size.z / 2;
    add({{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}}, a, std::nullopt);
    add({{{x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}}}, b, std::nullopt);
    add({{{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}}, b, std::nullopt);
    add({{{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}}}, b, std::nullopt);
    add({{{x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}}}, a, std::nullopt);
    add({{{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}}, a, std::nullopt);
  }
  // A 2.6 m wide panel turned by `angle` about the y axis.
  void panelAboutY(std::uint32_t front, std::uint32_t back, double angle, double d, double e, double length) {
    // The front normal is (sin angle, 0, -cos angle). The panel is centred at x = d, y = e, with
    // its length along y.
    const double c = std::cos(angle), s = std::sin(angle);
    add({{{d - 1.3 * c, e - length / 2, -1.3 * s},
          {d - 1.3 * c, e + length / 2, -1.3 * s},
          {d + 1.3 * c, e + length / 2, 1.3 * s},
          {d + 1.3 * c, e - length / 2, 1.3 * s}}},
        front, back);
  }
  void panelAboutX(std::uint32_t front, std::uint32_t back, double angle, V3 centre, double span, double length) {
    // At angle 0 the panel lies flat in the x-y plane, with length along x and span along y; the
    // angle tilts the span toward z.
    const double c = std::cos(angle), s = std::sin(angle);
    const double d = centre.x, e = centre.y, f = centre.z, g = span / 2;
    add({{{d - length / 2, e - g * c, f - g * s},
          {d - length / 2, e + g * c, f + g * s},
          {d + length / 2, e + g * c, f + g * s},
          {d + length / 2, e - g * c, f - g * s}}},
        front, back);
  }
  void panelOn(std::uint32_t front, std::uint32_t back, V3 centre, double width, double height, V3 u, V3 v) {
    // The front normal is u × v, so u and v must be perpendicular unit vectors for width and
    // height to hold in metres.
    const V3 a = (-width / 2) * u, b = (width / 2) * u, lo = (-height / 2) * v, hi = (height / 2) * v;
    add({toPoint(centre + a + lo), toPoint(centre + b + lo), toPoint(centre + b + hi), toPoint(centre + a + hi)},
        front, back);
  }
  void plateAboutY(std::uint32_t front, std::uint32_t back, double angle, double d, double width, double length) {
    // The front normal is (-sin angle, 0, cos angle), opposite to that of panelAboutY at the same
    // angle, so the two need differently signed roll arguments to face the same way.
    const double c = std::cos(angle), s = std::sin(angle), h = width / 2;
    add({{{-h * c, d - length / 2, -h * s}, {h * c, d - length / 2, h * s}, {h * c, d + length / 2, h * s},
          {-h * c, d + length / 2, -h * s}}},
        front, back);
  }
  // Moves the faces out, so this is the last call on a list.
  std::vector<SilhouetteFace> take() { return std::move(faces_); }

 private:
  void add(std::array<ModelPoint, 4> vertices, std::uint32_t front, std::optional<std::uint32_t> back) {
    faces_.push_back({vertices, front, back});
  }
  std::vector<SilhouetteFace> faces_;
};

// Two axes of the plane facing the Sun, so panels built on them face it.
std::pair<V3, V3> sunFacingAxes(double sx, double sy, double sz) {
  const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
  // Written as a negated comparison so that a length that is not a number also takes the fixed
  // axes, as a zero vector does.
  if (!(length > 0)) return {{1, 0, 0}, {0, 1, 0}};
  const V3 n{sx / length, sy / length, sz / length};
  const double g = std::sqrt(n.x * n.x + n.z * n.z);
  // u is kept level in y and perpendicular to n. With the Sun along y, g is near zero and the
  // division would fail, so the x axis is used. A Sun at (0, 0, 1) gives u = (1, 0, 0) and v = (0,
  // 1, 0).
  const V3 u = g < 1e-9 ? V3{1, 0, 0} : V3{n.z / g, 0, -n.x / g};
  V3 v{n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x};
  const double vl = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (vl > 0) v = (1 / vl) * v;
  return {u, v};
}

constexpr std::uint32_t kHullLight = 0xE9E7E1, kHullShade = 0xB9B6AE;

std::vector<SilhouetteFace> hubble(double sx, double sz) {
  // Aims the front normal of panelAboutY at the Sun's x-z part: a Sun along +x gives 90 degrees
  // and the normal (1, 0, 0). The y part is left out because these panels turn only about y.
  const double beta = roll(sx, -sz);
  FaceList f;
  f.box({0, 0, 0}, {13.2, 4.2, 4.2}, 0xD9DCE0, 0xA8ACB2);
  f.box({6.9, 0, 0}, {0.6, 4, 4}, 0x7E838A, 0x63686E);
  for (const double side : {-1.0, 1.0}) {
    // The panel reaches from 5.7 - 3.55 = 2.15 m to 9.25 m, so it starts just outside the body's
    // 2.1 m half width.
    f.panelAboutY(0x1F2A4C, 0xBFC3CA, beta, 0, 5.7 * side, 7.1);
    // The extra quarter turn sets these smaller panels at right angles to the solar panels.
    f.panelAboutY(0xCBD0D6, 0x8E9399, beta + kPi / 2, -4.6, 3.4 * side, 2.6);
  }
  return f.take();
}

std::vector<SilhouetteFace> tiangong(double sx, double sy, double sz) {
  const auto [u, v] = sunFacingAxes(sx, sy, sz);
  const double gamma = roll(sy, sz);
  FaceList f;
  f.box({0, 0, 0}, {16.6, 4.2, 4.2}, kHullLight, kHullShade);
  f.box({9.6, 0, 0}, {3, 4, 4}, kHullLight, kHullShade);
  for (const double side : {-1.0, 1.0}) {
    f.box({8, 11.5 * side, 0}, {4.2, 17.9, 4.2}, kHullLight, kHullShade);
    for (const double k : {-1.0, 1.0}) {
      // The offset runs along u, the panel's own width, so a pair stays in one plane as it turns.
      // Its inner edges lie 15.5 - 13.75 = 1.75 m from the mount.
      f.panelOn(0x2B3F73, 0xC9CBD2, (15.5 * k) * u + V3{8, 19 * side, 0}, 27.5, 4.6, u, v);
    }
  }
  for (const double k : {-1.0, 1.0}) {
    f.panelAboutX(0x2B3F73, 0xC9CBD2, gamma, {-5, 8.5 * k * std::cos(gamma), 8.5 * k * std::sin(gamma)}, 12.6, 4.3);
  }
  return f.take();
}

std::vector<SilhouetteFace> spaceStation(double sx, double sy, double sz) {
  const auto [u, v] = sunFacingAxes(sx, sy, sz);
  // The negated x suits plateAboutY, whose front normal then points along the Sun's x-z part.
  const double phi = roll(-sx, sz);
  FaceList f;
  f.box({0, 0, 0}, {3.6, 109, 2.8}, 0xAFB4B9, 0x8E9297);
  f.box({-2, 0, 7.5}, {68, 4.4, 4.4}, kHullLight, kHullShade);
  f.box({18, 6.4, 7.5}, {11.2, 4.4, 4.4}, kHullLight, kHullShade);
  f.box({18, -6, 7.5}, {6.9, 4.4, 4.4}, kHullLight, kHullShade);
  for (const double side : {-1.0, 1.0}) f.panelAboutX(0x8A5A22, 0xCFC7B6, 0, {-30, 9.5 * side, 7.5}, 13, 3);
  for (const double side : {-1.0, 1.0}) {
    for (const double y0 : {25.0, 46.0}) {
      for (const double k : {-1.0, 1.0}) {
        // Two sides, two mounts and two directions along u give eight wings, each reaching from
        // 1.5 m to 35.5 m from its mount.
        f.panelOn(0x8A5A22, 0xCFC7B6, (18.5 * k) * u + V3{0, y0 * side, 0}, 34, 11.6, u, v);
      }
      f.plateAboutY(0x6E6A62, 0x6E6A62, phi, y0 * side, 4, 2.4);
    }
  }
  // A quarter turn past phi puts these plates edge-on to the Sun's x-z direction.
  for (const double y : {-13.0, 0.0, 13.0}) f.plateAboutY(0xF4F6F8, 0xF4F6F8, phi + kPi / 2, y, 15, 3.4);
  return f.take();
}

double length(const LocalVector& v) { return std::sqrt(v.dot(v)); }
LocalVector scaled(const LocalVector& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
LocalVector minus(const LocalVector& a, const LocalVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
LocalVector plus(const LocalVector& a, const LocalVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The unit vector of v; none when its length is infinite, not a number or below 1e-6.
std::optional<LocalVector> unitOf(const LocalVector& v) {
  const double l = length(v);
  if (!std::isfinite(l) || l < 1e-6) return std::nullopt;
  return scaled(v, 1 / l);
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

std::optional<StationSilhouette> stationSilhouetteFor(std::string_view name, std::optional<long long> catalogueNumber) {
  // A given number settles the matter alone: an unlisted one gives none even if the name would
  // match.
  if (catalogueNumber) {
    switch (*catalogueNumber) {
      case 20580: return StationSilhouette::hst;
      case 25544: return StationSilhouette::iss;
      case 48274: return StationSilhouette::css;
      default: return std::nullopt;
    }
  }
  // These names are searched as UTF-8 bytes, since the token loop below keeps only ASCII letters
  // and digits.
  if (name.find("天宫") != std::string_view::npos) return StationSilhouette::css;
  if (name.find("哈勃") != std::string_view::npos) return StationSilhouette::hst;
  std::string token;
  // Whole tokens must match, so "ISS (ZARYA)" is found by its first token, but "MISSION" is not.
  auto decide = [&token]() -> std::optional<StationSilhouette> {
    if (token == "ISS" || token == "ZARYA") return StationSilhouette::iss;
    if (token == "CSS" || token == "TIANHE" || token == "TIANGONG") return StationSilhouette::css;
    if (token == "HST" || token == "HUBBLE") return StationSilhouette::hst;
    return std::nullopt;
  };
  for (const char raw : name) {
    // The cast is needed because toupper is undefined for negative values, which bytes of
    // non-ASCII text can have where char is signed.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      token.push_back(c);
      continue;
    }
    if (const auto found = decide()) return found;
    token.clear();
  }
  // A name that ends in a letter or digit has no separator after its last token, which is
  // therefore tested here.
  return decide();
}

std::vector<SilhouetteFace> buildSilhouetteFaces(StationSilhouette station, double sx, double sy, double sz) {
  switch (station) {
    case StationSilhouette::hst: return hubble(sx, sz);
    case StationSilhouette::css: return tiangong(sx, sy, sz);
    case StationSilhouette::iss: break;
  }
  return spaceStation(sx, sy, sz);
}

double silhouetteLengthMeters(StationSilhouette station) {
  switch (station) {
    case StationSilhouette::css: return 55;
    case StationSilhouette::hst: return 18.4;
    case StationSilhouette::iss: break;
  }
  // Equals the y length of the first box in spaceStation.
  return 109;
}

LocalVector localOffsetMeters(double azimuth, double altitude, double rangeKm) {
  const double az = azimuth * kPi / 180, alt = altitude * kPi / 180, r = rangeKm * 1000;
  // Azimuth runs from north through east: azimuth 90, altitude 0 and range 400 km give about
  // (400000, 0, 0).
  return {std::sin(az) * std::cos(alt) * r, std::cos(alt) * std::cos(az) * r, std::sin(alt) * r};
}

std::optional<StationAttitudeFrame> stationAttitudeFrame(const LocalVector& offset,
                                                         const LocalVector& velocityDirection) {
  // The observer is taken 6,371,000 m from the Zuzur's centre.
  const auto n = unitOf({-offset.x, -offset.y, -(offset.z + 6'371'000)});
  if (!n) return std::nullopt;
  // Removes the part of the velocity along n, so u is perpendicular to it. A velocity parallel to
  // n leaves almost nothing to normalise and gives none.
  const auto u = unitOf(minus(velocityDirection, scaled(*n, velocityDirection.dot(*n))));
  if (!u) return std::nullopt;
  return StationAttitudeFrame{*u, base::crossProduct(*n, *u), *n};
}

ModelPoint toModelDirection(const StationAttitudeFrame& frame, const LocalVector& d) {
  // Dot products are enough because the axes are perpendicular unit vectors; this undoes the
  // rotation that projectSilhouetteFace applies.
  return {frame.u.dot(d), frame.w.dot(d), frame.n.dot(d)};
}

std::optional<ProjectedFace> projectSilhouetteFace(const SilhouetteFace& face, const StationAttitudeFrame& frame,
                                                   const LocalVector& offset, const SkyViewProjection& projection,
                                                   const LocalVector& lineOfSight, const LocalVector& sun) {
  ProjectedFace out;
  std::array<LocalVector, 4> world;
  double depthSum = 0;
  for (std::size_t i = 0; i < face.vertices.size(); ++i) {
    const ModelPoint& p = face.vertices[i];
    const LocalVector local = plus(plus(scaled(frame.u, p.x), scaled(frame.w, p.y)), scaled(frame.n, p.z));
    world[i] = plus(offset, local);
    // East comes first, so the angle is measured from north. Due west gives -90, which becomes 270
    // below.
    double azimuth = std::atan2(world[i].x, world[i].y) * 180 / kPi;
    azimuth = std::fmod(azimuth, 360.0);
    if (azimuth < 0) azimuth += 360;
    const double altitude = std::atan2(world[i].z, std::hypot(world[i].x, world[i].y)) * 180 / kPi;
    const auto screen = projection(altitude, azimuth);
    // One vertex off screen drops the whole face; it is not clipped.
    if (!screen) return std::nullopt;
    out.points[i] = *screen;
    // Uses the offset from the station's centre, not from the observer, so nearer vertices count
    // as negative.
    depthSum += local.dot(lineOfSight);
  }
  LocalVector normal = base::crossProduct(minus(world[1], world[0]), minus(world[2], world[0]));
  const double normalLength = length(normal);
  // Vertices that coincide or lie on one line have no normal, so the face is left out.
  if (!(normalLength > 0)) return std::nullopt;
  normal = scaled(normal, 1 / normalLength);
  const bool facing = normal.dot(lineOfSight) < 0;
  if (facing) {
    out.colour = face.frontColour;
  } else {
    if (!face.backColour) return std::nullopt;
    out.colour = *face.backColour;
    // The normal now belongs to the side being shown, so the light values below describe that
    // side.
    normal = scaled(normal, -1);
  }
  // Light from behind gives a negative product and counts as 0; a Sun 60 degrees off the normal
  // gives 0.5.
  out.sunLight = clamp01(normal.dot(sun));
  out.vivizLight = clamp01(normal.dot(frame.n));
  out.depth = depthSum / static_cast<double>(face.vertices.size());
  return out;
}

ScreenPoint iconProjection(const ModelPoint& p) { return {p.y + 0.28 * p.z, -p.x + 0.18 * p.z}; }

bool compareFaceDepth(const SilhouetteFace& a, const SilhouetteFace& b) {
  auto meanZ = [](const SilhouetteFace& f) {
    double sum = 0;
    for (const ModelPoint& p : f.vertices) sum += p.z;
    return sum / static_cast<double>(f.vertices.size());
  };
  // The strict comparison makes faces of equal mean z equivalent, as std::sort requires.
  return meanZ(a) < meanZ(b);
}

ScreenPoint iconPoint(const ModelPoint& p, const ScreenPoint& boxCentre, double scale) {
  const ScreenPoint q = iconProjection(p);
  // The centre of the projected box lands on 16.5, the middle of the 33-pixel icon.
  return {16.5 + (q.x - boxCentre.x) * scale, 16.5 + (q.y - boxCentre.y) * scale};
}

IconFrame iconFrameOf(const std::vector<SilhouetteFace>& faces) {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  for (const SilhouetteFace& f : faces) {
    for (const ModelPoint& p : f.vertices) {
      const ScreenPoint q = iconProjection(p);
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
  }
  // Without faces the limits are still infinite, so the default frame is returned: centre (0, 0),
  // scale 1.
  if (faces.empty()) return {};
  // The smaller scale makes the longer side 31 px and leaves 1 px on either end: a 62 by 20 box
  // gets 0.5 and is drawn 31 by 10.
  return {{(minX + maxX) / 2, (minY + maxY) / 2}, std::min(31 / (maxX - minX), 31 / (maxY - minY))};
}

}  // namespace orvane::aerospace
