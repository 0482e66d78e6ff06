#include "geodata/elevation/core/hgt_tiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {

std::string formatHgtTileName(int latitude, int longitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%c%02d%c%03d", latitude < 0 ? 'S' : 'N', std::abs(latitude),
                longitude < 0 ? 'W' : 'E', std::abs(longitude));
  return text;
}

std::optional<std::pair<int, int>> parseHgtTileName(std::string_view name) {
  if (name.size() != 7) return std::nullopt;
  const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      value = value * 10 + (name[i] - '0');
    }
    return value;
  };
  const char ns = name[0];
  const char ew = name[3];
  const auto latitude = digits(1, 2);
  const auto longitude = digits(4, 3);
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W') || !latitude || !longitude) return std::nullopt;
  return std::pair{ns == 'S' ? -*latitude : *latitude, ew == 'W' ? -*longitude : *longitude};
}

std::optional<int> detectHgtSamplesPerSide(std::uint64_t byteLength) {
  constexpr int kSides[] = {3601, 1201};
  for (const int side : kSides) {
    if (byteLength == std::uint64_t(side) * side * 2) return side;
  }
  for (const int side : kSides) {
    if (byteLength >= std::uint64_t(side) * side * 2) return side;
  }
  return std::nullopt;
}

std::string extractTarPayload(std::string_view archive) {
  constexpr std::size_t kHeader = 512;
  if (archive.size() < kHeader) return {};
  std::uint64_t size = 0;
  for (std::size_t i = 124; i < 124 + 11; ++i) {
    const char digit = archive[i];
    if (digit < '0' || digit > '7') break;
    size = size * 8 + std::uint64_t(digit - '0');
  }
  if (size == 0 || archive.size() - kHeader < size) size = kHgt1201Bytes;
  // A fallback size the archive cannot hold is cut at its end.
  return std::string(archive.substr(kHeader, std::min<std::uint64_t>(size, archive.size() - kHeader)));
}

std::vector<std::int16_t> decodeHgtSamples(std::span<const std::byte> bytes, int samplesPerSide,
                                           std::string_view source) {
  if (samplesPerSide != 3601 && samplesPerSide != 1201) {
    throw ElevationDataError(std::string(source) + ": " + std::to_string(samplesPerSide) + " samples per side");
  }
  const std::size_t count = std::size_t(samplesPerSide) * samplesPerSide;
  if (bytes.size() / 2 < count) {
    throw ElevationDataError(std::string(source) + ": " + std::to_string(bytes.size()) + " bytes hold fewer than " +
                             std::to_string(count) + " samples");
  }
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto high = static_cast<std::uint16_t>(bytes[2 * i]);
    const auto low = static_cast<std::uint16_t>(bytes[2 * i + 1]);
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
  }
  return samples;
}

std::optional<std::string> hgtTileNameOfFile(std::string_view fileName, std::uint64_t byteLength) {
  const auto slash = fileName.find_last_of('/');
  std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto endsWith = [&](std::string_view ending) {
    return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
  };
  constexpr std::string_view kEndings[] = {".HGT", ".HGT.GZ", ".HGT.ZIP", ".ZIP", ".GZ"};
  if (std::none_of(std::begin(kEndings), std::end(kEndings), endsWith)) return std::nullopt;
  static const std::regex kTileName("[NS]\\d{2}[EW]\\d{3}");
  std::smatch match;
  if (!std::regex_search(name, match, kTileName)) return std::nullopt;
  const bool packed = endsWith(".ZIP") || endsWith(".GZ");
  if (!packed && !detectHgtSamplesPerSide(byteLength)) return std::nullopt;
  return match.str();
}

}  // namespace orvane::geodata
