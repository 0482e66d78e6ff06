#include "weather/forecast/core/gfs_grib_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "weather/forecast/core/gfs_grib_fixtures.h"

namespace orvane::weather {
namespace {

using testing::ReferenceMessage;
using testing::readGfsFixture;
using testing::readReferenceValues;

const base::DateTime kValid = base::DateTime::utc(2026, 12, 29, 7);

std::uint32_t readBigEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Where section `number` of the message starting at `message` begins.
std::size_t sectionStart(const std::string& bytes, std::size_t message, int number) {
  std::size_t at = message + 16;
  while (bytes.compare(at, 4, "7777") != 0) {
    if (static_cast<unsigned char>(bytes[at + 4]) == number) return at;
    at += readBigEndian(bytes, at, 4);
  }
  throw std::runtime_error("no section " + std::to_string(number));
}

bool usable(const ReferenceMessage& m) {
  const bool parameter = (m.category == 6 && m.number == 1) || (m.category == 3 && m.number == 5);
  return parameter && m.surface == 100 && m.packing == "grid_simple";
}

TEST(GfsGribDecoder, ReadsEverySimplePackedFieldAsEcCodesDoes) {
  const std::string bytes = readGfsFixture("gfs_subset.grib2");
  const std::vector<ReferenceMessage> reference = readReferenceValues("gfs_subset.values.txt");
  const GribScan scan = scanGfsGribFields(bytes, "gfs_subset.grib2");
  EXPECT_FALSE(scan.stoppedAt);

  std::vector<const ReferenceMessage*> expected;
  for (const ReferenceMessage& m : reference) {
    if (usable(m)) expected.push_back(&m);
  }
  // 10 levels of cloud and height and the 150 hPa cloud; the other packings,
  // the ground surface and the temperature are passed over.
  ASSERT_EQ(expected.size(), 21u);
  ASSERT_EQ(scan.fields.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ReferenceMessage& m = *expected[i];
    const GribField& field = scan.fields[i];
    SCOPED_TRACE("field " + std::to_string(i) + " at level " + std::to_string(m.level));
    EXPECT_EQ(field.kind, m.category == 6 ? GribFieldKind::cloud : GribFieldKind::height);
    EXPECT_EQ(field.levelValue, static_cast<std::uint32_t>(m.level));
    EXPECT_EQ(field.columns, 9);
    EXPECT_EQ(field.rows, 9);
    // South of the equator: the sign bit of the corner latitudes is set.
    EXPECT_DOUBLE_EQ(field.firstLatitude, -33.5);
    EXPECT_DOUBLE_EQ(field.lastLatitude, -35.5);
    EXPECT_DOUBLE_EQ(field.firstLongitude, 150);
    EXPECT_DOUBLE_EQ(field.lastLongitude, 152);
    EXPECT_DOUBLE_EQ(m.latitudes.front(), -33.5);
    ASSERT_EQ(field.values.size(), m.values.size());
    // grib_get_data prints eleven digits; the packing's own step is far coarser.
    const double tolerance = m.bits == 0 ? 1e-9 : m.precision();
    for (std::size_t k = 0; k < m.values.size(); ++k) {
      ASSERT_NEAR(field.values[k], m.values[k], tolerance + 1e-6 * std::abs(m.values[k])) << "value " << k;
    }
  }
}

TEST(GfsGribDecoder, BuildsTheGridOfTheLevelsWithCloudAndHeight) {
  const std::string bytes = readGfsFixture("gfs_subset.grib2");
  const std::vector<ReferenceMessage> reference = readReferenceValues("gfs_subset.values.txt");
  const auto grid = decodeGfsGrib(bytes, kValid, "gfs_subset.grib2");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->source, "GFS");
  EXPECT_EQ(grid->validTime, kValid);
  EXPECT_EQ(grid->columns, 9);
  EXPECT_EQ(grid->rows, 9);
  EXPECT_DOUBLE_EQ(grid->firstLatitude, -33.5);
  EXPECT_DOUBLE_EQ(grid->lastLongitude, 152);
  EXPECT_FALSE(grid->groundElevation);
  // 150 hPa has cloud and no height: left out. 1000 hPa first.
  ASSERT_EQ(grid->cloudCover.size(), 10u);
  ASSERT_EQ(grid->heights.size(), 10u);
  const long levels[] = {100000, 92500, 85000, 70000, 60000, 50000, 40000, 30000, 25000, 20000};
  for (std::size_t i = 0; i < 10; ++i) {
    const ReferenceMessage& cloud = reference[2 * i];
    const ReferenceMessage& height = reference[2 * i + 1];
    ASSERT_EQ(cloud.level, levels[i]);
    ASSERT_EQ(height.level, levels[i]);
    // The 850 hPa cloud is the simple-packed one, not the skipped messages that follow it.
    EXPECT_NEAR(grid->cloudCover[i][40], cloud.values[40], cloud.precision()) << levels[i];
    EXPECT_NEAR(grid->heights[i][80], height.values[80], height.precision()) << levels[i];
  }
  // The clear 200 hPa level is packed with 0 bits: every value is the reference.
  EXPECT_THAT(grid->cloudCover[9], ::testing::Each(0.0f));
}

TEST(GfsGribDecoder, AnswersWithoutAUsableLevelPairGiveNone) {
  // Complex packing only, an HTML page, and bytes that merely start with "GRIB".
  EXPECT_EQ(decodeGfsGrib(readGfsFixture("gfs_complex_only.grib2"), kValid), std::nullopt);
  EXPECT_EQ(decodeGfsGrib("<html><body>Data file is not present</body></html>", kValid), std::nullopt);
  EXPECT_EQ(decodeGfsGrib(std::string("GRIB") + std::string(12, '\0'), kValid), std::nullopt);
  EXPECT_EQ(decodeGfsGrib("", kValid), std::nullopt);
  // Only the cloud of 850 hPa, no height.
  const std::string bytes = readGfsFixture("gfs_subset.grib2");
  const std::uint64_t first = (std::uint64_t{readBigEndian(bytes, 8, 4)} << 32) | readBigEndian(bytes, 12, 4);
  EXPECT_EQ(decodeGfsGrib(bytes.substr(0, first), kValid), std::nullopt);
}

// The start of each message, from their lengths (octets 13 to 16 suffice here).
std::vector<std::size_t> messageStarts(const std::string& bytes) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < bytes.size(); at += readBigEndian(bytes, at + 12, 4)) starts.push_back(at);
  return starts;
}

