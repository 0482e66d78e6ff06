// How long a tileset root document is served from memory.
#include <gtest/gtest.h>

#include "user_data/threed_tiles/core/root_document_expiry.h"

namespace orvane::user_data {
namespace {

using Clock = std::chrono::system_clock;
using std::chrono::seconds;

// A fixed "now": 2026-12-31 20:00:00 UTC.
const Clock::time_point kNow{seconds(1'798'747'200)};

// Gives the seconds a document may still be served, counted from kNow, or nothing when it must not
// be stored. The delay moves the second argument of rootDocumentExpiry back before kNow.
std::optional<std::int64_t> lifetime(RootDocumentFreshness freshness, seconds delay = seconds(0)) {
  const auto expiry = rootDocumentExpiry(freshness, kNow - delay, kNow);
  if (!expiry) return std::nullopt;
  return std::chrono::duration_cast<seconds>(*expiry - kNow).count();
}

RootDocumentFreshness control(const char* value) { return {.cacheControl = value}; }

TEST(RootDocumentExpiry, MaxAgeLessTheMarginAndTheCap) {
  // The margin is 2700 seconds: 10800 - 2700 = 8100, which is also the cap. A max-age of 86400
  // would leave 83700 and is cut to 8100.
  EXPECT_EQ(lifetime(control("public, max-age=10800")), 8100);
  EXPECT_EQ(lifetime(control("max-age=3600")), 900);
  EXPECT_EQ(lifetime(control("max-age=2701")), 1);
  EXPECT_EQ(lifetime(control("max-age=2700")), std::nullopt);  // nothing left: not stored
  EXPECT_EQ(lifetime(control("max-age=600")), std::nullopt);
  EXPECT_EQ(lifetime(control("max-age=86400")), 8100);
  // The delay shortens both the remaining age and the cap.
  EXPECT_EQ(lifetime(control("max-age=86400"), seconds(30)), 8070);
  // 3600 - 2700 - 30 = 870.
  EXPECT_EQ(lifetime(control("max-age=3600"), seconds(30)), 870);
}

TEST(RootDocumentExpiry, QuotedDigitsInAnyCase) {
  // Quotes, capitals and spaces around the equals sign are accepted: 7200 - 2700 = 4500.
  EXPECT_EQ(lifetime(control("Max-Age=\"7200\"")), 4500);
  EXPECT_EQ(lifetime(control("MAX-AGE = 7200")), 4500);
  EXPECT_EQ(lifetime(control("max-age=7200x")), std::nullopt);
  EXPECT_EQ(lifetime(control("max-age=")), std::nullopt);
  // A number too large to read means no lifetime, not the longest one.
  EXPECT_EQ(lifetime(control("max-age=99999999999999999999999")), std::nullopt);  // does not parse
}

TEST(RootDocumentExpiry, HeadersThatForbidCaching) {
  // 7200 alone would give 4500, so the other directives are what prevents storing here. A no-cache
  // that names a header counts like a plain one, and without a max-age there is no lifetime at
  // all.
  for (const char* value : {"max-age=600, max-age=7200", "private, no-cache, max-age=7200", "no-store, max-age=7200",
                            "max-age=7200, no-cache=\"set-cookie\"", "public", ""}) {
    EXPECT_EQ(lifetime(control(value)), std::nullopt) << value;
  }
  EXPECT_EQ(lifetime({}), std::nullopt);
  // A star anywhere in the Vary list forbids storing, while an ordinary header name does not.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .vary = "Accept-Encoding, *"}), std::nullopt);
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .vary = "Accept-Encoding"}), 4500);
  // "private" alone does not keep it from memory.
  EXPECT_EQ(lifetime(control("private, max-age=7200")), 4500);
}

TEST(RootDocumentExpiry, TheAgeAndTheDate) {
  // The age already spent is taken off as well: 7200 - 1000 - 2700 = 3500.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .age = "1000"}), 3500);
  // This date lies 2000 seconds before kNow. The larger of the two ages counts, so 7200 - 2000 -
  // 2700 = 2500 is left.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .age = "1000", .date = "Thu, 31 Dec 2026 19:26:40 GMT"}), 2500);
  // A date nearer than the age leaves the age.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .age = "1000", .date = "Thu, 31 Dec 2026 19:59:00 GMT"}), 3500);
  // A date in the future counts as no age.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .date = "Thu, 31 Dec 2026 21:00:00 GMT"}), 4500);
  // A negative or unreadable age counts as 0, and so does an unreadable date.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .age = "-50"}), 4500);
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .age = "soon"}), 4500);
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .date = "yesterday"}), 4500);
  // An age far beyond the max-age leaves nothing, so the document is not stored.
  EXPECT_EQ(lifetime({.cacheControl = "max-age=7200", .age = "999999999999999999"}), std::nullopt);
}

TEST(IsTilesetRootDocument, RootAndAssetObjects) {
  // Both "asset" and "root" must be objects at the top level, though "asset" may be empty. This
  // keeps JSON error bodies and cut-off documents from passing as a root.
  EXPECT_TRUE(isTilesetRootDocument(R"({"asset":{"version":"1.0"},"root":{"children":[]}})"));
  EXPECT_FALSE(isTilesetRootDocument(R"({"asset":{},"root":[]})"));
  EXPECT_FALSE(isTilesetRootDocument(R"({"root":{}})"));
  EXPECT_FALSE(isTilesetRootDocument(R"([{"asset":{},"root":{}}])"));
  EXPECT_FALSE(isTilesetRootDocument(R"({"error":{"code":403}})"));
  EXPECT_FALSE(isTilesetRootDocument("{\"asset\":{},"));
  EXPECT_FALSE(isTilesetRootDocument(""));
}

}  // namespace
}  // namespace orvane::user_data
