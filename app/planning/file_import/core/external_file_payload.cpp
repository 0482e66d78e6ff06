/*
 * Turns a JSON payload from the host into one of four results, using helpers that work on text
 * alone and keep no state. readExternalFilePayload() tests in a fixed order: a SER recording
 * first, then a KMZ archive, then plain text, and nothing if none fits.
 */
#include "planning/file_import/core/external_file_payload.h"

#include <algorithm>
#include <cctype>

namespace orvane::planning {
namespace {

// The cast is needed because std::isspace is undefined for negative values, which UTF-8 bytes
// above 0x7F become where char is signed.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A text value of the payload; a missing key or one of another type is none.
std::optional<std::string> textOf(const nlohmann::json& payload, const char* key) {
  const auto found = payload.find(key);
  if (found == payload.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Missing, mistyped and blank values all come out empty, so callers need a single test.
std::string trimmedTextOf(const nlohmann::json& payload, const char* key) {
  return trimmed(textOf(payload, key).value_or(std::string()));
}

// Without either mark find_first_of() gives npos, and substr() then keeps the whole text.
std::string_view cutAtQuery(std::string_view text) { return text.substr(0, text.find_first_of("?#")); }

// The size test comes first, since the subtraction would wrap around for a text shorter than the
// suffix.
bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool isSerPath(std::string_view text) { return endsWith(lowered(cutAtQuery(text)), ".ser"); }

bool isKmzFile(std::string_view name, std::string_view mimeType) {
  return endsWith(lowered(name), ".kmz") || lowered(mimeType).find("google-viviz.kmz") != std::string::npos;
}

// Directories in the name are kept: "maps/a.kmz" gives "maps/a.kml". "v1.2/track" gives
// "v1.2/track.kml", as its dot lies before the separator, and ".kmz" gives ".kmz.kml".
std::string kmlNameOf(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  // A dot before the last separator or leading the base name is no extension.
  const std::size_t baseStart = slash == std::string_view::npos ? 0 : slash + 1;
  if (dot != std::string_view::npos && dot > baseStart) return std::string(name.substr(0, dot)) + ".kml";
  return std::string(name) + ".kml";
}

// True for an empty text too.
bool isBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), isSpace); }

std::string payloadRepeatKey(const ExternalFileContent& content) {
  // Continuation bytes (10xxxxxx) do not start a character.
  const auto characters = std::count_if(content.text.begin(), content.text.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return content.name + ":" + std::to_string(characters);
}

std::string uriDisplayName(std::string_view uri) {
  std::string_view rest = cutAtQuery(uri);
  // The path follows the scheme and, with "//", the authority.
  if (const std::size_t colon = rest.find(':');
      colon != std::string_view::npos && rest.substr(0, colon).find('/') == std::string_view::npos) {
    rest.remove_prefix(colon + 1);
    if (rest.substr(0, 2) == "//") {
      rest.remove_prefix(2);
      const std::size_t slash = rest.find('/');
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
  }
  std::string_view path = rest;
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!segment.empty()) return std::string(segment);
  if (!rest.empty()) return std::string(rest);
  return std::string(kImportedFileName);
}

ExternalFilePayload readExternalFilePayload(const nlohmann::json& payload) {
  if (!payload.is_object()) return std::monostate{};
  const std::string uri = trimmedTextOf(payload, "uri");
  const std::string path = trimmedTextOf(payload, "path");
  std::string name = trimmedTextOf(payload, "name");
  if (!uri.empty() || !path.empty()) {
    // One sign is enough: the kind, or the ending of the name, URI or path. A missing kind is an
    // empty optional and never equals "ser".
    const bool ser = textOf(payload, "kind") == "ser" || isSerPath(name) || isSerPath(uri) || isSerPath(path);
    if (ser) {
      return SerRecordingRequest{uri, path.empty() ? std::nullopt : std::optional<std::string>(path), name};
    }
  }
  // Filled in only after the SER branch, so a recording without a name keeps it empty and
  // openSerRecording() can derive one from the URI.
  if (name.empty()) name = kImportedFileName;
  const std::string mimeType = textOf(payload, "mimeType").value_or(std::string());
  // Bytes count only as the JSON library's binary type and only for a KMZ file; otherwise the
  // payload is judged by its text.
  if (const auto bytes = payload.find("bytes"); bytes != payload.end() && bytes->is_binary() && isKmzFile(name, mimeType)) {
    const auto& binary = bytes->get_binary();
    return KmzArchivePayload{kmlNameOf(name), std::string(binary.begin(), binary.end())};
  }
  std::optional<std::string> text = textOf(payload, "text");
  if (!text || isBlankText(*text)) return std::monostate{};
  return ExternalFileContent{std::move(name), std::move(*text), mimeType};
}

}  // namespace orvane::planning
