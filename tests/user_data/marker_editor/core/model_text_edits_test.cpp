/*
 * Checks the edits that move, centre, ground or turn a model by rewriting its text, for scripts
 * and for OBJ text. Offsets are given in metres and converted to the unit that the text declares.
 * Recentring a script needs a mesh, which comes from the shared modelScriptPort, so those tests
 * first fill the port with a fixed mesh; the OBJ edits need no port here. An empty optional means
 * that there is nothing to change or nothing to work on.
 */
#include <gtest/gtest.h>

#include "common/models/core/model_script_port.h"
#include "user_data/marker_editor/core/model_text_edits.h"

namespace orvane::user_data {
namespace {

// Swaps in a script interpreter answering a fixed mesh, and restores the port.
class FixedInterpreter {
 public:
  // The lambda holds its own copy of the mesh and ignores the script, so a test may pass a script
  // whose size differs from the box.
  explicit FixedInterpreter(common::MeshModel mesh)
      : previous_(common::modelScriptPort.exchange(
            common::ModelScriptPort{[mesh](std::string_view) { return mesh; }})) {}
  ~FixedInterpreter() { common::modelScriptPort.exchange(previous_); }

 private:
  std::optional<common::ModelScriptPort> previous_;
};

// A box between two corners, millimetres.
common::MeshModel box(double x0, double y0, double z0, double x1, double y1, double z1) {
  common::MeshModel mesh;
  mesh.vertices = {x0, y0, z0, x1, y0, z0, x1, y1, z0, x0, y1, z0, x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1};
  mesh.faces = {{0, 1, 2, 3}, {4, 5, 6, 7}};
  return mesh;
}

TEST(ModelTextEditsTest, ShiftedScriptsGetAMoveLineAfterTheirUnitLines) {
  EXPECT_EQ(shiftModelScript("cu 20 20 40\nm 0 0 40", {-10, 0}), "m -10 0 0\ncu 20 20 40\nm 0 0 40");
  EXPECT_EQ(shiftModelScript("units mm\ncu 20000 20000 40000", {-10, 0}), "units mm\nm -10000 0 0\ncu 20000 20000 40000");
  // A foot is 0.3048 m, so the offset becomes 10 and -1; the move goes below the unit comment and
  // the blank line after it.
  EXPECT_EQ(shiftModelScript("\n# file units = ft\n\ncu 10", {3.048, -0.3048}), "\n# file units = ft\n\nm 10 -1 0\ncu 10");
  EXPECT_EQ(shiftModelScript("units cm", {1, 2}), "units cm\nm 100 200 0") << "only unit lines: at the end";
  EXPECT_EQ(shiftModelScript("cu 1\r\n", {0, 0}), "cu 1\r\n") << "zero offset: unchanged";
}

TEST(ModelTextEditsTest, ShiftedObjVerticesFollowTheUnitAndKeepFurtherTokens) {
  EXPECT_EQ(shiftObjVertices("# file units = mm\nv 1 2 3 0.5\nf 1 1 1", {1, 0}),
            "# file units = mm\nv 1001 2 3 0.5\nf 1 1 1\n");
  EXPECT_EQ(shiftObjVertices("v 1 2 3 0.5\r\nvn 0 0 1\rf 1 1 1\n", {1, 0}), "v 2 2 3 0.5\nvn 0 0 1\nf 1 1 1\n");
  EXPECT_EQ(shiftObjVertices("v -1 0.25 3\n", {1, -0.25}), "v 0 0 3\n") << "exact zeros print as 0";
  EXPECT_EQ(shiftObjVertices("v 0 0 0\n", {1.0 / 3, 0}), "v 0.333333 0 0\n");
  // x is not a number, so the last line is no vertex either.
  EXPECT_EQ(shiftObjVertices("vt 1 2\nf 1 2 3\nv 1 x 2\n", {1, 0}), std::nullopt) << "no vertex line";
  // The zero offset decides first, or this text would give an empty optional like the one above.
  EXPECT_EQ(shiftObjVertices("vt 1 2\n", {0, 0}), "vt 1 2\n") << "zero offset: unchanged";
}

TEST(ModelTextEditsTest, RecentredScriptsMoveInTheirOwnUnit) {
  // 0 to 3.048 m in x, -1 to 1 m in y, standing on z = 0.5 m; the text counts in feet.
  const FixedInterpreter interpreter(box(0, -1000, 500, 3048, 1000, 2000));
  // The x middle is 1.524 m, which is 5 ft; y already has its middle at 0.
  EXPECT_EQ(recentreModelScript("units ft\n\ncu 10 6 5", true, false), "units ft\n\nm -5 0 0\ncu 10 6 5");
  // 0.5 m is 1.64042 ft, written with three decimals.
  EXPECT_EQ(recentreModelScript("units ft\n\ncu 10 6 5", false, true), "units ft\n\nm 0 0 -1.64\ncu 10 6 5");
  EXPECT_EQ(recentreModelScript("cu 10 6 5", true, true), "m -1.524 0 -0.5\ncu 10 6 5") << "metres without a unit line";
}

TEST(ModelTextEditsTest, ACentredGroundedScriptNeedsNoMove) {
  const FixedInterpreter interpreter(box(-1000, -2000, 0, 1000, 2000, 3000));
  EXPECT_EQ(recentreModelScript("cu 2 4 3", true, true), std::nullopt);
  // Takes the port over from the first interpreter; the two are destroyed in reverse order, so the
  // port ends with what it held before the test.
  const FixedInterpreter empty(common::MeshModel{});
  EXPECT_EQ(recentreModelScript("cu 2 4 3", true, true), std::nullopt) << "no geometry";
}

TEST(ModelTextEditsTest, RecentredObjKeepsOtherLinesAndDropsFurtherVertexTokens) {
  // The x middle is 3, the y middle 4 and the lowest z 5, and these are subtracted from both
  // vertices.
  EXPECT_EQ(recentreObjModelText("v 2 2 5\nv 4 6 7\n", true, true), "v -1 -2 0\nv 1 2 2\n");
  EXPECT_EQ(recentreObjModelText("o thing\r\n  v 1 2 3 0.5\nvn 0 0 1\nvt 0.5 1\nf 1//1 1//1 1//1\nv 3 4 5", true, false),
            "o thing\nv -1 -1 3\nvn 0 0 1\nvt 0.5 1\nf 1//1 1//1 1//1\nv 1 1 5\n");
  EXPECT_EQ(recentreObjModelText("v 2 2 5\nv 4 6 7\n", false, false), std::nullopt) << "nothing asked";
  EXPECT_EQ(recentreObjModelText("v -1 -2 0\nv 1 2 2\n", true, true), std::nullopt) << "already in place";
  EXPECT_EQ(recentreObjModelText("f 1 2 3\nv 1 2\n", true, true), std::nullopt) << "no vertex line";
}

TEST(ModelTextEditsTest, SwappedAxesTurnZUpIntoYUp) {
  // A vertex x y z becomes x -z y, so 1 2 3 turns into 1 -3 2, and a zero is written without a
  // minus sign.
  EXPECT_EQ(swapObjAxes("v 1 2 3\nv 0 0 0\nv 1 0 0\nf 1 2 3\n"),
            "# OrvaneViviz model\nv 1 -3 2\nv 0 0 0\nv 1 0 0\nf 1 2 3\n");
  EXPECT_EQ(swapObjAxes("v 1 2 3\n"), std::nullopt) << "no face: no geometry";
  EXPECT_EQ(swapObjAxes(""), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
