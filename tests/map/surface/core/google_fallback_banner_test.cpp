/*
 * Checks how the reason for leaving Google Maps becomes the banner the user sees. An error code is
 * first picked out of free text; the code, together with whether the user's own key is in use,
 * then decides the title, message, rejected code, icon and ordered actions. The last tests cover
 * when there is no banner at all and when two banners count as the same.
 */
#include "map/surface/core/google_fallback_banner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::map {
namespace {

TEST(GoogleFallbackBannerTest, MapErrorWordsAreWholeLetterWords) {
  EXPECT_EQ(extractMapErrorCode("Google Maps JavaScript API error: RefererNotAllowedMapError\nhttps://x"),
            "RefererNotAllowedMapError");
  // A digit ends the run of letters, so "x1" in front and the full stop behind are both left out
  // of the code.
  EXPECT_EQ(extractMapErrorCode("x1InvalidKeyMapError."), "InvalidKeyMapError");
  EXPECT_EQ(extractMapErrorCode("MapError alone"), std::nullopt) << "the suffix by itself is no code";
  EXPECT_EQ(extractMapErrorCode("ready timeout"), std::nullopt);
  EXPECT_EQ(extractMapErrorCode(""), std::nullopt);
}

// Reduces the actions to their label keys, in order, so that one comparison covers both which
// actions are offered and their sequence.
std::vector<std::string> labels(const GoogleFallbackBanner& banner) {
  std::vector<std::string> out;
  for (const auto& row : banner.actions) out.push_back(row.labelKey);
  return out;
}

struct Case {
  const char* name;
  std::string reason;
  bool ownKey;
  const char* title;
  const char* message;
  // Set only when the user's own key is refused; the loop below also derives the expected icon
  // from it.
  std::optional<std::string> rejected;
  std::vector<std::string> actions;
};

TEST(GoogleFallbackBannerTest, TitleMessageAndActionsFollowTheReasonAndTheKey) {
  // The same reason can give different banners. ApiNotActivatedMapError with the user's own key
  // reports that key as rejected and offers the credentials first, while with the built-in key it
  // is only "unavailable". Quota is a case apart: OverQuotaMapError also ends in MapError, yet it
  // never fills the rejected code, even with an own key.
  const std::vector<Case> cases = {
      {"quota, built-in key", "OverQuotaMapError", false, "raster_map_google_quota_title", "raster_map_google_quota",
       std::nullopt, {"raster_map_google_add_key", "raster_map_sources"}},
      {"quota, own key", "Google: OverQuotaMapError", true, "raster_map_google_quota_title",
       "raster_map_google_quota_own_key", std::nullopt, {"raster_map_retry_google", "raster_map_sources"}},
      {"error word, own key", "ApiNotActivatedMapError at line 1", true, "raster_map_google_key_rejected_title",
       "raster_map_google_user_key_rejected", "ApiNotActivatedMapError",
       {"korea_map_credentials", "raster_map_retry_google", "raster_map_sources"}},
      {"error word, built-in key", "ApiNotActivatedMapError at line 1", false, "raster_map_google_unavailable_title",
       "raster_map_google_fallback", std::nullopt, {"raster_map_retry_google", "raster_map_sources"}},
      {"auth failure, own key", "gm_authFailure", true, "raster_map_google_key_rejected_title",
       "raster_map_google_user_key_rejected", "gm_authFailure",
       {"korea_map_credentials", "raster_map_retry_google", "raster_map_sources"}},
      {"time-out, own key", "ready timeout", true, "raster_map_google_unavailable_title", "raster_map_google_fallback",
       std::nullopt, {"raster_map_retry_google", "raster_map_sources"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto banner = googleFallbackBanner(true, true, c.reason, c.ownKey);
    // ASSERT rather than EXPECT, since the lines below dereference the banner.
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->titleKey, c.title);
    EXPECT_EQ(banner->messageKey, c.message);
    EXPECT_EQ(banner->rejected, c.rejected);
    EXPECT_EQ(banner->icon, c.rejected ? "key" : "map_outlined");
    EXPECT_EQ(labels(*banner), c.actions);
  }
}

TEST(GoogleFallbackBannerTest, NoBannerWithoutAFallBackOfTheGoogleProvider) {
  // Both leading flags must be true; with either one false there is no banner, whatever the reason
  // says.
  EXPECT_FALSE(googleFallbackBanner(false, true, "ready timeout", false));
  EXPECT_FALSE(googleFallbackBanner(true, false, "ready timeout", false));
}

TEST(GoogleFallbackBannerTest, TheSignatureChangesOnlyWithWhatTheBannerShows) {
  const auto a = googleFallbackBanner(true, true, "ready timeout", false);
  // Only the reason's wording differs from the first banner, and neither text holds an error code,
  // so what is shown stays the same.
  const auto b = googleFallbackBanner(true, true, "ready timeout, host unreachable", false);
  const auto c = googleFallbackBanner(true, true, "OverQuotaMapError", false);
  EXPECT_EQ(a->signature, b->signature);
  EXPECT_NE(a->signature, c->signature);
  EXPECT_EQ(a->signature, "quota:false own:false rejected:none");
}

}  // namespace
}  // namespace orvane::map
