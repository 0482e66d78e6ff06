#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "planning/file_import/core/external_file_content.h"

namespace orvane::planning {

// A SER recording to open in the SER viewer. Without a URI the recording is
// named by its path alone (the caller builds the file URI from it).
struct SerRecordingRequest {
  std::string uri;
  std::optional<std::string> path;
  std::string name;

  bool operator==(const SerRecordingRequest&) const = default;
};

// A KMZ archive still to unpack: the KML document found in `bytes` becomes
// the content named `kmlName` of type kKmlMimeType.
struct KmzArchivePayload {
  std::string kmlName;
  std::string bytes;

  bool operator==(const KmzArchivePayload&) const = default;
};

// What a payload of the external-file channel asks for: nothing (no text, or
// no payload at all: dropped without a message), a SER recording, an archive
// to unpack, or a file to import.
using ExternalFilePayload = std::variant<std::monostate, SerRecordingRequest, KmzArchivePayload, ExternalFileContent>;

// Reads a channel payload with the optional keys "uri", "path", "name",
// "kind", "mimeType", "bytes" (a byte array) and "text". A key of the wrong
// type counts as missing; "uri", "path" and "name" are trimmed, the text is
// kept as it arrived.
ExternalFilePayload readExternalFilePayload(const nlohmann::json& payload);

// Whether a name, URI or path, cut at its first "?" or "#", ends in ".ser"
// (case ignored).
bool isSerPath(std::string_view text);

// Whether a file is a KMZ archive: its name ends in ".kmz" or its MIME type
// contains "google-viviz.kmz" (case ignored).
bool isKmzFile(std::string_view name, std::string_view mimeType);

// The name of the KML document of the archive `name`: its extension replaced
// by ".kml" (added when it has none).
std::string kmlNameOf(std::string_view name);

// Whether a text holds nothing but white space.
bool isBlankText(std::string_view text);

// The key by which a repeat of a channel file is known: the name, ":" and
// the length of the text in characters (code points of its UTF-8), so that
// the text itself need not be kept.
std::string payloadRepeatKey(const ExternalFileContent& content);

// The display name of a URI: its last path segment, else its path, else
// kImportedFileName. Query and fragment are no part of it.
std::string uriDisplayName(std::string_view uri);

}  // namespace orvane::planning
