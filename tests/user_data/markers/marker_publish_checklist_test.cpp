/*
 * Runs the publish checks on records built in memory. publishChecklist gets a message source that
 * echoes its keys, so a table can compare the returned titles with plain key names. The fixture
 * fills the model-measuring port, which lets a test choose a face count by writing it into the
 * model text. The remaining tests check that publishSnapshot puts the record's values in the right
 * places, and which changes between a loaded and an edited record make editFitsSharedMarker return
 * true.
 */
#include "user_data/markers/marker_publish_checklist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/markers/marker_publish_error.h"
#include "common/markers/ports.h"
#include "support/scoped_port_fill.h"
#include "user_data/markers/shared_marker_edits.h"

namespace orvane::user_data {
namespace {

// Messages that answer their key, so that findings name what they found.
class KeyMessages : public common::AppLocalizations {
 public:
  std::string_view messageNamespace() const override { return "viviz"; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override { return std::string(key); }
  std::string formatMessage(std::string_view key, const common::MessageArguments&) const override {
    return std::string(key);
  }
};

// Returns the titles of the findings in the order they were reported. KeyMessages echoes keys, so
// the hint check below also proves that a finding's hint key is its title key plus "_hint".
std::vector<std::string> findings(const MarkerRecord& record) {
  std::vector<std::string> titles;
  for (const PublishCheckItem& item : publishChecklist(record, KeyMessages())) {
    EXPECT_EQ(item.hint, item.title + "_hint");
    titles.push_back(item.title);
  }
  return titles;
}

// A model text whose face count the measuring port reads from it: "faces N".
class MarkerPublishChecklistTest : public ::testing::Test {
 protected:
  orvane::testing::ScopedPortFill<common::MarkersUserDataPort> models{
      common::markersUserDataPort, [](common::MarkersUserDataPort& port) {
        port.measureModelText = [](const std::string& text, bool) {
          // Any other text fails like a model with nothing to measure; the row with model "x"
          // relies on this throw and expects no finding from it.
          if (!text.starts_with("faces ")) {
            throw common::MarkerPublishError(common::MarkerPublishErrorKind::serverMessage, "No 3D geometry");
          }
          // The number starts after the six characters of "faces ", so "faces 19999" measures as
          // 19999 faces.
          return common::ModelTextMeasure{3, std::stoi(text.substr(6))};
        };
      }};
};

using List = std::vector<std::string>;

TEST_F(MarkerPublishChecklistTest, FindsWhatKeepsAMarkerFromBeingShared) {
  // A row names the fields it is about and leaves the rest at their defaults. Expected keys stand
  // in report order, since the lists are compared element by element. Pairs of rows mark the
  // limits: 19999 faces pass and 20000 do not, protection 3 passes and 4 does not, permit 4 passes
  // and 5 does not.
  const struct {
    const char* name;
    NewMarkerFields fields;
    List expected;
  } cases[] = {
      {"a rated camera spot passes", {.title = "Spot", .icon = 200, .scenic = 1}, {}},
      {"blank title and general icon", {.title = "  ", .icon = 3},
       {"me_publish_check_name", "me_publish_check_categorized"}},
      {"building without model, size or sea level", {.title = "B", .icon = 308},
       {"me_publish_check_model", "me_publish_check_elevation"}},
      {"building with a KML model", {.title = "B", .icon = 308, .model = "kml_line 1 2 3"}, {}},
      {"building with a height measured from sea level", {.title = "B", .icon = 308, .height = 12, .fromSeaLevel = true},
       {}},
      {"icon 350 is a building icon of no group", {.title = "B", .icon = 350},
       {"me_publish_check_model", "me_publish_check_elevation", "me_publish_check_categorized"}},
      {"19999 faces", {.title = "B", .icon = 301, .fromSeaLevel = true, .model = "faces 19999"}, {}},
      {"exactly 20000 faces", {.title = "B", .icon = 301, .fromSeaLevel = true, .model = "faces 20000"},
       {"me_publish_check_simple"}},
      {"a model without geometry is not judged", {.title = "B", .icon = 301, .fromSeaLevel = true, .model = "x"}, {}},
      {"an unrated camera spot", {.title = "C", .icon = 216}, {"me_publish_check_rating"}},
      {"photographic alone is a rating", {.title = "C", .icon = 216, .photographic = 2}, {}},
      {"protection 3", {.title = "C", .icon = 200, .scenic = 1, .protection = 3}, {}},
      {"protection 4", {.title = "C", .icon = 200, .scenic = 1, .protection = 4}, {"me_publish_check_protected"}},
      {"permit 4", {.title = "C", .icon = 200, .scenic = 1, .permit = 4}, {}},
      {"permit 5", {.title = "C", .icon = 200, .scenic = 1, .permit = 5}, {"me_publish_check_private"}},
      {"ratings matter only for camera spots", {.title = "P", .icon = 400, .protection = 5, .permit = 5}, {}},
      {"an icon of no group counts as general", {.title = "X", .icon = 999}, {"me_publish_check_categorized"}},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(findings(newMarkerRecord({46.5, 7.5}, row.fields)), row.expected) << row.name;
  }
}

TEST_F(MarkerPublishChecklistTest, TheSnapshotTakesThePublishedValues) {
  // The six ratings hold 1 to 6 in turn, so two swapped values would show up in the array compared
  // below.
  MarkerRecord record = newMarkerRecord(
      {46.5, 7.5}, {.title = "T", .icon = 350, .height = 3, .width = 2, .depth = 9, .fromSeaLevel = true,
                    .model = "kml_line 1 2 3", .modelTexture = "t.png", .modelRotate = 15, .tags = {"a", "b"},
                    .pictures = {"p.jpg"}, .scenic = 1, .photographic = 2, .roadDifficulty = 3, .trailDifficulty = 4,
                    .protection = 5, .permit = 6, .description = "d"});
  record.showInViewfinder = true;
  const common::MarkerPublishSnapshot snapshot = publishSnapshot(record);
  EXPECT_EQ(snapshot.position, (common::GeoPoint{46.5, 7.5}));
  EXPECT_EQ(snapshot.iconId, 350);
  EXPECT_EQ(snapshot.width, 2);
  EXPECT_EQ(snapshot.bottomHeight, 0.0);
  EXPECT_EQ(snapshot.modelTexture, "t.png");
  EXPECT_EQ(snapshot.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(snapshot.ratings, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(snapshot.showInViewfinder);
}

TEST(SharedMarkerEdits, TellsEditsThatNeedMoreThanAStaffSave) {
  // The starting record has no model, a depth of 4 and one explicit rating, "scenic"; the cases
  // below depend on all three.
  const MarkerRecord loaded =
      newMarkerRecord({46.5, 7.5}, {.sid = "m1", .title = "T", .icon = 205, .depth = 4, .explicitRatings = {{"scenic"}}});
  // Every change works on a fresh copy of the loaded record, so no case sees the edits of another.
  const auto edited = [&](auto change) {
    MarkerRecord record = loaded;
    change(record);
    return editFitsSharedMarker(loaded, record);
  };
  EXPECT_FALSE(edited([](MarkerRecord& r) { r.title = "New"; }));
  EXPECT_FALSE(edited([](MarkerRecord& r) { r.height = 20; }));
  EXPECT_TRUE(edited([](MarkerRecord& r) { r.pictures = {"p.jpg"}; }));
  EXPECT_TRUE(edited([](MarkerRecord& r) { r.shots.push_back(MarkerShot{.id = "s"}); }));
  // The texture decides this case: the later one that sets the same model text with a new depth
  // returns false.
  EXPECT_TRUE(edited([](MarkerRecord& r) {
    r.model = "kml_line 1 2 3";
    r.modelTexture = "t.png";
  }));
  EXPECT_TRUE(edited([](MarkerRecord& r) { r.extra["cameraSpot"] = {{"lat", 1}}; }));
  // An empty object counts the same as no cameraSpot key, so it is no change, unlike the filled
  // one above.
  EXPECT_FALSE(edited([](MarkerRecord& r) { r.extra["cameraSpot"] = nlohmann::ordered_json::object(); }));
  EXPECT_TRUE(edited([](MarkerRecord& r) { r.depth = 5; }));
  EXPECT_FALSE(edited([](MarkerRecord& r) {
    r.model = "kml_line 1 2 3";
    r.depth = 5;
  })) << "with a model the depth is the model's";
  EXPECT_TRUE(edited([](MarkerRecord& r) { r.explicitRatings.clear(); }));
  // Here "r1" takes the place of "scenic" and is read as the same rating, so the set has not
  // changed.
  EXPECT_FALSE(edited([](MarkerRecord& r) { r.explicitRatings = {"r1"}; })) << "the position name counts too";
  EXPECT_TRUE(edited([](MarkerRecord& r) { r.placePurpose = MarkerPlacePurpose::cameraSpot; }));
}

}  // namespace
}  // namespace orvane::user_data
