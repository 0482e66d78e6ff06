#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// The embedded file text: "EMBED:" + file name + ":" + the file's bytes in
// standard Base64 (padded). Marker photos and model textures travel in it
// inside JSON: shared plan documents, synced marker items, the photo
// migration. The name ends at the first ":" after the prefix; readers also
// take the older prefix "EMBED::". An entry with nothing after the name's
// colon carries only the name.
inline constexpr std::string_view kEmbeddedFilePrefix = "EMBED:";

// A text that the embedded-file readers refuse: the message says what was
// wrong ("Malformed embedded marker photo", ...).
class EmbeddedFileFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One embedded photo: a safe file name and its bytes (empty for an entry
// that carries only the name).
struct EmbeddedPhoto {
  std::string name;
  std::string bytes;
  friend bool operator==(const EmbeddedPhoto&, const EmbeddedPhoto&) = default;
};

// One embedded model texture: the name it was sent under (not used for
// storing) and its bytes, never empty.
struct EmbeddedTexture {
  std::string name;
  std::string bytes;
  friend bool operator==(const EmbeddedTexture&, const EmbeddedTexture&) = default;
};

// "EMBED:" + name + ":" + Base64 of the bytes.
std::string embeddedFileText(std::string_view name, std::string_view bytes);

// Whether the text starts with "EMBED:".
bool isEmbeddedFileText(std::string_view text);

// A remote picture reference: a text starting "SERVER:", or a URI whose
// scheme is not "file".
bool isRemotePictureReference(std::string_view text);

// The photo of an embedded file text; none for a text without the prefix.
// Throws EmbeddedFileFormatError "Malformed embedded marker photo" (no ":"
// after the name, or an empty name), "Unsafe embedded marker photo filename"
// (a name isSafeFileName refuses) or "Malformed embedded marker photo data"
// (the Base64 does not decode).
std::optional<EmbeddedPhoto> parseEmbeddedPhoto(std::string_view text);

// The name of an embedded entry, the text after the prefix up to the next
// ":", when it is not empty and a safe file name; none otherwise. Kept for an
// entry whose data cannot be read.
std::optional<std::string> embeddedEntryName(std::string_view text);

// The texture of an embedded file text. Throws EmbeddedFileFormatError
// "Malformed embedded model texture" (no prefix, no ":", an empty name or
// nothing after the colon), "Unsafe embedded model texture filename" or
// "Malformed embedded model texture data". Whether the bytes are an image is
// the caller's check.
EmbeddedTexture parseEmbeddedTexture(std::string_view text);

// The lines of a "pictures" text: split at "\n" / "\r\n" (lines are not
// trimmed), empty lines dropped; views into `text`.
std::vector<std::string_view> pictureLines(std::string_view text);

// The picture reference of one item of a "pictures" list: a text as it is,
// another value in its JSON form; none for null and an empty text.
template <typename Json>
std::optional<std::string> pictureReferenceOf(const Json& item) {
  std::string text = item.is_string() ? item.template get<std::string>() : item.is_null() ? std::string() : item.dump();
  if (text.empty()) return std::nullopt;
  return text;
}

// The picture references of a marker's "pictures" value: a JSON list (each
// item as pictureReferenceOf reads it) or one text split into pictureLines.
// Anything else gives no references.
template <typename Json>
std::vector<std::string> pictureReferences(const Json& pictures) {
  std::vector<std::string> references;
  if (pictures.is_array()) {
    for (const auto& item : pictures) {
      if (std::optional<std::string> text = pictureReferenceOf(item)) references.push_back(std::move(*text));
    }
  } else if (pictures.is_string()) {
    for (const std::string_view line : pictureLines(pictures.template get_ref<const std::string&>())) {
      references.emplace_back(line);
    }
  }
  return references;
}

}  // namespace orvane::user_data
