#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// The first whole word of letters that ends in "MapError" ("RefererNotAllowedMapError"
// in "Google: RefererNotAllowedMapError at ..."), or none.
std::optional<std::string> extractMapErrorCode(std::string_view text);

// What the "google_maps_js" banner says after the desktop surface fell back
// from the Google web map to the raster map. Message keys, not texts.
struct GoogleFallbackBanner {
  // Compared between rebuilds so that an unchanged banner is not posted again.
  std::string signature;
  bool overQuota = false;
  // The error word of a rejected own key ("gm_authFailure" when the page
  // only said that).
  std::optional<std::string> rejected;
  std::string icon;
  std::string titleKey;
  std::string messageKey;
  // One action of the banner: its label key, icon and what it does.
  enum class Action { openCredentials, retryGoogle, openMapSources };
  struct ActionRow {
    std::string labelKey;
    std::string icon;
    Action action;
  };
  std::vector<ActionRow> actions;
};

// The banner for a fall-back with `reason` (the web map's failure text),
// or none when no banner applies (`fellBack` false or the provider is not
// Google). `ownKey`: the key in use is the user's, not the build's.
std::optional<GoogleFallbackBanner> googleFallbackBanner(bool fellBack, bool providerIsGoogle,
                                                         std::string_view reason, bool ownKey);

}  // namespace orvane::map
