#include "common/models/core/obj_text_writer.h"

#include <cmath>
#include <cstdio>

namespace orvane::common::inline models {
namespace {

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

}  // namespace

std::string writeObjText(const MeshModel& mesh, const ObjWriteOptions& options) {
  std::string text = "# OrvaneViviz model\n";
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const double x = mesh.vertices[i] * options.scaleX;
    const double y = mesh.vertices[i + 1] * options.scaleY;
    const double z = mesh.vertices[i + 2] * options.scaleZ;
    const double out[3] = {x, options.swapAxes ? -z : y, options.swapAxes ? y : z};
    text += "v " + metresText(out[0]) + ' ' + metresText(out[1]) + ' ' + metresText(out[2]) + '\n';
  }
  for (const auto& face : mesh.faces) {
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      text += "f " + std::to_string(face[0] + 1) + ' ' + std::to_string(face[k] + 1) + ' ' +
              std::to_string(face[k + 1] + 1) + '\n';
    }
  }
  return text;
}

}  // namespace orvane::common::models
