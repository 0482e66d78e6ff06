#include "user_data/coordinates/core/grid_reference_text.h"

#include "user_data/coordinates/core/coordinate_text_helpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

bool inRange(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90 &&
         longitude >= -180 && longitude <= 180;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::optional<long long> wholeNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> realNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string_view> blankSeparated(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWX";

}  // namespace

std::optional<ParsedCoordinate> readMaidenhead(std::string_view text) {
    const std::string code = upper(text);
  if (!std::regex_match(code, coordinatePattern(maidenheadPattern))) return std::nullopt;
  double longitude = (code[0] - 'A') * 20.0 - 180;
  double latitude = (code[1] - 'A') * 10.0 - 90;
  double longitudeCell = 20;
  double latitudeCell = 10;
  for (std::size_t pair = 1; pair * 2 < code.size(); ++pair) {
    const char a = code[pair * 2];
    const char b = code[pair * 2 + 1];
    const bool digits = pair % 2 == 1;
    longitudeCell /= digits ? 10 : 24;
    latitudeCell /= digits ? 10 : 24;
    longitude += (digits ? a - '0' : a - 'A') * longitudeCell;
    latitude += (digits ? b - '0' : b - 'A') * latitudeCell;
  }
  longitude += longitudeCell / 2;
  latitude += latitudeCell / 2;
  if (!inRange(latitude, longitude)) return std::nullopt;
  ParsedCoordinate point;
  point.latitude = latitude;
  point.longitude = longitude;
  point.form = "Maidenhead";
  return point;
}

std::optional<common::LatLng> utmToLatLng(bool northern, int zone, double easting, double northing) {
  if (zone < 1 || zone > 60 || !std::isfinite(easting) || !std::isfinite(northing)) return std::nullopt;
  constexpr double a = 6378137.0;
  constexpr double e2 = 0.0066943799901413165;
  constexpr double ep2 = e2 / (1 - e2);
  constexpr double k0 = 0.9996;
  const double x = easting - 500000.0;
  const double y = northern ? northing : northing - 10000000.0;
  const double centralMeridian = (6.0 * zone - 183.0) * std::numbers::pi / 180;
  const double m = y / k0;
  const double mu = m / (a * (1 - e2 / 4 - 3 * e2 * e2 / 64 - 5 * e2 * e2 * e2 / 256));
  const double e1 = (1 - std::sqrt(1 - e2)) / (1 + std::sqrt(1 - e2));
  const double phi1 = mu + (3 * e1 / 2 - 27 * std::pow(e1, 3) / 32) * std::sin(2 * mu) +
                      (21 * e1 * e1 / 16 - 55 * std::pow(e1, 4) / 32) * std::sin(4 * mu) +
                      (151 * std::pow(e1, 3) / 96) * std::sin(6 * mu) + (1097 * std::pow(e1, 4) / 512) * std::sin(8 * mu);
  const double sinPhi = std::sin(phi1);
  const double cosPhi = std::cos(phi1);
  const double tanPhi = std::tan(phi1);
  const double n1 = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  const double t1 = tanPhi * tanPhi;
  const double c1 = ep2 * cosPhi * cosPhi;
  const double r1 = a * (1 - e2) / std::pow(1 - e2 * sinPhi * sinPhi, 1.5);
  const double d = x / (n1 * k0);
  const double latitude =
      phi1 - (n1 * tanPhi / r1) *
                 (d * d / 2 - (5 + 3 * t1 + 10 * c1 - 4 * c1 * c1 - 9 * ep2) * std::pow(d, 4) / 24 +
                  (61 + 90 * t1 + 298 * c1 + 45 * t1 * t1 - 252 * ep2 - 3 * c1 * c1) * std::pow(d, 6) / 720);
  const double longitude =
      centralMeridian + (d - (1 + 2 * t1 + c1) * std::pow(d, 3) / 6 +
                         (5 - 2 * c1 + 28 * t1 - 3 * c1 * c1 + 8 * ep2 + 24 * t1 * t1) * std::pow(d, 5) / 120) /
                            cosPhi;
  const common::LatLng point{latitude * 180 / std::numbers::pi, longitude * 180 / std::numbers::pi};
  if (!inRange(point.latitude, point.longitude)) return std::nullopt;
  return point;
}

std::optional<common::LatLng> readMgrs(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) compact.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  std::smatch match;
  if (!std::regex_match(compact, match, coordinatePattern(mgrsPattern))) return std::nullopt;
  const int zone = std::stoi(match.str(1));
  const std::size_t band = kBands.find(match.str(2)[0]);
  const std::string digits = match.str(5);
  if (zone < 1 || zone > 60 || band == std::string_view::npos || digits.size() % 2 == 1 || digits.size() > 10) {
    return std::nullopt;
  }
  static constexpr std::array<std::string_view, 3> kColumnSets = {"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};
  const std::size_t column = kColumnSets[(zone - 1) % 3].find(match.str(3)[0]);
  constexpr std::string_view kRows = "ABCDEFGHJKLMNPQRSTUV";
  const std::size_t row = kRows.find(match.str(4)[0]);
  if (column == std::string_view::npos || row == std::string_view::npos) return std::nullopt;
  double easting = (static_cast<double>(column) + 1) * 100000;
  const int rowIndex = ((static_cast<int>(row) - (zone % 2 == 0 ? 5 : 0)) % 20 + 20) % 20;
  double northing = rowIndex * 100000.0;
  static constexpr std::array<double, 20> kBandMinimumNorthing = {
      1100000, 2000000, 2800000, 3700000, 4600000, 5500000, 6400000, 7300000, 8200000, 9100000,
      0,       800000,  1700000, 2600000, 3500000, 4400000, 5300000, 6200000, 7000000, 7900000};
  while (northing < kBandMinimumNorthing[band]) northing += 2000000;
  const std::size_t n = digits.size() / 2;
  const double unit = std::pow(10.0, 5 - static_cast<double>(n));
  if (n > 0) {
    easting += std::stod(digits.substr(0, n)) * unit;
    northing += std::stod(digits.substr(n)) * unit;
  }
  easting += unit / 2;
  northing += unit / 2;
  const bool northern = band >= kBands.find('N');
  const auto point = utmToLatLng(northern, zone, easting, northing);
  if (!point) return std::nullopt;
  const double bottom = 8.0 * static_cast<double>(band) - 80;
  const double top = match.str(2)[0] == 'X' ? 84 : bottom + 8;
  if (point->latitude < bottom - 1 || point->latitude > top + 1) return std::nullopt;
  return point;
}

std::optional<ParsedCoordinate> readUtm(std::string_view text) {
  const std::string upperText = upper(text);
  const auto tokens = blankSeparated(upperText);
  std::string_view zoneText;
  std::string_view bandText;
  std::string_view eastingText;
  std::string_view northingText;
  if (tokens.size() == 3 && tokens[0].size() >= 2) {
    zoneText = tokens[0].substr(0, tokens[0].size() - 1);
    bandText = tokens[0].substr(tokens[0].size() - 1);
    eastingText = tokens[1];
    northingText = tokens[2];
  } else if (tokens.size() == 4) {
    zoneText = tokens[0];
    bandText = tokens[1];
    eastingText = tokens[2];
    northingText = tokens[3];
  } else {
    return std::nullopt;
  }
  if (!std::regex_match(std::string(bandText), coordinatePattern(utmBandPattern))) return std::nullopt;
  const auto zone = wholeNumber(zoneText);
  if (!zone || *zone < 1 || *zone > 60) return std::nullopt;
  const auto stripUnit = [](std::string_view value, std::string_view longUnit, char shortUnit) {
    if (value.ends_with(longUnit)) return value.substr(0, value.size() - longUnit.size());
    if (value.ends_with(shortUnit)) return value.substr(0, value.size() - 1);
    return value;
  };
  const auto easting = realNumber(stripUnit(eastingText, "ME", 'E'));
  const auto northing = realNumber(stripUnit(northingText, "MN", 'N'));
  if (!easting || !northing) return std::nullopt;
  const auto point = utmToLatLng(bandText[0] >= 'N', static_cast<int>(*zone), *easting, *northing);
  if (!point) return std::nullopt;
  ParsedCoordinate result;
  result.latitude = point->latitude;
  result.longitude = point->longitude;
  result.form = "UTM";
  return result;
}

std::optional<ParsedCoordinate> readKCode(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view rest = lower;
  if (rest.starts_with("k:")) {
    rest.remove_prefix(2);
  } else if (rest.starts_with("k\xEF\xBC\x9A")) {  // full-width colon
    rest.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  if (rest.size() != 9) return std::nullopt;
  constexpr std::string_view kAlphabet = "0123456789abcdefghijkmnpqrstuvwxyz";  // no l, no o
  std::array<std::int64_t, 9> values{};
  for (std::size_t i = 0; i < 9; ++i) {
    const std::size_t at = kAlphabet.find(rest[i]);
    if (at == std::string_view::npos) return std::nullopt;
    values[i] = static_cast<std::int64_t>(at);
  }
  // Characters first..first+3, the last one most significant.
  const auto base34 = [&](std::size_t first) {
    std::int64_t number = 0;
    for (std::size_t i = first + 4; i-- > first;) number = number * 34 + values[i];
    return number;
  };
  std::int64_t x = base34(1) * 250 / 9;
  std::int64_t y = base34(5) * 250 / 9;
  if (rest[0] == '5' || rest[0] == '8') x += 35000000;
  if (rest[0] <= '6') y += 35000000;
  const double latitude = static_cast<double>(y + 5000000) / 1e6;
  const double longitude = static_cast<double>(x + 70000000) / 1e6;
  if (!inRange(latitude, longitude)) return std::nullopt;
  ParsedCoordinate point = applyTextDatum(CoordinateDatumPrefix::gcj02, latitude, longitude);
  point.form = "K";
  return point;
}

}  // namespace orvane::user_data
