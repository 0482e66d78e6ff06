/*
 * Checks how markers are read from JSON, written back, normalised, compared and copied.
 * markerFromJson takes the position from its caller, reads known keys leniently and keeps unknown
 * ones in the record's extra object; markerToJson writes those first, then the known keys in a
 * fixed order, with display coordinates computed from the position. Most checks compare the dumped
 * text, so key order and number format count, which is why ordered_json is used throughout.
 * Further tests cover values derived from others, such as the purpose of a place, its viewfinder
 * default and the explicit ratings.
 */
#include "user_data/markers/core/marker_json.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// Whole degrees keep the expected texts short: they are dumped as 48.0 and 2.0.
constexpr common::GeoPoint kParis{48.0, 2.0};
// Lies where the GCJ-02 offset applies, so its display keys differ from its W keys.
constexpr common::GeoPoint kBeijing{39.9042, 116.4074};

// Outside mainland China the display keys hold the WGS-84 values.
const std::string kParisKeys = R"("lat":48.0,"lng":2.0,"latW":48.0,"lngW":2.0)";
// Written even when false, unlike showNameOnMap or modelSkipOrigin, which appear only when true.
const std::string kSwitchesOff = R"("showInViewfinder":false,"showNameInViewfinder":false,"showGroundContour":false)";

