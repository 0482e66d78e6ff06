/*
 * Checks the list of generic sensor formats and the texts and figures derived from a sensor:
 * localized names, megapixel and sensor labels, pixel pitch and estimated file size. Most checks
 * are tables of inputs with exact English results, with German used where the locale matters.
 * Missing or zero values get rows of their own, because the functions treat the two differently.
 */
#include "planning/photo_calculators/camera/sensor_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "l10n/generated/cards_locales.h"

namespace orvane::planning {
namespace {

// Built on first use and kept for the whole run, so the returned reference stays valid.
const auto& english() {
  static const auto messages = l10n::cards::makeLocaleMessages("en");
  return *messages;
}

TEST(SensorEntries, TheCommonSensorSizesInOrderWithTheirClassesAndNames) {
  struct Row {
    const char* key;
    double width, height, megapixels;
    SensorType type;
    const char* englishName;
  };
  const Row rows[] = {
      {"full_frame", 36.0, 24.0, 45, SensorType::fullFrame, "Full frame (36×24)"},
      {"aps_c_canon", 22.3, 14.9, 24, SensorType::apsC, "APS-C Canon (22.3×14.9)"},
      {"aps_c", 23.6, 15.6, 24, SensorType::apsC, "APS-C (23.6×15.6)"},
      {"aps_h", 27.9, 18.6, 16, SensorType::apsH, "APS-H (27.9×18.6)"},
      {"m43", 17.3, 13.0, 20, SensorType::microFourThirds, "Micro 4/3 (17.3×13)"},
      {"one_inch", 13.2, 8.8, 20, SensorType::oneInch, "1″ (13.2×8.8)"},
      {"mf_44_33", 44.0, 33.0, 50, SensorType::mediumFormat, "Medium format (44×33)"},
      {"mf_54_40", 54.0, 40.0, 60, SensorType::mediumFormat, "Medium format (54×40)"},
  };
  const auto& formats = genericSensorFormats();
  // Has to stop the test on a mismatch: the loop takes its length from formats and would otherwise
  // read past the end of rows.
  ASSERT_EQ(formats.size(), std::size(rows));
  const auto german = l10n::cards::makeLocaleMessages("de");
  // If two keys shared a German message, the set would end up smaller than the list of formats.
  std::set<std::string> germanNames;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(formats[i].key, row.key);
    EXPECT_EQ(formats[i].widthMm, row.width) << row.key;
    EXPECT_EQ(formats[i].heightMm, row.height) << row.key;
    EXPECT_EQ(formats[i].megapixels, row.megapixels) << row.key;
    EXPECT_EQ(formats[i].sensorType(), row.type) << row.key;
    EXPECT_EQ(genericFormatName(english(), row.key), row.englishName);
    germanNames.insert(genericFormatName(*german, row.key));
  }
  EXPECT_EQ(germanNames.size(), formats.size()) << "each key has its own message";
  EXPECT_EQ(genericFormatName(english(), "custom_6x7"), "custom_6x7") << "other keys unchanged";
  EXPECT_EQ(genericFormatName(*german, "m43"), "Micro 4/3 (17,3×13)") << "a decimal comma where the locale has one";
}

TEST(SensorEntries, SizeClassAndFilterChipNames) {
  const std::pair<SensorType, const char*> types[] = {
      {SensorType::mediumFormat, "Medium format"}, {SensorType::fullFrame, "Full frame"},
      {SensorType::apsH, "APS-H"},                 {SensorType::apsC, "APS-C"},
      {SensorType::microFourThirds, "Micro Four Thirds"}, {SensorType::oneInch, "1″"},
      {SensorType::compact, "Compact"},
  };
  for (const auto& [type, name] : types) EXPECT_EQ(sensorTypeName(english(), type), name);

  // The last two keys are not chip keys and come back unchanged: full frame is "ff" here, so
  // "fullFrame" is returned as it is.
  const std::pair<const char*, const char*> chips[] = {
      {"all", "All"},     {"ff", "Full frame"},          {"apsc", "APS-C"},   {"m43", "Micro Four Thirds"},
      {"mf", "Medium format"}, {"one_inch", "1″"},       {"apsh", "APS-H"},   {"compact", "Compact"},
      {"fullFrame", "fullFrame"}, {"", ""},
  };
  for (const auto& [key, name] : chips) EXPECT_EQ(sizeClassChipName(english(), key), name) << key;
}

TEST(SensorEntries, MegapixelsAndSensorLabels) {
  // One decimal at most, dropped for a whole number: 50.06 becomes "50.1 MP" but 24.0 becomes "24
  // MP".
  EXPECT_EQ(formatMegapixels(24.0), "24 MP");
  EXPECT_EQ(formatMegapixels(24.2), "24.2 MP");
  EXPECT_EQ(formatMegapixels(50.06), "50.1 MP");
  EXPECT_EQ(formatMegapixels(0.0), std::nullopt);
  EXPECT_EQ(formatMegapixels(-2.0), std::nullopt);
  EXPECT_EQ(formatMegapixels(std::nullopt), std::nullopt);
  // NaN compares false with everything, so a plain test for zero or less would let it through.
  EXPECT_EQ(formatMegapixels(std::numeric_limits<double>::quiet_NaN()), std::nullopt);

  // The size class leads the label only when a maker is set, even an empty one. Millimetres keep
  // their decimal, as in 36.0, while megapixels drop it, and 0.0 MP is left out like a missing
  // value. 4.55 prints as 4.5 because the nearest double lies just below it.
  const std::pair<CameraSensor, const char*> cases[] = {
      {{"A7R III", "Sony", 35.9, 23.9, 42.4}, "Full frame · 35.9×23.9 mm · 42.4 MP"},
      {{"EOS R5", "Canon", 36, 24, 45.0}, "Full frame · 36.0×24.0 mm · 45 MP"},
      {{"Z fc", "", 23.5, 15.7, std::nullopt}, "APS-C · 23.5×15.7 mm"},  // an empty maker still counts
      {{"APS-C (23.6×15.6)", std::nullopt, 23.6, 15.6, 24.0}, "23.6×15.6 mm · 24 MP"},
      {{"Custom", std::nullopt, 36, 24, std::nullopt}, "36.0×24.0 mm"},
      {{"Tiny", std::nullopt, 6.17, 4.55, 0.0}, "6.2×4.5 mm"},
  };
  for (const auto& [camera, label] : cases) EXPECT_EQ(formatSensorLabel(english(), camera), label);
}

TEST(SensorEntries, PixelPitchAndFileSize) {
  // 33 MP at 35.9×23.9 is about 7040 pixels across, and 35.9 mm over 7040 is 5.10 µm.
  EXPECT_NEAR(*pixelPitchUm({"", "Sony", 35.9, 23.9, 33.0}), 5.10, 0.005);
  EXPECT_NEAR(*pixelPitchUm({"", std::nullopt, 36, 24, 45.0}), 4.38, 0.005);
  EXPECT_EQ(pixelPitchUm({"", std::nullopt, 36, 24, 0.0}), std::nullopt);
  // A zero height leaves no usable aspect ratio, so there is no pitch instead of a division by
  // zero.
  EXPECT_EQ(pixelPitchUm({"", std::nullopt, 36, 0, 24.0}), std::nullopt);
  EXPECT_EQ(pixelPitchUm({"", std::nullopt, 36, 24, std::nullopt}), std::nullopt);
  EXPECT_EQ(pixelPitchUm({"", std::nullopt, 0, 24, 24.0}), std::nullopt) << "no pixels across";

  const CameraSensor canon{"EOS R5", "Canon", 36, 24, 45.0};
  // For this body raw takes 1.2 MB per megapixel, so 45 MP gives 54 MB; craw is half of that.
  EXPECT_NEAR(estimateFileSizeMb(&canon, CaptureFileFormat::raw), 54, 1e-9);
  EXPECT_NEAR(estimateFileSizeMb(&canon, CaptureFileFormat::craw), 27, 1e-9);
  // Without a camera 24 MP is assumed, giving 8.4 MB as JPEG; a camera with unknown megapixels
  // gets the same 24.
  EXPECT_NEAR(estimateFileSizeMb(nullptr, CaptureFileFormat::jpeg), 24 * 0.35, 1e-9);
  const CameraSensor noMegapixels{"Custom", std::nullopt, 36, 24, std::nullopt};
  EXPECT_NEAR(estimateFileSizeMb(&noMegapixels, CaptureFileFormat::heif), 24 * 0.22, 1e-9);
  // Zero megapixels is a known value, so the 24 MP fallback does not apply and the size is 0.
  const CameraSensor zero{"Zero", std::nullopt, 36, 24, 0.0};
  EXPECT_EQ(estimateFileSizeMb(&zero, CaptureFileFormat::raw), 0);
}

}  // namespace
}  // namespace orvane::planning
