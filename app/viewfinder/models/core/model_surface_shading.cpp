/*
 * Computes the colours of model faces and lines under the scene's light. A face first gets a matte
 * colour from direct light, ambient light and skyglow; a face with shine data then has reflections
 * added on top of that result, so the two steps cannot be swapped. Lines reuse the matte step with
 * a fixed orientation and are darkened. The array version runs this for a whole model and writes
 * face corners first, then lines, into one output. Light and view vectors point away from the
 * surface, and the formulas expect unit length.
 */
#include "viewfinder/models/core/model_surface_shading.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// Rounded half away from zero, then clamped: the order the colours agree on.
std::uint32_t toChannel(double value) { return static_cast<std::uint32_t>(std::clamp(std::round(value), 0.0, 255.0)); }

double channelOf(std::uint32_t argb, int shift) { return static_cast<double>((argb >> shift) & 0xFFu); }

std::uint32_t argbOf(std::uint32_t alpha, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

double dot(const SurfaceVector& a, const SurfaceVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

SurfaceVector unit(SurfaceVector v) {
  const double length = std::sqrt(dot(v, v));
  if (!(length > 0)) return {};
  return {v.x / length, v.y / length, v.z / length};
}

SurfaceVector pointAt(const std::vector<float>& values, std::size_t index) {
  return {values[index], values[index + 1], values[index + 2]};
}

// The index of refraction of a shiny face without one: glass.
constexpr double kDefaultRefractionIndex = 1.5;

}  // namespace

// `d` is the cosine between normal and light, and `up` is the normal's vertical part. Visibility
// scales direct light only, so a face in shadow keeps its ambient light and skyglow. Alpha passes
// through unchanged.
std::uint32_t shadeModelColour(const SceneLighting& lighting, std::uint32_t baseColour, double d, double up,
                               double visibility) {
  const double direct = clamp01(d) * lighting.intensity * clamp01(visibility);
  // Maps -1..1 to 0..1: a roof (up = 1) gets 1, a wall 0.5 and a downward face 0, which blends
  // between sky and ground tint below.
  const double w = clamp01((up + 1) / 2);  // how much the surface faces the sky
  const double ambient = lighting.effectiveMaterialAmbient() * lighting.intensity * 2.2;
  // Skyglow is orange: full red, less green, least blue, and brighter on
  // surfaces that face the glowing sky.
  const double glow = lighting.skyglow * (0.3 * w + 0.7);
  // The light sum multiplies the base channel, so black stays black under any light. With a tint
  // of 1, direct light of 0.5 and nothing else, a channel of 100 becomes 50; sums that exceed 255
  // are cut off in toChannel.
  const auto lit = [&](int shift, double tint, double sky, double ground, double glowWeight) {
    return toChannel(channelOf(baseColour, shift) *
                     (tint * direct + (sky * w + ground * (1 - w)) * ambient + glowWeight * glow));
  };
  return argbOf(baseColour >> 24, lit(16, lighting.tintR, lighting.skyTintR, lighting.groundTintR, 1),
                lit(8, lighting.tintG, lighting.skyTintG, lighting.groundTintG, 0.74),
                lit(0, lighting.tintB, lighting.skyTintB, lighting.groundTintB, 0.48));
}

std::uint32_t shadeSpecular(const SceneLighting& lighting, std::uint32_t colour, std::uint32_t specularColour,
                            double refractionIndex, SurfaceVector normal, double shininess, SurfaceVector view) {
  // Only the colour bits count: a specular colour with nothing but alpha set is treated as matte.
  // The negated comparison makes NaN shininess matte as well.
  if ((specularColour & 0x00FFFFFFu) == 0 || !(shininess > 0)) return colour;
  double c = dot(normal, view);
  if (c < 0) {
    // The eye sees the back: shade the side it sees.
    normal = {-normal.x, -normal.y, -normal.z};
    c = -c;
  }
  const double e = clamp01(c);
  // The clamp keeps f0 between 0 and 0.25. Glass at 1.5 gives (0.5 / 2.5)² = 0.04, so 4 % is
  // reflected when seen head-on (e = 1), rising to 100 % at a grazing view (e = 0).
  const double n = std::clamp(refractionIndex, 1.0, 3.0);
  const double f0 = ((n - 1) / (n + 1)) * ((n - 1) / (n + 1));
  const double fresnel = f0 + (1 - f0) * std::pow(1 - e, 5);  // Schlick's approximation

  const SurfaceVector light{lighting.lightEast, lighting.lightNorth, lighting.lightUp};
  // Uses the normal after the flip above, so the highlight belongs to the side the eye sees.
  const double lit = clamp01(dot(normal, light));
  const SurfaceVector half{light.x + view.x, light.y + view.y, light.z + view.z};
  const double halfLength = std::sqrt(dot(half, half));
  // When the eye looks exactly against the light direction, the two vectors cancel and there is no
  // half vector; the test avoids a division by zero and gives no highlight.
  const double s = halfLength > 1e-9 ? clamp01(dot(normal, half) / halfLength) : 0;
  // The half vector can lie close to the normal even when the light is behind the surface, so the
  // highlight needs its own test for a lit side.
  const double highlight = lit > 0 ? std::pow(s, std::clamp(shininess, 1.0, 1000.0)) * lighting.intensity : 0;
  // The up component of the view ray mirrored in the surface, mapped to 0..1:
  // how much of the sky rather than the ground the face reflects.
  const double rho = clamp01((2 * e * normal.z - view.z + 1) / 2);

  const double environment = clamp01(lighting.ambient * lighting.intensity + lighting.skyglow) * fresnel * 0.9;
  const double k = fresnel * 0.65;
  const double highlightWeight = (0.35 + k) * highlight * 1.6;
  const double sr = channelOf(specularColour, 16) / 255;
  const double sg = channelOf(specularColour, 8) / 255;
  const double sb = channelOf(specularColour, 0) / 255;

  const double alpha = channelOf(colour, 24);
  // Reflections make a see-through face more opaque by closing part of the gap to 255: alpha 128
  // with a weight of 0.5 becomes 191.5, rounded to 192. An opaque face stays at 255.
  const std::uint32_t newAlpha = toChannel(alpha + (255 - alpha) * clamp01((k + 0.5 * highlight) * (sr + sg + sb) / 3));
  // Adds to the matte channel instead of multiplying it, so even a black face can show
  // reflections. `share` is the specular colour's part for this channel and tints both the
  // mirrored surroundings and the highlight.
  const auto add = [&](int shift, double sky, double ground, double tint, double share) {
    return toChannel(channelOf(colour, shift) +
                     ((sky * rho + ground * (1 - rho)) * environment + tint * highlightWeight) * share * 255);
  };
  return argbOf(newAlpha, add(16, lighting.skyTintR, lighting.groundTintR, lighting.tintR, sr),
                add(8, lighting.skyTintG, lighting.groundTintG, lighting.tintG, sg),
                add(0, lighting.skyTintB, lighting.groundTintB, lighting.tintB, sb));
}

// A line has no normal, so it is shaded as if half turned to the light and tilted somewhat to the
// sky (w = 0.75). The factor 0.55 sets it off from faces of the same colour, while its alpha is
// kept.
std::uint32_t shadeModelLine(const SceneLighting& lighting, std::uint32_t lineColour) {
  const std::uint32_t lit = shadeModelColour(lighting, lineColour, 0.5, 0.5);
  const auto darker = [&](int shift) { return toChannel(channelOf(lit, shift) * 0.55); };
  return argbOf(lit >> 24, darker(16), darker(8), darker(0));
}

// Compares contents exactly, without tolerance, so arrays that hold a NaN are unequal even to
// themselves.
bool ModelSurfaceArrays::operator==(const ModelSurfaceArrays& other) const {
  return positions == other.positions && baseColours == other.baseColours && cornerNormals == other.cornerNormals &&
         specularColours == other.specularColours && shininess == other.shininess &&
         refractionIndices == other.refractionIndices && lineColours == other.lineColours && eye.x == other.eye.x &&
         eye.y == other.eye.y && eye.z == other.eye.z;
}

// `at` matters only for shiny faces, where it gives the view direction; the matte colour depends
// on the normal alone.
std::uint32_t shadeModelFace(const SceneLighting& lighting, std::uint32_t baseColour, SurfaceVector normal,
                             SurfaceVector at, SurfaceVector eye, const std::optional<FaceShine>& shine,
                             double visibility) {
  const SurfaceVector light{lighting.lightEast, lighting.lightNorth, lighting.lightUp};
  const std::uint32_t colour = shadeModelColour(lighting, baseColour, dot(normal, light), normal.z, visibility);
  if (!shine) return colour;
  const SurfaceVector view = unit({eye.x - at.x, eye.y - at.y, eye.z - at.z});
  return shadeSpecular(lighting, colour, shine->colour, shine->refractionIndex, normal, shine->shininess, view);
}

// `out` must have room for three colours per face plus one per line. Nothing here checks that, nor
// that the positions hold nine values for each face counted.
void shadeModelSurfaces(const SceneLighting& lighting, const ModelSurfaceArrays& model, std::uint32_t* out,
                        std::span<const char> shadowed) {
  const std::size_t faces = model.faceCount();
  const auto shaded = [&](std::size_t face, std::uint32_t base, SurfaceVector normal, SurfaceVector at) {
    std::optional<FaceShine> shine;
    if (model.specularColours && face < model.specularColours->size()) {
      // The specular colours decide whether a face has shine data. A missing shininess becomes 0,
      // which leaves the face matte, and a missing refraction index becomes that of glass.
      shine = FaceShine{.colour = (*model.specularColours)[face],
                        .shininess = model.shininess && face < model.shininess->size() ? (*model.shininess)[face] : 0.0,
                        .refractionIndex = model.refractionIndices && face < model.refractionIndices->size()
                                               ? (*model.refractionIndices)[face]
                                               : kDefaultRefractionIndex};
    }
    const double visibility = face < shadowed.size() && shadowed[face] ? 0 : 1;
    return shadeModelFace(lighting, base, normal, at, model.eye, shine, visibility);
  };
  for (std::size_t face = 0; face < faces; ++face) {
    // A face without a base colour is shaded as opaque white.
    const std::uint32_t base = face < model.baseColours.size() ? model.baseColours[face] : 0xFFFFFFFFu;
    const std::size_t first = face * 9;
    const SurfaceVector a = pointAt(model.positions, first);
    const SurfaceVector b = pointAt(model.positions, first + 3);
    const SurfaceVector c = pointAt(model.positions, first + 6);
    // Given corner normals are used as they are, without scaling to unit length, and each corner
    // is shaded at its own position, so colours can vary across the face. The test is made per
    // face: those whose nine values are not all there use the flat shading below.
    if (model.cornerNormals && model.cornerNormals->size() >= first + 9) {
      out[face * 3] = shaded(face, base, pointAt(*model.cornerNormals, first), a);
      out[face * 3 + 1] = shaded(face, base, pointAt(*model.cornerNormals, first + 3), b);
      out[face * 3 + 2] = shaded(face, base, pointAt(*model.cornerNormals, first + 6), c);
      continue;
    }
    const SurfaceVector u{b.x - a.x, b.y - a.y, b.z - a.z};
    const SurfaceVector v{c.x - a.x, c.y - a.y, c.z - a.z};
    // The cross product points to the side from which the corners run anticlockwise; a triangle
    // without area gets a zero normal and so no direct light.
    const SurfaceVector normal = unit({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x});
    const SurfaceVector centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    out[face * 3] = out[face * 3 + 1] = out[face * 3 + 2] = shaded(face, base, normal, centre);
  }
  for (std::size_t line = 0; line < model.lineColours.size(); ++line) {
    // Lines follow all the face corners: with two faces, the first line goes to out[6].
    out[faces * 3 + line] = shadeModelLine(lighting, model.lineColours[line]);
  }
}

}  // namespace orvane::viewfinder
