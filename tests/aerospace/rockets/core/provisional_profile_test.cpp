/*
 * Checks how a provisional ascent profile is read from JSON, when it applies to a launch, and how
 * a stored manual baseline is compared with current values. The parsing cases start from one valid
 * record and change a value or two, so a result can be traced to that change. Parsing can also
 * pass licence text to a callback, and what has been registered is remembered between calls, so
 * cases that use the callback must choose their digests with care. The last two cases use the
 * matching functions that decide whether a parsed profile still fits its launch.
 */
#include "aerospace/rockets/core/provisional_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Returns a fresh record on each call, so a case can change its copy without touching the others.
// The last row's time equals ascentEndS, 500 s, so the record already sits on one of the limits
// tested below.
json validProfile() {
  return json::parse(R"({
    "enabled": true, "version": 1, "launchId": "L1", "launchDate": "2025-03-02",
    "sourceUrl": "https://github.com/owner/dataset/blob/main/x.csv",
    "sourceCommit": "0123456789abcdef0123456789abcdef01234567",
    "sourceSha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "inclinationDeg": 51.6, "ascentEndS": 500,
    "track": [[28.5, -80.6, 0, 0], [28.7, -80.2, 50, 100], [29.5, -78, 200, 500]],
    "manualBaseline": {"az": 90, "revision": "r1"}})");
}

TEST(ProvisionalProfile, ReadsAValidProfile) {
  const auto profile = parseProvisionalProfile(validProfile());
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->launchId, "L1");
  EXPECT_EQ(profile->track.size(), 3u);
  EXPECT_EQ(profile->ascentEndS, 500);
  // std::get throws when the variant holds the other type, so this also checks the type: the JSON
  // integer 90 has to arrive as a double.
  EXPECT_EQ(std::get<double>(profile->manualBaseline.at("az")), 90);
  EXPECT_EQ(std::get<std::string>(profile->manualBaseline.at("revision")), "r1");
}

