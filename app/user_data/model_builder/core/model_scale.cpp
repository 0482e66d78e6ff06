#include "user_data/model_builder/core/model_scale.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <vector>

#include "common/models/core/mesh_model.h"
#include "common/models/core/model_script_port.h"
#include "common/models/core/obj_text_writer.h"

namespace orvane::user_data {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::optional<double> readDecimal(std::string_view token) {
  if (token.starts_with('+')) token.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The shortest text that reads back to the same double, with a fraction or an exponent.
std::string exactNumberText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

// One line "<ws>(v|vn)<ws>x<ws>y<ws>z<rest>" taken apart, or none.
struct VectorLine {
  std::string_view lead, keyword, gap1, x, gap2, y, gap3, z, rest;
};
std::optional<VectorLine> readVectorLine(std::string_view line) {
  VectorLine parts;
  std::size_t i = 0;
  const auto blanks = [&] {
    const std::size_t start = i;
    while (i < line.size() && isBlank(line[i])) ++i;
    return line.substr(start, i - start);
  };
  const auto word = [&] {
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    return line.substr(start, i - start);
  };
  parts.lead = blanks();
  parts.keyword = word();
  if (parts.keyword != "v" && parts.keyword != "vn") return std::nullopt;
  std::string_view* fields[] = {&parts.gap1, &parts.x, &parts.gap2, &parts.y, &parts.gap3, &parts.z};
  for (int k = 0; k < 6; k += 2) {
    *fields[k] = blanks();
    *fields[k + 1] = word();
    if (fields[k]->empty() || fields[k + 1]->empty()) return std::nullopt;
  }
  parts.rest = line.substr(i);
  return parts;
}

}  // namespace

bool isModelScaleChanged(const ModelScale& scale) {
  return std::fabs(scale.horizontal - 1) > 1e-8 || std::fabs(scale.vertical - 1) > 1e-8;
}

std::optional<std::string> rescaleObjModelText(std::string_view text, double fx, double fy, double fz) {
  for (const double factor : {fx, fy, fz}) {
    if (!std::isfinite(factor) || factor <= 0) return std::nullopt;
  }
  static const std::regex kUnitLine(R"(^\s*units?\s+[^\r\n]*)", std::regex::multiline);
  const std::string withoutUnits = std::regex_replace(std::string(text), kUnitLine, "");
  if (common::looksLikeObjExScript(withoutUnits)) {
    const auto mesh = common::readModelMesh(text);
    if (!mesh) return std::nullopt;
    return common::writeObjText(*mesh, {.scaleX = fx, .scaleY = fy, .scaleZ = fz});
  }

  std::string out;
  bool scaledVertex = false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const auto parts = readVectorLine(line);
    std::optional<double> xyz[3];
    if (parts) {
      xyz[0] = readDecimal(parts->x);
      xyz[1] = readDecimal(parts->y);
      xyz[2] = readDecimal(parts->z);
    }
    if (parts && xyz[0] && xyz[1] && xyz[2]) {
      double a = *xyz[0], b = *xyz[1], c = *xyz[2];
      if (parts->keyword == "v") {
        a *= fx, b *= fy, c *= fz;
        scaledVertex = true;
      } else {
        // A normal transforms by the inverse of the scale, then is made unit length again.
        a /= fx, b /= fy, c /= fz;
        const double length = std::sqrt(a * a + b * b + c * c);
        if (length > 0) a /= length, b /= length, c /= length;
      }
      out += std::string(parts->lead) + std::string(parts->keyword) + std::string(parts->gap1) + exactNumberText(a) +
             std::string(parts->gap2) + exactNumberText(b) + std::string(parts->gap3) + exactNumberText(c) +
             std::string(parts->rest);
    } else {
      out += line;
    }
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  if (!scaledVertex) return std::nullopt;
  return out;
}

}  // namespace orvane::user_data
