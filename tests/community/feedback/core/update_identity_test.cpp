/*
 * Checks the two ends of the update exchange: the identity object built from the app's version and
 * build, and the reading of the server's availability reply. Bad input is handled differently on
 * each side. A malformed version or build gives an empty object, while an unusable reply throws an
 * error that names the reason.
 */
#include "community/feedback/core/update_identity.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::community {
namespace {

using nlohmann::json;

TEST(UpdateIdentity, HoldsThePromptOnlyWhenKnown) {
  // The build arrives as text but is stored as a number, and absent prompt values leave their keys
  // out instead of writing null.
  EXPECT_EQ(updateIdentityFor("ohos", "3.2.1", "321", 330, 1700000000000),
            (json{{"updatePromptCode", 330},
                  {"updatePromptAt", 1700000000000},
                  {"updateMarket", "ohos"},
                  {"appVersion", "3.2.1"},
                  {"appBuild", 321}}));
  EXPECT_EQ(updateIdentityFor("ohos", "3.2.1", "321", std::nullopt, std::nullopt),
            (json{{"updateMarket", "ohos"}, {"appVersion", "3.2.1"}, {"appBuild", 321}}));
}

TEST(UpdateIdentity, EmptyForAVersionOrBuildOfTheWrongForm) {
  // The version must be exactly three dot-separated numbers and the build a whole number above
  // zero. One wrong part empties the whole object, even with prompt values given.
  const struct {
    const char* version;
    const char* build;
    bool empty;
  } rows[] = {
      {"3.2.1", "1", false}, {"10.20.300", "7", false}, {"3.2", "5", true},   {"3.2.1.4", "5", true},
      {"3.2.1", "0", true},  {"3.2.1", "-3", true},     {"3.2.1", "", true},   {"3.2.1", "12a", true},
      {"3..1", "5", true},   {"3.2.1-beta", "5", true}, {"v3.2.1", "5", true}, {".2.1", "5", true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(updateIdentityFor("ohos", row.version, row.build, 1, 2).empty(), row.empty)
        << row.version << " / " << row.build;
  }
}

TEST(UpdateAvailability, ReadsTheResultAndRefusesWhatIsNoReply) {
  EXPECT_TRUE(readUpdateAvailability(200, R"({"result":{"available":true}})"));
  EXPECT_FALSE(readUpdateAvailability(200, R"({"result":{"available":false}})"));
  // Only the boolean true counts as available; the text "true" or a missing key reads as false
  // without an error.
  EXPECT_FALSE(readUpdateAvailability(200, R"({"result":{"available":"true"}})"));
  EXPECT_FALSE(readUpdateAvailability(200, R"({"result":{}})"));
  const struct {
    int status;
    const char* body;
    const char* why;
  } bad[] = {
      {500, R"({"result":{"available":true}})", "status 500"},
      {200, R"({"available":true})", "no \"result\" object"},
      {200, R"({"result":true})", "no \"result\" object"},
      {200, "[1]", "no JSON object"},
      {200, "<html>", "no JSON object"},
  };
  // The first body would read as available, so its failure shows that the status is checked too.
  // ADD_FAILURE records a missing exception and lets the remaining rows run.
  for (const auto& row : bad) {
    try {
      readUpdateAvailability(row.status, row.body);
      ADD_FAILURE() << row.body;
    } catch (const UpdateAvailabilityError& error) {
      EXPECT_NE(std::string(error.what()).find("Update availability unavailable."), std::string::npos);
      EXPECT_NE(std::string(error.what()).find(row.why), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::community
