/*
 * Decides from method and path alone what a request asks for, without doing any of the work
 * itself. The checks go from the method to the fixed root path, the tile prefix and last the asset
 * names; a request that fails them gets the default route, notFound. Tile paths are passed on
 * still encoded, asset names decoded.
 */
#include "user_data/threed_tiles/core/asset_server_route.h"

namespace orvane::user_data {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      // Skips the two digits, so decoded bytes are not decoded again: "%252e" gives "%2e".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

AssetServerRoute routeAssetServerRequest(std::string_view method, std::string_view rawPath) {
  if (method != "GET") return {};
  if (rawPath == kThreeDTilesRootRoute) return {.kind = AssetServerRouteKind::rootProxy};
  if (rawPath.starts_with(kThreeDTilesTilePrefix)) {
    // The "/" behind "/g3dtiles" stays: the remainder is an absolute path.
    const std::string_view upstream = rawPath.substr(kThreeDTilesTilePrefix.size() - 1);
    // A path with the tile prefix ends here either way and is never tried as an asset.
    if (!upstream.starts_with(kThreeDTilesUpstreamTilePrefix) || upstream.find("..") != std::string_view::npos) return {};
    return {.kind = AssetServerRouteKind::tileProxy, .target = std::string(upstream)};
  }
  // Decoded first, so that an escaped "." or "/" cannot slip a ".." past the check.
  std::string name = percentDecoded(rawPath);
  // "//assets/google3d/a.js" loses both slashes; a path of slashes alone becomes empty and fails
  // the prefix test.
  const std::size_t start = name.find_first_not_of('/');
  name.erase(0, start == std::string::npos ? name.size() : start);
  if (!name.starts_with(kThreeDTilesAssetPrefix) || name.find("..") != std::string::npos) return {};
  return {.kind = AssetServerRouteKind::asset, .target = std::move(name)};
}

}  // namespace orvane::user_data
