/*
 * Checks that moving a marker's pin leaves its 3D model standing where it was. The model text is
 * shifted by the opposite of the pin's movement, as a leading move command in a script or by
 * rewriting the vertices of an OBJ text. The last test covers which texts yield a mesh at all.
 */
#include <gtest/gtest.h>

#include "common/geo/geodesy.h"
#include "user_data/marker_editor/core/marker_model_move.h"

namespace orvane::user_data {
namespace {

constexpr common::GeoPoint kOld{0, 10};

// Starts at kOld, so a position still equal to kOld shows that a move was refused.
MarkerRecord withModel(std::optional<std::string> model, bool imported = false, double rotation = 0) {
  MarkerRecord record = newMarkerRecord(kOld);
  record.model = std::move(model);
  record.modelImported = imported;
  record.modelRotate = rotation;
  return record;
}

// The shift goes ahead of the other commands so that it applies to the whole script. A units line
// must stay first, and the shift is then written in that unit: 10 m becomes -10000.
TEST(MarkerModelMoveTest, TenMetresEastShiftsAScriptTenMetresWest) {
  const common::GeoPoint east = common::destinationPoint(kOld, 10, 90);
  MarkerRecord record = withModel("cu 20 20 40\nm 0 0 40");
  ASSERT_TRUE(moveMarkerKeepingModel(record, east, kOld));
  EXPECT_EQ(record.model, "m -10 0 0\ncu 20 20 40\nm 0 0 40");
  EXPECT_EQ(record.position, east);

  MarkerRecord millimetres = withModel("units mm\ncu 20000 20000 40000");
  ASSERT_TRUE(moveMarkerKeepingModel(millimetres, east, kOld));
  EXPECT_EQ(millimetres.model, "units mm\nm -10000 0 0\ncu 20000 20000 40000");
}

// The shift is written in the model's own axes. Ten metres west for a model turned by 90 degrees
// becomes -10 along y, not x.
TEST(MarkerModelMoveTest, TheOffsetTurnsWithTheModel) {
  const common::GeoPoint east = common::destinationPoint(kOld, 10, 90);
  MarkerRecord record = withModel("cu 2", false, 90);
  ASSERT_TRUE(moveMarkerKeepingModel(record, east, kOld));
  EXPECT_EQ(record.model, "m 0 -10 0\ncu 2");
  // An anchor elsewhere: the model goes to the anchor as seen from the new place.
  const common::GeoPoint north = common::destinationPoint(kOld, 5, 0);
  // Seen from the new place 10 m east, an anchor 5 m north of the old one lies at -10 east and 5
  // north.
  const ModelMoveOffset offset = modelOffsetForMove(kOld, east, north, 0);
  EXPECT_NEAR(offset.x, -10, 1e-6);
  EXPECT_NEAR(offset.y, 5, 1e-6);
}

// Only x, y and z of the vertex lines change, here x from 1 to 0. Further values on the line, such
// as the 0.5, and the face lines are kept, and the result ends with a newline.
TEST(MarkerModelMoveTest, ObjModelsMoveTheirVertices) {
  const common::GeoPoint east = common::destinationPoint(kOld, 1, 90);
  MarkerRecord imported = withModel("v 1 2 3 0.5\nf 1 1 1", true);
  ASSERT_TRUE(moveMarkerKeepingModel(imported, east, kOld));
  EXPECT_EQ(imported.model, "v 0 2 3 0.5\nf 1 1 1\n");
  // Not marked imported, but with a vertex line: still moved as OBJ.
  MarkerRecord objText = withModel("# x\n  v 1 2 3\nf 1 1 1");
  ASSERT_TRUE(moveMarkerKeepingModel(objText, east, kOld));
  EXPECT_EQ(objText.model, "# x\nv 0 2 3\nf 1 1 1\n");
}

// A false result means that nothing was touched, not even the position, so the caller has to move
// the pin itself.
TEST(MarkerModelMoveTest, WithoutAModelOrAVertexNothingChanges) {
  const common::GeoPoint east = common::destinationPoint(kOld, 10, 90);
  for (const std::optional<std::string>& model : {std::optional<std::string>(), std::optional<std::string>(" \n ")}) {
    MarkerRecord record = withModel(model);
    EXPECT_FALSE(moveMarkerKeepingModel(record, east, kOld));
    EXPECT_EQ(record.position, kOld);
  }
  // A "vt" line is a texture coordinate and does not count as a vertex, so there is nothing to
  // shift even though the text is marked as imported.
  MarkerRecord noVertex = withModel("vt 0 0\nf 1 2 3\n", true);
  EXPECT_FALSE(moveMarkerKeepingModel(noVertex, east, kOld));
  EXPECT_EQ(noVertex.position, kOld);
  EXPECT_EQ(noVertex.model, "vt 0 0\nf 1 2 3\n");
  // Nowhere to go: only the position is set.
  MarkerRecord still = withModel("cu 1");
  EXPECT_TRUE(moveMarkerKeepingModel(still, kOld, kOld));
  EXPECT_EQ(still.model, "cu 1");
}

// Unlike moveMarkerKeepingModel, a drop also moves a marker that has no model. It returns false
// when the pin is already at the target.
TEST(MarkerModelMoveTest, DropsBelowAMillimetreJustMoveThePin) {
  const common::GeoPoint justBelow = common::destinationPoint(kOld, 0.0009, 90);
  const common::GeoPoint justAbove = common::destinationPoint(kOld, 0.0011, 90);
  MarkerRecord below = withModel("cu 1");
  EXPECT_TRUE(dropMarkerAt(below, justBelow));
  EXPECT_EQ(below.model, "cu 1") << "below 0.001 m the model is not shifted";
  EXPECT_EQ(below.position, justBelow);
  MarkerRecord above = withModel("cu 1");
  EXPECT_TRUE(dropMarkerAt(above, justAbove));
  EXPECT_EQ(above.model, "m -0.0011 0 0\ncu 1");
  MarkerRecord plain = withModel(std::nullopt);
  EXPECT_TRUE(dropMarkerAt(plain, justAbove));
  EXPECT_EQ(plain.position, justAbove);
  EXPECT_FALSE(dropMarkerAt(plain, justAbove)) << "already there";
}

// Vertices alone are not enough; a text needs a face before it gives a mesh.
TEST(MarkerModelMoveTest, MeshesOnlyForTextsWithGeometry) {
  EXPECT_FALSE(meshFromModelText(std::nullopt));
  EXPECT_FALSE(meshFromModelText("  \n"));
  EXPECT_FALSE(meshFromModelText("v 1 2 3\n"));
  const auto mesh = meshFromModelText("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->faces.size(), 1u);
}

}  // namespace
}  // namespace orvane::user_data
