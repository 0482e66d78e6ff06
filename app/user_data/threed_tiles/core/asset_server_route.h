#pragma once

#include <string>
#include <string_view>

namespace orvane::user_data {

// The paths of the 3D tiles loopback server.
inline constexpr std::string_view kThreeDTilesRootRoute = "/g3droot/v1/3dtiles/root.json";
inline constexpr std::string_view kThreeDTilesTilePrefix = "/g3dtiles/";
inline constexpr std::string_view kThreeDTilesUpstreamTilePrefix = "/v1/3dtiles/datasets/";
inline constexpr std::string_view kThreeDTilesUpstreamRootPath = "/v1/3dtiles/root.json";
inline constexpr std::string_view kThreeDTilesAssetPrefix = "assets/google3d/";

// What a request to the loopback server asks for.
enum class AssetServerRouteKind { notFound, rootProxy, tileProxy, asset };

struct AssetServerRoute {
  AssetServerRouteKind kind = AssetServerRouteKind::notFound;
  // tileProxy: the upstream path ("/v1/3dtiles/datasets/..."), still encoded;
  // asset: the decoded asset name ("assets/google3d/...").
  std::string target{};
  bool operator==(const AssetServerRoute&) const = default;
};

// The route of a request by its method (compared exactly) and the raw path
// of its URI (without the query, not decoded). Only "GET" is served; a tile
// path must stay under the datasets prefix and an asset name under the asset
// folder, neither holding "..".
AssetServerRoute routeAssetServerRequest(std::string_view method, std::string_view rawPath);

// The text with every "%XX" escape of two hexadecimal digits turned into its
// byte; a "%" not followed by two hexadecimal digits is kept as it is.
std::string percentDecoded(std::string_view text);

}  // namespace orvane::user_data
