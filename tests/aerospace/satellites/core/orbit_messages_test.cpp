/*
 * Checks the readers for the two kinds of orbit data: OMM records in JSON, and OEM state vectors
 * in plain text or an HTML page. Both pass over entries they cannot use, sort the rest by epoch in
 * UTC, and fail with a format error when too little remains. An OMM body needs one record for the
 * station, an OEM body two vectors. The OEM reader also gives a time span, taken from the header
 * where readable and otherwise from the vectors.
 */
#include "aerospace/satellites/core/orbit_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::aerospace {
namespace {

using base::DateTime;

// Returns the error's message so that a test can compare its wording. An exception of another type
// is not caught and fails the test by itself.
template <class F>
std::string formatErrorOf(F&& read) {
  try {
    read();
  } catch (const OrbitMessageFormatError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(OmmRecords, KeepTheStationsRecordsSortedByEpoch) {
  const std::string body = R"json([
    {"OBJECT_NAME": "ISS (ZARYA)", "NORAD_CAT_ID": 25544, "EPOCH": "2024-05-02T00:00:00"},
    {"OBJECT_NAME": "CSS (TIANHE)", "NORAD_CAT_ID": 48274, "EPOCH": "2024-05-01T00:00:00"},
    {"OBJECT_NAME": "ISS (ZARYA)", "NORAD_CAT_ID": "25544"},
    "not an object",
    {"OBJECT_NAME": "ISS (ZARYA)", "NORAD_CAT_ID": 25544.9, "EPOCH": "2024-05-01T12:00:00.5"},
    {"OBJECT_NAME": "ISS (ZARYA)", "NORAD_CAT_ID": 25544, "EPOCH": ""},
    {"OBJECT_NAME": "OTHER", "NORAD_CAT_ID": "25544x"},
    {"OBJECT_NAME": "OTHER", "EPOCH": "2024-05-01T00:00:00"}
  ])json";
  // Four of the eight entries count as the ISS: the number may be text, and 25544.9 is cut to
  // 25544. The text 25544x, a missing number and an entry that is no object are passed over
  // without failing the body.
  const auto records = parseOmmRecords(body, SpaceStation::iss);
  ASSERT_EQ(records.size(), 4u);
  // The fraction .5 means half a second, hence 500 milliseconds.
  EXPECT_EQ(records[0].epoch(), DateTime::utc(2024, 5, 1, 12, 0, 0, 500));
  EXPECT_EQ(records[1].epoch(), DateTime::utc(2024, 5, 2));
  // The two without a usable epoch come last, in body order.
  EXPECT_FALSE(records[2].epoch());
  // Member values are kept as text whether the JSON held a number or a string.
  EXPECT_EQ(records[2].members.at("NORAD_CAT_ID"), "25544");
  EXPECT_EQ(records[3].members.at("EPOCH"), "");
  EXPECT_EQ(records[0].members.at("OBJECT_NAME"), "ISS (ZARYA)");

  const auto css = parseOmmRecords(body, SpaceStation::css);
  ASSERT_EQ(css.size(), 1u);
  EXPECT_EQ(css[0].catalogNumber(), 48274);
}

TEST(OmmRecords, EpochsReadAsUtc) {
  const auto records = parseOmmRecords(
      R"json([{"NORAD_CAT_ID": 25544, "EPOCH": "2024-05-01T12:00:00Z"},
          {"NORAD_CAT_ID": 25544, "EPOCH": "2024-05-01T11:00:00"},
          {"NORAD_CAT_ID": 25544, "EPOCH": "2024-05-01T10:00:00+02:00"}])json",
      SpaceStation::iss);
  // The body lists 12:00 before 11:00, so this also shows the sorting. A time without a zone is
  // taken as UTC.
  EXPECT_EQ(records[0].epoch(), DateTime::utc(2024, 5, 1, 11));
  EXPECT_EQ(records[1].epoch(), DateTime::utc(2024, 5, 1, 12));
  // Only a final Z is taken as a zone: "+02:00Z" does not read.
  EXPECT_FALSE(records[2].epoch());
}

TEST(OmmRecords, OneObjectIsAListOfOne) {
  // The body is a bare object without the surrounding array.
  const auto records = parseOmmRecords(R"({"NORAD_CAT_ID": 48274, "EPOCH": "2024-05-01T00:00:00"})", SpaceStation::css);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].epoch(), DateTime::utc(2024, 5, 1));
}

