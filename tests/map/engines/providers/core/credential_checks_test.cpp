/*
 * Checks the logic around provider keys with tables of inputs and expected results: cleaning and
 * judging typed text, fingerprinting a set of keys, turning provider answers into verdicts, and
 * building the request that probes a key. The verdict tests pass kTexts to the classifiers, so
 * they compare message keys and arguments instead of translated wording. Where a verdict is
 * optional, an empty one means that this step found nothing to report against the key. The tests
 * use no fixture, and each one builds its own data.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/credential_probe_request.h"
#include "map/engines/providers/core/credential_verdicts.h"
#include "map/engines/providers/core/credentials_fingerprint.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;

// Texts that name their key and arguments, so a test sees which message came.
std::string fakeText(std::string_view key, const std::map<std::string, std::string>& arguments) {
  // std::map walks the arguments in name order, so the text does not depend on how they were
  // inserted. The key cred_tstatus_other with code 999 gives "cred_tstatus_other code=999", and an
  // empty code still leaves "code=" visible.
  std::string text(key);
  for (const auto& [name, value] : arguments) text += " " + name + "=" + value;
  return text;
}
const CredentialTexts kTexts = fakeText;

// The value is taken out only if the whole text is one parameter: at most one leading "?" or "&",
// a valid name, one "=", and a value that is not empty. "&access_token=pk.xyz" therefore becomes
// "pk.xyz". Text that misses any of these conditions comes back unchanged, so a key that itself
// contains "=" is not cut short.
TEST(NormaliseCredentialInput, OneQueryParameterBecomesItsValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"key=abc123", "abc123"},
      {"?key=abc123", "abc123"},
      {"&access_token=pk.xyz", "pk.xyz"},
      {"tk9=v", "v"},
      {"9key=abc", "9key=abc"},          // the name starts with a digit
      {"key=a=b", "key=a=b"},            // another "=" in the value
      {"key=a&b=c", "key=a&b=c"},        // a second parameter
      {"key=", "key="},                  // no value
      {"abc123", "abc123"},              // no "="
      {"=abc", "=abc"},                  // no name
      {"??key=abc", "??key=abc"},        // more than one lead character
      {"my-key=abc", "my-key=abc"},      // "-" is not a name character
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normaliseCredentialInput(input), expected) << input;
}

// One whitespace character or bracket is enough to refuse a text, even in the middle of it. Dots,
// hyphens and underscores are allowed, since the accepted examples contain them.
TEST(IsPlausibleWebKey, RefusesBlankTextWhitespaceAndBrackets) {
  EXPECT_TRUE(isPlausibleWebKey("AIzaSyA-1234_abcd"));
  EXPECT_TRUE(isPlausibleWebKey("eyJhbGciOi.J9.x"));
  for (const char* bad : {"", "   ", "a b", "a\tb", "a\nb", "a[b", "a]b", "a{b", "a}b", "a(b", "a)b", "a<b", "a>b"}) {
    EXPECT_FALSE(isPlausibleWebKey(bad)) << bad;
  }
}

// Hyphens separate the groups, and both the number of groups and the length of each must fit.
// "EFGHJKLMN" fails with nine characters and "ABC" with three, while two groups are too few and
// seven too many. A doubled or trailing hyphen makes an empty group, which fails as well, and "_"
// is not a group character.
TEST(CredentialSeedShape, ThreeToSixGroupsOfFourToEight) {
  const std::pair<const char*, bool> cases[] = {
      {"ABCD-EFGH-JKLM-NPQR", true}, {"abcd-1234-WXYZ", true},  {"ABCDEFGH-ABCD-ABCD-ABCD-ABCD-ABCD", true},
      {"ABCD-EFGH", false},          {"ABC-DEFG-HJKL", false},  {"ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345", false},
      {"ABCD-EFGHJKLMN-PQRS", false}, {"ABCD--EFGH-JKLM", false}, {"ABCD-EFGH-JKL_", false},
      {"ABCD-EFGH-JKLM-", false},    {"", false},
  };
  for (const auto& [text, shape] : cases) EXPECT_EQ(hasCredentialSeedShape(text), shape) << text;
}

// Two separate grounds lead to a match: the text has the shape of a seed, or it equals the stored
// seed once outer spaces and letter case are ignored. The second catches "my.secret", which has no
// hyphenated groups at all. A blank field must not match an unset seed, although both are empty
// after trimming.
TEST(CredentialSeedShape, AKeyFieldLooksLikeTheSeedInAnyCase) {
  EXPECT_TRUE(looksLikeCredentialSeed("  abcd-efgh-jkmn-pqrs ", "ABCD-EFGH-JKMN-PQRS"));
  EXPECT_TRUE(looksLikeCredentialSeed("XYZW-2345-6789-ABCD", ""));  // the seed's shape alone
  EXPECT_TRUE(looksLikeCredentialSeed("my.secret", " my.SECRET "));  // the stored seed, whatever its shape
  EXPECT_FALSE(looksLikeCredentialSeed("AIzaSyA-1234_abcd", "ABCD-EFGH-JKMN-PQRS"));
  EXPECT_FALSE(looksLikeCredentialSeed("   ", ""));
}

// A fingerprint is the number of keys, a colon and a hash in lower-case hex.
TEST(CredentialsFingerprint, CountsKeysAndHashesThemInIdOrder) {
  // With no entries nothing is mixed in, so the hash is still its starting value.
  EXPECT_EQ(credentialsFingerprint({}), "0:811c9dc5");  // the FNV-1a offset basis
  // FNV-1a 32 of "a=b\n".
  std::uint32_t hash = 0x811C9DC5u;
  // FNV-1a mixes in the byte before it multiplies; the other order would give a different hash.
  // The product wraps at 32 bits because hash is unsigned, and the cast keeps a char above 127
  // from being sign-extended.
  for (char c : std::string("a=b\n")) hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193u;
  // Eight hex digits are the most a 32-bit value needs, and the ninth place holds the terminating
  // zero. "%x" writes no leading zeros, so the fingerprint must not pad its hash either.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%x", hash);
  EXPECT_EQ(credentialsFingerprint({{"a", "b"}}), std::string("1:") + hex);
  // The entry with an empty value changes neither the count nor the hash, so a cleared key gives
  // the same fingerprint as one that was never set.
  EXPECT_EQ(credentialsFingerprint({{"a", "b"}, {"empty", ""}}), std::string("1:") + hex) << "an empty key is none";
  EXPECT_NE(credentialsFingerprint({{"a", "b"}}), credentialsFingerprint({{"a", "c"}}));
  // Both maps would run together as "abc" without separators. With them the hashed texts are
  // "ab=c\n" and "a=bc\n", which keeps the end of the id apart from the start of the key.
  EXPECT_NE(credentialsFingerprint({{"ab", "c"}}), credentialsFingerprint({{"a", "bc"}}));
}

// The arguments run from year to minute. Month, day, hour and minute take two digits, so 7 and 5
// give "07:05", while the year 987 keeps its three digits.
TEST(FormatSyncTime, PadsEveryPartButTheYear) {
  EXPECT_EQ(formatSyncTime(2025, 3, 3, 7, 5), "2025-03-03 07:05");
  EXPECT_EQ(formatSyncTime(2025, 12, 31, 23, 59), "2025-12-31 23:59");
  EXPECT_EQ(formatSyncTime(987, 1, 2, 0, 0), "987-01-02 00:00");
}

// Covers the error text that comes with a status, which the table test after this one leaves
// empty. The text is trimmed and added after the message with one space. It is dropped when the
// status gives no verdict, as with "ignored" beside ZERO_RESULTS. A status without a message of
// its own is shown by its own name and counts as invalid.
TEST(ProviderVerdicts, GoogleStatuses) {
  struct Case {
    const char* status;
    const char* error;
    std::optional<R> reachability;
    const char* message;
  };
  const Case cases[] = {
      {"OK", "", std::nullopt, ""},
      {"ZERO_RESULTS", "ignored", std::nullopt, ""},
      {"DATA_NOT_AVAILABLE", "", std::nullopt, ""},
      {"REQUEST_DENIED", "", R::invalid, "cred_gstatus_request_denied"},
      {"OVER_QUERY_LIMIT", "  You have exceeded your quota. ", R::slow,
       "cred_gstatus_over_query_limit You have exceeded your quota."},
      {"UNKNOWN_ERROR", "", R::unreachable, "cred_gstatus_unknown_error"},
      {"INVALID_REQUEST", "", R::unknown, "cred_gstatus_invalid_request"},
      {"SOMETHING_NEW", "", R::invalid, "SOMETHING_NEW"},
      {"SOMETHING_NEW", "why", R::invalid, "SOMETHING_NEW why"},
  };
  for (const Case& c : cases) {
    const auto verdict = googleStatusVerdict(kTexts, c.status, c.error);
    // Must stop the test and not just record a failure: if one side were empty and the other not,
    // the lines below would dereference an empty optional.
    ASSERT_EQ(verdict.has_value(), c.reachability.has_value()) << c.status;
    // Expected and actual are both empty here, so the row has nothing left to compare.
    if (!verdict) continue;
    EXPECT_EQ(verdict->reachability, *c.reachability) << c.status;
    EXPECT_EQ(verdict->message, c.message) << c.status;
    EXPECT_EQ(verdict->explanation, verdict->message);
  }
}

// Every row of every provider table, the row for any other code, and an empty
// code, which no table lists.
TEST(ProviderVerdicts, EveryRowOfEachProviderTable) {
  using Table = std::optional<CredentialCheckResult> (*)(const CredentialTexts&, std::string_view);
  // Fits the three-argument Google function to the two-argument Table type. The lambda captures
  // nothing, which is what lets it convert to a plain function pointer. The empty error text adds
  // nothing to the message, not even a space.
  const Table google = [](const CredentialTexts& texts, std::string_view status) {
    return googleStatusVerdict(texts, status, "");
  };
  struct Case {
    Table table;
    const char* code;
    std::optional<R> reachability;
    const char* message;
  };
  // The fallback differs between providers. An unlisted Google status is invalid and has the code
  // itself as its message, so an empty code gives an empty message. The other four tables answer
  // unknown, with their "other" message and the code as argument. Codes are compared as text,
  // which is why "010004" is accepted on the Huawei table while "10004" falls through to the last
  // row.
  const Case cases[] = {
      {google, "OK", std::nullopt, ""},
      {google, "ZERO_RESULTS", std::nullopt, ""},
      {google, "DATA_NOT_AVAILABLE", std::nullopt, ""},
      {google, "REQUEST_DENIED", R::invalid, "cred_gstatus_request_denied"},
      {google, "OVER_DAILY_LIMIT", R::invalid, "cred_gstatus_over_daily_limit"},
      {google, "OVER_QUERY_LIMIT", R::slow, "cred_gstatus_over_query_limit"},
      {google, "UNKNOWN_ERROR", R::unreachable, "cred_gstatus_unknown_error"},
      {google, "INVALID_REQUEST", R::unknown, "cred_gstatus_invalid_request"},
      {google, "NOT_FOUND", R::invalid, "NOT_FOUND"},
      {google, "ok", R::invalid, "ok"},  // codes are compared exactly
      {google, "", R::invalid, ""},

      {tencentStatusVerdict, "0", std::nullopt, ""},
      {tencentStatusVerdict, "347", std::nullopt, ""},
      {tencentStatusVerdict, "110", R::invalid, "cred_tstatus_110"},
      {tencentStatusVerdict, "111", R::invalid, "cred_tstatus_111"},
      {tencentStatusVerdict, "112", R::invalid, "cred_tstatus_112"},
      {tencentStatusVerdict, "113", R::invalid, "cred_tstatus_113"},
      {tencentStatusVerdict, "120", R::slow, "cred_tstatus_120"},
      {tencentStatusVerdict, "121", R::slow, "cred_tstatus_121"},
      {tencentStatusVerdict, "190", R::invalid, "cred_tstatus_190"},
      {tencentStatusVerdict, "199", R::invalid, "cred_tstatus_199"},
      {tencentStatusVerdict, "301", R::invalid, "cred_tstatus_301"},
      {tencentStatusVerdict, "311", R::invalid, "cred_tstatus_311"},
      {tencentStatusVerdict, "999", R::unknown, "cred_tstatus_other code=999"},
      {tencentStatusVerdict, "", R::unknown, "cred_tstatus_other code="},

      {baiduStatusVerdict, "0", std::nullopt, ""},
      {baiduStatusVerdict, "1", R::unreachable, "cred_bstatus_1"},
      {baiduStatusVerdict, "2", R::unknown, "cred_bstatus_2"},
      {baiduStatusVerdict, "3", R::invalid, "cred_bstatus_3"},
      {baiduStatusVerdict, "4", R::slow, "cred_bstatus_4"},
      {baiduStatusVerdict, "5", R::invalid, "cred_bstatus_5"},
      {baiduStatusVerdict, "101", R::invalid, "cred_bstatus_101"},
      {baiduStatusVerdict, "200", R::invalid, "cred_bstatus_200"},
      {baiduStatusVerdict, "201", R::invalid, "cred_bstatus_201"},
      {baiduStatusVerdict, "202", R::invalid, "cred_bstatus_202"},
      {baiduStatusVerdict, "203", R::invalid, "cred_bstatus_203"},
      {baiduStatusVerdict, "210", R::invalid, "cred_bstatus_210"},
      {baiduStatusVerdict, "211", R::invalid, "cred_bstatus_211"},
      {baiduStatusVerdict, "240", R::invalid, "cred_bstatus_240"},
      {baiduStatusVerdict, "302", R::slow, "cred_bstatus_302"},
      {baiduStatusVerdict, "401", R::slow, "cred_bstatus_401"},
      {baiduStatusVerdict, "7", R::unknown, "cred_bstatus_other code=7"},
      {baiduStatusVerdict, "", R::unknown, "cred_bstatus_other code="},

      {amapInfocodeVerdict, "10000", std::nullopt, ""},
      {amapInfocodeVerdict, "10001", R::invalid, "cred_astatus_10001"},
      {amapInfocodeVerdict, "10002", R::invalid, "cred_astatus_10002"},
      {amapInfocodeVerdict, "10003", R::slow, "cred_astatus_10003"},
      {amapInfocodeVerdict, "10004", R::slow, "cred_astatus_10004"},
      {amapInfocodeVerdict, "10005", R::invalid, "cred_astatus_10005"},
      {amapInfocodeVerdict, "10006", R::invalid, "cred_astatus_10006"},
      {amapInfocodeVerdict, "10007", R::invalid, "cred_astatus_10007"},
      {amapInfocodeVerdict, "10008", R::invalid, "cred_astatus_10008"},
      {amapInfocodeVerdict, "10009", R::invalid, "cred_astatus_10009"},
      {amapInfocodeVerdict, "10012", R::invalid, "cred_astatus_10012"},
      {amapInfocodeVerdict, "10013", R::invalid, "cred_astatus_10013"},
      {amapInfocodeVerdict, "10026", R::invalid, "cred_astatus_10026"},
      {amapInfocodeVerdict, "10041", R::invalid, "cred_astatus_10041"},
      {amapInfocodeVerdict, "40000", R::slow, "cred_astatus_40000"},
      {amapInfocodeVerdict, "20000", R::unknown, "cred_astatus_other code=20000"},
      {amapInfocodeVerdict, "", R::unknown, "cred_astatus_other code="},

      {huaweiReturnCodeVerdict, "0", std::nullopt, ""},
      {huaweiReturnCodeVerdict, "010004", std::nullopt, ""},
      {huaweiReturnCodeVerdict, "6", R::invalid, "cred_hstatus_6"},
      {huaweiReturnCodeVerdict, "403", R::invalid, "cred_hstatus_403"},
      {huaweiReturnCodeVerdict, "010002", R::invalid, "cred_hstatus_010002"},
      {huaweiReturnCodeVerdict, "010003", R::invalid, "cred_hstatus_010003"},
      {huaweiReturnCodeVerdict, "010005", R::invalid, "cred_hstatus_010005"},
      {huaweiReturnCodeVerdict, "010017", R::invalid, "cred_hstatus_010017"},
      {huaweiReturnCodeVerdict, "010006", R::slow, "cred_hstatus_010006"},
      {huaweiReturnCodeVerdict, "010024", R::slow, "cred_hstatus_010024"},
      {huaweiReturnCodeVerdict, "010027", R::slow, "cred_hstatus_010027"},
      {huaweiReturnCodeVerdict, "010037", R::slow, "cred_hstatus_010037"},
      {huaweiReturnCodeVerdict, "111", R::unreachable, "cred_hstatus_111"},
      {huaweiReturnCodeVerdict, "10004", R::unknown, "cred_hstatus_other code=10004"},  // the leading zero counts
      {huaweiReturnCodeVerdict, "", R::unknown, "cred_hstatus_other code="},
  };
  for (const Case& c : cases) {
    // The quotes keep the row with the empty code readable in a failure report. The trace does not
    // name the provider, so a code such as "0", which several tables share, has to be told apart
    // by its message.
    SCOPED_TRACE(std::string("code \"") + c.code + "\"");
    const auto verdict = c.table(kTexts, c.code);
    ASSERT_EQ(verdict.has_value(), c.reachability.has_value());
    if (!verdict) continue;
    EXPECT_EQ(verdict->reachability, *c.reachability);
    EXPECT_EQ(verdict->message, c.message);
    // A table verdict repeats its message as the explanation, whereas the error classifiers tested
    // further down leave the explanation empty for some errors.
    EXPECT_EQ(verdict->explanation, verdict->message);
  }
}

// The provider id decides where the answer is looked for: in the HTTP status for Mapbox, in a
// provider-specific field such as infocode or returnCode, or in the general status and message
// fields.
TEST(ProviderVerdicts, ProbeAnswers) {
  struct Case {
    const char* provider;
    int status;
    const char* body;
    std::optional<R> reachability;
    const char* message;
  };
  // Codes may arrive as JSON text or numbers: amap_geocoding has its infocode in both forms. In
  // the general form error_message goes before message, and message before status, so the
  // LocationIQ row with two texts yields "no such token", trimmed. A bare "FAILED" says nothing
  // useful and is replaced by the general rejection message, while "OVER_LIMIT" is shown as it is.
  // Bodies that are not JSON, or are a JSON array, give no verdict and must not raise an error.
  const Case cases[] = {
      {"mapbox", 401, "", R::invalid, "cred_mstatus_401"},
      {"mapbox", 403, "", R::invalid, "cred_mstatus_403"},
      {"mapbox", 429, "", R::slow, "cred_mstatus_429"},
      {"mapbox", 200, "{}", std::nullopt, ""},
      {"maptiler", 403, "", R::invalid, "cred_check_server_rejected"},
      {"maptiler", 429, "", std::nullopt, ""},  // judged by its status later
      {"google_geocoding", 200, R"({"status":"REQUEST_DENIED","error_message":"The key is bad."})", R::invalid,
       "cred_gstatus_request_denied The key is bad."},
      {"google_timezone", 200, R"({"status":"OK"})", std::nullopt, ""},
      {"amap_geocoding", 200, R"({"status":"0","infocode":"10001"})", R::invalid, "cred_astatus_10001"},
      {"amap_geocoding", 200, R"({"status":"1","infocode":10000})", std::nullopt, ""},
      {"baidu_geocoding", 200, R"({"status":302})", R::slow, "cred_bstatus_302"},
      {"tencent_geocoding", 200, R"({"status":110,"message":"no"})", R::invalid, "cred_tstatus_110"},
      {"huawei_site", 200, R"({"returnCode":"010004"})", std::nullopt, ""},
      {"locationiq", 200, R"({"status":"Invalid key"})", R::invalid, "Invalid key"},
      {"locationiq", 200, R"({"message":"Unauthorized token","error_message":" no such token "})", R::invalid,
       "no such token"},
      {"timezonedb", 200, R"({"status":"FAILED","message":"Zone not found"})", R::invalid, "Zone not found"},
      {"timezonedb", 200, R"({"status":"FAILED"})", R::invalid, "cred_check_server_rejected"},
      {"gpxz", 200, R"({"status":"OVER_LIMIT"})", R::invalid, "OVER_LIMIT"},
      {"timezonedb", 200, R"({"status":"OK"})", std::nullopt, ""},
      {"esri_world_imagery", 200, "\x89PNG", std::nullopt, ""},  // not JSON
      {"opentopodata", 200, R"([1,2])", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto verdict = classifyProbeResponse(kTexts, c.provider, c.status, c.body);
    ASSERT_EQ(verdict.has_value(), c.reachability.has_value()) << c.provider << " " << c.body;
    if (!verdict) continue;
    EXPECT_EQ(verdict->reachability, *c.reachability) << c.provider << " " << c.body;
    EXPECT_EQ(verdict->message, c.message) << c.provider << " " << c.body;
  }
}

// The cesium flag changes how numbers in the error are read. Without it, 429, 403 and 400 anywhere
// in the text pick slow, invalid and unreachable. With it the number does not count: "429 too
// many" is unreachable, and the same 429 beside a hint about the Asset Depot is invalid.
TEST(ProviderVerdicts, ThreeDTilesErrors) {
  struct Case {
    const char* error;
    bool cesium;
    R reachability;
    const char* message;
    // True where the message comes from the text table. An error passed through in its own words
    // has no explanation.
    bool explained;
  };
  const Case cases[] = {
      {"HTTP 429 from tile.googleapis.com", false, R::slow, "cred_g3d_429", true},
      {"Request failed: 403", false, R::invalid, "cred_g3d_403", true},
      {"400 bad request", false, R::unreachable, "cred_g3d_400", true},
      {"network down", false, R::unreachable, "network down", false},
      {"429 too many", true, R::unreachable, "429 too many", false},
      {"429: add the asset from the Asset Depot", true, R::invalid, "429: add the asset from the Asset Depot", false},
      {"Unauthorized token", true, R::invalid, "Unauthorized token", false},
  };
  for (const Case& c : cases) {
    const CredentialCheckResult result = classifyThreeDTilesError(kTexts, c.error, c.cesium);
    EXPECT_EQ(result.reachability, c.reachability) << c.error;
    EXPECT_EQ(result.message, c.message) << c.error;
    EXPECT_EQ(result.explanation.has_value(), c.explained) << c.error;
  }
  // Calls the wording check directly: a billing problem counts as a rejection of the key, a
  // timeout does not.
  EXPECT_TRUE(looksLikeKeyRejection("Billing not enabled"));
  EXPECT_FALSE(looksLikeKeyRejection("timeout"));
}

// The quota class ends in "MapError" like the classes that mean a refused key, so it has to be
// told apart before that general rule applies. Otherwise a working key that ran out would be
// reported as invalid. Text after the class name does not matter, as the MissingKeyMapError row
// shows. In the last row the word "billing" outweighs the failed page load.
TEST(ProviderVerdicts, GoogleWebMapErrors) {
  struct Case {
    const char* error;
    R reachability;
    const char* message;
    bool explained;
  };
  const Case cases[] = {
      // The page's key-failure hook: the key itself was refused.
      {"gm_authFailure", R::invalid, "cred_check_rejected name=Google Maps", true},
      // The quota class is a working key that ran out, never a rejection.
      {"OverQuotaMapError", R::slow, "OverQuotaMapError", false},
      // Every other Maps API class names a key or project problem, even
      // without a word of a rejection in it.
      {"RefererNotAllowedMapError", R::invalid, "RefererNotAllowedMapError", false},
      {"MissingKeyMapError: no Google Maps key is set", R::invalid, "MissingKeyMapError: no Google Maps key is set",
       false},
      // Failures of the page or the script are the network's.
      {"map script failed to load", R::unreachable, "map script failed to load", false},
      {"Google map WebView terminated.", R::unreachable, "Google map WebView terminated.", false},
      {"page load failed: billing account closed", R::invalid, "page load failed: billing account closed", false},
  };
  for (const Case& c : cases) {
    // The last argument is the display name, which reaches the message only in the gm_authFailure
    // row, as "name=Google Maps".
    const CredentialCheckResult result = classifyGoogleWebMapError(kTexts, c.error, "Google Maps");
    EXPECT_EQ(result.reachability, c.reachability) << c.error;
    EXPECT_EQ(result.message, c.message) << c.error;
    EXPECT_EQ(result.explanation.has_value(), c.explained) << c.error;
  }
}

// The hook name is found anywhere in the error, here after "Script error: ", and brings a message
// from the text table. Failing that, the letters "key" in either case make the verdict invalid.
// They need not form a word of their own, so "monkey business" matches too. Everything else is
// unreachable and keeps its own wording.
TEST(ProviderVerdicts, StreetViewProbeErrors) {
  struct Case {
    const char* error;
    R reachability;
    const char* message;
    bool explained;
  };
  const Case cases[] = {
      {"Script error: gm_authFailure", R::invalid, "cred_gmaps_auth_failed", true},
      {"The provided API KEY is invalid.", R::invalid, "The provided API KEY is invalid.", false},
      {"monkey business", R::invalid, "monkey business", false},
      {"Street View error", R::unreachable, "Street View error", false},
      {"The panorama stopped unexpectedly.", R::unreachable, "The panorama stopped unexpectedly.", false},
      // Unlike the web map's rules, a billing word alone does not refuse the key.
      {"billing account closed", R::unreachable, "billing account closed", false},
  };
  for (const Case& c : cases) {
    const CredentialCheckResult result = classifyStreetViewError(kTexts, c.error);
    EXPECT_EQ(result.reachability, c.reachability) << c.error;
    EXPECT_EQ(result.message, c.message) << c.error;
    EXPECT_EQ(result.explanation.has_value(), c.explained) << c.error;
  }
}

TEST(CredentialProbeRequest, ProbesAskTheSmallestResourceWithTheKey) {
  // Both settings objects keep their defaults, so the expected addresses also pin the default
  // hosts. A changed default has to be changed in this table as well.
  ProviderProbeHosts hosts;
  const TileHostSettings tiles;
  struct Case {
    const char* provider;
    const char* key;
    const char* url;
  };
  // Keys are percent-encoded: "a b&c" becomes "a%20b%26c", as a bare "&" would end the key and
  // begin another parameter. An empty key drops the parameter altogether, which the two
  // opentopodata rows show side by side. The huawei_site address holds no key, so a caller cannot
  // expect to find it there.
  const Case cases[] = {
      {"mapbox", "pk.a", "https://api.mapbox.com/styles/v1/mapbox/satellite-v9?access_token=pk.a"},
      {"maptiler", "k", "https://api.maptiler.com/maps/streets-v2/256/1/0/0.png?key=k"},
      {"esri_world_imagery", "", "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/1/0/0"},
      {"thunderforest", "k", "https://tile.thunderforest.com/atlas/1/0/0.png?apikey=k"},
      {"google_elevation", "K",
       "https://maps.googleapis.com/maps/api/elevation/json?locations=37.4219999%2C-122.0840575&key=K"},
      {"opentopodata", "", "https://api.opentopodata.org/v1/srtm90m?locations=37.4219999%2C-122.0840575"},
      {"opentopodata", "k", "https://api.opentopodata.org/v1/srtm90m?locations=37.4219999%2C-122.0840575&key=k"},
      {"locationiq", "a b&c", "https://us1.locationiq.com/v1/search?key=a%20b%26c&q=Paris&format=json&limit=1"},
      {"amap_geocoding", "k",
       "https://restapi.amap.com/v5/place/text?keywords=%E6%95%85%E5%AE%AB%E5%8D%9A%E7%89%A9%E9%99%A2&page_size=1&key=k"},
      {"timezonedb", "k",
       "https://api.timezonedb.com/v2.1/get-time-zone?key=k&format=json&by=position&lat=37.4219999&lng=-122.0840575"},
      {"huawei_site", "k", "https://siteapi.cloud.huawei.com/mapApi/v1/siteService/searchByText"},
  };
  for (const Case& c : cases) {
    const auto probe = credentialProbeRequest(c.provider, c.key, hosts, tiles);
    // Has to hold before the pointer access below, since a provider without a probe gives an empty
    // optional.
    ASSERT_TRUE(probe.has_value()) << c.provider;
    EXPECT_EQ(probe->url, c.url) << c.provider;
    // Of these providers only huawei_site is asked with a JSON POST. The string_view makes this a
    // comparison of characters; two const char pointers would be compared by address.
    EXPECT_EQ(probe->postJson, std::string_view(c.provider) == "huawei_site");
  }
  // Known ids without a probe and an id that does not exist get the same answer, an empty
  // optional, so a caller cannot tell them apart by it.
  for (const char* none : {"mapbox_terrain", "kakao_maps", "kakao_maps_android", "nonsense"}) {
    EXPECT_FALSE(credentialProbeRequest(none, "k", hosts, tiles).has_value()) << none;
  }
}

TEST(CredentialProbeRequest, TileProvidersAskOneTileOfTheirScheme) {
  const TileHostSettings tiles;
  const auto baidu = credentialProbeRequest("baidu_tiles", "", ProviderProbeHosts{}, tiles);
  ASSERT_TRUE(baidu);
  // Only the tile coordinates are searched for, which leaves host and other parameters free to
  // change. The row number is negative here and must keep its sign in the address.
  EXPECT_NE(baidu->url.find("x=791&y=-295&z=12"), std::string::npos) << baidu->url;
  const auto amap = credentialProbeRequest("amap_tiles", "", ProviderProbeHosts{}, tiles);
  ASSERT_TRUE(amap);
  // The zoom is 12 as in the Baidu request, yet column and row differ, because the two providers
  // number their tiles in different ways.
  EXPECT_NE(amap->url.find("x=3372&y=1552&z=12"), std::string::npos) << amap->url;
  // For this provider the key argument is a host name and not a secret: the request goes to that
  // host instead of carrying the value as a parameter.
  const auto mirror = credentialProbeRequest("google_china_tiles", "mirror.example", ProviderProbeHosts{}, tiles);
  ASSERT_TRUE(mirror);
  EXPECT_EQ(mirror->url.rfind("https://mirror.example/", 0), 0u) << mirror->url;
  EXPECT_NE(mirror->url.find("x=0&y=0&z=1"), std::string::npos) << mirror->url;
}

}  // namespace
}  // namespace orvane::map