// Each row reads the object at the position and writes the record back; the
// written text shows what the reader took and how the writer stores it.
TEST(MarkerJson, ReadAndWriteBack) {
  struct Row {
    const char* name;
    const char* input;
    // Decides the position on its own: in the Beijing row the input's 1, 2, 3 and 4 are ignored
    // and all four coordinate keys are written from this value.
    common::GeoPoint position;
    // The exact dump, so conversions show in it: an icon of 7.9 is stored as 7, and a modelRotate
    // of "45" as 45.0.
    std::string written;
  };
  // Length texts are converted to metres: "12 ft" is 12 * 0.3048, about 3.6576, and "250 cm" is
  // 2.5. A base height of 1.234 keeps its value as a number, while the heightAbove text is rounded
  // to "1.23 m". A ratings list is read by position as scenic, photographic, road and trail:
  // [3,null,5,"2"] gives scenic 3, road 5 and trail 2, and the null leaves photographic unrated
  // and not explicit.
  const Row rows[] = {
      {"empty object: the always-written keys only", "{}", kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff + "}"},
      {"inside mainland China: display keys GCJ-02, W keys WGS-84", R"({"lat":1,"lng":2,"latW":3,"lngW":4})",
       kBeijing,
       R"({"title":"","lat":39.905603,"lng":116.413642,"latW":39.9042,"lngW":116.4074,"icon":0,"bottomHeight":0.0,)" +
           kSwitchesOff + "}"},
      {"wrong types count as missing",
       R"({"title":null,"icon":"12","height":true,"width":[1],"depth":{},"modelRotate":"x","bottomHeight":"",)"
       R"("showNameOnMap":"true","fromSeaLevel":1,"heightAboveSeaLevel":"true","model":null,"modelImported":true,)"
       R"("tags":7,"pictures":{"a":1},"shots":[1,"x",null,{"id":"s"}],"placePurpose":"camera",)"
       R"("ratingsExplicit":"true","showInViewfinder":"perhaps","showMarker":[],"r1":"many"})",
       kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff +
           R"(,"shots":[{"id":"s"}]})"},
      {"unknown and legacy keys are kept and written first, in their order",
       R"({"zeta":1,"title":"T","parseObjectId":"abc","rating3":2,"alpha":{"b":[1,{"c":null}]},"icon":7.9})", kParis,
       R"({"zeta":1,"parseObjectId":"abc","rating3":2,"alpha":{"b":[1,{"c":null}]},"title":"T",)" + kParisKeys +
           R"(,"icon":7,"bottomHeight":0.0,)" + kSwitchesOff + R"(,"r3":2,"r4":2})"},  // "rating3": road (i+1), trail (i)
      {"false booleans are not written, the three switches always are",
       R"({"showNameOnMap":false,"fromSeaLevel":false,"heightAboveSeaLevel":false,"ratingsExplicit":false,)"
       R"("model":"box 1 1 1","modelImported":false,"modelSkipOrigin":false,"modelRotate":0,)"
       R"("showInViewfinder":false,"showMarker":true})",
       kParis,
       R"({"title":"",)" + kParisKeys +
           R"(,"icon":0,"model":"box 1 1 1","modelImported":false,"bottomHeight":0.0,)" + kSwitchesOff + "}"},
      {"true booleans are written under both keys; switch texts and numbers read leniently",
       R"({"showNameOnMap":true,"heightAboveSeaLevel":true,"ratingsExplicit":true,"showMarker":" Yes ",)"
       R"("showName":2,"showGroundContour":"maybe","showGround":"y","model":"m","modelImported":true,)"
       R"("modelSkipOrigin":true,"modelTexture":"t.png","modelRotate":"45"})",
       kParis,
       R"({"title":"",)" + kParisKeys +
           R"(,"icon":0,"showNameOnMap":true,"model":"m","modelImported":true,"modelTexture":"t.png",)"
           R"("modelRotate":45.0,"modelSkipOrigin":true,"bottomHeight":0.0,"fromSeaLevel":true,)"
           R"("heightAboveSeaLevel":true,"showInViewfinder":true,"showMarker":true,"showNameInViewfinder":true,)"
           R"("showName":true,"showGroundContour":true,"showGround":true,"ratingsExplicit":true})"},
      {"lengths in metres; texts with a unit; heightAbove as 2 decimals and m",
       R"({"height":"12 ft","width":"250 cm","depth":4,"bottomHeight":1.234})", kParis,
       R"({"title":"",)" + kParisKeys +
           R"(,"icon":0,"height":3.6576000000000004,"bottomHeight":1.234,"heightAbove":"1.23 m","width":2.5,)"
           R"("depth":4.0,)" + kSwitchesOff + "}"},
      {"a heightAbove text alone reads back as the base height", R"({"heightAbove":"3.0 m"})", kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":3.0,"heightAbove":"3.0 m",)" + kSwitchesOff + "}"},
      {"heightAbove keeps one decimal", R"({"bottomHeight":2.5})", kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":2.5,"heightAbove":"2.5 m",)" + kSwitchesOff + "}"},
      {"r2 alone: photographic, written back as r2 only", R"({"r2":4})", kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff + R"(,"r2":4})"},
      {"an explicit 0 rating is written again, without its r key", R"({"scenic":0})", kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff + R"(,"scenic":0})"},
      {"ratings list: entries that are not null are explicit", R"({"ratings":[3,null,5,"2"]})", kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff +
           R"(,"scenic":3,"road":5,"trail":2,"r1":3,"r3":5,"r4":2})"},
      {"tags and pictures from texts; description; purpose code",
       "{\"tags\":\"a, b;;c\\nd\",\"pictures\":\"x.jpg\\r\\n\\n y.jpg\",\"description\":\"notes\","
       "\"placePurpose\":\"cameraSpot\",\"title\":\"Spot\"}",
       kParis,
       R"({"title":"Spot",)" + kParisKeys +
           R"(,"icon":0,"tags":"a\nb\nc\nd","description":"notes","bottomHeight":0.0,)" + kSwitchesOff +
           R"(,"pictures":["x.jpg"," y.jpg"],"placePurpose":"cameraSpot"})"},
      {"shots: known keys read, unknown ones kept",
       R"({"shots":[{"note2":1,"id":5,"name":"","pictures":["p",3],"cover":"p","focalLengthMm":"35 mm",)"
       R"("directionDegrees":"x","captureLatW":1.5,"frameFormat":"3:2"}]})",
       kParis,
       R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff +
           R"(,"shots":[{"note2":1,"id":"5","pictures":["p","3"],"cover":"p","focalLengthMm":0.035,)"
           R"("frameFormat":"3:2","captureLatW":1.5}]})"},
  };
  for (const Row& row : rows) {
    // Parsing into ordered_json keeps the input's key order, on which the order of the unknown
    // keys in the output depends.
    const MarkerRecord record = markerFromJson(Json::parse(row.input), row.position, "sid1");
    EXPECT_EQ(markerToJson(record).dump(), row.written) << row.name;
    // The sid comes from the argument and is not among the written keys, so it has to be kept
    // outside the JSON.
    EXPECT_EQ(record.sid, "sid1") << row.name;
  }
}

TEST(MarkerJson, NewRecordWritesOnlyTheAlwaysKeys) {
  const MarkerRecord record = newMarkerRecord(kParis);
  EXPECT_EQ(markerToJson(record).dump(),
            R"({"title":"",)" + kParisKeys + R"(,"icon":0,"bottomHeight":0.0,)" + kSwitchesOff + "}");
  EXPECT_FALSE(record.viewfinderVisibilityManuallySet);
  EXPECT_TRUE(record.explicitRatings.empty());
}

