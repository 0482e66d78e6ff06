#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "planning/map_settings/core/app_link_parser.h"

namespace orvane::planning {

// The product web site's host name (a setting); its "www." form is taken too.
inline constexpr const char* kAppLinkWebHostKey = "app_links.web_host";
inline constexpr const char* kDefaultAppLinkWebHost = "orvane.app";

// The web hosts of the setting, blank for the default.
AppLinkWebHosts appLinkWebHosts();

// parseAppLink with the coordinate text reader of the place search as the
// resolver and the web hosts of the setting. A text that is no app link is
// logged with the reason.
std::optional<AppLinkRequest> parseAppLinkWithDefaults(std::string_view uri);

}  // namespace orvane::planning
