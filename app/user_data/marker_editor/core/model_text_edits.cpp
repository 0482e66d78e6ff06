/*
 * Moves model geometry by editing its text, in one of two ways. For scripts, findInsertionPoint
 * finds the place after the leading unit lines and a single move line is inserted there; the rest
 * of the text is kept. For OBJ texts, each vertex line is parsed by readVertexLine and written
 * anew by vertexText, while other lines are copied. The recentre functions first measure the
 * bounding box and derive the shift from it. swapObjAxes instead reads the whole mesh and writes
 * it out afresh.
 */
#include "user_data/marker_editor/core/model_text_edits.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "base/text_lines.h"
#include "common/models/core/model_script_port.h"
#include "common/models/core/obj_text_writer.h"
#include "user_data/model_builder/core/builder_script.h"

namespace orvane::user_data {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at LF only and keeps any "\r" and a last empty line, so that joined() restores the text
// exactly around an inserted line. An empty text gives one empty line.
std::vector<std::string> splitAtNewline(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Lines split at LF, CRLF or CR, without a trailing empty line.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      // A moved-from string has no specified content, so it is cleared before the next line is
      // collected.
      current.clear();
      // Skips the LF of a CRLF pair, which would otherwise add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

// The result is the length of one unit in millimetres, on the same scale as the default of 1000
// for metres.
std::optional<double> unitOfLine(std::string_view line) {
  const std::vector<std::string_view> tokens = base::blankSeparatedTokens(line);
  return readModelUnitLine(line, tokens);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

std::optional<double> readDecimal(std::string_view token) {
  if (token.empty()) return std::nullopt;
  // strtod needs a terminated string, which a view into a line does not provide.
  const std::string owned(token);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(owned.c_str(), &end);
  // A token must be a number throughout, so "1.5x" is refused, and so are "inf", "nan" and values
  // out of range.
  if (end != owned.c_str() + owned.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "0" for exactly 0, else 6 decimals with trailing zeros and point removed.
std::string coordinateText(double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  // The point stops the removal of zeros above, so "10.000000" becomes "10." and then "10", not
  // "1".
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.0000001 prints as "-0.000000" and is cut down to "-0".
  return text == "-0" ? "0" : text;
}

// The index before which a move line goes: the first line that is neither
// empty nor a unit line (the end when there is none), and the unit in force
// there (millimetres; metres until a unit line says otherwise).
struct InsertionPoint {
  std::size_t index = 0;
  double unit = 1000;
};
InsertionPoint findInsertionPoint(const std::vector<std::string>& lines) {
  InsertionPoint point{lines.size(), 1000};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i]);
    if (line.empty()) continue;
    if (const auto unit = unitOfLine(line)) {
      // With several unit lines at the top, the last one counts, as it is in force where the move
      // line goes.
      point.unit = *unit;
      continue;
    }
    point.index = i;
    break;
  }
  return point;
}

// A vertex line: at least four tokens, the first exactly "v", the next three decimals.
struct VertexLine {
  double xyz[3];
  // Views into the line that was parsed, so that line must outlive this struct.
  std::vector<std::string_view> tokens;
};
std::optional<VertexLine> readVertexLine(std::string_view line) {
  VertexLine vertex{{0, 0, 0}, base::blankSeparatedTokens(trimmed(line))};
  // The exact match keeps "vn" and "vt" lines out; they are copied unchanged.
  if (vertex.tokens.size() < 4 || vertex.tokens[0] != "v") return std::nullopt;
  for (int axis = 0; axis < 3; ++axis) {
    const auto value = readDecimal(vertex.tokens[axis + 1]);
    if (!value) return std::nullopt;
    vertex.xyz[axis] = *value;
  }
  return vertex;
}

std::string vertexText(double x, double y, double z) {
  return "v " + coordinateText(x) + ' ' + coordinateText(y) + ' ' + coordinateText(z);
}

}  // namespace

std::string shiftModelScript(std::string_view text, ModelOffset offset) {
  if (offset.east == 0 && offset.north == 0) return std::string(text);
  std::vector<std::string> lines = splitAtNewline(text);
  const InsertionPoint point = findInsertionPoint(lines);
  // Metres become millimetres and then script units: 2 m east is 2 where the unit is 1000 mm, and
  // 2000 where it is 1 mm.
  const std::string move = "m " + formatModelNumber(offset.east * 1000 / point.unit) + ' ' +
                           formatModelNumber(offset.north * 1000 / point.unit) + " 0";
  // Placed ahead of the first command so that the move applies to the geometry that follows.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(point.index), move);
  return joined(lines);
}

std::optional<std::string> shiftObjVertices(std::string_view text, ModelOffset offset) {
  if (offset.east == 0 && offset.north == 0) return std::string(text);
  // Follows the unit lines as they come, so one in the middle of the text changes the conversion
  // only for the vertices after it.
  double unit = 1000;
  bool moved = false;
  std::string out;
  for (const std::string& line : splitLines(text)) {
    const std::string_view bare = trimmed(line);
    if (const auto declared = unitOfLine(bare)) {
      unit = *declared;
    } else if (const auto vertex = readVertexLine(bare)) {
      std::string rewritten = vertexText(vertex->xyz[0] + offset.east * 1000 / unit,
                                         vertex->xyz[1] + offset.north * 1000 / unit, vertex->xyz[2]);
      // Tokens after the coordinates, such as vertex colours, are carried over.
      for (std::size_t i = 4; i < vertex->tokens.size(); ++i) rewritten += ' ' + std::string(vertex->tokens[i]);
      out += rewritten + '\n';
      moved = true;
      continue;
    }
    out += line + '\n';
  }
  // Tells the caller that the geometry did not move; moveMarkerKeepingModel then leaves the marker
  // where it was.
  if (!moved) return std::nullopt;
  return out;
}

std::optional<std::string> recentreModelScript(std::string_view text, bool centre, bool ground) {
  const auto& interpreter = common::modelScriptPort.get().parseObjExScript;
  // The interpreter is supplied through a port and may not be set; without it the script's extent
  // cannot be measured.
  if (!interpreter) return std::nullopt;
  const common::MeshModel mesh = interpreter(text);
  if (common::isMeshEmpty(mesh) || mesh.vertices.size() < 3) return std::nullopt;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf, minZ = kInf;
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    minX = std::min(minX, mesh.vertices[i]);
    maxX = std::max(maxX, mesh.vertices[i]);
    minY = std::min(minY, mesh.vertices[i + 1]);
    maxY = std::max(maxY, mesh.vertices[i + 1]);
    minZ = std::min(minZ, mesh.vertices[i + 2]);
  }
  std::vector<std::string> lines = splitAtNewline(text);
  const InsertionPoint point = findInsertionPoint(lines);
  // The mesh is measured in millimetres and the move line is in script units. With x from 0 to
  // 4000 and a unit of 1000, dx is -2; a lowest point of -500 gives a dz of 0.5.
  const double dx = centre ? -(minX + maxX) / 2 / point.unit : 0;
  const double dy = centre ? -(minY + maxY) / 2 / point.unit : 0;
  const double dz = ground ? -minZ / point.unit : 0;
  // Also covers both flags being false. Returning none avoids adding a move line without effect.
  if (dx == 0 && dy == 0 && dz == 0) return std::nullopt;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(point.index),
               "m " + formatModelNumber(dx) + ' ' + formatModelNumber(dy) + ' ' + formatModelNumber(dz));
  return joined(lines);
}

