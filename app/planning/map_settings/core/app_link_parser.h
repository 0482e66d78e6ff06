#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/geo/geo_point.h"
#include "map/overlays/controller/core/deep_link.h"

namespace orvane::planning {

// The fields of a shared planning link, as the home map applies them.
using AppLinkRequest = map::DeepLink;

// Which parameter names a link uses: the current one, or those of the two
// mobile editions that older shared links still carry.
enum class AppLinkDialect { modern, proAndroid, proIos };

// Reads a point written without a comma (degrees with hemisphere letters, a
// grid reference); none when it does not read.
using AppLinkCoordinateResolver = std::function<std::optional<common::GeoPoint>(std::string_view text)>;

// The two host names of the product web site whose "/o" links are app links.
struct AppLinkWebHosts {
  std::string bare;
  std::string www;
};

// Why a text is not an app link, for the log.
struct AppLinkRejection {
  std::string reason;
};

// The request of an app link, or why it is none. Accepted: "https" links to
// one of the web hosts with the path "/o" or "/o/", and links whose scheme is
// "orvane", "orvaneearth", "orvanepro" or "orvanelive" (any case). Never
// throws.
std::variant<AppLinkRequest, AppLinkRejection> readAppLink(std::string_view uri,
                                                           const AppLinkCoordinateResolver& resolver,
                                                           const AppLinkWebHosts& webHosts);

// readAppLink without the reason.
std::optional<AppLinkRequest> parseAppLink(std::string_view uri, const AppLinkCoordinateResolver& resolver,
                                           const AppLinkWebHosts& webHosts);

}  // namespace orvane::planning
