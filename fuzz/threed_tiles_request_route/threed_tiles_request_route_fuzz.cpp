// Fuzzes the routing of 3D tiles server requests on any method and path: an
// asset never leaves its folder and a tile never leaves the datasets.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/threed_tiles/core/asset_server_route.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t space = input.find(' ');
  const std::string_view method = space == std::string_view::npos ? "GET" : input.substr(0, space);
  const std::string_view path = space == std::string_view::npos ? input : input.substr(space + 1);
  const AssetServerRoute route = routeAssetServerRequest(method, path);
  if (route.kind != AssetServerRouteKind::notFound && method != "GET") orvane::fuzz::finding("served a method other than GET");
  if (route.kind == AssetServerRouteKind::asset &&
      (!route.target.starts_with(kThreeDTilesAssetPrefix) || route.target.find("..") != std::string::npos)) {
    orvane::fuzz::finding("an asset name outside the asset folder");
  }
  if (route.kind == AssetServerRouteKind::tileProxy &&
      (!route.target.starts_with(kThreeDTilesUpstreamTilePrefix) || route.target.find("..") != std::string::npos)) {
    orvane::fuzz::finding("a tile path outside the datasets");
  }
  return 0;
}
