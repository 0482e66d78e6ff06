/*
 * Tests the pieces from which a shareable plan document is built. sharedPlanDocumentShell copies
 * three sections of a plan, documentCameraPoint and documentScenePoint read positions out of the
 * tools, and documentMarkerFields turns one marker's data, row values and position into an ordered
 * entry. The truth values and lengths in that entry follow the rules that readsTrue and
 * documentLengthText are checked for on their own.
 */
#include "user_data/plans/core/shared_plan_document.h"

#include <gtest/gtest.h>

#include <string>

#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(SharedPlanDocument, ShellCarriesMapToolsAndEphemerisOnly) {
  const ordered_json plan = ordered_json::parse(R"({"title":"T","parentSid":"p","tags":"x","priority":2,
    "map":{"zoom":12},"tools":{"lat2":1.5,"lng2":2.5},"ephemeris":{"autoUpdateTime":true}})");
  const ordered_json document = sharedPlanDocumentShell(plan);
  EXPECT_EQ(document.dump(), R"({"map":{"zoom":12},"tools":{"lat2":1.5,"lng2":2.5,"secondPointLocked":true},)"
                             R"("ephemeris":{"autoUpdateTime":true}})");
}

TEST(SharedPlanDocument, ShellSetsLocksAndDropsSectionsThatAreNoObjects) {
  const ordered_json document =
      sharedPlanDocumentShell(ordered_json::parse(R"({"map":[1],"tools":{"lat1":1,"pointLocked":false},"ephemeris":3})"));
  EXPECT_EQ(document.dump(), R"({"map":{},"tools":{"lat1":1,"pointLocked":true}})");
  EXPECT_TRUE(sharedPlanDocumentShell(ordered_json::parse("{}")).empty());
  EXPECT_TRUE(sharedPlanDocumentShell(ordered_json::parse("[1]")).empty());
}

TEST(SharedPlanDocument, PointsPreferWgs84AndConvertTheDisplayDatum) {
  EXPECT_EQ(documentCameraPoint(ordered_json::parse(R"({"lat1W":1,"lng1W":2,"lat1":5,"lng1":6})")),
            (common::GeoPoint{1, 2}));
  // Both W keys 0 count as missing; the display pair inside China is GCJ-02.
  const auto scene = documentScenePoint(ordered_json::parse(R"({"lat2W":0,"lng2W":0,"lat2":39.9,"lng2":116.4})"));
  ASSERT_TRUE(scene);
  EXPECT_EQ(*scene, common::gcj02ToWgs84({39.9, 116.4}));
  EXPECT_NE(*scene, (common::GeoPoint{39.9, 116.4}));
  EXPECT_FALSE(documentCameraPoint(ordered_json::parse(R"({"lat1":"x","lng1":2})")));
}

TEST(SharedPlanDocument, ReadsLooseTruthValues) {
  const struct {
    json value;
    // Empty means the value reads as neither true nor false. The entry test below has such a flag,
    // and its key is left out.
    std::optional<bool> truth;
  } cases[] = {{true, true}, {false, false}, {2, true},      {0, false},       {" Yes ", true}, {"Y", true},
               {"1", true},  {"true", true}, {"no", false},  {"N", false},     {"0", false},    {"false", false},
               {"maybe", std::nullopt},      {nullptr, std::nullopt},          {json::array(), std::nullopt}};
  for (const auto& row : cases) EXPECT_EQ(readsTrue(row.value), row.truth) << row.value.dump();
}

TEST(SharedPlanDocument, WritesLengthsAsMetreTexts) {
  // Whole metres have no decimals; the others have two, so 2.5 gains a zero and 1.234 loses a
  // digit.
  EXPECT_EQ(documentLengthText(12.0), "12 m");
  EXPECT_EQ(documentLengthText(2.5), "2.50 m");
  EXPECT_EQ(documentLengthText(1.234), "1.23 m");
}