TEST(MarkerJson, NewRecordNamesItsNonZeroRatingsUnlessGiven) {
  // With no set given, each rating that is not zero is named as explicit; the two left at 0 stay
  // out.
  const MarkerRecord derived = newMarkerRecord(kParis, {.scenic = 2, .trailDifficulty = 1});
  EXPECT_EQ(derived.explicitRatings, (std::set<std::string>{"scenic", "trail"}));
  // An empty set that is given differs from no set at all: nothing is derived, although scenic is
  // 3.
  const MarkerRecord given = newMarkerRecord(kParis, {.scenic = 3, .explicitRatings = std::set<std::string>{}});
  EXPECT_TRUE(given.explicitRatings.empty());
  // Scenic 3 outside the set writes r1 only; reading that back names r1.
  const Json written = markerToJson(given);
  // The name key is written for ratings in the explicit set, the r key for ratings that are not
  // zero. An explicit 0 is the reverse case and has only the name key.
  EXPECT_FALSE(written.contains("scenic"));
  EXPECT_EQ(written.at("r1"), 3);
  const MarkerRecord back = markerFromJson(written, kParis);
  EXPECT_EQ(back.scenic, 3);
  // Writing and reading keeps the value 3 but not the set, which goes from empty to {"r1"}.
  EXPECT_EQ(back.explicitRatings, (std::set<std::string>{"r1"}));
}

TEST(MarkerJson, ReadingSetsManualVisibilityWhenTheSwitchDiffersFromTheDefault) {
  struct Case {
    const char* input;
    bool showInViewfinder;
    bool manual;
  };
  // The flag is set when the switch read differs from the default for the marker. {"width":4} has
  // no switch, which reads as false, while a marker with a width is shown by default, so it counts
  // as a manual choice. The text "no" is understood, so showMarker is not consulted; "other" is
  // not, so showMarker's 0 decides.
  const Case cases[] = {
      {R"({"showInViewfinder":true})", true, true},
      {R"({"showInViewfinder":true,"width":4})", true, false},
      {R"({"width":4})", false, true},
      {R"({"icon":210,"model":"m","showInViewfinder":false})", false, false},
      {R"({"showInViewfinder":"no","showMarker":true})", false, false},
      {R"({"showInViewfinder":"other","showMarker":0,"height":2})", false, true},
  };
  for (const Case& c : cases) {
    const MarkerRecord record = markerFromJson(Json::parse(c.input), kParis);
    EXPECT_EQ(record.showInViewfinder, c.showInViewfinder) << c.input;
    EXPECT_EQ(record.viewfinderVisibilityManuallySet, c.manual) << c.input;
  }
}

TEST(MarkerJson, DerivedPurposeAndViewfinderDefault) {
  struct Case {
    int icon;
    std::optional<std::string> model;
    std::optional<double> height;
    std::optional<double> width;
    MarkerPlacePurpose purpose;
    bool shown;
  };
  // A camera icon decides the purpose even with a model, as with 201. Icons 300 to 399 give model
  // without having one, and a blank model text counts as none. A KML reference does not make the
  // purpose model but still makes the marker shown by default. A size does so too, even a height
  // of -1. Icons 201, 210 and 299 stay hidden in spite of their model or height.
  const Case cases[] = {
      {200, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::cameraSpot, false},
      {201, "box", 5.0, std::nullopt, MarkerPlacePurpose::cameraSpot, false},
      {216, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::cameraSpot, false},
      {220, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::cameraSpot, false},
      {215, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::general, false},
      {221, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::general, false},
      {210, "box", std::nullopt, std::nullopt, MarkerPlacePurpose::model, false},
      {0, "box", std::nullopt, std::nullopt, MarkerPlacePurpose::model, true},
      {0, " \t", std::nullopt, std::nullopt, MarkerPlacePurpose::general, false},
      {0, "first\n  kml_123", std::nullopt, std::nullopt, MarkerPlacePurpose::general, true},
      {350, "first\n  kml_123", std::nullopt, std::nullopt, MarkerPlacePurpose::model, true},
      {299, std::nullopt, 3.0, std::nullopt, MarkerPlacePurpose::general, false},
      {300, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::model, false},
      {399, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::model, false},
      {400, std::nullopt, std::nullopt, std::nullopt, MarkerPlacePurpose::general, false},
      {0, std::nullopt, std::nullopt, 4.0, MarkerPlacePurpose::general, true},
      {0, std::nullopt, -1.0, std::nullopt, MarkerPlacePurpose::general, true},
  };
  for (const Case& c : cases) {
    // No purpose is given, so effectivePlacePurpose has to derive it from the icon and the model.
    const MarkerRecord record = newMarkerRecord(kParis, {.icon = c.icon, .height = c.height, .width = c.width,
                                                         .model = c.model});
    EXPECT_EQ(effectivePlacePurpose(record), c.purpose) << c.icon << " " << c.model.value_or("-");
    EXPECT_EQ(defaultShowInViewfinder(record), c.shown) << c.icon << " " << c.model.value_or("-");
  }
  // A stored purpose wins over the derived one: icon 200 alone would give cameraSpot.
  MarkerRecord explicitPurpose = newMarkerRecord(kParis, {.icon = 200, .placePurpose = MarkerPlacePurpose::general});
  EXPECT_EQ(effectivePlacePurpose(explicitPurpose), MarkerPlacePurpose::general);
}