TEST(OmmRecords, NothingForTheStationOrNoJsonFails) {
  EXPECT_EQ(formatErrorOf([] { parseOmmRecords("[]", SpaceStation::iss); }), "No CelesTrak OMM records found for ISS");
  EXPECT_EQ(formatErrorOf([] { parseOmmRecords(R"json([{"NORAD_CAT_ID": 25544}])json", SpaceStation::css); }),
            "No CelesTrak OMM records found for CSS");
  // Valid JSON that is neither a list nor an object counts as holding no records; only text that
  // does not parse gets the other message.
  EXPECT_EQ(formatErrorOf([] { parseOmmRecords("42", SpaceStation::iss); }), "No CelesTrak OMM records found for ISS");
  const std::string broken = formatErrorOf([] { parseOmmRecords("[{\"NORAD_CAT_ID\":", SpaceStation::iss); });
  // Only the start is compared, because the words after the colon depend on how the parsing
  // failed.
  EXPECT_EQ(broken.rfind("CelesTrak OMM body for ISS is not JSON: ", 0), 0u) << broken;
  // A format error of orbit data is an element-set format error.
  EXPECT_THROW(parseOmmRecords("[]", SpaceStation::iss), TleFormatError);
}

// The data lines stand out of order, one carries three extra numbers and one a trailing x. The
// covariance block holds a line that begins with a time but has only five numbers, so it must not
// become a vector.
constexpr const char* kPlainOem = R"(CCSDS_OEM_VERS = 2.0
COMMENT  Source: NASA/JSC/FOD/TOPO
CREATION_DATE  = 2024-123T12:00:00.000
ORIGINATOR = JSC

META_START
OBJECT_NAME          = ISS
OBJECT_ID            = 1998-067-A
CENTER_NAME          = EARTH
REF_FRAME            = EME2000
TIME_SYSTEM          = UTC
START_TIME           = 2024-05-01T12:00:00.000
STOP_TIME            = 2024-05-16T12:00:00.000
META_STOP

COMMENT  The vectors below are four minutes apart.
2024-05-01T12:04:00.000 -2887.1 4516.2 -3897.3 -5.68 -4.60 -1.14
2024-05-01T12:00:00.000 -1515.7 5568.0 -3604.1 -6.32 -2.40 2.44 0.001 0.002 0.003
2024-05-01T12:08:00.000 -4012.5 2891.0 -3765.2 -4.41 -6.19 0.45
2024-05-01T12:12:00.000 -4737.9 912.6 -3301.3 -2.90 -7.20 1.69 x

COVARIANCE_START
EPOCH = 2024-05-01T12:00:00.000
COV_REF_FRAME = RTN
1.0e-3
1.0e-4 2.0e-3
2024-05-01T12:16:00.000 1 2 3 4 5
COVARIANCE_STOP
)";

TEST(OemEphemeris, PlainFileGivesExactlyItsDataLines) {
  const OemEphemeris e = parseOemEphemeris(kPlainOem, SpaceStation::iss);
  EXPECT_EQ(e.station, SpaceStation::iss);
  // Six numbers after the epoch are enough and what follows them is ignored, so all four data
  // lines count.
  ASSERT_EQ(e.vectors->size(), 4u);
  const auto& v = *e.vectors;
  // The 12:04 line comes first in the text; the vectors are sorted by epoch.
  EXPECT_EQ(v[0].epoch, DateTime::utc(2024, 5, 1, 12, 0));
  EXPECT_EQ(v[1].epoch, DateTime::utc(2024, 5, 1, 12, 4));
  EXPECT_EQ(v[3].epoch, DateTime::utc(2024, 5, 1, 12, 12));
  EXPECT_EQ(v[0].x, -1515.7);
  EXPECT_EQ(v[0].y, 5568.0);
  EXPECT_EQ(v[0].z, -3604.1);
  EXPECT_EQ(v[0].vx, -6.32);
  EXPECT_EQ(v[0].vy, -2.40);
  EXPECT_EQ(v[0].vz, 2.44);
  // The span comes from the header, and so may reach far beyond the vectors: the stop is 16 May,
  // while the last vector is at 12:12 on 1 May.
  EXPECT_EQ(e.startTime, DateTime::utc(2024, 5, 1, 12));
  EXPECT_EQ(e.stopTime, DateTime::utc(2024, 5, 16, 12));
}

