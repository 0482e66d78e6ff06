// The content types the 3D tiles server gives its assets and tiles.
#include <gtest/gtest.h>

#include "user_data/threed_tiles/core/mime_type_for_path.h"

namespace orvane::user_data {
namespace {

TEST(MimeTypeForPath, TheWholeTable) {
  // The text formats, JSON and scripts among them, carry the UTF-8 charset; images, models and
  // WebAssembly are given without one.
  const std::pair<const char*, const char*> table[] = {
      {"a.html", "text/html; charset=utf-8"},       {"a.js", "text/javascript; charset=utf-8"},
      {"a.mjs", "text/javascript; charset=utf-8"},  {"a.css", "text/css; charset=utf-8"},
      {"a.json", "application/json; charset=utf-8"}, {"a.wasm", "application/wasm"},
      {"a.png", "image/png"},                       {"a.jpg", "image/jpeg"},
      {"a.jpeg", "image/jpeg"},                     {"a.gif", "image/gif"},
      {"a.svg", "image/svg+xml"},                   {"a.ktx2", "image/ktx2"},
      {"a.glb", "model/gltf-binary"},               {"a.txt", "text/plain; charset=utf-8"},
      {"a.md", "text/plain; charset=utf-8"},
  };
  for (const auto& [path, type] : table) EXPECT_EQ(mimeTypeForPath(path), type) << path;
}

// The extension is what follows the last dot, compared without regard to case, so "page.min.Js"
// counts as js. In "a.json/file" it would be "json/file", which is not in the table. Whatever the
// table lacks falls back to application/octet-stream.
TEST(MimeTypeForPath, ByTheLastDotInAnyCase) {
  EXPECT_EQ(mimeTypeForPath("assets/google3d/TILE.GLB"), "model/gltf-binary");
  EXPECT_EQ(mimeTypeForPath("assets/google3d/page.min.Js"), "text/javascript; charset=utf-8");
  // Without a dot there is no extension to look up, so the fallback applies.
  EXPECT_EQ(mimeTypeForPath("assets/google3d/README"), "application/octet-stream");
  EXPECT_EQ(mimeTypeForPath("assets/google3d/data.bin"), "application/octet-stream");
  // A dot at the very end leaves an empty extension, which gets the fallback too.
  EXPECT_EQ(mimeTypeForPath("assets/google3d/trailing."), "application/octet-stream");
  // The last dot of the whole path counts, even in a folder name.
  EXPECT_EQ(mimeTypeForPath("a.json/file"), "application/octet-stream");
}

}  // namespace
}  // namespace orvane::user_data
