/*
 * Checks the path from decoded EXIF tags to readable output: tag names, field labels, formatted
 * values and finally the PhotoMetadata summary with its numbers and sections. Small builders make
 * the ExifValue objects, and photoWith assembles a typical DecodedExif for the summary tests.
 * Formatting a single value throws on a number that is not finite, while photoMetadataFromExif
 * leaves such a tag out and keeps the rest, so the two levels are tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/photo/core/exif_tag_names.h"
#include "common/photo/core/exif_value_format.h"
#include "common/photo/core/photo_metadata.h"

namespace orvane::common {
namespace {

// Numbers go in as doubles whatever the storage type, which lets a test pass NaN for 0/0 or
// infinity for a zero denominator.
ExifValue rationals(std::vector<double> items) { return ExifValue(ExifValueType::rational, std::move(items)); }
ExifValue shorts(std::vector<double> items) { return ExifValue(ExifValueType::shortInt, std::move(items)); }
ExifValue ascii(std::string text) {
  return ExifValue::fromBytes(ExifValueType::ascii, std::vector<std::uint8_t>(text.begin(), text.end()));
}
ExifValue undefinedBytes(std::vector<std::uint8_t> bytes) {
  return ExifValue::fromBytes(ExifValueType::undefined, std::move(bytes));
}

TEST(ExifTagNames, TablesHoldTheStandardNames) {
  // The sizes catch a lost or added entry that the sampled names below would miss.
  EXPECT_EQ(exifTagTableSize(ExifTagTable::mainAndExif), 161u);
  EXPECT_EQ(exifTagTableSize(ExifTagTable::gps), 31u);
  EXPECT_EQ(exifTagTableSize(ExifTagTable::interop), 5u);
  EXPECT_EQ(standardExifTagName(ExifTagTable::mainAndExif, 34855), "ISOSpeed");
  EXPECT_EQ(standardExifTagName(ExifTagTable::mainAndExif, 65001), "SerialNumber");
  EXPECT_EQ(standardExifTagName(ExifTagTable::gps, 30), "GPSDifferential");
  EXPECT_EQ(standardExifTagName(ExifTagTable::interop, 4098), "RelatedImageLength");
  // 42080 is 0xA460; having no standard name, it shows up in the summary as Tag 0xa460.
  EXPECT_FALSE(standardExifTagName(ExifTagTable::mainAndExif, 42080));
  EXPECT_FALSE(standardExifTagName(ExifTagTable::gps, 31));
}

TEST(ExifFieldLabel, SplitsWordsAsTheTableShows) {
  // A GPS prefix is dropped, ISOSpeed and FNumber get labels that plain word splitting would not
  // give, and a digit after a letter starts no new word: In35mm stays whole while Film is split
  // off.
  const std::pair<const char*, const char*> cases[] = {
      {"ExposureTime", "Exposure Time"},     {"FNumber", "F-Number"},
      {"ISOSpeedRatings", "ISO Speed Ratings"}, {"ISOSpeed", "ISO"},
      {"GPSImgDirection", "Img Direction"},  {"GPSVersionID", "Version ID"},
      {"YCbCrPositioning", "Y Cb Cr Positioning"}, {"FocalLengthIn35mmFilm", "Focal Length In35mm Film"},
      {"Tag 0xa460", "Tag 0xa460"},          {"Make", "Make"},
  };
  for (const auto& [name, label] : cases) EXPECT_EQ(exifFieldLabel(name), label) << name;
}

TEST(FormatExifNumber, RoundsAndDropsTrailingZeros) {
  // Precision depends on the size of the number: -1.3333 keeps two decimals, but 19.96 goes to
  // 20.0 and then loses its zero. A tiny negative value must not print as -0.
  const std::pair<double, const char*> cases[] = {{11.0, "11"}, {2.8, "2.8"},  {23.5, "23.5"}, {0.1, "0.1"},
                                                  {0.001, "0"}, {19.96, "20"}, {-1.3333, "-1.33"}, {-0.001, "0"}};
  for (const auto& [x, text] : cases) EXPECT_EQ(formatExifNumber(x), text) << x;
  EXPECT_THROW(formatExifNumber(std::numeric_limits<double>::infinity()), PhotoExifError);
  EXPECT_THROW(formatExifNumber(std::nan("")), PhotoExifError);
}

TEST(FormatExifValue, ByTagName) {
  struct Case {
    const char* name;
    ExifValue value;
    std::optional<std::string> text;
  };
  // Times below a second turn into the rounded inverse: 1 / 0.3 = 3.33 gives 1/3 s. Flash goes by
  // its lowest bit: 25 is odd, so it fired, and 16 is even. A code without a name, such as program
  // 9, prints as the number, and a GPS time drops the fraction of its seconds. nullopt means no
  // text, as for a zero exposure time or a latitude with two parts instead of three.
  const Case cases[] = {
      {"ExposureTime", rationals({0.004}), "1/250 s"},
      {"ExposureTime", rationals({2.5}), "2.5 s"},
      {"ExposureTime", rationals({30}), "30 s"},
      {"ExposureTime", rationals({0.3}), "1/3 s"},
      {"ExposureTime", rationals({0}), std::nullopt},
      {"FNumber", rationals({2.8}), "f/2.8"},
      {"FocalLength", rationals({50}), "50 mm"},
      {"FocalLengthIn35mmFilm", shorts({75}), "75 mm"},
      {"ExposureBiasValue", rationals({0.7}), "+0.7 EV"},
      {"ExposureBiasValue", rationals({-1.3333}), "-1.33 EV"},
      {"ExposureBiasValue", rationals({0}), "0 EV"},
      {"ExposureProgram", shorts({3}), "Aperture priority"},
      {"ExposureProgram", shorts({9}), "9"},
      {"MeteringMode", shorts({255}), "Other"},
      {"Flash", shorts({25}), "Fired (25)"},
      {"Flash", shorts({16}), "Did not fire (16)"},
      {"Orientation", shorts({6}), "Rotated 90° CW"},
      {"ShutterSpeedValue", rationals({8}), "8 (APEX)"},
      {"ExifVersion", undefinedBytes({48, 50, 51, 48}), "0230"},
      {"GPSLatitude", rationals({48, 51, 29.6}), "48° 51′ 29.6″"},
      {"GPSLatitude", rationals({48, 51}), std::nullopt},
      {"GPSAltitude", rationals({35.5}), "35.5 m"},
      {"GPSAltitudeRef", ExifValue::fromBytes(ExifValueType::byte, {1}), "Below sea level"},
      {"GPSTimeStamp", rationals({7, 5, 9.5}), "07:05:09 UTC"},
      {"GPSImgDirection", rationals({271.25}), "271.3°"},
      {"GPSDOP", rationals({1.5}), "1.5"},
      {"FNumber", rationals({}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(formatExifValue(c.name, c.value), c.text) << c.name;
}

TEST(FormatExifValue, ByStorageType) {
  // The explicit 9 keeps both NULs and the two spaces in the input, which the formatter then cuts
  // off.
  EXPECT_EQ(formatExifValue("Make", ascii(std::string("Canon\0\0  ", 9))), "Canon");
  EXPECT_EQ(formatExifValue("LensSpecification", rationals({24, 70, 2.8, 2.8})), "24, 70, 2.8, 2.8");
  // Nine rationals go in and eight come out: a long list is cut. Short integers, further down, are
  // joined by spaces instead of commas.
  EXPECT_EQ(formatExifValue("Tag 0x9999", rationals({1, 2, 3, 4, 5, 6, 7, 8, 9})), "1, 2, 3, 4, 5, 6, 7, 8");
  EXPECT_EQ(formatExifValue("ImageWidth", ExifValue(ExifValueType::longInt, {6000})), "6000");
  EXPECT_EQ(formatExifValue("BitsPerSample", shorts({8, 8, 8})), "8 8 8");
  EXPECT_EQ(formatExifValue("StripOffsets", ExifValue(ExifValueType::longInt, std::vector<double>(40, 123456))),
            std::nullopt);
  // Byte texts: non-printable bytes, too many bytes and blank texts are hidden.
  EXPECT_EQ(formatExifValue("UserComment", undefinedBytes({1, 2, 3})), std::nullopt);
  EXPECT_EQ(formatExifValue("UserComment", undefinedBytes(std::vector<std::uint8_t>(65, 'a'))), std::nullopt);
  EXPECT_EQ(formatExifValue("UserComment", undefinedBytes({' ', 0, ' '})), std::nullopt);
  EXPECT_THROW(formatExifValue("FNumber", rationals({std::numeric_limits<double>::infinity()})), PhotoExifError);
}

TEST(GpsDegrees, SignFromReference) {
  const ExifValue dms = rationals({48, 51, 29.6});
  // 48 + 51/60 + 29.6/3600 = 48.858222. The reference is trimmed and read in either case, and a
  // missing one counts as positive.
  EXPECT_NEAR(*gpsDegrees(&dms, "N"), 48.858222, 1e-6);
  EXPECT_NEAR(*gpsDegrees(&dms, " s "), -48.858222, 1e-6);
  EXPECT_NEAR(*gpsDegrees(&dms, std::nullopt), 48.858222, 1e-6);
  const ExifValue short2 = rationals({1, 2});
  EXPECT_FALSE(gpsDegrees(&short2, "N"));
  EXPECT_FALSE(gpsDegrees(nullptr, "N"));
  for (int x = 0; x <= 3; ++x) EXPECT_EQ(apexPowerOfTwo(x), 1 << x);
}

// Gives a camera, exposure values, an image length and a tag without a name. A position adds
// latitude and longitude with the references N and E, so both stay positive.
DecodedExif photoWith(std::optional<std::pair<ExifValue, ExifValue>> position = std::nullopt) {
  DecodedExif exif;
  exif.ifd0.add(271, ascii("Canon"));
  exif.ifd0.add(34665, ExifValue(ExifValueType::longInt, {200}));  // the EXIF pointer: not a field
  exif.exif.add(33434, rationals({0.004}));
  exif.exif.add(33437, rationals({2.8}));
  exif.exif.add(34855, shorts({800}));
  exif.exif.add(42080, ascii("x"));
  exif.exif.add(40963, ExifValue(ExifValueType::longInt, {4000}));
  if (position) {
    exif.gps.add(1, ascii("N"));
    exif.gps.add(2, position->first);
    exif.gps.add(3, ascii("E"));
    exif.gps.add(4, position->second);
  }
  return exif;
}

TEST(PhotoMetadataFromExif, NumbersAndSections) {
  const PhotoMetadata summary = photoMetadataFromExif(photoWith(std::pair{rationals({48, 51, 29.6}), rationals({2, 17, 40.2})}));
  EXPECT_DOUBLE_EQ(*summary.shutterSeconds, 0.004);
  EXPECT_DOUBLE_EQ(*summary.aperture, 2.8);
  EXPECT_EQ(summary.iso, 800);
  EXPECT_NEAR(*summary.latitude, 48.858222, 1e-6);
  EXPECT_NEAR(*summary.longitude, 2.2945, 1e-6);

  // Iterating over the sections has to give a fixed order, not the order of adding: photoWith adds
  // the GPS tags last, yet location comes before image.
  const std::vector<ExifSection> order = [&] {
    std::vector<ExifSection> out;
    for (const auto& [section, fields] : summary.sections) out.push_back(section);
    return out;
  }();
  EXPECT_EQ(order, (std::vector{ExifSection::camera, ExifSection::exposure, ExifSection::location, ExifSection::image,
                                ExifSection::other}));
  EXPECT_EQ(summary.sections.at(ExifSection::camera), (std::vector<ExifEntry>{{"Make", "Canon"}}));
  EXPECT_EQ(summary.sections.at(ExifSection::exposure),
            (std::vector<ExifEntry>{{"Exposure Time", "1/250 s"}, {"F-Number", "f/2.8"}, {"ISO", "800"}}));
  EXPECT_EQ(summary.sections.at(ExifSection::other), (std::vector<ExifEntry>{{"Tag 0xa460", "x"}}));
  EXPECT_EQ(summary.sections.at(ExifSection::image), (std::vector<ExifEntry>{{"Exif Image Length", "4000"}}));
  const auto& location = summary.sections.at(ExifSection::location);
  // One combined line in front of the four GPS tags makes five. ASSERT stops the test if there are
  // fewer, because the checks below index into the vector.
  ASSERT_EQ(location.size(), 5u);
  EXPECT_EQ(location[0], (ExifEntry{"Latitude, Longitude", "48.858222, 2.294500"}));
  EXPECT_EQ(location[1], (ExifEntry{"Latitude Ref", "N"}));
  EXPECT_EQ(location[2], (ExifEntry{"Latitude", "48° 51′ 29.6″"}));
}

TEST(PhotoMetadataFromExif, PositionOutsideTheGlobeOrAtZeroIsKeptOut) {
  // 0, 0 counts as no position, and 91 and 181 lie beyond the limits of 90 and 180 degrees. One
  // bad coordinate drops both: the latitude 10 in the last case is fine by itself.
  const std::pair<ExifValue, ExifValue> cases[] = {
      {rationals({0, 0, 0}), rationals({0, 0, 0})},
      {rationals({91, 0, 0}), rationals({2, 0, 0})},
      {rationals({10, 0, 0}), rationals({181, 0, 0})},
  };
  for (const auto& position : cases) {
    const PhotoMetadata summary = photoMetadataFromExif(photoWith(position));
    EXPECT_FALSE(summary.latitude);
    EXPECT_FALSE(summary.longitude);
    const auto& location = summary.sections.at(ExifSection::location);
    EXPECT_NE(location.front().label, "Latitude, Longitude");
    EXPECT_EQ(location.size(), 4u);  // the GPS fields are still listed
  }
}

TEST(PhotoMetadataFromExif, ApexValuesStandInForMissingNumbers) {
  DecodedExif exif;
  exif.exif.add(37377, rationals({8}));
  exif.exif.add(37378, rationals({3}));
  exif.exif.add(34855, shorts({0}));
  const PhotoMetadata summary = photoMetadataFromExif(exif);
  // A shutter APEX value of 8 means 2^-8 = 1/256 s, and an aperture APEX value of 3 means 2^(3/2),
  // about f/2.83.
  EXPECT_DOUBLE_EQ(*summary.shutterSeconds, 1.0 / 256);
  EXPECT_NEAR(*summary.aperture, std::exp2(1.5), 1e-12);
  // An ISO of 0 gives no number, yet the tag is still listed as 0 below.
  EXPECT_FALSE(summary.iso);
  EXPECT_EQ(summary.sections.at(ExifSection::exposure),
            (std::vector<ExifEntry>{{"Shutter Speed Value", "8 (APEX)"}, {"Aperture Value", "3 (APEX)"}, {"ISO", "0"}}));
}

TEST(PhotoMetadataFromExif, FocalLengthsArePositiveNumbersOrAbsent) {
  DecodedExif exif;
  exif.exif.add(37386, rationals({24.5}));
  exif.exif.add(41989, shorts({38}));
  const PhotoMetadata metadata = photoMetadataFromExif(exif);
  EXPECT_DOUBLE_EQ(*metadata.focalLength, 24.5);
  EXPECT_DOUBLE_EQ(*metadata.focalLength35, 38);

  // 0 is the camera's "unknown" for the 35 mm equivalent.
  DecodedExif unknown;
  unknown.exif.add(37386, rationals({std::nan("")}));
  unknown.exif.add(41989, shorts({0}));
  const PhotoMetadata none = photoMetadataFromExif(unknown);
  EXPECT_FALSE(none.focalLength);
  EXPECT_FALSE(none.focalLength35);
  EXPECT_FALSE(photoMetadataFromExif(DecodedExif{}).focalLength);
}

TEST(PhotoMetadataFromExif, ImageDirectionIsAFiniteNumberOrAbsent) {
  DecodedExif exif;
  exif.gps.add(17, rationals({27315.0 / 100}));
  EXPECT_DOUBLE_EQ(*photoMetadataFromExif(exif).imageDirection, 273.15);

  // 0/0, the camera's "unknown", gives no direction; 0 is north.
  DecodedExif unknown;
  unknown.gps.add(17, rationals({std::nan("")}));
  EXPECT_FALSE(photoMetadataFromExif(unknown).imageDirection);
  DecodedExif north;
  // 0 has to stay a value here, so a direction cannot share the test for a positive number that
  // the focal lengths need.
  north.gps.add(17, rationals({0}));
  EXPECT_DOUBLE_EQ(*photoMetadataFromExif(north).imageDirection, 0);
  EXPECT_FALSE(photoMetadataFromExif(DecodedExif{}).imageDirection);
}

// A summary comes back even for empty data, so hasFields is what tells a caller that there is
// nothing to show.
TEST(PhotoMetadataFromExif, EmptyDataGivesASummaryWithoutFields) {
  EXPECT_FALSE(photoMetadataFromExif(DecodedExif{}).hasFields());
}

TEST(PhotoMetadataFromExif, ZeroOrUnreadableNumbersFallBackOrStayAbsent) {
  DecodedExif zeroTime;
  zeroTime.exif.add(33434, rationals({0}));
  // The zero exposure time gives way to the APEX value: 2^-7 = 1/128 s.
  zeroTime.exif.add(37377, rationals({7}));
  EXPECT_DOUBLE_EQ(*photoMetadataFromExif(zeroTime).shutterSeconds, 1.0 / 128);

  // Cameras write 0/0 for "unknown" (digital zoom, lens specification): the
  // tag is not shown and the rest of the photo's data still reads.
  DecodedExif unknowns;
  unknowns.ifd0.add(271, ascii("Nikon"));
  unknowns.exif.add(33437, rationals({std::numeric_limits<double>::infinity()}));
  unknowns.exif.add(33434, rationals({std::nan("")}));
  unknowns.exif.add(41988, rationals({std::nan("")}));
  // A rational is used for the ISO because an integer tag could not hold 0/0.
  unknowns.exif.add(34855, ExifValue(ExifValueType::rational, {std::nan("")}));
  const PhotoMetadata metadata = photoMetadataFromExif(unknowns);
  // There is no APEX tag to fall back on here, so the shutter time and the aperture stay absent.
  EXPECT_FALSE(metadata.shutterSeconds);
  EXPECT_FALSE(metadata.aperture);
  EXPECT_FALSE(metadata.iso);
  EXPECT_EQ(metadata.sections.at(ExifSection::camera), (std::vector<ExifEntry>{{"Make", "Nikon"}}));
  // The section is missing altogether, not present with an empty list.
  EXPECT_FALSE(metadata.sections.contains(ExifSection::lens));
}

TEST(PhotoMetadataFromExif, SouthernAndWesternReferencesNegate) {
  DecodedExif exif;
  exif.gps.add(1, ascii(" s"));
  exif.gps.add(2, rationals({12, 30, 0}));
  exif.gps.add(3, ascii("W"));
  exif.gps.add(4, rationals({70, 15, 0}));
  const PhotoMetadata metadata = photoMetadataFromExif(exif);
  // 12 + 30/60 = 12.5 and 70 + 15/60 = 70.25, negated by S and W. The space and the small letter
  // in the first reference make no difference, and the combined line prints both signs with six
  // decimals.
  EXPECT_DOUBLE_EQ(*metadata.latitude, -12.5);
  EXPECT_DOUBLE_EQ(*metadata.longitude, -70.25);
  EXPECT_EQ(metadata.sections.at(ExifSection::location).front(),
            (ExifEntry{"Latitude, Longitude", "-12.500000, -70.250000"}));
}

}  // namespace
}  // namespace orvane::common
