/*
 * Pins the exact text of the keys derived from a placed model's marker and its surroundings. Each
 * key test starts from the marker of tower() and the values of around(), then changes a few fields
 * and compares the text or digest. The geometry key and the marker's joined fields are both parts
 * of the preparation text, whose SHA-256 is the preparation key, so a change in either format
 * moves the digests as well.
 */
#include "viewfinder/models/placed_model_keys.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

// A grid of one elevation everywhere, or of none.
class FlatGrid final : public common::ElevationGrid {
 public:
  explicit FlatGrid(std::optional<double> elevation) : elevation_(elevation) {}
  std::optional<double> elevationAt(double, double) const override { return elevation_; }

 private:
  std::optional<double> elevation_;
};

// around() passes on a bare pointer to one of these grids, so they live at namespace scope and
// outlast the surroundings that refer to them.
const FlatGrid kGround812(812.5);
const FlatGrid kNoGround(std::nullopt);

common::OnlineModelMarker tower() {
  common::OnlineModelMarker m;
  m.id = "m1";
  m.name = "Tower";
  m.latitude = 46.5;
  m.longitude = 7.25;
  m.bottomHeight = 1500;
  m.modelRotation = 90;
  m.modelId = "mod9";
  m.modelDigest = "abc";
  m.modelVersion = 2;
  m.width = 12000;
  m.height = 30000;
  m.iconId = 201;
  m.showInScene = true;
  // The milliseconds come back as the last marker field, and as the revision in the geometry key
  // when the digest is empty.
  m.updatedAt = base::DateTime::fromMillisecondsSinceEpoch(1700000000123, true);
  return m;
}

PlacedModelSurroundings around(const common::ElevationGrid* grid = &kGround812) {
  return {"u7", 46.0, 7.0, 641.7, 640.0, grid, "copernicus30"};
}

TEST(PlacedModelKeys, MarkerFieldsInTheirOrder) {
  // Whole doubles keep one decimal (1500 gives 1500.0), while the version and the icon id print as
  // plain integers. The position in the list is all that tells one field from another.
  EXPECT_EQ(markerFieldsKey(tower()),
            "m1|Tower|46.5|7.25|1500.0|false|false|90.0|mod9|abc|2|null|12000.0|30000.0|false|201|true|false|"
            "1700000000123");
  // An unset id, model id and digest print as null, but the unset name stays an empty field
  // between two bars.
  common::OnlineModelMarker bare;
  bare.updatedAt = base::DateTime::fromMillisecondsSinceEpoch(-1, true);
  bare.modelTexture = "tex/a.png";
  EXPECT_EQ(markerFieldsKey(bare),
            "null||0.0|0.0|0.0|false|false|0.0|null|null|1|tex/a.png|0.0|0.0|false|0|false|false|-1");
  bare.updatedAt.reset();
  // Cuts from the last bar on, so only the final field is compared: no update time gives null, not
  // an empty field.
  EXPECT_EQ(markerFieldsKey(bare).substr(markerFieldsKey(bare).rfind('|')), "|null");
}

