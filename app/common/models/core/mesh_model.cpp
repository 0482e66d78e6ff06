/*
 * Reads OBJ text into a flat mesh and tells such text apart from a model script. Both passes walk
 * the text through one helper that trims and numbers the lines, and cut tokens off the front of
 * each line. Parsing goes in text order, so a face or line segment can only use vertices read
 * above it. A line that does not read leaves a message and adds nothing to the geometry.
 */
#include "common/models/core/mesh_model.h"

#include <charconv>
#include <cmath>
#include <string>

namespace orvane::common::inline models {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The next blank-separated token of `rest`, consumed from it.
std::string_view nextToken(std::string_view& rest) {
  rest = trimmed(rest);
  std::size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  const std::string_view token = rest.substr(0, end);
  rest.remove_prefix(end);
  return token;
}

// from_chars takes no leading plus, so it is cut off first. It does accept "inf" and "nan", which
// the finiteness check refuses, and the end check refuses trailing text as in "1.5x".
bool readNumber(std::string_view token, double& value) {
  if (token.starts_with('+')) token.remove_prefix(1);
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return !token.empty() && error == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

// Only the part before the first slash counts. With 8 vertices read, "3/1/2" gives 2, "-1" gives
// 7, and "-9" resolves to -1 and is refused, as is 0.
bool readIndex(std::string_view token, int vertexCount, int& index) {
  token = token.substr(0, token.find('/'));
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size() || value == 0) return false;
  const long long resolved = value > 0 ? value - 1 : vertexCount + value;
  if (resolved < 0 || resolved >= vertexCount) return false;
  index = static_cast<int>(resolved);
  return true;
}

template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further newline, end is npos and substr takes all the remaining text. Blank lines
    // are numbered too, so messages match the line numbers of the text.
    visit(trimmed(text.substr(0, end)), ++number);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool isScriptWord(std::string_view token) {
  return token == "unit" || token == "units" || token == "color" || token.starts_with("kml_");
}

}  // namespace

bool isMeshEmpty(const MeshModel& mesh) { return mesh.faces.empty() && mesh.lines.empty(); }

bool looksLikeObjExScript(std::string_view text) {
  bool sawObjLine = false;
  bool decided = false;
  bool script = false;
  forEachLine(text, [&](std::string_view line, std::size_t) {
    // The walk cannot be stopped from here, so the lines after a script word are passed over.
    if (decided || line.empty() || line.front() == '#') return;
    const std::string_view token = nextToken(line);
    if (isScriptWord(token)) {
      decided = script = true;
    } else if (token == "v" || token == "f") {
      // This settles nothing yet: "v 0 0 0" followed by "unit mm" is still a script.
      sawObjLine = true;
    }
  });
  return decided ? script : !sawObjLine;
}

MeshModel parseObjModelText(std::string_view text) {
  MeshModel mesh;
  forEachLine(text, [&](std::string_view line, std::size_t number) {
    if (line.empty() || line.front() == '#') return;
    std::string_view rest = line;
    const std::string_view keyword = nextToken(rest);
    const int vertexCount = static_cast<int>(mesh.vertices.size() / 3);
    if (keyword == "v") {
      // All three numbers are read before any is stored, so the flat list keeps whole triples.
      double xyz[3];
      for (double& value : xyz) {
        if (!readNumber(nextToken(rest), value)) {
          mesh.messages.push_back("line " + std::to_string(number) + ": a vertex needs three numbers");
          return;
        }
      }
      for (const double value : xyz) mesh.vertices.push_back(value * 1000);
    } else if (keyword == "f" || keyword == "l") {
      std::vector<int> indices;
      for (std::string_view token = nextToken(rest); !token.empty(); token = nextToken(rest)) {
        int index = 0;
        if (!readIndex(token, vertexCount, index)) {
          mesh.messages.push_back("line " + std::to_string(number) + ": no vertex " + std::string(token));
          return;
        }
        indices.push_back(index);
      }
      const bool face = keyword == "f";
      if (indices.size() < (face ? 3u : 2u)) {
        mesh.messages.push_back("line " + std::to_string(number) + ": too few vertices");
        return;
      }
      (face ? mesh.faces : mesh.lines).push_back(std::move(indices));
    }
  });
  return mesh;
}

}  // namespace orvane::common::models
