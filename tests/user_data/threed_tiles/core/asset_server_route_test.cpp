// Which requests the 3D tiles server proxies, serves from its assets or refuses.
#include <gtest/gtest.h>

#include "user_data/threed_tiles/core/asset_server_route.h"

namespace orvane::user_data {
namespace {

using Kind = AssetServerRouteKind;

// An empty route {} means the request is refused. The tile proxy strips "/g3dtiles" and passes the
// rest on only below "/v1/3dtiles/datasets/". Asset paths lose their leading slashes and are
// decoded before the check, so "%2e%2e" is refused just like "..". The method must be exactly
// "GET", in capitals.
TEST(AssetServerRoute, TheRouteTable) {
  const struct {
    const char* method;
    const char* path;
    AssetServerRoute route;
  } cases[] = {
      {"GET", "/g3droot/v1/3dtiles/root.json", {Kind::rootProxy, ""}},
      {"GET", "/g3dtiles/v1/3dtiles/datasets/CgA/files/a.glb", {Kind::tileProxy, "/v1/3dtiles/datasets/CgA/files/a.glb"}},
      {"GET", "/g3dtiles/v1/3dtiles/datasets/", {Kind::tileProxy, "/v1/3dtiles/datasets/"}},
      {"GET", "/g3dtiles/v1/3dtiles/datasets/a/../../root.json", {}},
      {"GET", "/g3dtiles/v1/3dtiles/root.json", {}},
      {"GET", "/g3dtiles/assets/google3d/google_3d_tiles.html", {}},
      {"GET", "/assets/google3d/google_3d_tiles.html", {Kind::asset, "assets/google3d/google_3d_tiles.html"}},
      {"GET", "///assets/google3d/lib/a.js", {Kind::asset, "assets/google3d/lib/a.js"}},
      {"GET", "/assets/google3d/my%20page.html", {Kind::asset, "assets/google3d/my page.html"}},
      {"GET", "/assets/google3d/../secret.txt", {}},
      {"GET", "/assets/google3d/%2e%2e/secret.txt", {}},
      {"GET", "/assets/google3d%2f..%2fx", {}},
      {"GET", "/assets/other/a.html", {}},
      {"GET", "/assets/google3d", {}},
      {"GET", "/", {}},
      {"GET", "", {}},
      {"POST", "/g3droot/v1/3dtiles/root.json", {}},
      {"HEAD", "/assets/google3d/google_3d_tiles.html", {}},
      {"get", "/assets/google3d/google_3d_tiles.html", {}},
      {"POST", "/g3dtiles/v1/3dtiles/datasets/a.glb", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(routeAssetServerRequest(c.method, c.path), c.route) << c.method << " " << c.path;
  }
}

TEST(AssetServerRoute, TheRootRouteIsMatchedExactly) {
  // The query is not part of the path; a longer or encoded path is no root.
  EXPECT_EQ(routeAssetServerRequest("GET", "/g3droot/v1/3dtiles/root.jsonx").kind, Kind::notFound);
  // "%2e" would decode to the missing dot, but the root path is compared as it came, unlike an
  // asset path.
  EXPECT_EQ(routeAssetServerRequest("GET", "/g3droot/v1/3dtiles/root%2ejson").kind, Kind::notFound);
}

TEST(PercentDecoded, DecodesEscapesAndKeepsBrokenOnes) {
  EXPECT_EQ(percentDecoded("a%20b%2F%2fc"), "a b//c");
  EXPECT_EQ(percentDecoded("100%"), "100%");
  // An escape needs two hex digits after the percent sign; a shorter one at the end stays as text.
  EXPECT_EQ(percentDecoded("%4"), "%4");
  // After the broken "%zz" decoding goes on, so "%41" still becomes "A".
  EXPECT_EQ(percentDecoded("%zz%41"), "%zzA");
  // The size is checked because the result is one zero byte, which a C string comparison would
  // take for empty.
  EXPECT_EQ(percentDecoded("%00").size(), 1u);
}

}  // namespace
}  // namespace orvane::user_data
