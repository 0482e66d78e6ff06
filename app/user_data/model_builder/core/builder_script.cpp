/*
 * Turns model text into builder steps and steps back into text. Reading splits the text into
 * lines, lets units lines set the factor for what follows, and matches the numbers of each command
 * line to a catalogue form. Writing puts one units header above the step lines, which the reader
 * recognises again. Two separate scans tell whether a text survives the trip as blocks and whether
 * it holds map geometry.
 */
#include "user_data/model_builder/core/builder_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text_lines.h"
#include "user_data/model_builder/core/model_file_units.h"

namespace orvane::user_data {
namespace {

// The cast is needed because std::isspace is undefined for negative values, which a plain char of
// a UTF-8 text can have.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The views point into `text`, which must outlive them. A final newline yields one more, empty
// line, and an empty text yields a single empty line.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A decimal number token; a non-finite one (inf, nan) is no value a block
// can take, so it is dropped like any other word.
std::optional<double> numberOf(std::string_view token) {
  // std::from_chars does not accept a leading plus sign.
  if (token.starts_with('+')) token.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The end check rejects a token with trailing characters, so "12m" is dropped and not read as
  // 12.
  if (token.empty() || error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The form a line with `count` numbers uses.
std::size_t chooseForm(const BlockKind& kind, std::size_t count) {
  for (std::size_t i = 0; i < kind.forms.size(); ++i) {
    if (kind.forms[i].parameters.size() == count) return i;
  }
  // With forms of 1, 2 and 4 parameters, three numbers pick the form of 2 and the third number
  // goes unused.
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < kind.forms.size(); ++i) {
    const std::size_t size = kind.forms[i].parameters.size();
    if (size <= count && (!best || size > kind.forms[*best].parameters.size())) best = i;
  }
  return best.value_or(0);
}

}  // namespace

std::optional<double> readModelUnitLine(std::string_view line, std::span<const std::string_view> tokens) {
  if (const auto header = parseModelFileUnitsHeader(line)) return header;
  if (tokens.size() >= 2 && (tokens[0] == "unit" || tokens[0] == "units")) return modelUnitToMillimetres(tokens[1]);
  return std::nullopt;
}

std::vector<BuilderStep> parseBuilderSteps(std::string_view text, const std::function<int()>& nextId,
                                           ModelBuilderUnit unit) {
  double fileFactor = 1000;  // a text without a units line is in metres
  // Both factors are millimetres per unit, so their quotient converts from the file's unit to the
  // page's.
  const double pageFactor = modelUnitToMillimetres(modelBuilderUnitCode(unit));
  std::vector<BuilderStep> steps;
  const auto lines = linesOf(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = trimmed(lines[index]);
    if (line.empty()) continue;
    const auto tokens = base::blankSeparatedTokens(line);
    // This has to come before the comment test, since the "# file units" header also starts with
    // '#'.
    if (const auto factor = readModelUnitLine(line, tokens)) {
      fileFactor = *factor;
      continue;
    }
    if (line.starts_with('#')) continue;
    const BlockKind* kind = findBlockKind(tokens.front());
    if (kind == nullptr) continue;
    std::vector<double> numbers;
    for (std::size_t t = 1; t < tokens.size(); ++t) {
      if (const auto number = numberOf(tokens[t])) numbers.push_back(*number);
    }
    const std::size_t formIndex = chooseForm(*kind, numbers.size());
    const auto& parameters = kind->forms[formIndex].parameters;
    BuilderStep step;
    step.kind = kind;
    step.unit = unit;
    step.formIndex = static_cast<int>(formIndex);
    for (std::size_t p = 0; p < parameters.size(); ++p) {
      if (p >= numbers.size()) {
        step.values.push_back(defaultParameterValue(parameters[p], unit));
      } else if (isLengthParameter(parameters[p])) {
        // With no units line and a page in feet, 3 becomes 3 * 1000 / 304.8, about 9.84; the
        // result is not rounded here.
        step.values.push_back(numbers[p] * fileFactor / pageFactor);
      } else {
        step.values.push_back(numbers[p]);
      }
    }
    // Ids are drawn only for lines that become steps, so skipped lines use none up.
    step.id = nextId();
    step.sourceLine = static_cast<int>(index);
    steps.push_back(std::move(step));
  }
  return steps;
}

// A plain comment makes the text unconvertible, because parseBuilderSteps would drop it; an empty
// text is convertible.
bool isBlockConvertible(std::string_view text) {
  for (const std::string_view raw : linesOf(text)) {
    const std::string_view line = trimmed(raw);
    if (line.empty()) continue;
    const auto tokens = base::blankSeparatedTokens(line);
    if (readModelUnitLine(line, tokens)) continue;
    if (findBlockKind(tokens.front()) == nullptr) return false;
  }
  return true;
}

bool hasMapGeometryLine(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further newline the end becomes text.size(), so the next start lies beyond it and
    // the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    if (line.starts_with("kml_")) return true;
    start = end + 1;
  }
  return false;
}

std::string formatModelNumber(double value) {
  if (value == 0) return "0";  // also -0
  const bool whole = value == std::round(value);
  const int decimals = whole ? 0 : std::abs(value) >= 1 ? 3 : 6;
  // Numbers read from a text may be as large as a double goes: size the text.
  std::string out(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
  // The extra byte is the terminator, which lands on the string's own.
  std::snprintf(out.data(), out.size() + 1, "%.*f", decimals, value);
  // Trimming zeros from a whole number would turn "100" into "1".
  if (whole) return out;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.0000001 prints as "-0.000000" and is trimmed to "-0".
  if (out == "-0") return "0";
  return out;
}

std::string formatStepLine(const BuilderStep& step) {
  std::string line = step.kind->command;
  for (const double value : step.values) line += " " + formatModelNumber(value);
  return line;
}

// The values are written as they stand and the steps' own units are not consulted, so the steps
// must already be in `unit`.
std::string builderTextFromSteps(std::span<const BuilderStep> steps, ModelBuilderUnit unit) {
  if (steps.empty()) return "";
  std::string text = "# file units = " + std::string(modelBuilderUnitCode(unit));
  for (const BuilderStep& step : steps) text += "\n" + formatStepLine(step);
  return text;
}

}  // namespace orvane::user_data
