#include "user_data/plans/core/embedded_file_text.h"

#include <cctype>

#include "base/base64_text.h"
#include "base/safe_file_name.h"

namespace orvane::user_data {
namespace {

// The text after "EMBED::" or "EMBED:"; the caller checked the prefix.
std::string_view afterPrefix(std::string_view text) {
  if (text.starts_with("EMBED::")) return text.substr(7);
  return text.substr(kEmbeddedFilePrefix.size());
}

}  // namespace

std::string embeddedFileText(std::string_view name, std::string_view bytes) {
  std::string text(kEmbeddedFilePrefix);
  text += name;
  text += ':';
  text += base::encodeBase64(bytes);
  return text;
}

std::vector<std::string_view> pictureLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool isEmbeddedFileText(std::string_view text) { return text.starts_with(kEmbeddedFilePrefix); }

bool isRemotePictureReference(std::string_view text) {
  if (text.starts_with("SERVER:")) return true;
  // A URI scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme != "file";
}

std::optional<EmbeddedPhoto> parseEmbeddedPhoto(std::string_view text) {
  if (!isEmbeddedFileText(text)) return std::nullopt;
  const std::string_view rest = afterPrefix(text);
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos || colon == 0) throw EmbeddedFileFormatError("Malformed embedded marker photo");
  const std::string_view name = rest.substr(0, colon);
  if (!base::isSafeFileName(name)) throw EmbeddedFileFormatError("Unsafe embedded marker photo filename");
  const std::string_view data = rest.substr(colon + 1);
  if (data.empty()) return EmbeddedPhoto{std::string(name), {}};
  std::optional<std::string> bytes = base::decodeBase64(data);
  if (!bytes) throw EmbeddedFileFormatError("Malformed embedded marker photo data");
  return EmbeddedPhoto{std::string(name), std::move(*bytes)};
}

std::optional<std::string> embeddedEntryName(std::string_view text) {
  if (!isEmbeddedFileText(text)) return std::nullopt;
  const std::string_view rest = afterPrefix(text);
  const std::string_view name = rest.substr(0, rest.find(':'));
  if (name.empty() || !base::isSafeFileName(name)) return std::nullopt;
  return std::string(name);
}

EmbeddedTexture parseEmbeddedTexture(std::string_view text) {
  if (!isEmbeddedFileText(text)) throw EmbeddedFileFormatError("Malformed embedded model texture");
  // Textures know only the one-colon prefix: "EMBED::x:..." names ":x", which is unsafe.
  const std::string_view rest = text.substr(kEmbeddedFilePrefix.size());
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) {
    throw EmbeddedFileFormatError("Malformed embedded model texture");
  }
  const std::string_view name = rest.substr(0, colon);
  if (!base::isSafeFileName(name)) throw EmbeddedFileFormatError("Unsafe embedded model texture filename");
  std::optional<std::string> bytes = base::decodeBase64(rest.substr(colon + 1));
  if (!bytes) throw EmbeddedFileFormatError("Malformed embedded model texture data");
  return EmbeddedTexture{std::string(name), std::move(*bytes)};
}

}  // namespace orvane::user_data