// A commit takes 40 lowercase hex digits, so 39, 41 and uppercase ones fail. ascentEndS must be
// above 0 and not past the last row, so 500.5 fails against 500. A row takes four numbers, the
// first row starts at time 0 and times must rise, so a second row at 0 fails.
TEST(ProvisionalProfile, EveryRuleRejects) {
  const struct {
    const char* pointer;
    json value;
  } cases[] = {
      {"/version", 2},
      {"/enabled", "true"},
      {"/launchId", ""},
      {"/launchDate", "2025-3-02"},
      {"/sourceUrl", "http://github.com/owner/dataset"},
      {"/sourceUrl", "https://"},
      {"/sourceCommit", "0123456789ABCDEF0123456789abcdef01234567"},
      {"/sourceCommit", "0123456789abcdef0123456789abcdef0123456"},
      {"/sourceCommit", "0123456789abcdef0123456789abcdef012345678"},
      {"/sourceSha256", "0123"},
      {"/inclinationDeg", 180.5},
      {"/ascentEndS", 0},
      {"/ascentEndS", 500.5},
      {"/manualBaseline", json::array()},
      {"/manualBaseline/x", json::object()},
      {"/track/0", json::array({28.5, -80.6, 0})},
      {"/track/0", json::array({28.5, -80.6, 0, 0, 1})},
      {"/track/0", json::array({28.5, -80.6, 0, 0.5})},
      {"/track/1", json::array({28.7, -80.2, 50, 0})},
      {"/track/1", json::array({28.7, -80.2, -0.1, 100})},
      {"/track/1", json::array({91, -80.2, 50, 100})},
      {"/track/1", json::array({28.7, -80.2, 50, "100"})},
  };
  for (const auto& c : cases) {
    json profile = validProfile();
    // For /manualBaseline/x the key does not exist yet; operator[] creates it, so that case adds
    // an entry instead of replacing one.
    profile[json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(parseProvisionalProfile(profile)) << c.pointer << " = " << c.value.dump();
  }
  // The baseline key is required, but its object may be empty.
  json withoutBaseline = validProfile();
  withoutBaseline.erase("manualBaseline");
  EXPECT_FALSE(parseProvisionalProfile(withoutBaseline));
  json emptyBaseline = validProfile();
  emptyBaseline["manualBaseline"] = json::object();
  EXPECT_TRUE(parseProvisionalProfile(emptyBaseline));
}

// The upper bound of 86400 s is inclusive. Raising only the last row's time keeps the times rising
// and ascentEndS inside the track, so no other rule can cause the rejection.
TEST(ProvisionalProfile, TrackTimeBoundsAndAscentEnd) {
  json atLimit = validProfile();
  atLimit["track"][2][3] = 86400;
  EXPECT_TRUE(parseProvisionalProfile(atLimit));
  atLimit["track"][2][3] = 86400.5;
  EXPECT_FALSE(parseProvisionalProfile(atLimit));
  json atEnd = validProfile();
  atEnd["ascentEndS"] = 500;  // equal to the last row's time
  EXPECT_TRUE(parseProvisionalProfile(atEnd));
}

TEST(ProvisionalProfile, ALicenceIsRegisteredOncePerDigest) {
  std::vector<std::pair<std::string, std::string>> registered;
  const LicenceRegistration sink = [&](const std::string& label, const std::string& text) {
    registered.emplace_back(label, text);
  };
  json profile = validProfile();
  // No other case here uses this digest. Registration outlives a single call, so sharing a digest
  // with another case could make the count depend on test order.
  profile["sourceSha256"] = std::string(64, 'e');
  profile["licenseText"] = "CC-BY 4.0 text";
  ASSERT_TRUE(parseProvisionalProfile(profile, sink));
  ASSERT_TRUE(parseProvisionalProfile(profile, sink));
  ASSERT_EQ(registered.size(), 1u);
  // The label is the first two path parts of sourceUrl, without the branch and file name.
  EXPECT_EQ(registered[0].first, "owner/dataset");
  EXPECT_EQ(registered[0].second, "CC-BY 4.0 text");
  // A new digest is needed: with the old one the callback would stay silent as a repeat, and the
  // check of a licence that is not text would prove nothing. The record itself is still accepted.
  profile["sourceSha256"] = std::string(64, 'f');
  profile["licenseText"] = 5;  // not a text: nothing to register
  ASSERT_TRUE(parseProvisionalProfile(profile, sink));
  EXPECT_EQ(registered.size(), 1u);
}

TEST(ProvisionalProfile, AppliesOnTheUtcDateNearThePad) {
  const auto profile = *parseProvisionalProfile(validProfile());
  const auto manual = nlohmann::ordered_json::parse(R"({"az": 90, "revision": "r1"})");
  // 23:30 at UTC-5 on March 1 is March 2 in UTC.
  const base::DateTime lateEvening = base::DateTime::utc(2025, 3, 2, 4, 30);
  EXPECT_TRUE(provisionalProfileApplies(profile, lateEvening, manual, false, 28.5, -80.6));
  // The same clock reading taken as UTC falls on March 1, a day before launchDate.
  EXPECT_FALSE(provisionalProfileApplies(profile, base::DateTime::utc(2025, 3, 1, 23, 30), manual, false, 28.5, -80.6));
  // 4.9 km and 5.1 km north of the first row.
  EXPECT_TRUE(provisionalProfileApplies(profile, lateEvening, manual, false, 28.5 + 4.9 / 111.2, -80.6));
  // A degree of latitude is about 111.2 km, so the division turns kilometres into degrees. The two
  // offsets enclose the distance limit from both sides.
  EXPECT_FALSE(provisionalProfileApplies(profile, lateEvening, manual, false, 28.5 + 5.1 / 111.2, -80.6));
}

// Numbers may differ slightly: 90.0000000005 matches 90, while 90.01 does not. Values are compared
// under their own key, so 90 stored as inc does not stand in for az.
TEST(ManualBaseline, RevisionAndToleranceRules) {
  const std::map<std::string, std::variant<double, std::string>> baseline{{"az", 90.0000000005}};
  const auto current = nlohmann::ordered_json::parse(R"({"revision": "r2", "az": 90})");
  // With true, a revision found only in the current values is ignored; with false, the same pair
  // no longer matches.
  EXPECT_TRUE(manualBaselineMatches(current, baseline, true));
  EXPECT_FALSE(manualBaselineMatches(current, baseline, false));
  EXPECT_FALSE(manualBaselineMatches(nlohmann::ordered_json::parse(R"({"az": 90.01})"), baseline, false));
  EXPECT_FALSE(manualBaselineMatches(nlohmann::ordered_json::parse(R"({"inc": 90})"), baseline, false));
  const std::map<std::string, std::variant<double, std::string>> withSequence{{"flightSequence", "unsupported"}};
  EXPECT_TRUE(manualBaselineMatches(nlohmann::ordered_json::parse(R"({"flightSequence": "unsupported"})"),
                                    withSequence, false));
  EXPECT_FALSE(manualBaselineMatches(nlohmann::ordered_json::parse(R"({"flightSequence": {"version": 1}})"),
                                     withSequence, false));
  // An empty baseline matches empty current values, so a profile without manual values can still
  // apply.
  EXPECT_TRUE(manualBaselineMatches(nlohmann::ordered_json::object(), {}, false));
}

}  // namespace
}  // namespace orvane::aerospace
