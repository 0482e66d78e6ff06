/*
 * Rescales a model's text along three axes while keeping its layout where it can.
 * rescaleModelScript walks block commands and scales each number by what its parameter name stands
 * for. rescaleObjModelText edits vertex and normal lines of OBJ text in place, but a text
 * recognised as a script is read into a mesh and written out anew. Both line walks split at '\n'
 * and put the same breaks back, so the number of lines stays the same.
 */
#include "user_data/model_builder/core/model_scale.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <vector>

#include "common/models/core/mesh_model.h"
#include "common/models/core/model_script_port.h"
#include "common/models/core/obj_text_writer.h"
#include "user_data/model_builder/core/builder_script.h"

namespace orvane::user_data {
namespace {

// A carriage return counts as blank, so in a file with CRLF line ends it does not stick to the
// last number.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::optional<double> readDecimal(std::string_view token) {
  // std::from_chars does not accept a leading plus sign, so it is dropped here.
  if (token.starts_with('+')) token.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be a number: "1.5mm" gives none. "inf" and "nan" do parse, so finiteness
  // is checked separately.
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
  // 2 becomes "2.0", while 0.5 and 1e+30 stay as written.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

// One line "<ws>(v|vn)<ws>x<ws>y<ws>z<rest>" taken apart, or none.
struct VectorLine {
  // The parts cover the line without gaps, so joining them gives it back exactly. They are views
  // into the line and must not outlive its text.
  std::string_view lead, keyword, gap1, x, gap2, y, gap3, z, rest;
};
std::optional<VectorLine> readVectorLine(std::string_view line) {
  VectorLine parts;
  std::size_t i = 0;
  // Both lambdas advance the shared index i, so the order in which they are called decides which
  // part gets which characters.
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
  // Gaps and numbers are read in pairs. "v 1 2" runs out at the third pair and is rejected, so the
  // caller copies it unchanged.
  for (int k = 0; k < 6; k += 2) {
    *fields[k] = blanks();
    *fields[k + 1] = word();
    if (fields[k]->empty() || fields[k + 1]->empty()) return std::nullopt;
  }
  // Whatever follows z, such as a fourth number, a comment or a carriage return, is carried along
  // unscaled.
  parts.rest = line.substr(i);
  return parts;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<std::string_view> lineTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (isBlank(line[i]) || line[i] == '\n')) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '\n') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The form a command line with `count` numbers uses: the first with exactly
// that many parameters, else the first with the most parameters not above it,
// else the first.
const BlockForm& formForCount(const BlockKind& kind, std::size_t count) {
  const BlockForm* best = nullptr;
  for (const BlockForm& form : kind.forms) {
    if (form.parameters.size() == count) return form;
    // With forms of 2 and 4 parameters, 3 numbers choose the first and 5 the second. The strict
    // comparison keeps the earlier of two forms of equal size.
    if (form.parameters.size() < count && (!best || form.parameters.size() > best->parameters.size())) best = &form;
  }
  return best ? *best : kind.forms.front();
}

}  // namespace

// Returns the scaled value, not the factor. The lower-cased parameter name decides which axis
// applies; counts and names in none of the lists come back as given.
double rescaleFactorForParameter(const BlockParameter& parameter, double value, double fx, double fy, double fz) {
  if (parameter.integer) return value;
  const std::string name = lowered(parameter.name);
  const auto among = [&](std::initializer_list<std::string_view> names) {
    for (const std::string_view candidate : names) {
      if (name == candidate) return true;
    }
    return false;
  };
  if (among({"x", "topoffsetx", "length", "bottomlength", "toplength", "radiusx", "bottomradiusx", "topradiusx"})) {
    return value * fx;
  }
  if (among({"y", "topoffsety", "width", "bottomwidth", "topwidth", "radiusy", "bottomradiusy", "topradiusy"})) {
    return value * fy;
  }
  if (among({"z", "height", "radiusz", "tipheight"})) return value * fz;
  if (among({"radius", "bottomradius", "topradius", "baseradius", "archradius", "ringradius", "piperadius",
             "topoffset"})) {
    // A round radius cannot follow two different horizontal factors, so it takes their mean: 10
    // with fx 2 and fy 1 becomes 15.
    return value * (fx + fy) / 2;
  }
  return value;
}

std::string rescaleModelScript(std::string_view text, double fx, double fy, double fz) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::vector<std::string_view> tokens = lineTokens(line);
    // Blank lines, comments and lines whose first word is no known command get no kind and are
    // copied as they are.
    const BlockKind* kind = tokens.empty() || tokens[0].starts_with('#') ? nullptr : findBlockKind(tokens[0]);
    if (!kind) {
      out += line;
    } else {
      std::vector<double> numbers;
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        // Tokens that are not numbers are left out of the rewritten line, so a parameter's
        // position is counted among the numbers alone.
        if (const auto number = readDecimal(tokens[i])) numbers.push_back(*number);
      }
      const BlockForm& form = formForCount(*kind, numbers.size());
      // The line is rebuilt from the kind's own command spelling with single spaces, so its
      // indentation and column spacing are not kept.
      out += kind->command;
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Numbers beyond the form's last parameter have no name to scale by and are passed on
        // unscaled.
        const double value = i < form.parameters.size()
                                 ? rescaleFactorForParameter(form.parameters[i], numbers[i], fx, fy, fz)
                                 : numbers[i];
        out += ' ' + formatModelNumber(value);
      }
    }
    // The last piece has no break after it. A text ending in '\n' yields one final empty piece, so
    // its ending is neither lost nor doubled.
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

bool isModelScaleChanged(const ModelScale& scale) {
  // Factors are compared with a tolerance, so rounding noise around 1, such as 1.000000001, does
  // not count as a change.
  return std::fabs(scale.horizontal - 1) > 1e-8 || std::fabs(scale.vertical - 1) > 1e-8;
}

std::optional<std::string> rescaleObjModelText(std::string_view text, double fx, double fy, double fz) {
  for (const double factor : {fx, fy, fz}) {
    // A factor of 0 would flatten the model and break the division for normals, and a negative one
    // would mirror it.
    if (!std::isfinite(factor) || factor <= 0) return std::nullopt;
  }
  static const std::regex kUnitLine(R"(^\s*units?\s+[^\r\n]*)", std::regex::multiline);
  // Unit lines are blanked for the script test alone; the mesh below is read from the full text,
  // units included.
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
    // A line is rewritten when all three numbers were readable; otherwise it is copied whole, like
    // faces and comments.
    if (parts && xyz[0] && xyz[1] && xyz[2]) {
      double a = *xyz[0], b = *xyz[1], c = *xyz[2];
      if (parts->keyword == "v") {
        a *= fx, b *= fy, c *= fz;
        scaledVertex = true;
      } else {
        // A normal transforms by the inverse of the scale, then is made unit length again.
        a /= fx, b /= fy, c /= fz;
        const double length = std::sqrt(a * a + b * b + c * c);
        // With fx 2 and the other factors 1, the normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0), of
        // length 0.854, and ends as about (0.351, 0.936, 0). A zero normal stays zero instead of
        // dividing by 0.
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
  // Without a single scaled vertex the text is not taken as a model, even if normals were
  // rewritten.
  if (!scaledVertex) return std::nullopt;
  return out;
}

}  // namespace orvane::user_data
