/*
 * Turns a mesh into OBJ text by appending lines to one string. writeObjText first sorts the faces
 * into those without a material key and one group for each key, then writes the material entries,
 * the vertices and the faces. The position of a key in the list gives its name both in its entry
 * and at its faces, so the two loops over the keys must run in the same order.
 */
#include "common/models/core/obj_text_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::common::inline models {
namespace {

// Rounds to four decimals, then strips zeros: 1500 gives "1.5000" and then "1.5", 2000 gives
// "2.0000", "2." and "2". A tiny negative such as -0.04 ends as "-0", which becomes "0".
std::string metresText(double millimetres) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", millimetres / 1000);
  std::string text = buffer;
  if (const auto point = text.find('.'); point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string threeDecimals(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

void writeTriangles(std::string& text, const std::vector<std::vector<int>>& faces) {
  for (const auto& face : faces) {
    // A face of five corners gives the triangles 0 1 2, 0 2 3 and 0 3 4; one with fewer than three
    // gives none.
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      text += "f " + std::to_string(face[0] + 1) + ' ' + std::to_string(face[k] + 1) + ' ' +
              std::to_string(face[k + 1] + 1) + '\n';
    }
  }
}

// A key without an entry in the material table is drawn white, as OBJ
// readers take a material without a colour.
constexpr std::uint32_t kUnlistedMaterial = 0xFFFFFFFF;

}  // namespace

std::string nextMaterialName(std::size_t namesGiven) { return "m" + std::to_string(namesGiven); }

void writeMaterialEntry(std::string& text, const std::string& name, std::uint32_t argb) {
  const auto channel = [&](int shift) { return static_cast<double>((argb >> shift) & 0xFF) / 255; };
  text += "newmtl " + name + '\n';
  text += "Kd " + threeDecimals(channel(16)) + ' ' + threeDecimals(channel(8)) + ' ' + threeDecimals(channel(0)) + '\n';
  // 254 / 255 is about 0.996, so an alpha of 255 alone leaves the line out.
  if (channel(24) < 0.999) text += "d " + threeDecimals(channel(24)) + '\n';
}

void writeMaterialFaces(std::string& text, const std::string& name, const std::vector<std::vector<int>>& faces) {
  text += "usemtl " + name + '\n';
  writeTriangles(text, faces);
}

std::string writeObjText(const MeshModel& mesh, const ObjWriteOptions& options) {
  std::string text = "# OrvaneViviz model\n";
  std::vector<std::string> keys;
  std::vector<std::vector<std::vector<int>>> groups;
  std::vector<std::vector<int>> plain;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    // The material list may be shorter than the face list; faces past its end count as having no
    // key.
    const std::string key = f < mesh.faceMaterials.size() ? mesh.faceMaterials[f] : std::string();
    if (key.empty()) {
      plain.push_back(mesh.faces[f]);
      continue;
    }
    // keys and groups grow together, so a key's position is also that of its group. The linear
    // search keeps the order of first use.
    const auto known = std::find(keys.begin(), keys.end(), key);
    if (known == keys.end()) {
      keys.push_back(key);
      groups.push_back({mesh.faces[f]});
    } else {
      groups[static_cast<std::size_t>(known - keys.begin())].push_back(mesh.faces[f]);
    }
  }
  for (std::size_t m = 0; m < keys.size(); ++m) {
    const auto colour = mesh.materials.find(keys[m]);
    writeMaterialEntry(text, nextMaterialName(m), colour == mesh.materials.end() ? kUnlistedMaterial : colour->second);
  }
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const double x = mesh.vertices[i] * options.scaleX;
    const double y = mesh.vertices[i + 1] * options.scaleY;
    const double z = mesh.vertices[i + 2] * options.scaleZ;
    // The factors act before the swap, so scaleZ still belongs to the mesh's z: with the swap and
    // factors of 1, (1000, 2000, 3000) is written as "v 1 -3 2".
    const double out[3] = {x, options.swapAxes ? -z : y, options.swapAxes ? y : z};
    text += "v " + metresText(out[0]) + ' ' + metresText(out[1]) + ' ' + metresText(out[2]) + '\n';
  }
  writeTriangles(text, plain);
  for (std::size_t m = 0; m < keys.size(); ++m) writeMaterialFaces(text, nextMaterialName(m), groups[m]);
  return text;
}

}  // namespace orvane::common::models
