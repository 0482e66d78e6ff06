#include "planning/summits/core/cloud_sea_summit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvane::planning {
namespace {

using nlohmann::json;

json huangshan() {
  return {{"mountainId", "huangshan"}, {"objectId", "a1"},  {"nameEn", " Mount Huang "}, {"nameZh", "黄山"},
          {"countryEn", "China"},      {"countryZh", "中国"}, {"regionEn", "Anhui"},       {"regionZh", "安徽"},
          {"lat", 30.13},              {"lng", 118.16},      {"viewElevationM", 1800}};
}

TEST(CloudSeaSummitTest, ReadsEveryFieldTrimmed) {
  EXPECT_EQ(parseCloudSeaSummit(huangshan()), (CloudSeaSummit{.id = "huangshan",
                                                              .nameEn = "Mount Huang",
                                                              .nameZh = "黄山",
                                                              .countryEn = "China",
                                                              .countryZh = "中国",
                                                              .regionEn = "Anhui",
                                                              .regionZh = "安徽",
                                                              .latitude = 30.13,
                                                              .longitude = 118.16,
                                                              .viewElevationM = 1800}));
}

TEST(CloudSeaSummitTest, TakesTheIdFromObjectIdWhenMountainIdIsEmptyOrMissing) {
  for (const json& mountainId : {json(""), json("  "), json(nullptr)}) {
    json object = huangshan();
    object["mountainId"] = mountainId;
    EXPECT_EQ(parseCloudSeaSummit(object).id, "a1") << mountainId.dump();
  }
  json object = huangshan();
  object["mountainId"] = 17;
  EXPECT_EQ(parseCloudSeaSummit(object).id, "17") << "any value is taken in its text form";
}

TEST(CloudSeaSummitTest, ChineseTextsFallBackToTheEnglishOnes) {
  json object = huangshan();
  object.erase("nameZh");
  object["countryZh"] = " ";
  object["regionZh"] = nullptr;
  const CloudSeaSummit summit = parseCloudSeaSummit(object);
  EXPECT_EQ(summit.nameZh, "Mount Huang");
  EXPECT_EQ(summit.countryZh, "China");
  EXPECT_EQ(summit.regionZh, "Anhui");
}

TEST(CloudSeaSummitTest, AcceptsNumbersAsDecimalTextsAndTheGlobesBounds) {
  const struct {
    const char* key;
    json value;
    double read;
  } cases[] = {
      {"lat", 90, 90},          {"lat", -90, -90},         {"lng", -180, -180},         {"lng", 180, 180},
      {"lat", "35.36", 35.36},  {"lng", " -12.5 ", -12.5}, {"viewElevationM", -80, -80}, {"viewElevationM", 12000, 12000},
      {"viewElevationM", "+1500", 1500},
  };
  for (const auto& c : cases) {
    json object = huangshan();
    object[c.key] = c.value;
    const CloudSeaSummit summit = parseCloudSeaSummit(object);
    const double read = std::string(c.key) == "lat"   ? summit.latitude
                        : std::string(c.key) == "lng" ? summit.longitude
                                                      : summit.viewElevationM;
    EXPECT_EQ(read, c.read) << c.key << " " << c.value.dump();
  }
}

TEST(CloudSeaSummitTest, DropsWhatItCannotReadNamingTheFieldAndTheObject) {
  const struct {
    const char* key;
    json value;
    const char* message;
  } cases[] = {
      {"nameEn", nullptr, "\"nameEn\" is missing or empty"},
      {"countryEn", "  ", "\"countryEn\" is missing or empty"},
      {"regionEn", "", "\"regionEn\" is missing or empty"},
      {"lat", "north", "\"lat\" is no number: north"},
      {"lat", 90.0001, "\"lat\" is out of range"},
      {"lng", -180.5, "\"lng\" is out of range"},
      {"lat", "nan", "\"lat\" is out of range"},
      {"lng", nullptr, "\"lng\" is missing"},
      {"viewElevationM", "inf", "\"viewElevationM\" is not finite (object huangshan)"},
      {"viewElevationM", json::array(), "\"viewElevationM\" is no number: []"},
  };
  for (const auto& c : cases) {
    json object = huangshan();
    object[c.key] = c.value;
    try {
      parseCloudSeaSummit(object);
      ADD_FAILURE() << c.key << " " << c.value.dump() << " was accepted";
    } catch (const SummitFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  json noId = huangshan();
  noId.erase("mountainId");
  noId.erase("objectId");
  EXPECT_THROW(parseCloudSeaSummit(noId), SummitFormatError);
  EXPECT_THROW(parseCloudSeaSummit(json::array()), SummitFormatError);
}

TEST(CloudSeaSummitTest, ListKeepsTheReadableObjectsInOrder) {
  json second = huangshan();
  second["mountainId"] = "brocken";
  json bad = huangshan();
  bad["lat"] = 95;
  const CloudSeaSummitList list = parseCloudSeaSummitList(json{{"results", {second, bad, huangshan()}}}.dump());
  ASSERT_EQ(list.summits.size(), 2u);
  EXPECT_EQ(list.summits[0].id, "brocken");
  EXPECT_EQ(list.summits[1].id, "huangshan");
  ASSERT_EQ(list.problems.size(), 1u);
  EXPECT_NE(list.problems[0].find("\"lat\" is out of range"), std::string::npos);
}

TEST(CloudSeaSummitTest, ListOfAnotherShapeHasNoSummits) {
  const struct {
    const char* body;
    bool problem;
  } cases[] = {
      {"{}", false}, {R"({"results":null})", false}, {R"({"results":[]})", false},
      {R"({"results":{}})", true}, {"[]", true}, {"not json", true}, {"", true},
  };
  for (const auto& c : cases) {
    const CloudSeaSummitList list = parseCloudSeaSummitList(c.body);
    EXPECT_TRUE(list.summits.empty()) << c.body;
    EXPECT_EQ(!list.problems.empty(), c.problem) << c.body;
  }
}

TEST(CloudSeaSummitTest, FindsTheSavedSummitElseTheFirst) {
  const std::vector<CloudSeaSummit> summits{{.id = "a"}, {.id = "b"}};
  EXPECT_EQ(findSummitById(summits, "b")->id, "b");
  EXPECT_EQ(findSummitById(summits, "gone")->id, "a");
  EXPECT_EQ(findSummitById(summits, std::nullopt)->id, "a");
  EXPECT_FALSE(findSummitById({}, "a"));
}

}  // namespace
}  // namespace orvane::planning