TEST(SharedPlanDocument, EntryKeepsTheDocumentsKeysAndOrder) {
  DocumentMarkerSource source;
  // Values arrive in mixed forms and leave in one: "yes" and 1 become true, "2.5" becomes 2.50 m,
  // "90" becomes 90.0. The unreadable "maybe", the zero bottomHeight and extraKey leave no key
  // behind, and the blank picture leaves no empty line.
  source.data = json::parse(R"({"title":"  Tower ","icon":7,"showNameOnMap":true,"showMarker":"yes",
    "showNameInViewfinder":"maybe","showName":1,"showGroundContour":false,"showGround":true,"fromSeaLevel":true,
    "height":12.0,"width":"2.5","bottomHeight":0,"heightAbove":3,"description":"  d ","tags":"a\nb",
    "model":" v 0 0 0 ","modelImported":true,"modelSkipOrigin":true,"modelRotate":"90","modelTexture":" t.png ",
    "pictures":["p.jpg","","SERVER:x"],"extraKey":1})");
  source.rowTitle = "Row";
  // The row's icon wins over the 7 in the data, whereas the title goes the other way: "Tower" from
  // the data beats "Row".
  source.rowIcon = 205;
  source.position = {46.5, 7.25};
  const ordered_json entry = documentMarkerFields(source);
  // A set older key is not consulted: "showGroundContour" false wins over "showGround".
  EXPECT_EQ(entry.dump(),
            R"({"title":"Tower","lat":46.5,"lng":7.25,"latW":46.5,"lngW":7.25,"icon":205,"showNameOnMap":true,)"
            R"("showMarker":true,"showName":true,"heightAboveSeaLevel":true,"height":"12 m",)"
            R"("width":"2.50 m","description":"d","tags":"a\nb","model":"v 0 0 0","modelImported":true,)"
            R"("modelSkipOrigin":true,"modelRotate":90.0,"modelTexture":"t.png","pictures":"p.jpg\nSERVER:x"})");
}

TEST(SharedPlanDocument, EntryFallsBackToTheRowAndLeavesOutWhatIsNotSet) {
  DocumentMarkerSource source;
  // A blank title falls back to the trimmed row title, icon 9 is used because no row icon is set,
  // and height 0 counts as not set. False is a real value, so showInViewfinder stays.
  source.data = json::parse(R"({"title":" ","icon":9,"showInViewfinder":false,"showMarker":true,"height":0,
    "modelTexture":"t.png","modelImported":true})");
  source.rowTitle = " Row title ";
  const ordered_json entry = documentMarkerFields(source);
  // The newer viewfinder key wins over the older one; without a model its fields go.
  EXPECT_EQ(entry.dump(), R"({"title":"Row title","lat":0.0,"lng":0.0,"latW":0.0,"lngW":0.0,"icon":9,)"
                          R"("showInViewfinder":false})");
}

TEST(SharedPlanDocument, EntryIconIsAWholeNumberInRange) {
  struct Case {
    const char* icon;
    int expected;
  };
  // Fractions are cut toward zero, so 305.9 gives 305 and -2.5 gives -2. 2147483647 is the largest
  // 32-bit int and passes; one more gives 0, as do the huge values and a quoted number.
  const Case cases[] = {{"216", 216}, {"305.9", 305}, {"-2.5", -2}, {"2147483647", 2147483647},
                        {"2147483648", 0}, {"1e300", 0}, {"-1e300", 0}, {"\"12\"", 0}};
  for (const Case& c : cases) {
    DocumentMarkerSource source;
    source.data = json::parse(std::string(R"({"icon":)") + c.icon + "}");
    EXPECT_EQ(documentMarkerFields(source)["icon"], c.expected) << c.icon;
  }
}

TEST(SharedPlanDocument, EntryHoldsDisplayCoordinatesInsideChina) {
  DocumentMarkerSource source;
  source.position = {39.9087654, 116.3974321};
  const ordered_json entry = documentMarkerFields(source);
  const common::GeoPoint display = common::wgs84ToGcj02(source.position);
  // Half a unit of the sixth decimal is the largest error that rounding to six decimals can cause.
  EXPECT_NEAR(entry["lat"].get<double>(), display.latitude, 5e-7);
  EXPECT_NEAR(entry["lng"].get<double>(), display.longitude, 5e-7);
  EXPECT_DOUBLE_EQ(entry["latW"].get<double>(), 39.908765);
  EXPECT_DOUBLE_EQ(entry["lngW"].get<double>(), 116.397432);
  // Catches a missing conversion: the two longitudes must differ by far more than rounding could
  // explain.
  EXPECT_GT(std::abs(entry["lng"].get<double>() - entry["lngW"].get<double>()), 1e-3);
}

}  // namespace
}  // namespace orvane::user_data
