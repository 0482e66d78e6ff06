#include "user_data/coordinates/core/shared_link_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace orvane::user_data {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<double> decimal(std::string_view text) {
  text = trimmed(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

bool isWebSharedLink(const SharedLinkParts& link, std::string_view webHost) {
  const std::string host = lower(webHost);
  if (host.empty() || lower(link.scheme) != "https") return false;
  const std::string linkHost = lower(link.host);
  if (linkHost != host && linkHost != "www." + host) return false;
  const std::string path = lower(link.path);
  return path == "/o" || path == "/o/";
}

LinkParameters splitLinkParameters(std::string_view text) {
  LinkParameters parameters;
  for (const std::string_view piece : splitAt(text, '&')) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    parameters[std::string(piece.substr(0, equals))] = std::string(piece.substr(equals + 1));
  }
  return parameters;
}

std::optional<std::string> firstNonBlankValue(const LinkParameters& parameters,
                                              const std::vector<std::string>& aliases) {
  for (const auto& alias : aliases) {
    const auto found = parameters.find(alias);
    if (found != parameters.end() && !trimmed(found->second).empty()) return found->second;
  }
  return std::nullopt;
}

std::pair<std::optional<LinkPoint>, std::optional<double>> readPointWithHeight(
    const std::function<std::optional<LinkPoint>(std::string_view)>& fallback, const std::optional<std::string>& value) {
  if (!value) return {std::nullopt, std::nullopt};
  const auto pieces = splitAt(*value, ',');
  if (pieces.size() < 2) return {fallback ? fallback(*value) : std::nullopt, std::nullopt};
  const auto latitude = decimal(pieces[0]);
  const auto longitude = decimal(pieces[1]);
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
    return {std::nullopt, std::nullopt};
  }
  return {LinkPoint{*latitude, *longitude}, pieces.size() >= 3 ? decimal(pieces[2]) : std::nullopt};
}

}  // namespace orvane::user_data