TEST(PlacedModelKeys, GeometryKeyForEachKindOfMarker) {
  struct Row {
    const char* name;
    void (*change)(common::OnlineModelMarker&);
    const common::ElevationGrid* grid;
    const char* expected;
  };
  // The ground comes from the grid (812.5), else from the camera elevation (640.0), and is left
  // out above sea level. An empty digest leaves its place empty, as in "mod9::v2", and adds the
  // update time at the end.
  const Row rows[] = {
      {"on the ground", [](common::OnlineModelMarker&) {}, &kGround812,
       "v2:mod9:abc:v2:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:812.5"},
      {"no ground in the grid: the camera elevation", [](common::OnlineModelMarker&) {}, &kNoGround,
       "v2:mod9:abc:v2:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:640.0"},
      {"from sea level: no ground", [](common::OnlineModelMarker& m) { m.fromSeaLevel = true; }, &kGround812,
       "v2:mod9:abc:v2:46.5:7.25:90.0:1500.0:true:dem:copernicus30"},
      {"no digest: the revision", [](common::OnlineModelMarker& m) { m.modelDigest.clear(); }, &kGround812,
       "v2:mod9::v2:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:812.5:revision:1700000000123"},
      {"version 0: the first grammar", [](common::OnlineModelMarker& m) { m.modelVersion = 0; }, &kGround812,
       "v2:mod9:abc:v1:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:812.5"},
      {"version 1: the second", [](common::OnlineModelMarker& m) { m.modelVersion = 1; }, &kGround812,
       "v2:mod9:abc:v2:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:812.5"},
      {"size overridden", [](common::OnlineModelMarker& m) { m.sizeCorrected = true; }, &kGround812,
       "v2:mod9:abc:v2:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:812.5:size:12000.0x30000.0"},
      {"west and south of 0", [](common::OnlineModelMarker& m) { m.latitude = -33.25, m.longitude = -70.5; },
       &kGround812, "v2:mod9:abc:v2:-33.25:-70.5:90.0:1500.0:false:dem:copernicus30:ground:812.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh marker for each row, so that one row's change can't reach the next.
    common::OnlineModelMarker m = tower();
    row.change(m);
    EXPECT_EQ(modelGeometryCacheKey("mod9", m, around(row.grid)), row.expected);
  }
}

TEST(PlacedModelKeys, PreparationKeyIsTheDigestOfTheCompactList) {
  const std::string text = preparationKeyText(tower(), "mod9", ModelSourceKind::parse, around());
  EXPECT_EQ(text,
            "[1,2,\"u7\",\"parse\",\"v2:mod9:abc:v2:46.5:7.25:90.0:1500.0:false:dem:copernicus30:ground:812.5\","
            "\"m1|Tower|46.5|7.25|1500.0|false|false|90.0|mod9|abc|2|null|12000.0|30000.0|false|201|true|false|"
            "1700000000123\",46.0,7.0,641.7,640.0,812.5,null]");
  // SHA-256 of that text, by Python's hashlib.
  EXPECT_EQ(modelPreparationKey(tower(), "mod9", ModelSourceKind::parse, around()),
            "070a30d60d9f4839c86501747e3187af441a6dc345bd9fbd66f2a3a3c498442e");
  // Without a user the key must still be defined, here together with the other source kind.
  PlacedModelSurroundings signedOut = around();
  signedOut.userId.reset();
  EXPECT_EQ(modelPreparationKey(tower(), "mod9", ModelSourceKind::local, signedOut),
            "65af952a14793c3ac6c739a9786c8d023ce0657f47b2a640c0a742458e15249a");
}

TEST(PlacedModelKeys, KeysChangeExactlyWithWhatShapesTheModel) {
  const std::string base = modelPreparationKey(tower(), "mod9", ModelSourceKind::parse, around());
  EXPECT_EQ(modelPreparationKey(tower(), "mod9", ModelSourceKind::parse, around()), base);
  // The grid still answers 812.5, so the geometry key stays the same; the camera elevation reaches
  // the digest through its own place in the list.
  PlacedModelSurroundings higherCamera = around();
  higherCamera.cameraElevation = 641;
  EXPECT_NE(modelPreparationKey(tower(), "mod9", ModelSourceKind::parse, higherCamera), base);

  // On a height above sea level the ground is null in both keys: another
  // grid leaves the key alone, another elevation source does not.
  common::OnlineModelMarker high = tower();
  high.fromSeaLevel = true;
  EXPECT_EQ(groundUnderMarker(high, around()), std::nullopt);
  const std::string onHeight = modelPreparationKey(high, "mod9", ModelSourceKind::parse, around());
  // The first null is the ground, which is 812.5 for a marker standing on it; the second is there
  // in both cases.
  EXPECT_NE(preparationKeyText(high, "mod9", ModelSourceKind::parse, around()).find("640.0,null,null]"),
            std::string::npos);
  EXPECT_EQ(modelPreparationKey(high, "mod9", ModelSourceKind::parse, around(&kNoGround)), onHeight);
  PlacedModelSurroundings otherSource = around();
  // The elevation source stays in the geometry key even without a ground part, which is why this
  // key changes.
  otherSource.demSource = "srtm";
  EXPECT_NE(modelPreparationKey(high, "mod9", ModelSourceKind::parse, otherSource), onHeight);
  // On the ground, another grid changes it.
  EXPECT_NE(modelPreparationKey(tower(), "mod9", ModelSourceKind::parse, around(&kNoGround)), base);
}

TEST(PlacedModelKeys, LabelKeysNeedASourceAndAnId) {
  EXPECT_EQ(sceneLabelKey(ModelSourceKind::parse, "abc"), "parse:abc");
  EXPECT_EQ(sceneLabelKey(ModelSourceKind::local, "abc"), "local:abc");
  // An empty id gives no key at all rather than a bare "parse:", which all models without an id
  // would share.
  EXPECT_EQ(sceneLabelKey(ModelSourceKind::parse, ""), std::nullopt);
  EXPECT_EQ(sceneLabelKey(std::nullopt, "abc"), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
