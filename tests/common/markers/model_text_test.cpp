/*
 * Pins down the text-level handling of marker models: hashing, recognising KML geometry, finding
 * and replacing texture references, and deciding whether a stored model record fits a publish
 * snapshot. Most of it works line by line on plain strings, so spacing, letter case and line
 * endings are part of what is expected. The backend file host comes from shared preferences and
 * has to be set before a texture URL can be recognised.
 */
#include "common/markers/model_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/markers/marker_publish_snapshot.h"
#include "common/markers/model_upload.h"
#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

TEST(ModelTextTest, Md5IsLowerCaseHex) {
  EXPECT_EQ(modelTextMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(modelTextMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Blank lines, # comments and leading spaces are passed over; the first line left decides. A
// kml_polygon after a vertex line therefore does not count, and text with no content line gives
// false.
TEST(ModelTextTest, KmlGeometryIsTheFirstContentLine) {
  EXPECT_TRUE(isKmlGeometryText("# roof\n\n  kml_polygon 1 2 3"));
  EXPECT_FALSE(isKmlGeometryText("v 0 0 0\nkml_polygon"));
  EXPECT_FALSE(isKmlGeometryText("# only a comment"));
}

TEST(ModelTextTest, TextureUrlsAreFoundOnlyWhenTheyPointAtTheBackend) {
  platform::Preferences::instance().setString(kBackendFileHostKey, "files.example-hosting.test");
  EXPECT_TRUE(mentionsTexture("usemtl a\nMAP_KD tex.png"));
  EXPECT_FALSE(mentionsTexture("map_k d"));
  const std::string stored = "https://files.example-hosting.test/abc/tex.png";
  // Options before the URL and the trailing spaces with the carriage return must not end up in the
  // result, or it would differ from the stored URL.
  EXPECT_EQ(findTextureUrlInModel("v 1 2 3\n  map_Kd -s 1 " + stored + "  \r\nf 1 2 3"), stored);
  EXPECT_EQ(findTextureUrlInModel("map_Kd tex.png\nmap_kd " + stored), stored) << "the first line with a backend URL";
  EXPECT_EQ(findTextureUrlInModel("map_Kd http://files.example-hosting.test/tex.png"), std::nullopt);
  EXPECT_EQ(findTextureUrlInModel("map_Kd tex.png"), std::nullopt);
}

TEST(ModelTextTest, InjectedUrlsReplaceTheLastWordOfEveryTextureLine) {
  // Indentation and each line ending survive, while runs of spaces between words shrink to one. A
  // bare map_kd has no word to replace and stays, as does usemap_kd, which merely contains the
  // keyword.
  const std::string text = "mtllib a.mtl\r\n  map_Kd   -s 1 1  old.png\r\nmap_kd\nMAP_KD x.jpg\nusemap_kd y";
  EXPECT_EQ(injectTextureUrl(text, "https://f/t.png"),
            "mtllib a.mtl\r\n  map_Kd -s 1 1 https://f/t.png\r\nmap_kd\nMAP_KD https://f/t.png\nusemap_kd y");
}

TEST(ModelTextTest, RecordsMatchTheSnapshotByTypeAndVersion) {
  MarkerPublishSnapshot script;
  script.modelImported = false;
  MarkerPublishSnapshot imported;
  imported.modelImported = true;
  MarkerPublishSnapshot skipOrigin = script;
  skipOrigin.modelSkipOrigin = true;
  const std::string scriptText = "box 1 2 3";

  struct Case {
    const char* what;
    nlohmann::ordered_json record;
    const MarkerPublishSnapshot& snapshot;
    std::string text;
    bool acceptMissingType;
    bool matches;
  };
  // A missing type matches only where the caller accepts it. For script text, version 2 fits a
  // snapshot that skips the origin and version 0 fits one that does not; " 2" reads as 2, but "2a"
  // fits neither.
  const std::vector<Case> cases = {
      {"imported obj", {{"type", "obj"}}, imported, "v 0 0 0", false, true},
      {"imported but script record", {{"type", "obj-ex"}}, imported, "v 0 0 0", false, false},
      {"no type, not accepted", nlohmann::ordered_json::object(), imported, "v", false, false},
      {"no type, accepted", nlohmann::ordered_json::object(), imported, "v", true, true},
      {"script version 0", {{"type", "obj-ex"}, {"version", 0}}, script, scriptText, false, true},
      {"script version 2", {{"type", "obj-ex"}, {"version", 2}}, script, scriptText, false, false},
      {"skip origin needs a version", {{"type", "obj-ex"}}, skipOrigin, scriptText, false, false},
      {"skip origin, version as text", {{"type", "obj-ex"}, {"version", " 2"}}, skipOrigin, scriptText, false, true},
      {"skip origin, unreadable version",
       {{"type", "obj-ex"}, {"version", "2a"}},
       skipOrigin,
       scriptText,
       false,
       false},
      {"kml geometry ignores the version", {{"type", "obj-ex"}}, skipOrigin, "kml_polygon 1", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(modelMatchesSnapshot(c.record, c.snapshot, c.text, c.acceptMissingType), c.matches);
  }
}

}  // namespace
}  // namespace orvane::common
