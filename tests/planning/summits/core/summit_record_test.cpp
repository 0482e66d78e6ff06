#include "planning/summits/core/summit_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvane::planning {
namespace {

using nlohmann::json;

json huangshan() {
  return {{"objectId", "a1"},   {"nameEn", "Mount Huang"}, {"nameZh", "黄山"},   {"countryEn", "China"},
          {"countryZh", "中国"}, {"regionEn", "Anhui"},     {"regionZh", "安徽"}, {"lat", 30.13},
          {"lng", 118.16},      {"viewElevationM", 1800}};
}

TEST(SummitRecordTest, ReadsEveryField) {
  const SummitRecord summit = summitFromJson(huangshan());
  EXPECT_EQ(summit, (SummitRecord{.objectId = "a1",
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

TEST(SummitRecordTest, ChineseTextsFallBackToTheEnglishOnes) {
  json object = huangshan();
  object.erase("nameZh");
  object["countryZh"] = "";
  object["regionZh"] = nullptr;
  object.erase("viewElevationM");
  const SummitRecord summit = summitFromJson(object);
  EXPECT_EQ(summit.nameZh, "Mount Huang");
  EXPECT_EQ(summit.countryZh, "China");
  EXPECT_EQ(summit.regionZh, "Anhui");
  EXPECT_EQ(summit.viewElevationM, 0);
}

TEST(SummitRecordTest, RejectsWhatItCannotReadNamingTheField) {
  const struct {
    const char* key;
    json value;
    const char* message;
  } cases[] = {
      {"nameEn", nullptr, "\"nameEn\" is missing or not a text"},
      {"objectId", 7, "\"objectId\" is missing or not a text"},
      {"nameZh", 3, "\"nameZh\" is not a text"},
      {"lat", "30", "\"lat\" is not a number"},
      {"lat", 91, "\"lat\" is out of range"},
      {"lng", -180.5, "\"lng\" is out of range"},
      {"lng", nullptr, "\"lng\" is missing"},
      {"viewElevationM", 1e6, "\"viewElevationM\" is out of range (object a1)"},
  };
  for (const auto& c : cases) {
    json object = huangshan();
    object[c.key] = c.value;
    try {
      summitFromJson(object);
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const SummitFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(summitFromJson(json::array()), SummitFormatError);
}

}  // namespace
}  // namespace orvane::planning
