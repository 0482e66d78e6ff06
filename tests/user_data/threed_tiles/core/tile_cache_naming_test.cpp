// Tile file extensions and the JSON tiles that are never stored.
#include <gtest/gtest.h>

#include "user_data/threed_tiles/core/tile_cache_naming.h"

namespace orvane::user_data {
namespace {

TEST(TileCacheExtension, TheLastSegmentsExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/v1/3dtiles/datasets/CgA/files/UlFR.glb", ".glb"},
      {"/v1/3dtiles/datasets/CgA/files/AbC.json", ".json"},
      {"/v1/3dtiles/datasets/CgA/files/a.12345678", ".12345678"},
      {"/v1/3dtiles/datasets/CgA/files/a.123456789", ""},  // more than 8 characters
      {"/v1/3dtiles/datasets/CgA/files/a.gl-b", ""},       // not only letters and digits
      {"/v1/3dtiles/datasets/CgA/files/noext", ""},
      {"/v1/3dtiles/datasets/a.b/files/noext", ""},        // a dot in a folder does not count
      {"/v1/3dtiles/datasets/CgA/files/a.tar.gz", ".gz"},
      {"/v1/3dtiles/datasets/CgA/files/a.", ""},
      {"/v1/3dtiles/datasets/CgA/files/", ""},
      {".glb", ".glb"},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(tileCacheExtension(path), extension) << path;
}

TEST(IsSessionBoundJson, OnlyJsonNamesWithASession) {
  EXPECT_TRUE(isSessionBoundJson("abc.json", R"({"uri":"/x.glb?session=123"})"));
  EXPECT_TRUE(isSessionBoundJson("abc.JSON", "session="));
  EXPECT_FALSE(isSessionBoundJson("abc.json", R"({"uri":"/x.glb"})"));
  EXPECT_FALSE(isSessionBoundJson("abc.glb", "glTF...session=..."));
  EXPECT_FALSE(isSessionBoundJson("json", "session="));
}

}  // namespace
}  // namespace orvane::user_data