TEST(MarkerJson, KmlReferenceLinesAfterLeadingWhiteSpace) {
  EXPECT_FALSE(isKmlModelReference(std::nullopt));
  // The prefix must begin a line, apart from white space; here it follows other text.
  EXPECT_FALSE(isKmlModelReference("box kml_1"));
  EXPECT_TRUE(isKmlModelReference("kml_line"));
  // White space is more than ASCII: these UTF-8 bytes are skipped before the prefix is looked for.
  EXPECT_TRUE(isKmlModelReference("\xEF\xBB\xBF\xE3\x80\x80kml_polygon"));  // U+FEFF, U+3000
  // Any line may hold the reference, not just the first.
  EXPECT_TRUE(isKmlModelReference("a\r\n\xC2\xA0kml_circle"));             // U+00A0
  EXPECT_FALSE(isKmlModelReference("a\nxkml_circle"));
}

TEST(MarkerJson, UnknownPurposeCodeLeavesThePurposeDerived) {
  // Each code is a piece of raw JSON with its own quotes, so that a number and null can be tried
  // too. The match is exact: neither case nor a trailing space is forgiven.
  for (const char* code : {"\"CameraSpot\"", "\"cameraSpot \"", "1", "null"}) {
    const MarkerRecord record = markerFromJson(Json::parse(std::string(R"({"placePurpose":)") + code + "}"), kParis);
    EXPECT_FALSE(record.placePurpose) << code;
  }
  EXPECT_EQ(markerFromJson(Json::parse(R"({"placePurpose":"model"})"), kParis).placePurpose,
            MarkerPlacePurpose::model);
}

