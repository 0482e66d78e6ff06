/*
 * Checks how raw mobile records become the JSON documents of markers and plans. testRecord builds
 * a record from named values and an entity layout, the field readers are tried on it directly, and
 * then the converters are run and their output is compared, often as a whole dump. Since the
 * documents are ordered_json, such a comparison fixes the order of the keys as well as their
 * values. The helpers at the top supply layouts and the centre a plan needs, so that a test lists
 * just the fields it is about.
 */
#include "user_data/mobile_import/core/mobile_record_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geo/map_datum.h"
#include "user_data/mobile_import/core/mobile_record_fields.h"
#include "user_data/mobile_import/core/test_record.h"

namespace orvane::user_data {
namespace {

using testing::testRecord;
using testing::TestValue;
using Values = std::vector<std::pair<std::string, TestValue>>;

const MobileEntityLayout& androidMarker() { return *androidMobileRecordLayout().marker; }
const MobileEntityLayout& androidPlan() { return *androidMobileRecordLayout().plan; }
const MobileEntityLayout& iosPlan() { return *iosMobileRecordLayout().plan; }

// A refused record is reported through EXPECT and answered with a null document, so the calling
// test runs on instead of dereferencing an empty optional.
nlohmann::ordered_json markerDocument(const Values& values) {
  const auto conversion = convertMobileMarker(testRecord(androidMarker(), values));
  EXPECT_TRUE(conversion.has_value());
  return conversion ? conversion->document : nlohmann::ordered_json();
}

// convertMobilePlan answers nothing for a plan without a centre, so the plan tests add this one.
// It lies outside mainland China, where the display and WGS-84 positions are equal.
Values withCentre(Values values) {
  values.insert(values.begin(), {{"centerLat", 46.0}, {"centerLng", 7.0}});
  return values;
}

nlohmann::ordered_json planDocument(const Values& values, const MobileEntityLayout& layout = androidPlan()) {
  const auto conversion = convertMobilePlan(testRecord(layout, withCentre(values)));
  EXPECT_TRUE(conversion.has_value());
  return conversion ? conversion->document : nlohmann::ordered_json();
}

TEST(MobileRecordFields, ReadEachTypeAtItsWidthAndTreatMissingValuesAsAbsent) {
  const MobileRecord record = testRecord(androidMarker(), {{"iconID", std::int64_t{-7}},
                                                           {"height", 2.5},
                                                           {"showMarker", true},
                                                           {"name", std::string("T\xC3\xBCrm\xFF")},
                                                           {"tags", std::string()},
                                                           {"width", std::numeric_limits<double>::infinity()}});
  EXPECT_EQ(mobileRecordInt(record, "iconID"), -7);
  EXPECT_EQ(mobileRecordDouble(record, "height"), 2.5);
  // A floating-point field can be read as an integer and loses its fraction: 2.5 gives 2.
  EXPECT_EQ(mobileRecordInt(record, "height"), 2);
  EXPECT_EQ(mobileRecordBool(record, "showMarker"), true);
  // Malformed UTF-8 is replaced, never refused.
  EXPECT_EQ(mobileRecordString(record, "name"), "T\xC3\xBCrm\xEF\xBF\xBD");
  // An empty string that is stored counts as absent, just like a field that was never written.
  EXPECT_EQ(mobileRecordString(record, "tags"), std::nullopt);
  // An infinite number counts as absent, so it cannot get into a document.
  EXPECT_EQ(mobileRecordDouble(record, "width"), std::nullopt);
  EXPECT_EQ(mobileRecordDouble(record, "lat"), std::nullopt);          // not stored
  EXPECT_EQ(mobileRecordDouble(record, "noSuchField"), std::nullopt);  // not in the layout
  EXPECT_EQ(mobileRecordScalar(record, "name"), std::nullopt);         // a string is no scalar
  EXPECT_EQ(mobileRecordString(record, "iconID"), std::nullopt);       // a number is no string
}

TEST(MobileRecordFields, AReadPastTheRecordsEndIsARangeError) {
  MobileRecord record =
      testRecord(androidMarker(), {{"lat", 46.0}, {"lng", 7.0}, {"name", std::string("Lighthouse")}, {"height", 2.5}});
  // The cut removes the last 12 bytes while the references to the fields stay as they were, so the
  // name now reaches past the end.
  record.bytes.resize(record.bytes.size() - 12);
  EXPECT_THROW((void)mobileRecordString(record, "name"), std::out_of_range);
  // A damaged record must stay distinct from one that lacks a field: the converter lets the
  // exception through instead of answering an empty optional.
  EXPECT_THROW((void)convertMobileMarker(record), std::out_of_range);
}

TEST(MobileRecordFields, SplitThePictureListIntoTrimmedLines) {
  EXPECT_EQ(splitMobilePictureList("a.jpg\n\n  b.jpg \n"), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_TRUE(splitMobilePictureList(std::nullopt).empty());
  EXPECT_TRUE(splitMobilePictureList(" \n ").empty());
}

TEST(MobileRecordFields, AUsablePlanHasASidOfEightCharactersAndACentreInRange) {
  struct Case {
    std::string sid;
    double lat;
    double lng;
    bool usable;
  };
  // The bounds belong to the range, so 90 and 180 pass while 90.0001 and -180.0001 fail. A centre
  // of 0, 0 is usable here although convertMobilePlan refuses it, so the two checks are not
  // interchangeable.
  for (const Case& c : {Case{"abcdefg", 46, 7, false}, Case{"abcdefgh", 46, 7, true}, Case{"abcdefgh", 0, 0, true},
                        Case{"abcdefgh", 90, 180, true}, Case{"abcdefgh", 90.0001, 7, false},
                        Case{"abcdefgh", 46, -180.0001, false}}) {
    const MobileRecord record =
        testRecord(androidPlan(), {{"sid", c.sid}, {"centerLat", c.lat}, {"centerLng", c.lng}});
    EXPECT_EQ(isUsableMobilePlan(record), c.usable) << c.sid << " " << c.lat << " " << c.lng;
  }
  // The sid is long enough, but the missing longitude alone makes the plan unusable.
  EXPECT_FALSE(isUsableMobilePlan(testRecord(androidPlan(), {{"sid", std::string("abcdefgh")}, {"centerLat", 1.0}})));
}

TEST(MobileMarkerConversion, TakesTheDisplayAndWgsPositionsOrDerivesOneFromTheOther) {
  // A position of exactly 0, 0 counts as no position, and a marker without one is not converted.
  EXPECT_FALSE(convertMobileMarker(testRecord(androidMarker(), {{"lat", 0.0}, {"lng", 0.0}})).has_value());
  // Outside mainland China both datums agree.
  auto outside = markerDocument({{"latW", 46.5}, {"lngW", 7.25}});
  EXPECT_EQ(outside["lat"], 46.5);
  EXPECT_EQ(outside["lng"], 7.25);
  // Inside it the display point is the GCJ-02 point of the WGS-84 one.
  const common::GeoPoint shanghai{31.2304, 121.4737};
  const common::GeoPoint display = common::wgs84ToGcj02(shanghai);
  auto inside = markerDocument({{"latW", shanghai.latitude}, {"lngW", shanghai.longitude}});
  // The document holds the shifted point rounded to six decimals, so the expected value is rounded
  // the same way.
  EXPECT_EQ(inside["lat"], std::round(display.latitude * 1e6) / 1e6);
  // Without this check the test would also pass if the conversion between the datums did nothing.
  EXPECT_NE(inside["lat"], shanghai.latitude);
  // A display latitude of 91 is no point: the WGS-84 point stands in.
  auto derived = markerDocument({{"lat", 91.0}, {"lng", 7.0}, {"latW", 46.5}, {"lngW", 7.25}});
  EXPECT_EQ(derived["lat"], 46.5);
  const auto fromDisplay = convertMobileMarker(testRecord(androidMarker(), {{"lat", 46.1234567}, {"lng", 7.0}}));
  // Only the document is rounded, 46.1234567 to 46.123457; the conversion's own WGS-84 point keeps
  // its full precision for the caller.
  EXPECT_EQ(fromDisplay->document["lat"], 46.123457);
  EXPECT_EQ(fromDisplay->wgs.latitude, 46.1234567);
}

TEST(MobileMarkerConversion, WritesTheDocumentKeysByTheirRules) {
  const Values position{{"lat", 46.0}, {"lng", 7.0}};
  auto bare = markerDocument(position);
  // These keys are written even when the record stores nothing but a position: an empty title,
  // icon 0 and three flags set to false.
  EXPECT_EQ(bare.dump(), R"({"title":"","lat":46.0,"lng":7.0,"latW":46.0,"lngW":7.0,"icon":0,)"
                         R"("showInViewfinder":false,"showNameInViewfinder":false,"showGroundContour":false})");
  Values full = position;
  // Several values here are meant to leave no key: the width and modelRotate of 0, the r2 of 0 and
  // the false fromSeaLevel. Heights are divided by 1000, so 2500 becomes 2.5 and the heightAbove
  // of 500 becomes a bottomHeight of 0.5.
  full.insert(full.end(), {{"name", std::string("Tower")}, {"iconID", std::int64_t{4}}, {"tags", std::string("a")},
                           {"desc", std::string("d")}, {"showNameOnMap", true}, {"height", 2500.0}, {"width", 0.0},
                           {"heightAbove", 500.0}, {"fromSeaLevel", false}, {"model", std::string("box")},
                           {"modelRotate", 0.0}, {"modelSkipOrigin", true}, {"showMarker", true}, {"showName", false},
                           {"showGround", true}, {"r1", std::int64_t{3}}, {"r2", std::int64_t{0}},
                           {"r6", std::int64_t{1}}, {"sid", std::string("marker-1")},
                           {"pictures", std::string("a.jpg\n\n b.jpg \n")}});
  const auto conversion = convertMobileMarker(testRecord(androidMarker(), full));
  ASSERT_TRUE(conversion.has_value());
  // One stored flag can feed two keys: a true showMarker gives both "showInViewfinder" and
  // "showMarker", whereas a false showName gives just "showNameInViewfinder". "modelImported" is
  // written as false because a model is present, though the record does not store it.
  EXPECT_EQ(conversion->document.dump(),
            R"({"title":"Tower","lat":46.0,"lng":7.0,"latW":46.0,"lngW":7.0,"icon":4,"tags":"a","description":"d",)"
            R"("showNameOnMap":true,"height":2.5,"bottomHeight":0.5,"model":"box","modelImported":false,)"
            R"("modelSkipOrigin":true,"showInViewfinder":true,"showMarker":true,"showNameInViewfinder":false,)"
            R"("showGroundContour":true,"showGround":true,"scenic":3,"permit":1})");
  // The sid and the picture references are handed over beside the document and do not appear in
  // it.
  EXPECT_EQ(conversion->sid, "marker-1");
  EXPECT_EQ(conversion->pictures, (std::vector<std::string>{"a.jpg", "b.jpg"}));
  // Without a model none of the model keys, whatever else is stored.
  auto noModel = markerDocument({{"lat", 46.0}, {"lng", 7.0}, {"modelImported", true}, {"modelRotate", 30.0}});
  EXPECT_FALSE(noModel.contains("modelImported"));
  EXPECT_FALSE(noModel.contains("modelRotate"));
  auto rotated = markerDocument({{"lat", 46.0}, {"lng", 7.0}, {"model", std::string("box")}, {"modelRotate", 12.3456789}});
  // Unlike positions, the rotation is copied without rounding.
  EXPECT_EQ(rotated["modelRotate"], 12.3456789);
}

TEST(MobilePlanConversion, BuildsTheMapSectionAndSkipsPlansWithoutACentre) {
  // As with markers, a centre of 0, 0 counts as none and the plan is skipped.
  EXPECT_FALSE(convertMobilePlan(testRecord(androidPlan(), {{"centerLat", 0.0}, {"centerLng", 0.0}})).has_value());
  auto plan = planDocument({{"sid", std::string("plan-0001")}, {"parentSid", std::string("folder-01")},
                            {"displayTitle", std::string("Dawn")}, {"zoom", -1.0}, {"bearing", 12.345},
                            {"tilt", 0.0}});
  EXPECT_EQ(plan["title"], "Dawn");
  EXPECT_EQ(plan["parentSid"], "folder-01");
  // The negative zoom and the tilt of 0 leave no key, and the bearing is rounded to two decimals,
  // 12.345 to 12.35.
  EXPECT_EQ(plan["map"].dump(), R"({"lat":46.0,"lng":7.0,"latW":46.0,"lngW":7.0,"bearing":12.35})");
  EXPECT_EQ(planDocument({{"zoom", 14.255}})["map"]["zoom"], 14.26);
  // The title comes from "displayTitle" on Android and from "title" on iOS; each layout lacks the
  // other's field.
  EXPECT_EQ(planDocument({{"title", std::string("iOS title")}}, iosPlan())["title"], "iOS title");
  const auto conversion = convertMobilePlan(testRecord(androidPlan(), withCentre({{"sid", std::string("plan-0001")}})));
  EXPECT_EQ(conversion->sid, "plan-0001");
  EXPECT_EQ(conversion->parentSid, std::nullopt);
}

TEST(MobilePlanConversion, BuildsTheToolsSection) {
  auto tools = planDocument({{"toolsMode", std::int64_t{2}}, {"aperture", 2.8000004}, {"iso", std::int64_t{3200}},
                             {"cameraHeight", 1.5}, {"sceneHeight", 12.5}, {"cameraOrientation", true},
                             {"scenePicturePath", std::string("scene.jpg")}, {"cameraLat", 46.1}, {"cameraLng", 7.1},
                             {"sceneLat", 46.2}, {"sceneLng", 7.2}, {"sceneLocked", false}})["tools"];
  // Each point is written twice, as display and as WGS-84 position, with the second derived from
  // the first. "pointLocked" is true although the record stores no lock for the camera, while the
  // false sceneLocked is written as it is. The aperture of 2.8000004 is rounded to 2.8.
  EXPECT_EQ(tools.dump(), R"({"mode":2,"aperture":2.8,"ISO":3200,"cameraHeightAdjustment":1.5,"sceneHeight":12.5,)"
                          R"("cameraOrientation":true,"scenePicture":"scene.jpg","lat1":46.1,"lng1":7.1,"lat1W":46.1,)"
                          R"("lng1W":7.1,"pointLocked":true,"lat2":46.2,"lng2":7.2,"lat2W":46.2,"lng2W":7.2,)"
                          R"("secondPointLocked":false})");
}

TEST(MobilePlanConversion, BuildsTheEphemerisSection) {
  // The two times exceed 32 bits and must come through whole.
  auto ephemeris = planDocument({{"finderElevation", 10.1234567}, {"filterVisibility", std::int64_t{2}},
                                 {"startrailStartTime", std::int64_t{1700000000000}}, {"exposureFilter2", 3.0},
                                 {"sceneHeight", 12.5}, {"cloudsCover", std::int64_t{40}},
                                 {"timezoneID", std::string("Europe/Zurich")}, {"meteorShower", std::string("Perseids")},
                                 {"isSouth", true}, {"moreYear", false}, {"showStartrail", false},
                                 {"showTideSites", true}, {"currentTime", std::int64_t{1700000100000}}})["ephemeris"];
  // The keys follow the converter's order, not the record's: the meteor shower comes before the
  // time zone although it is given after it. The false moreYear and the true showTideSites leave
  // no key, and the elevation is rounded to six decimals.
  EXPECT_EQ(ephemeris.dump(),
            R"({"elevationValue":10.123457,"alignmentFilterVisibility":2,"startingTime":1700000000000,)"
            R"("exposureFilter":3.0,"subjectHeight":12.5,"cloudCover":40,"meteorShowerName":"Perseids",)"
            R"("timeZoneID":"Europe/Zurich","south":true,"starTrail":false,"currentTime":1700000100000})");
  // Automatic time writes only its flag.
  auto automatic = planDocument({{"autoUpdate", true}, {"currentTime", std::int64_t{5}}})["ephemeris"];
  EXPECT_EQ(automatic.dump(), R"({"autoUpdateTime":true})");
  // "showStartrail": absent or true writes nothing.
  EXPECT_FALSE(planDocument({{"showStartrail", true}})["ephemeris"].contains("starTrail"));
  // If the section is missing, operator[] on the non-const document yields null, and contains()
  // answers false on null, so this holds with or without an "ephemeris" section.
  EXPECT_FALSE(planDocument({})["ephemeris"].contains("starTrail"));
  // iOS keeps small integers in 64 bits; they are copied the same.
  auto ios = planDocument({{"filterVisibility", std::int64_t{3}}, {"exposureFilter2", 1.5}}, iosPlan())["ephemeris"];
  EXPECT_EQ(ios.dump(), R"({"alignmentFilterVisibility":3,"exposureFilter":1.5})");
}

}  // namespace
}  // namespace orvane::user_data
