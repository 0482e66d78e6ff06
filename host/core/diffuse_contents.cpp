/*
 * Turns a material's diffuse contents into texture bytes or a plain colour. The contents are a
 * variant, and one visit decides for each alternative whether its bytes are passed on, a reader
 * supplied by the host is called, or nothing comes back. Colours give no texture bytes, and rgb
 * answers for them instead.
 */
#include "host/core/diffuse_contents.h"

#include <limits>

namespace orvane::host {

namespace {

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// C++17 needs this guide to deduce the lambdas' types from the braces of Overloaded{...}.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

template <typename Reader, typename Argument>
std::optional<Bytes> ask(const Reader& reader, const Argument& argument) {
  // Calling an empty std::function would throw, so a reader left unset counts as one that cannot
  // answer.
  if (!reader) return std::nullopt;
  return reader(argument);
}

}  // namespace

bool wholeImage(const DiffuseImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  // Dividing keeps the check itself from overflowing, and height is above 0 here. A 2 by 3 image
  // must hold 24 bytes.
  if (width > std::numeric_limits<std::size_t>::max() / 4 / height) return false;
  return image.rgba.size() == width * height * 4;
}

std::optional<Bytes> pngData(const DiffuseImage& image, const ContentReaders& readers) {
  // An encoder is only ever handed pixels that fill the image.
  if (!wholeImage(image)) return std::nullopt;
  return ask(readers.encodePng, image);
}

std::optional<Bytes> pngData(const DiffuseContents& contents, const ContentReaders& readers) {
  // std::visit wants the same return type from each lambda, so those returning nullopt or plain
  // bytes spell it out.
  return std::visit(Overloaded{
                        [](const std::monostate&) -> std::optional<Bytes> { return std::nullopt; },
                        [](const Bytes& bytes) -> std::optional<Bytes> { return bytes; },
                        [&](const DiffuseUrl& url) { return ask(readers.readUrl, url.url); },
                        [&](const DiffusePath& path) { return ask(readers.readFile, path.path); },
                        [&](const DiffuseImage& image) { return pngData(image, readers); },
                        [](const DiffuseColor&) -> std::optional<Bytes> { return std::nullopt; },
                    },
                    contents);
}

std::optional<Rgb> rgb(const DiffuseContents& contents) {
  const auto* color = std::get_if<DiffuseColor>(&contents);
  if (color == nullptr || color->components.size() <= 2) return std::nullopt;
  return Rgb{color->components[0], color->components[1], color->components[2]};
}

}  // namespace orvane::host