TEST(MarkerJson, NormalisesOutsideMarkers) {
  struct Case {
    const char* input;
    // Keys under other names stay where they were, and the missing standard keys are added at the
    // end. Where no source exists, title, lat and fromSeaLevel are added as null.
    const char* normalised;
  };
  // When several names are present the first usable one wins: lng takes lon's 2 over longitude's
  // 3, but 3 when lon is null. The bare 12000 and "500" come out divided by 1000, as 12.0 and 0.5,
  // while "3 ft" and "2 m" follow their unit. A height of 0 and a width of "abc" are removed. A
  // standard key already present is not overruled: showNameInViewfinder stays true beside a
  // showName of false.
  const Case cases[] = {
      {R"({"name":"N","latitude":1,"lon":2,"longitude":3,"height":12000,"width":"3 ft","heightAbove":"500"})",
       R"({"name":"N","latitude":1,"lon":2,"longitude":3,"height":12.0,"width":0.9144000000000001,"heightAbove":"500",)"
       R"("title":"N","lat":1,"lng":2,"fromSeaLevel":null,"showInViewfinder":false,"bottomHeight":0.5})"},
      {R"({"longitude":3,"lon":null,"height":0,"width":"abc","showMarker":"yes","showName":"1","showGround":"no"})",
       R"({"longitude":3,"lon":null,"showMarker":"yes","showName":"1","showGround":"no","title":null,"lat":null,)"
       R"("lng":3,"fromSeaLevel":null,"showInViewfinder":true,"showNameInViewfinder":true,"showGroundContour":false})"},
      {R"({"title":"T","lat":5,"lng":6,"fromSeaLevel":true,"heightAboveSeaLevel":false,"showInViewfinder":false,)"
       R"("bottomHeight":"2 m","showNameInViewfinder":true,"showName":false})",
       R"({"title":"T","lat":5,"lng":6,"fromSeaLevel":true,"heightAboveSeaLevel":false,"showInViewfinder":false,)"
       R"("bottomHeight":2.0,"showNameInViewfinder":true,"showName":false})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeMarkerJson(Json::parse(c.input)).dump(), c.normalised) << c.input;
  }
}

TEST(MarkerJson, DuplicateKeys) {
  MarkerRecord a = newMarkerRecord({10.000001, 20.0}, {.title = "Same"});
  a.extra = Json::parse(R"({"x":1,"y":{"b":2,"a":1}})");
  MarkerRecord b = newMarkerRecord({10.000001, 20.0}, {.title = "Same"});
  // The same content as above with the keys in another order, at the top and inside y; the import
  // key must not depend on that order.
  b.extra = Json::parse(R"({"y":{"a":1,"b":2},"x":1})");
  EXPECT_EQ(markerImportKey(a), markerImportKey(b));
  // The import key starts with the position to five decimals, so 10.000001 becomes 10.00000.
  EXPECT_EQ(markerImportKey(a).substr(0, 18), "10.00000,20.00000|");

  MarkerRecord c = b;
  c.position.latitude = 10.000004;  // differs by three millionths, same with 5 decimals
  EXPECT_EQ(markerImportKey(c), markerImportKey(b));
  // The content key uses six decimals, where 10.000001 and 10.000004 are still two places.
  EXPECT_NE(markerContentKey(c), markerContentKey(b));

  MarkerRecord d = newMarkerRecord({1, 2}, {.icon = 201});
  // This call changes its argument: d gets its purpose filled in, so it cannot be const, and a
  // caller comparing records must expect the change.
  const std::string key = markerContentKey(d);
  EXPECT_EQ(d.placePurpose, MarkerPlacePurpose::cameraSpot) << "the content key stores the derived purpose";
  EXPECT_NE(key.find("\"placePurpose\":\"cameraSpot\""), std::string::npos);
  EXPECT_EQ(key.substr(0, 18), "1.000000,2.000000|");
  // The position is in the prefix alone; the JSON part leaves the coordinate keys out.
  EXPECT_EQ(key.find("\"lat\""), std::string::npos);
  MarkerRecord e = newMarkerRecord({1, 2}, {.icon = 201});
  (void)markerImportKey(e);
  // Unlike the content key, the import key leaves the record as it was.
  EXPECT_FALSE(e.placePurpose);
  // A negative zero would print as "-0.00000" and give one place two different keys, so the sign
  // is dropped.
  EXPECT_EQ(markerImportKey(newMarkerRecord({-0.0, 0.0})).substr(0, 16), "0.00000,0.00000|");
}

TEST(MarkerJson, CopyFieldsKeepsSidAndTextureAndCopiesDeeply) {
  MarkerRecord target = newMarkerRecord({1, 1}, {.sid = "keep", .title = "old", .modelTexture = "old.png"});
  MarkerRecord source = newMarkerRecord({2, 2}, {.sid = "other", .title = "new", .modelTexture = "new.png",
                                                 .tags = {"t"}, .shots = {MarkerShot{.id = "s1"}}});
  // extra is replaced as a whole, not merged: after the copy k is there and the target's own key
  // is gone.
  source.extra["k"] = 1;
  target.extra["gone"] = true;
  copyMarkerFields(target, source);
  EXPECT_EQ(target.sid, "keep");
  EXPECT_EQ(target.modelTexture, "old.png");
  EXPECT_EQ(target.title, "new");
  EXPECT_EQ(target.position, (common::GeoPoint{2, 2}));
  EXPECT_EQ(target.extra.dump(), R"({"k":1})");
  // Edits made to the source after the copy must not reach the target's shots or tags.
  source.shots[0].id = "changed";
  source.tags.push_back("u");
  EXPECT_EQ(target.shots[0].id, "s1");
  EXPECT_EQ(target.tags, std::vector<std::string>{"t"});
}

TEST(MarkerJson, ReadingNeverFailsOnOtherValues) {
  // All four are valid JSON but not objects. They read like an empty object, giving default values
  // instead of an exception.
  for (const char* input : {"null", "[]", "3", "\"text\""}) {
    const MarkerRecord record = markerFromJson(Json::parse(input), kParis);
    EXPECT_EQ(record.title, "") << input;
    EXPECT_EQ(record.bottomHeight, 0.0) << input;
  }
}

}  // namespace
}  // namespace orvane::user_data
