/*
 * Covers the text side of the elevation services: writing coordinates into a query, and reading
 * Google-style and IGN replies into one optional height per point. A single unusable entry becomes
 * an empty height in its place, while a reply that is unusable as a whole throws an
 * ElevationReplyError with a kind and the source's name.
 */
#include "map/overlays/services/core/elevation_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::map {
namespace {

TEST(ElevationReplies, CoordinatesHaveExactlySevenDecimals) {
  EXPECT_EQ(elevationCoordinateText(45.5), "45.5000000");
  // The value rounds to zero at seven decimals but keeps its minus sign.
  EXPECT_EQ(elevationCoordinateText(-0.000000049), "-0.0000000");
  EXPECT_EQ(elevationCoordinateText(7.123456789), "7.1234568");
  const std::vector<common::GeoPoint> points{{45.5, 6.25}, {-12.125, -77}};
  EXPECT_EQ(elevationLocationsText(points), "45.5000000,6.2500000|-12.1250000,-77.0000000");
  EXPECT_EQ(elevationLatitudesText(points), "45.5000000|-12.1250000");
  EXPECT_EQ(elevationLongitudesText(points), "6.2500000|-77.0000000");
  EXPECT_EQ(elevationLocationsText({}), "");
}

TEST(ElevationReplies, GoogleStyleAnswers) {
  // A missing height, a height written as a string and an entry that is no object each leave an
  // empty value, so later heights keep their positions.
  const PointElevations answer =
      readGoogleStyleElevations(R"({"status":"OK","results":[{"elevation":12.5},{},{"elevation":"3"},7]})", "Test");
  EXPECT_EQ(answer, (PointElevations{12.5, std::nullopt, std::nullopt, std::nullopt}));

  struct Bad {
    const char* body;
    ElevationReplyErrorKind kind;
  };
  // The status must be exactly "OK": lower case or no status is refused even when heights are
  // present. An empty result list is a bad shape, not an empty answer.
  for (const Bad& bad : {Bad{R"({"status":"OVER_QUERY_LIMIT"})", ElevationReplyErrorKind::notOk},
                         Bad{R"({"status":"ok","results":[{"elevation":1}]})", ElevationReplyErrorKind::notOk},
                         Bad{R"({"results":[{"elevation":1}]})", ElevationReplyErrorKind::notOk},
                         Bad{R"({"status":"OK","results":[]})", ElevationReplyErrorKind::badShape},
                         Bad{R"({"status":"OK","results":{"elevation":1}})", ElevationReplyErrorKind::badShape},
                         Bad{R"([{"elevation":1}])", ElevationReplyErrorKind::badShape},
                         Bad{"<html>busy</html>", ElevationReplyErrorKind::notJson}}) {
    try {
      readGoogleStyleElevations(bad.body, "OpenTopoData");
      ADD_FAILURE() << "read " << bad.body;
    } catch (const ElevationReplyError& error) {
      EXPECT_EQ(error.kind(), bad.kind) << bad.body;
      EXPECT_NE(std::string(error.what()).find("OpenTopoData"), std::string::npos) << error.what();
    }
  }
}

TEST(ElevationReplies, IgnAnswers) {
  // -99999 and -10000 stand for no data, while -9999.5 is kept as a height, so the cut lies
  // between the last two.
  const PointElevations answer =
      readIgnElevations(R"({"elevations":[{"z":312.4},{"z":-99999},{"z":-10000},{"z":-9999.5},{"lat":1},3]})", 6);
  EXPECT_EQ(answer, (PointElevations{312.4, std::nullopt, std::nullopt, -9999.5, std::nullopt, std::nullopt}));

  struct Bad {
    const char* body;
    std::size_t points;
    ElevationReplyErrorKind kind;
  };
  // Too few and too many heights are both refused, since heights are matched to points by position
  // alone.
  for (const Bad& bad : {Bad{R"({"elevations":[{"z":1}]})", 2, ElevationReplyErrorKind::wrongCount},
                         Bad{R"({"elevations":[{"z":1},{"z":2}]})", 1, ElevationReplyErrorKind::wrongCount},
                         Bad{R"({"elevations":{"z":1}})", 1, ElevationReplyErrorKind::badShape},
                         Bad{R"({"error":"bad request"})", 1, ElevationReplyErrorKind::badShape},
                         Bad{"", 1, ElevationReplyErrorKind::notJson}}) {
    try {
      readIgnElevations(bad.body, bad.points);
      ADD_FAILURE() << "read " << bad.body;
    } catch (const ElevationReplyError& error) {
      EXPECT_EQ(error.kind(), bad.kind) << bad.body;
      // This reader is given no source name, so it supplies its own for the message.
      EXPECT_NE(std::string(error.what()).find("IGN altimetry"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::map