// Takes two passes, since the shift depends on the extent of all vertices. Bounds and shift are
// both in the file's own numbers, so no unit conversion is needed: x from 2 to 6 gives a dx of -4.
std::optional<std::string> recentreObjModelText(std::string_view text, bool centre, bool ground) {
  const std::vector<std::string> lines = splitLines(text);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf, minZ = kInf;
  bool any = false;
  for (const std::string& line : lines) {
    if (const auto vertex = readVertexLine(line)) {
      any = true;
      minX = std::min(minX, vertex->xyz[0]);
      maxX = std::max(maxX, vertex->xyz[0]);
      minY = std::min(minY, vertex->xyz[1]);
      maxY = std::max(maxY, vertex->xyz[1]);
      minZ = std::min(minZ, vertex->xyz[2]);
    }
  }
  // Without a vertex the bounds are still infinite and must not reach the arithmetic below.
  if (!any) return std::nullopt;
  const double dx = centre ? -(minX + maxX) / 2 : 0;
  const double dy = centre ? -(minY + maxY) / 2 : 0;
  const double dz = ground ? -minZ : 0;
  if (dx == 0 && dy == 0 && dz == 0) return std::nullopt;
  std::string out;
  for (const std::string& line : lines) {
    if (const auto vertex = readVertexLine(line)) {
      out += vertexText(vertex->xyz[0] + dx, vertex->xyz[1] + dy, vertex->xyz[2] + dz) + '\n';
    } else {
      out += line + '\n';
    }
  }
  return out;
}

// Rebuilds the text from the parsed mesh, so the original lines are not carried over one by one as
// in the other OBJ edits.
std::optional<std::string> swapObjAxes(std::string_view text) {
  const auto mesh = common::readModelMesh(text);
  if (!mesh) return std::nullopt;
  return common::writeObjText(*mesh, {.swapAxes = true});
}

}  // namespace orvane::user_data
