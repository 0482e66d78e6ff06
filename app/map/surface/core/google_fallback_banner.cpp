/*
 * Turns the reason text of a failed Google map into the banner's content: icon, text keys, buttons
 * and a signature. The reason is first sorted into quota, rejected key or neither, and everything
 * else follows from that and from whose key is in use. Quota excludes rejection, so at most one of
 * the two is set.
 */
#include "map/surface/core/google_fallback_banner.h"

namespace orvane::map {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Takes runs of ASCII letters as words and returns the first that ends in the suffix: "error:
// InvalidKeyMapError" gives "InvalidKeyMapError".
std::optional<std::string> extractMapErrorCode(std::string_view text) {
  constexpr std::string_view kSuffix = "MapError";
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isAsciiLetter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isAsciiLetter(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    // The word must be longer than the suffix, so a bare "MapError" is no code.
    if (word.size() > kSuffix.size() && word.ends_with(kSuffix)) return std::string(word);
    i = end;
  }
  return std::nullopt;
}

std::optional<GoogleFallbackBanner> googleFallbackBanner(bool fellBack, bool providerIsGoogle,
                                                         std::string_view reason, bool ownKey) {
  if (!fellBack || !providerIsGoogle) return std::nullopt;
  GoogleFallbackBanner banner;
  banner.overQuota = reason.find("OverQuotaMapError") != std::string_view::npos;
  // A rejection is reported only for the user's own key. The quota code also ends in "MapError",
  // so without this test it would be taken for a rejected key.
  if (ownKey && !banner.overQuota) {
    std::optional<std::string> code = extractMapErrorCode(reason);
    if (code) {
      // A specific code wins over gm_authFailure when the reason contains both.
      banner.rejected = std::move(code);
    } else if (reason.find("gm_authFailure") != std::string_view::npos) {
      banner.rejected = "gm_authFailure";
    }
  }
  // Covers all that the content below depends on, so equal signatures mean equal banners, for
  // example "quota:false own:true rejected:InvalidKeyMapError".
  banner.signature = std::string("quota:") + (banner.overQuota ? "true" : "false") + " own:" +
                     (ownKey ? "true" : "false") + " rejected:" + banner.rejected.value_or("none");

  using Action = GoogleFallbackBanner::Action;
  banner.icon = banner.rejected ? "key" : "map_outlined";
  if (banner.rejected) {
    banner.titleKey = "raster_map_google_key_rejected_title";
    banner.messageKey = "raster_map_google_user_key_rejected";
    banner.actions.push_back({"korea_map_credentials", "key", Action::openCredentials});
  } else if (banner.overQuota) {
    banner.titleKey = "raster_map_google_quota_title";
    banner.messageKey = ownKey ? "raster_map_google_quota_own_key" : "raster_map_google_quota";
  } else {
    banner.titleKey = "raster_map_google_unavailable_title";
    banner.messageKey = "raster_map_google_fallback";
  }
  // Over quota without an own key, adding a key takes the place of retrying. A rejected key is
  // never over quota, so it gets the retry as well and ends with three buttons; the other cases
  // have two.
  if (banner.overQuota && !ownKey) {
    banner.actions.push_back({"raster_map_google_add_key", "key", Action::openCredentials});
  } else {
    banner.actions.push_back({"raster_map_retry_google", "refresh", Action::retryGoogle});
  }
  banner.actions.push_back({"raster_map_sources", "layers_outlined", Action::openMapSources});
  return banner;
}

}  // namespace orvane::map
