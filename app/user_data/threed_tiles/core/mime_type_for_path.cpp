/*
 * Finds the content type of a path by comparing its lowered extension with a fixed table.
 */
#include "user_data/threed_tiles/core/mime_type_for_path.h"

#include <array>
#include <string>
#include <utility>

namespace orvane::user_data {
namespace {

// Keys must be lower case and without a dot, or they never match. The array size must equal the
// number of entries: a larger one leaves empty pairs, and a path ending in "." would match those
// and get an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kMimeTypes{{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"svg", "image/svg+xml"},
    {"ktx2", "image/ktx2"},
    {"glb", "model/gltf-binary"},
    {"txt", "text/plain; charset=utf-8"},
    {"md", "text/plain; charset=utf-8"},
}};

}  // namespace

std::string_view mimeTypeForPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  // A dot in a folder name counts too: "a.b/c" gives "b/c", which is not in the table.
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& [known, type] : kMimeTypes) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace orvane::user_data
