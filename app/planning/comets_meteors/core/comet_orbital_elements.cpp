/*
 * Reads a table of comet elements in which "fields" names the columns and "data" holds the rows.
 * The columns are located once by name, then each complete row becomes one record stored under up
 * to three designation keys. parseCometList looks comets up with the same normalizeCometKey, so
 * storing and searching have to keep sharing that function. Cells may be numbers or texts, and the
 * cell readers level out the difference.
 */
#include "planning/comets_meteors/core/comet_orbital_elements.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

// Searching by name makes the reader independent of the column order; the first column of that
// name is taken.
std::optional<std::size_t> columnOf(const json& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].is_string() && fields[i].get_ref<const std::string&>() == name) return i;
  }
  return std::nullopt;
}

// A column the table lacks and a row too short to reach it both give null, so callers see one kind
// of missing cell. The pointer leads into `row` and is valid only as long as it.
const json* cellAt(const json& row, std::optional<std::size_t> column) {
  if (!column || *column >= row.size()) return nullptr;
  return &row[*column];
}

// A cell's text form: a string as it is, any other value as JSON writes it.
std::string textCell(const json& row, std::optional<std::size_t> column) {
  const json* cell = cellAt(row, column);
  if (cell == nullptr || cell->is_null()) return {};
  const std::string text = cell->is_string() ? cell->get<std::string>() : cell->dump();
  return std::string(base::trimmedText(text));
}

std::optional<double> parseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "inf" and "nan" would pass from_chars but are no element values.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// 0.99 and "0.99" give the same value. A cell of another kind, such as true, becomes its JSON text
// and then fails to parse, which gives none.
std::optional<double> numberCell(const json& row, std::optional<std::size_t> column) {
  const json* cell = cellAt(row, column);
  if (cell == nullptr || cell->is_null()) return std::nullopt;
  if (cell->is_number()) return cell->get<double>();
  return parseDecimal(textCell(row, column));
}

}  // namespace

std::string normalizeCometKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' || c == '-') continue;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes beyond ASCII can be.
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

std::string cometDesignationFromFullName(std::string_view fullName) {
  std::string_view rest = fullName;
  // The bracket is cut before the slash is looked for, so a slash inside the bracket cannot split
  // the name.
  if (const auto bracket = rest.find(" ("); bracket != std::string_view::npos) rest = rest.substr(0, bracket);
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    const std::string_view before = rest.substr(0, slash);
    // A leading digit marks a numbered comet, where the part before the slash is the whole
    // designation. In "C/2023 A3" that part is only "C", so the text is kept entire.
    if (!before.empty() && std::isdigit(static_cast<unsigned char>(before.front()))) return std::string(before);
  }
  return std::string(base::trimmedText(rest));
}

CometElementsTable parseJplCometElements(std::string_view text, std::string_view source) {
  json document;
  try {
    document = base::parseJson(text);
  } catch (const json::exception& error) {
    throw CometDataError(std::string(source) + ": the comet elements are not JSON (" + error.what() + ")");
  }
  CometElementsTable table;
  if (!document.is_object()) return table;
  const auto fields = document.find("fields");
  const auto data = document.find("data");
  if (fields == document.end() || data == document.end() || !fields->is_array() || !data->is_array()) return table;

  const auto fullName = columnOf(*fields, "full_name");
  const auto pdes = columnOf(*fields, "pdes");
  const auto prefix = columnOf(*fields, "prefix");
  // The order here fixes the indices of `values` below.
  const std::array required{columnOf(*fields, "tp"), columnOf(*fields, "e"), columnOf(*fields, "q"),
                            columnOf(*fields, "i"),  columnOf(*fields, "om"), columnOf(*fields, "w")};
  const auto m1 = columnOf(*fields, "M1");
  const auto k1 = columnOf(*fields, "K1");
  // Only the full name and the six orbit columns are required; M1, K1, "pdes" and "prefix" may be
  // absent from the table.
  if (!fullName || std::any_of(required.begin(), required.end(), [](const auto& c) { return !c; })) return table;

  for (const json& row : *data) {
    if (!row.is_array()) continue;
    CometOrbitalElements record;
    record.fullName = textCell(row, fullName);
    std::array<double, 6> values{};
    bool complete = !record.fullName.empty();
    // Stops at the first missing value, and the row is then skipped rather than stored with a zero
    // in its orbit.
    for (std::size_t i = 0; complete && i < required.size(); ++i) {
      const auto value = numberCell(row, required[i]);
      if (value) values[i] = *value;
      complete = value.has_value();
    }
    if (!complete) continue;
    // The orbit takes tp, q, e, w, om, i, while `required` lists tp, e, q, i, om, w, hence the
    // crossed indices. A change to either order has to be matched here.
    record.orbit = {values[0], values[2], values[1], values[5], values[4], values[3]};
    // A missing magnitude parameter does not cost the comet its orbit: it gets the same 8 and 10
    // as the record's defaults.
    record.m1 = numberCell(row, m1).value_or(8.0);
    record.k1 = numberCell(row, k1).value_or(10.0);

    // Full name "C/2023 A3 (Tsuchinshan-ATLAS)", pdes "2023 A3" and prefix "C" give "C/2023A3",
    // "2023A3" and again "C/2023A3"; the repeat is passed over below.
    std::vector<std::string> keys{normalizeCometKey(cometDesignationFromFullName(record.fullName))};
    const std::string designation = textCell(row, pdes);
    const std::string kind = textCell(row, prefix);
    if (!designation.empty()) keys.push_back(normalizeCometKey(designation));
    if (!designation.empty() && !kind.empty()) keys.push_back(normalizeCometKey(kind + "/" + designation));
    for (const std::string& key : keys) {
      if (!key.empty() && !table.contains(key)) table.insert_or_assign(key, record);  // an earlier row keeps its key
    }
  }
  return table;
}

}  // namespace orvane::planning
