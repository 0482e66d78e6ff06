#include "aerospace/satellites/core/orbit_messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/json_parse.h"
#include "base/text_lines.h"

namespace orvane::aerospace {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<base::DateTime> utcInstant(const std::string& text) {
  const auto parsed = base::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

// Whether the text ends in Z or an offset: (?:Z|[+-]\d\d(?::?\d\d)?)$.
bool endsInZone(std::string_view t) {
  if (!t.empty() && t.back() == 'Z') return true;
  auto signAndTwoDigits = [&](std::size_t at) {
    return at + 3 <= t.size() && (t[at] == '+' || t[at] == '-') && isDigit(t[at + 1]) && isDigit(t[at + 2]);
  };
  const std::size_t n = t.size();
  if (n >= 3 && signAndTwoDigits(n - 3)) return true;
  if (n >= 5 && signAndTwoDigits(n - 5) && isDigit(t[n - 2]) && isDigit(t[n - 1])) return true;
  if (n >= 6 && signAndTwoDigits(n - 6) && t[n - 3] == ':' && isDigit(t[n - 2]) && isDigit(t[n - 1])) return true;
  return false;
}

std::optional<base::DateTime> oemInstant(std::string_view text) {
  std::string t(text);
  if (!endsInZone(t)) t += 'Z';
  return utcInstant(t);
}

std::optional<double> readNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> readInteger(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Tags become line feeds so that values in separate paragraphs or cells stay
// apart; the entities a page uses between numbers become plain characters.
std::string withoutHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        out.push_back('\n');
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  replaceAll(out, "&nbsp;", " ");
  replaceAll(out, "&#160;", " ");
  replaceAll(out, "&minus;", "-");
  return out;
}

// The value of the first line that reads `key = value` (optional spaces).
std::optional<std::string_view> headerValue(const std::vector<std::string_view>& lines, std::string_view key) {
  for (std::string_view line : lines) {
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (line.substr(i, key.size()) != key) continue;
    i += key.size();
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    while (i < line.size() && isSpace(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    if (i == start) continue;
    return line.substr(start, i - start);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> OmmRecord::catalogNumber() const {
  const auto it = members.find("NORAD_CAT_ID");
  if (it == members.end()) return std::nullopt;
  const nlohmann::json& value = it->second;
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return std::nullopt;
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    if (!(std::abs(d) < 9.2e18)) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return readInteger(value.is_string() ? value.get<std::string>() : value.dump());
}

std::optional<base::DateTime> OmmRecord::epoch() const {
  const auto it = members.find("EPOCH");
  if (it == members.end() || !it->second.is_string()) return std::nullopt;
  std::string text = it->second.get<std::string>();
  if (text.empty()) return std::nullopt;
  if (text.back() != 'Z') text += 'Z';
  return utcInstant(text);
}

std::vector<OmmRecord> parseOmmRecords(std::string_view text, SpaceStation station) {
  nlohmann::json body;
  try {
    body = base::parseJson(text);
  } catch (const nlohmann::json::exception& e) {
    throw OrbitMessageFormatError(std::string("CelesTrak OMM body for ") + std::string(stationDisplayName(station)) +
                                  " is not JSON: " + e.what());
  }
  if (!body.is_array()) body = nlohmann::json::array({std::move(body)});

  struct Keyed {
    OmmRecord record;
    std::optional<base::DateTime> epoch;
  };
  std::vector<Keyed> kept;
  for (auto& item : body) {
    if (!item.is_object()) continue;
    OmmRecord record;
    for (auto it = item.begin(); it != item.end(); ++it) record.members.emplace(it.key(), it.value());
    if (record.catalogNumber() != stationCatalogNumber(station)) continue;
    const auto epoch = record.epoch();
    kept.push_back({std::move(record), epoch});
  }
  if (kept.empty()) {
    throw OrbitMessageFormatError("No CelesTrak OMM records found for " + std::string(stationDisplayName(station)));
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) {
    if (!a.epoch || !b.epoch) return a.epoch.has_value() && !b.epoch.has_value();
    return *a.epoch < *b.epoch;
  });
  std::vector<OmmRecord> records;
  records.reserve(kept.size());
  for (Keyed& k : kept) records.push_back(std::move(k.record));
  return records;
}

OemEphemeris parseOemEphemeris(std::string_view text, SpaceStation station) {
  const std::string cleaned = withoutHtml(text);
  const auto lines = base::splitLines(cleaned);
  std::vector<OemStateVector> vectors;
  for (std::string_view line : lines) {
    const auto parts = base::blankSeparatedTokens(trimmed(line));
    if (parts.size() < 7 || parts[0].substr(0, 2) != "20") continue;
    const auto epoch = oemInstant(parts[0]);
    if (!epoch) continue;
    double values[6];
    bool read = true;
    for (int i = 0; i < 6 && read; ++i) {
      const auto v = readNumber(parts[i + 1]);
      read = v.has_value();
      if (read) values[i] = *v;
    }
    if (!read) continue;
    vectors.push_back({*epoch, values[0], values[1], values[2], values[3], values[4], values[5]});
  }
  if (vectors.size() < 2) {
    throw OrbitMessageFormatError("No CCSDS OEM state vectors found for " + std::string(stationDisplayName(station)));
  }
  std::stable_sort(vectors.begin(), vectors.end(),
                   [](const OemStateVector& a, const OemStateVector& b) { return a.epoch < b.epoch; });

  auto headerInstant = [&lines](std::string_view key) -> std::optional<base::DateTime> {
    const auto value = headerValue(lines, key);
    return value ? oemInstant(*value) : std::nullopt;
  };
  OemEphemeris ephemeris;
  ephemeris.station = station;
  ephemeris.startTime = headerInstant("START_TIME").value_or(vectors.front().epoch);
  ephemeris.stopTime = headerInstant("STOP_TIME").value_or(vectors.back().epoch);
  ephemeris.vectors = std::make_shared<const std::vector<OemStateVector>>(std::move(vectors));
  return ephemeris;
}

}  // namespace orvane::aerospace
