/*
 * Writes a MeshBuild as OBJ text in one pass over its lists. Whether the build holds a texture
 * decides the form: without one, material blocks, colours, texture coordinates and usemtl lines
 * are all left out. Material names and texture file names come from the material number alone, so
 * that blocks, faces and image files agree.
 */
#include "host/core/obj_text.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <system_error>

namespace orvane::host {

namespace {

// The length of the white space character (Unicode White_Space, UTF-8) at
// `at`, 0 when there is none.
std::size_t whiteSpaceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  // `at` must lie inside the text, as the first byte is read unchecked. The later bytes are read
  // only after a look at `left`.
  const std::size_t left = text.size() - at;
  const unsigned char first = byte(0);
  if (first == ' ' || (first >= 0x09 && first <= 0x0D)) return 1;
  // U+0085 and U+00A0.
  if (left >= 2 && first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
  if (left >= 3) {
    const unsigned second = byte(1);
    const unsigned third = byte(2);
    if (first == 0xE1 && second == 0x9A && third == 0x80) return 3;  // U+1680
    if (first == 0xE2 && second == 0x80 && (third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF)) {
      return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
    }
    if (first == 0xE2 && second == 0x81 && third == 0x9F) return 3;  // U+205F
    if (first == 0xE3 && second == 0x80 && third == 0x80) return 3;  // U+3000
  }
  return 0;
}

std::string materialName(int number) { return number < 0 ? "m_none" : "m" + std::to_string(number); }

}  // namespace

std::string fmt(double x) {
  if (x == 0) return "0";
  // to_chars, unlike printf, ignores the process locale (Qt sets it from the
  // environment, and a decimal comma would break the OBJ text).
  char buffer[400];
  // The largest double takes 309 digits, a sign, a point and six decimals, 317 characters in all,
  // so each finite value fits the buffer.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
  if (error != std::errc{}) return "0";
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

// "  My  Car " becomes "My_Car": a run of white space is only remembered, and written once another
// character follows.
std::string cleanObjName(std::string_view name) {
  std::string cleaned;
  bool inSpace = false;
  for (std::size_t at = 0; at < name.size();) {
    if (const std::size_t length = whiteSpaceAt(name, at)) {
      inSpace = true;
      at += length;
      continue;
    }
    // A run inside the name becomes one "_"; runs at either end are trimmed.
    if (inSpace && !cleaned.empty()) cleaned += '_';
    inSpace = false;
    // Longer characters are copied byte by byte. Their continuation bytes (0x80 to 0xBF) match
    // none of the first bytes that whiteSpaceAt looks for, so no false white space turns up inside
    // one.
    cleaned += name[at++];
  }
  return cleaned.empty() ? "OrvaneVivizModel" : cleaned;
}

std::string textureFileName(int materialNumber) { return "texture" + std::to_string(materialNumber) + ".png"; }

std::string objText(const MeshBuild& build, std::string_view objectName) {
  const bool textured = !build.textures.empty();
  std::string out;
  out += kObjHeader;
  out += '\n';
  out += "o ";
  out += cleanObjName(objectName);
  out += '\n';
  if (textured) {
    // The set gives one block to each material that a face uses, in rising order, with m_none (-1)
    // first.
    for (const int number : std::set<int>(build.faceMaterials.begin(), build.faceMaterials.end())) {
      out += "newmtl " + materialName(number) + '\n';
      const auto color = build.colors.find(number);
      // Contents yield either a texture or a colour, never both, so a textured material gets white
      // here.
      const Rgb kd = color != build.colors.end() ? color->second : Rgb{1, 1, 1};
      out += "Kd " + fmt(kd[0]) + ' ' + fmt(kd[1]) + ' ' + fmt(kd[2]) + '\n';
      if (build.textures.count(number) != 0) out += "map_Kd " + textureFileName(number) + '\n';
    }
  }
  // The vertex (1, 2, 3) becomes "v 1 -3 2". This is a rotation, not a mirroring, so the faces
  // keep their corner order.
  for (const SceneVector& v : build.vertices) out += "v " + fmt(v.x) + ' ' + fmt(-v.z) + ' ' + fmt(v.y) + '\n';
  if (textured) {
    for (const Point2& t : build.texcoords) out += "vt " + fmt(t.u) + ' ' + fmt(t.v) + '\n';
  }
  for (std::size_t f = 0; f < build.faces.size(); ++f) {
    const int number = build.faceMaterials[f];
    if (textured && (f == 0 || number != build.faceMaterials[f - 1])) out += "usemtl " + materialName(number) + '\n';
    out += 'f';
    for (const std::size_t index : build.faces[f]) {
      // OBJ counts from 1. One number serves for vertex and texture coordinate because the two
      // lists run in parallel: index 0 is written "1/1".
      const std::string corner = std::to_string(index + 1);
      out += ' ';
      out += corner;
      if (textured) out += '/' + corner;
    }
    out += '\n';
  }
  return out;
}

}  // namespace orvane::host
