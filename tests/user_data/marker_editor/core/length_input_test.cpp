/*
 * Checks how lengths pass between metres and the text of the editor's fields, and the small
 * calculations built on them. Values are held in metres and may be shown in feet, an empty field
 * stands for no value, and the remaining cases cover the base reference, its labels and the linked
 * model size.
 */
#include <gtest/gtest.h>

#include "user_data/marker_editor/core/length_input.h"
#include "user_data/marker_editor/core/marker_field_texts.h"

namespace orvane::user_data {
namespace {

// Rounds to two decimals first and then drops trailing zeros: 10.001 becomes 10.00 and then "10".
// A small negative that rounds to zero loses its sign.
TEST(LengthInputTest, TrimmedDecimals) {
  const struct {
    double value;
    const char* text;
  } rows[] = {{0, "0"}, {0.004, "0"}, {-0.001, "0"}, {-0.004999, "0"}, {0.005, "0.01"}, {1.5, "1.5"},
              {2, "2"}, {100, "100"}, {100.5, "100.5"}, {-2.25, "-2.25"}, {12.345, "12.35"}, {10.001, "10"}};
  for (const auto& row : rows) EXPECT_EQ(trimDecimals(row.value), row.text) << row.value;
}

// Showing and reading back is not exact: 10 m is 32.808 ft, shown as "32.81", which reads as about
// 10.0005 m.
TEST(LengthInputTest, FieldsShowAndReadFeetUnderUsCustomaryUnits) {
  EXPECT_EQ(formatLengthInput(std::nullopt, false), "");
  EXPECT_EQ(formatLengthInput(10, false), "10");
  EXPECT_EQ(formatLengthInput(10, true), "32.81");
  const auto typed = parseLengthField("32.81", true);
  ASSERT_TRUE(typed);
  EXPECT_DOUBLE_EQ(*typed, 32.81 / 3.280839895);
  EXPECT_GT(*typed, 10);
  EXPECT_EQ(parseLengthField(" 2.5 ", false), 2.5);
  EXPECT_EQ(parseLengthField("", false), std::nullopt);
  EXPECT_EQ(parseLengthField("-", false), std::nullopt);
  EXPECT_EQ(parseLengthField("1.2.3", false), std::nullopt);
}

// Adds the ground elevation when switching to sea level, subtracts it when switching back, and
// rounds to centimetres: 2.5 + 100.567 gives 103.07. A missing base counts as 0.
TEST(LengthInputTest, SwitchingTheBaseReferenceKeepsTheBaseWhereItIs) {
  EXPECT_DOUBLE_EQ(switchedBaseHeight(2.5, 100.567, true), 103.07);
  EXPECT_DOUBLE_EQ(switchedBaseHeight(103.07, 100.567, false), 2.5);
  EXPECT_DOUBLE_EQ(switchedBaseHeight(std::nullopt, 12.345, true), 12.35);
}

TEST(LengthInputTest, BaseLabelsByKindAndReference) {
  const struct {
    bool camera;
    int icon;
    bool sea;
    MarkerBaseLabel label;
  } rows[] = {
      {true, 216, false, MarkerBaseLabel::droneHeight},   {true, 216, true, MarkerBaseLabel::droneElevation},
      {true, 200, false, MarkerBaseLabel::cameraHeight},  {true, 220, true, MarkerBaseLabel::cameraElevation},
      {false, 301, false, MarkerBaseLabel::bottomHeight}, {false, 301, true, MarkerBaseLabel::bottomElevation},
  };
  for (const auto& row : rows) EXPECT_EQ(markerBaseLabel(row.camera, row.icon, row.sea), row.label) << row.icon;
}

// Arguments are the new size, the link, then the current width and height. Height 4 to 8 doubles
// the width from 2 to 4. A missing, zero or negative new size gives no request.
TEST(LengthInputTest, LinkedModelSizeKeepsItsProportion) {
  EXPECT_EQ(modelSizeForHeight(8, true, 2, 4), (ModelSizeRequest{4, 8}));
  EXPECT_EQ(modelSizeForHeight(8, false, 2, 4), (ModelSizeRequest{std::nullopt, 8}));
  EXPECT_EQ(modelSizeForWidth(4, true, 2, 4), (ModelSizeRequest{4, 8}));
  EXPECT_EQ(modelSizeForWidth(4, false, 2, 4), (ModelSizeRequest{4, std::nullopt}));
  EXPECT_EQ(modelSizeForWidth(4, true, 0, 4), (ModelSizeRequest{4, std::nullopt})) << "no current width";
  EXPECT_EQ(modelSizeForHeight(0, true, 2, 4), std::nullopt);
  EXPECT_EQ(modelSizeForHeight(std::nullopt, true, 2, 4), std::nullopt);
  EXPECT_EQ(modelSizeForWidth(-1, true, 2, 4), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
