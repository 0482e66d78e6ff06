#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "host/core/usdz_scene.h"

namespace orvane::host {

using Rgb = std::array<double, 3>;

// The system services that turn a material's diffuse contents into texture
// bytes, supplied by the host. Each answers nothing when it cannot.
struct ContentReaders {
  // The bytes of the file at a path.
  std::function<std::optional<Bytes>(const std::string& path)> readFile;
  // The bytes of the local file a URL names.
  std::function<std::optional<Bytes>(const std::string& url)> readUrl;
  // A whole image (see wholeImage) encoded as PNG.
  std::function<std::optional<Bytes>(const DiffuseImage& image)> encodePng;
};

// Whether an image has a size and exactly its pixels' bytes.
bool wholeImage(const DiffuseImage& image);

// The texture bytes of diffuse contents: bytes as they are, the file of a URL
// or path as it is (whatever its format), an image encoded as PNG; nothing
// for anything else, an unreadable file or an image that cannot be encoded.
std::optional<Bytes> pngData(const DiffuseContents& contents, const ContentReaders& readers);
std::optional<Bytes> pngData(const DiffuseImage& image, const ContentReaders& readers);

// The colour of diffuse contents: the first three components of a colour
// with more than two; nothing for anything else.
std::optional<Rgb> rgb(const DiffuseContents& contents);

}  // namespace orvane::host