TEST(GfsGribDecoder, AnAnswerCutShortKeepsTheMessagesBeforeTheCut) {
  const std::string bytes = readGfsFixture("gfs_subset.grib2");
  const std::vector<std::size_t> starts = messageStarts(bytes);
  // Two full level pairs, then half of the third level's cloud.
  const std::string cut = bytes.substr(0, starts[4] + 60);
  const GribScan scan = scanGfsGribFields(cut, "cut");
  EXPECT_EQ(scan.fields.size(), 4u);
  EXPECT_EQ(scan.stoppedAt, std::optional<std::size_t>(starts[4]));
  const auto grid = decodeGfsGrib(cut, kValid, "gfs_subset.grib2");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->cloudCover.size(), 2u);
}

TEST(GfsGribDecoder, DamagedAnswersFailNamingTheSourceAndTheMessage) {
  const std::string bytes = readGfsFixture("gfs_subset.grib2");
  const std::vector<std::size_t> starts = messageStarts(bytes);
  struct Case {
    const char* what;
    std::string bytes;
    std::string says;
  };
  std::vector<Case> cases;
  // Cut inside the first message: nothing usable came before.
  cases.push_back({"cut in the first message", bytes.substr(0, 200), "at byte 0 is cut short"});
  // An HTML page that names GRIB: what follows the letters is no message length.
  cases.push_back({"HTML page", "<html><body>GRIB filter: data file is not present</body></html>", "at byte 12"});
  // A length with its top bit set.
  std::string huge = bytes;
  huge[8] = static_cast<char>(0x80);
  cases.push_back({"length with the top bit", huge, "bad length"});
  // Section 5 of the second message asks for more bits than section 7 holds.
  std::string wide = bytes;
  wide[sectionStart(wide, starts[1], 5) + 19] = 24;
  cases.push_back({"bits beyond the data", wide, "at byte " + std::to_string(starts[1]) + ": section 7 holds"});
  // A grid of 65536 x 1024 points, and as many values announced, is refused before any allocation.
  std::string many = bytes;
  const std::size_t grid = sectionStart(many, starts[0], 3);
  many.replace(grid + 30, 4, std::string("\x00\x01\x00\x00", 4));
  many.replace(grid + 34, 4, std::string("\x00\x00\x04\x00", 4));
  many.replace(sectionStart(many, starts[0], 5) + 5, 4, std::string("\x04\x00\x00\x00", 4));
  cases.push_back({"2^26 values", many, "values, more than"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      decodeGfsGrib(c.bytes, kValid, "nomads answer for Sydney");
      ADD_FAILURE() << "no error";
    } catch (const GfsGribError& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith("nomads answer for Sydney: GRIB2 message at byte "));
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.says));
    }
  }
}

}  // namespace
}  // namespace orvane::weather
