/*
 * Checks the colour given to each icon id and the category read from a name. Colours follow wide
 * id ranges, not the picker's groups: 199 has the terrain colour although its group is general.
 */
#include <gtest/gtest.h>

#include "user_data/markers/core/marker_icon_groups.h"
#include "user_data/markers/core/marker_icon_color.h"

namespace orvane::user_data {
namespace {

TEST(MarkerIconColor, GeneralMarkersByIdAndCategoriesByRange) {
  struct Case {
    int id;
    std::uint32_t color;
  };
  // Camera ids 200, 201 and 216 to 220 are cut out of the travel range, which runs on to 299. Ids
  // from 13 to 99, from 500 and below 0 get the grey 0x666666.
  const Case cases[] = {
      {0, 0xE8421F},   {2, 0xFFFF00},   {12, 0x808000},  {13, 0x666666},  {99, 0x666666},
      {100, 0x0071BC}, {199, 0x0071BC}, {200, 0xFF9800}, {201, 0xFF9800}, {202, 0xC2185B},
      {215, 0xC2185B}, {216, 0xFF9800}, {220, 0xFF9800}, {221, 0xC2185B}, {299, 0xC2185B},
      {300, 0x00B7EB}, {399, 0x00B7EB}, {400, 0x009245}, {499, 0x009245}, {500, 0x666666},
      {-3, 0x666666},
  };
  for (const Case& c : cases) EXPECT_EQ(markerIconColor(c.id), c.color) << c.id;
}

TEST(MarkerIconColor, TheThirteenGeneralColoursInOrder) {
  // The position in this array is the icon id, so its order matters.
  const std::uint32_t palette[] = {0xE8421F, 0xFF9800, 0xFFFF00, 0x009245, 0x00B7EB, 0x0071BC, 0xA020F0,
                                   0xFFC0CB, 0xFFD700, 0xC0C0C0, 0x964B00, 0xFF00FF, 0x808000};
  for (int id = 0; id < 13; ++id) EXPECT_EQ(markerIconColor(id), palette[id]) << id;
  EXPECT_EQ(markerIconColor(-1), 0x666666u);
}

TEST(MarkerIconCategory, NamesOfThePickerAndOfIconIds) {
  struct Case {
    const char* name;
    MarkerIconCategory category;
  };
  // A general name may carry a suffix, but only after an underscore: "general_7" is general,
  // "generalx" is not.
  const Case cases[] = {
      {"general", MarkerIconCategory::general},         {"general_7", MarkerIconCategory::general},
      {"general_fallback", MarkerIconCategory::general}, {"terrain", MarkerIconCategory::terrain},
      {"camera", MarkerIconCategory::camera},           {"travel", MarkerIconCategory::travel},
      {"building", MarkerIconCategory::building},       {"nature", MarkerIconCategory::nature},
      {"fallback", MarkerIconCategory::other},          {"", MarkerIconCategory::other},
      {"generalx", MarkerIconCategory::other},
  };
  for (const Case& c : cases) EXPECT_EQ(markerIconCategoryOfName(c.name), c.category) << c.name;
}

}  // namespace
}  // namespace orvane::user_data
