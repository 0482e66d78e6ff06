/*
 * Turns stored marker data into share entries, wraps them in a document, and reads such documents
 * back. Writing is lenient: it trims texts, accepts numbers and flags given as text, and leaves
 * out what doesn't apply. Reading is strict and throws an error with a kind, the file name and the
 * faulty entry. Positions are written twice, in the display datum as "lat" and "lng" and in WGS-84
 * as "latW" and "lngW", and the reader can do with the first pair alone.
 */
#include "map/selection/core/marker_share_document.h"

#include <gtest/gtest.h>

#include "common/geo/map_datum.h"

namespace orvane::map {
namespace {

using Ordered = nlohmann::ordered_json;

// The default position lies outside China, so both coordinate pairs of an entry are equal unless a
// test passes another point. The 7 is the icon number.
MarkerShareSource sourceOf(const char* data, std::optional<common::GeoPoint> position = common::GeoPoint{46.5, 8.25},
                           std::string rowTitle = "Row") {
  return {std::move(rowTitle), nlohmann::json::parse(data), position, 7};
}

TEST(MarkerShareDocumentTest, EntryKeepsOnlyTheFieldsThatApplyInTheirOrder) {
  // Covers most rules in one entry. The title is trimmed, the texts "true" and "12.5" become a
  // flag and a number, and the 5 among the tags is dropped. "bottomHeight" 2 wins over
  // "heightAbove" 9 and is written under the latter's name. A rotation of 0 and the unknown field
  // vanish, while "modelImported" is added as false because there is a model.
  const Ordered entry = markerShareEntry(sourceOf(R"({"title": "  Peak  ", "showNameOnMap": true,
      "showInViewfinder": false, "fromSeaLevel": "true", "height": "12.5", "width": 3, "bottomHeight": 2,
      "heightAbove": 9, "description": " view ", "tags": ["a", 5, "b"], "model": "tower", "modelRotate": 0,
      "modelTexture": "t.png", "pictures": ["p1.jpg"], "unknown": 1})"));
  const Ordered expected = Ordered::parse(R"({"title": "Peak", "lat": 46.5, "lng": 8.25, "latW": 46.5,
      "lngW": 8.25, "icon": 7, "showNameOnMap": true, "showInViewfinder": false, "heightAboveSeaLevel": true,
      "height": 12.5, "width": 3.0, "heightAbove": 2.0, "description": "view", "tags": ["a", "b"],
      "model": "tower", "modelImported": false, "modelTexture": "t.png", "pictures": ["p1.jpg"]})");
  // Comparing the dumped texts also checks the order of the keys and that 3 is written as 3.0,
  // which comparing the values would let pass.
  EXPECT_EQ(entry.dump(), expected.dump());
}

TEST(MarkerShareDocumentTest, EntryTitlePositionAndFlags) {
  struct Case {
    const char* name;
    MarkerShareSource source;
    const char* key;
    Ordered expected;  // null: the key is left out
  };
  // Each row checks one key of one entry. In the "showMarker" row the number 1 counts as true, and
  // the viewfinder flag then goes even though it is false, the value that is otherwise written.
  const Case cases[] = {
      {"blank data title falls back to the row's", sourceOf(R"({"title": "  "})", common::GeoPoint{1, 2}, " Row "),
       "title", "Row"},
      {"no title at all gives an empty text", sourceOf("{}", common::GeoPoint{1, 2}, ""), "title", ""},
      {"no position is written as 0, 0", sourceOf("{}", std::nullopt), "latW", 0.0},
      {"coordinates are rounded to 6 decimals", sourceOf("{}", common::GeoPoint{1.23456789, 2}), "latW", 1.234568},
      {"a shown marker wins over the viewfinder flag", sourceOf(R"({"showMarker": 1, "showInViewfinder": false})"),
       "showInViewfinder", nullptr},
      {"a viewfinder flag that is set is left out", sourceOf(R"({"showInViewfinder": true})"), "showInViewfinder",
       nullptr},
      {"heightAbove is used without bottomHeight", sourceOf(R"({"heightAbove": 4})"), "heightAbove", 4.0},
      {"model rotation other than 0 is kept", sourceOf(R"({"model": "m", "modelRotate": 90})"), "modelRotate", 90.0},
      {"model fields need a model", sourceOf(R"({"modelRotate": 90, "modelImported": true})"), "modelImported",
       nullptr},
      {"an empty tag list is left out", sourceOf(R"({"tags": []})"), "tags", nullptr},
  };
  for (const Case& c : cases) {
    const Ordered entry = markerShareEntry(c.source);
    if (c.expected.is_null()) {
      EXPECT_FALSE(entry.contains(c.key)) << c.name;
    } else {
      // value() gives null for a missing key, so an absent field fails as a mismatch under the
      // case's name instead of throwing.
      EXPECT_EQ(entry.value(c.key, Ordered()), c.expected) << c.name;
    }
  }
}

TEST(MarkerShareDocumentTest, EntryInChinaGivesTheDisplayDatumBesideWgs84) {
  const common::GeoPoint beijing{39.9042, 116.4074};
  const Ordered entry = markerShareEntry(sourceOf("{}", beijing));
  const common::GeoPoint shown = common::wgs84ToGcj02(beijing);
  EXPECT_DOUBLE_EQ(entry.at("lat").get<double>(), roundedTo(shown.latitude, 6));
  // Four decimals pass through the rounding to six unchanged, so the WGS-84 value can be compared
  // with the input directly.
  EXPECT_DOUBLE_EQ(entry.at("latW").get<double>(), 39.9042);
  // Shows that the datums really differ here; if the conversion did nothing, the comparison of
  // "lat" above would still hold.
  EXPECT_NE(entry.at("lat").get<double>(), entry.at("latW").get<double>());
}

TEST(MarkerShareDocumentTest, DocumentMapHoldsCentreAndZoomOnlyWhenKnown) {
  // Coordinates are rounded to six decimals and the zoom to two, so 12.345 becomes 12.35. The
  // "markers" list is written even when empty.
  const Ordered withView = buildMarkerShareDocument(common::GeoPoint{10.1234567, 20.7654321}, 12.345, {});
  EXPECT_EQ(withView.dump(), R"({"map":{"lat":10.123457,"lng":20.765432,"zoom":12.35,"markers":[]}})");
  // An unknown centre or zoom leaves its keys out altogether; nothing is written as null or 0.
  const Ordered without = buildMarkerShareDocument(std::nullopt, std::nullopt, {Ordered{{"title", "x"}}});
  EXPECT_EQ(without.dump(), R"({"map":{"markers":[{"title":"x"}]}})");
  // The first 12 characters are enough to show that the file text is indented by two blanks,
  // unlike the compact dump above.
  EXPECT_EQ(encodeMarkerShareDocument(without).substr(0, 12), "{\n  \"map\": {");
}

TEST(MarkerShareDocumentTest, WrittenDocumentReadsBack) {
  std::vector<Ordered> entries{markerShareEntry(sourceOf(R"({"title": "A", "tags": ["x"], "model": "m"})")),
                               markerShareEntry(sourceOf(R"({"title": "B"})", common::GeoPoint{-33.5, 151.25}))};
  const std::string text =
      encodeMarkerShareDocument(buildMarkerShareDocument(common::GeoPoint{1, 2}, 9, std::move(entries)));
  // Goes through the text form, so whatever the writer puts into an entry, here tags and a model,
  // must also pass the reader's checks.
  const MarkerShareDocument read = readMarkerShareDocument(text, "trip.mrk");
  ASSERT_EQ(read.markers.size(), 2U);
  EXPECT_EQ(read.markers[0].title, "A");
  EXPECT_EQ(read.markers[0].iconId, 7);
  EXPECT_EQ(read.markers[1].position, (common::GeoPoint{-33.5, 151.25}));
  EXPECT_EQ(read.zoom, 9.0);
  ASSERT_TRUE(read.centre);
}

TEST(MarkerShareDocumentTest, ReaderTakesTheDisplayPositionWithoutWgs84) {
  const MarkerShareDocument read =
      readMarkerShareDocument(R"({"map": {"markers": [{"title": "Old", "lat": 46.5, "lng": 8.25}]}})", "old.mrk");
  ASSERT_EQ(read.markers.size(), 1U);
  // The point is outside China, where the two datums coincide, so it must come back exactly as
  // written.
  EXPECT_EQ(read.markers[0].position, (common::GeoPoint{46.5, 8.25}));
  EXPECT_FALSE(read.centre);
  EXPECT_FALSE(read.zoom);
}

TEST(MarkerShareDocumentTest, BadDocumentsNameTheFileAndWhatIsWrong) {
  using Kind = MarkerShareDocumentError::Kind;
  struct Case {
    const char* text;
    Kind kind;
    const char* detail;
  };
  // Rows run from the outside in: the text, the top object, the "map" and its list, then single
  // entries. Entries are counted from 1, so the bad flag in the second one is reported as marker
  // 2. Latitude 91 is out of range, and a "latW" given as text is refused although the writer
  // accepts a height in that form.
  const Case cases[] = {
      {"not json", Kind::notJson, "not a JSON document"},
      {"", Kind::notJson, "not a JSON document"},
      {"[1, 2]", Kind::notObject, "not a JSON object"},
      {R"({"markers": []})", Kind::missingMarkers, "no \"map\" object"},
      {R"({"map": {"markers": {}}})", Kind::missingMarkers, "no \"markers\" list"},
      {R"({"map": {"markers": [3]}})", Kind::badEntry, "marker 1 is not an object"},
      {R"({"map": {"markers": [{"lat": 1, "lng": 2}]}})", Kind::badEntry, "marker 1 has no text \"title\""},
      {R"({"map": {"markers": [{"title": "a", "lat": 91, "lng": 2}]}})", Kind::badEntry, "no valid position"},
      {R"({"map": {"markers": [{"title": "a", "latW": "1", "lngW": 2}]}})", Kind::badEntry, "no valid position"},
      {R"({"map": {"markers": [{"title": "a", "lat": 1, "lng": 2, "icon": 1.5}]}})", Kind::badEntry,
       "\"icon\" is not an icon number"},
      {R"({"map": {"markers": [{"title": "a", "lat": 1, "lng": 2}, {"title": "b", "lat": 1, "lng": 2,
          "showName": "yes"}]}})",
       Kind::badEntry, "marker 2: \"showName\" is not true or false"},
      {R"({"map": {"markers": [{"title": "a", "lat": 1, "lng": 2, "height": "tall"}]}})", Kind::badEntry,
       "\"height\" is not a number"},
      {R"({"map": {"markers": [{"title": "a", "lat": 1, "lng": 2, "pictures": ["p", 1]}]}})", Kind::badEntry,
       "\"pictures\" is not a list of texts"},
  };
  for (const Case& c : cases) {
    try {
      readMarkerShareDocument(c.text, "shared.mrk");
      ADD_FAILURE() << "read without error: " << c.text;
    } catch (const MarkerShareDocumentError& error) {
      const std::string message = error.what();
      EXPECT_EQ(error.kind(), c.kind) << c.text;
      // rfind with start 0 can match nowhere but at the beginning, so this demands that the
      // message starts with the file name.
      EXPECT_EQ(message.rfind("shared.mrk: ", 0), 0U) << message;
      EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace orvane::map