TEST(OemEphemeris, HtmlPageReadsLikeThePlainFile) {
  const std::string page =
      "<html><body><h1>Orbit data</h1><p>START_TIME = 2024-05-01T12:00:00.000</p>"
      "<p>2024-05-01T12:00:00.000&nbsp;&minus;1515.7&nbsp;5568.0&nbsp;&minus;3604.1&nbsp;&minus;6.32&#160;"
      "&minus;2.40&nbsp;2.44</p><p>2024-05-01T12:04:00.000 &minus;2887.1 4516.2 &minus;3897.3 &minus;5.68 "
      "&minus;4.60 &minus;1.14</p><br><p>2024-05-01T12:08:00.000</p><p>1 2 3 4 5 6</p></body></html>";
  const OemEphemeris e = parseOemEphemeris(page, SpaceStation::css);
  EXPECT_EQ(e.station, SpaceStation::css);
  // Paragraph ends act as line ends. The lone 12:08 epoch is therefore not joined to the six
  // numbers in the next paragraph, which would make a third vector.
  ASSERT_EQ(e.vectors->size(), 2u);
  // The page writes its minus signs and spaces as HTML entities, which must be turned into plain
  // characters before the numbers can be read.
  EXPECT_EQ((*e.vectors)[0].x, -1515.7);
  EXPECT_EQ((*e.vectors)[0].vy, -2.40);
  EXPECT_EQ((*e.vectors)[1].vz, -1.14);
  EXPECT_EQ(e.startTime, DateTime::utc(2024, 5, 1, 12));
  // No STOP_TIME: the last vector's epoch.
  EXPECT_EQ(e.stopTime, DateTime::utc(2024, 5, 1, 12, 4));
}

TEST(OemEphemeris, EpochsWithOffsetsAreConvertedToUtc) {
  const OemEphemeris e = parseOemEphemeris(
      "2024-05-01T20:00:00+08:00 1 2 3 4 5 6\r\n2024-05-01T20:04:00+0800 1 2 3 4 5 6\r"
      "2024-05-01T20:08:00+08 1 2 3 4 5 6\n2024-05-01T12:12:00Z 1 2 3 4 5 6",
      SpaceStation::css);
  // The lines end in CR LF, CR alone and LF, and each must split, or vectors would run together.
  ASSERT_EQ(e.vectors->size(), 4u);
  // 20:00 at +08:00 is 12:00 UTC; the offset is also read without its colon or minutes.
  EXPECT_EQ((*e.vectors)[0].epoch, DateTime::utc(2024, 5, 1, 12, 0));
  EXPECT_EQ((*e.vectors)[1].epoch, DateTime::utc(2024, 5, 1, 12, 4));
  EXPECT_EQ((*e.vectors)[2].epoch, DateTime::utc(2024, 5, 1, 12, 8));
  EXPECT_EQ((*e.vectors)[3].epoch, DateTime::utc(2024, 5, 1, 12, 12));
  EXPECT_TRUE((*e.vectors)[0].epoch.isUtc());
  // Without header keys the span runs from the first to the last vector.
  EXPECT_EQ(e.startTime, DateTime::utc(2024, 5, 1, 12, 0));
  EXPECT_EQ(e.stopTime, DateTime::utc(2024, 5, 1, 12, 12));
}

TEST(OemEphemeris, UnreadableHeaderTimesFallBackToTheVectors) {
  const OemEphemeris e = parseOemEphemeris(
      "START_TIME = soon\nSTOP_TIME=\n2024-05-01T12:00:00 1 2 3 4 5 6\n2024-05-01T12:04:00 1 2 3 4 5 6\n"
      "STOP_TIME = 2024-05-02T00:00:00",
      SpaceStation::iss);
  // The word soon is no time, so the start falls back to the first vector.
  EXPECT_EQ(e.startTime, DateTime::utc(2024, 5, 1, 12));
  // An empty STOP_TIME does not block a later readable one, even when that stands below the
  // vectors.
  EXPECT_EQ(e.stopTime, DateTime::utc(2024, 5, 2));
}

TEST(OemEphemeris, FewerThanTwoVectorsFail) {
  // One vector is not enough, even though its line is well formed.
  EXPECT_EQ(formatErrorOf([] { parseOemEphemeris("2024-05-01T12:00:00 1 2 3 4 5 6", SpaceStation::iss); }),
            "No CCSDS OEM state vectors found for ISS");
  EXPECT_EQ(formatErrorOf([] { parseOemEphemeris("", SpaceStation::css); }),
            "No CCSDS OEM state vectors found for CSS");
  // Lines that do not start with "20", have too few parts or a bad number are skipped.
  EXPECT_EQ(formatErrorOf([] {
              // Only the last line is usable, so the count stays at one and the reader fails as it
              // does for an empty body.
              parseOemEphemeris(
                  "1999-05-01T12:00:00 1 2 3 4 5 6\n2024-05-01T12:00:00 1 2 3 4 5\n"
                  "2024-05-01T12:00:00 1 2 3 4 5 six\n2024-13-45Tnope 1 2 3 4 5 6\n"
                  "2024-05-01T12:00:00 1 2 3 4 5 6",
                  SpaceStation::css);
            }),
            "No CCSDS OEM state vectors found for CSS");
}

}  // namespace
}  // namespace orvane::aerospace
