#include <gtest/gtest.h>

#include <string>

#include "user_data/store/item_index_fields.h"

namespace orvane::user_data {
namespace {

using Kind = OrvaneUserDataKind;

struct IndexCase {
  const char* name;
  Kind kind;
  const char* json;
  ItemIndexFields expected;
};

TEST(ItemIndexFieldsTest, TakesEachKindsFieldsFromItsDocument) {
  const IndexCase cases[] = {
      {"plan", Kind::plan, R"({"title":"Sunrise","tags":"sun","parentSid":"p0","map":{"lat":"45.5","lng":7}})",
       {.title = "Sunrise", .tags = "sun", .lat = 45.5, .lng = 7.0, .parentSid = "p0"}},
      {"plan without map", Kind::plan, R"({"title":"T"})", {.title = "T"}},
      {"plan with null map", Kind::plan, R"({"title":"T","map":null})", {.title = "T"}},
      {"plan with a text map has no fields at all", Kind::plan, R"({"title":"T","map":"45,7"})", {}},
      {"legacy shot reads like a plan", Kind::legacyShot, R"({"title":"S","map":{"lat":1.5,"lng":2.5}})",
       {.title = "S", .lat = 1.5, .lng = 2.5}},
      {"marker", Kind::marker, R"({"title":"Peak","tags":"alps","lat":46.1,"lng":"7.2","icon":"12"})",
       {.title = "Peak", .tags = "alps", .lat = 46.1, .lng = 7.2, .iconId = 12}},
      {"marker icon as a real is truncated", Kind::marker, R"({"icon":12.9})", {.iconId = 12}},
      {"marker icon text that is no number", Kind::marker, R"({"icon":"twelve","lat":"north"})", {}},
      {"numbers written as text", Kind::marker, R"({"title":5,"tags":true})", {.title = "5", .tags = "true"}},
      {"track", Kind::track, R"({"t":"Walk","src":"gpx","s":[[46.2,7.3,1000],[46.3,7.4]]})",
       {.title = "Walk", .tags = "gpx", .lat = 46.2, .lng = 7.3}},
      {"track with an empty point list", Kind::track, R"({"t":"Walk","s":[]})", {.title = "Walk"}},
      {"track whose first point has one value", Kind::track, R"({"s":[[46.2]]})", {.lat = 46.2}},
      {"track whose first point is empty", Kind::track, R"({"s":[[]]})", {}},
      {"track whose points are not lists", Kind::track, R"({"s":[46.2,7.3]})", {}},
      {"marker override", Kind::markerOverride, R"({"t":"Override","title":"ignored","lat":1})", {.title = "Override"}},
      {"settings", Kind::settings, R"({"t":"units"})", {.title = "units"}},
      {"credentials", Kind::credentials, R"({"t":"backup"})", {.title = "backup"}},
      {"camera elevation", Kind::cameraElevation, R"({"lat":46,"lng":7,"t":"x"})", {.lat = 46.0, .lng = 7.0}},
      {"not JSON", Kind::marker, "{title", {}},
      {"not an object", Kind::marker, R"(["title"])", {}},
  };
  for (const IndexCase& c : cases) EXPECT_EQ(extractItemIndexFields(c.kind, c.json), c.expected) << c.name;
}

// Printing a member as text recurses once per level, so a document from
// another device that nests without end is not read at all.
TEST(ItemIndexFieldsTest, ADocumentNestedTooDeepGivesNoFields) {
  const std::string deep = R"({"tags":"kept?","title":)" + std::string(20000, '[') + std::string(20000, ']') + "}";
  EXPECT_EQ(extractItemIndexFields(Kind::marker, deep), ItemIndexFields{});
}

}  // namespace
}  // namespace orvane::user_data
