/*
 * Checks the resizing of model text by one factor per axis, for two kinds of input. Command
 * scripts are rewritten line by line, with each number scaled according to the parameter it fills,
 * while OBJ text has its vertices and normals rewritten in place. A script handed to the OBJ
 * function first becomes a mesh through the process-wide script port, so that test swaps in its
 * own interpreter and puts the old one back. Input that yields no scaled vertex gives no result
 * instead of an unscaled copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/models/core/model_script_port.h"
#include "user_data/model_builder/core/model_scale.h"

namespace orvane::user_data {
namespace {

// Either factor alone can mark the scale as changed, in either direction. A deviation of 1e-9 is
// still taken as rounding noise, while 1e-5 is a real change.
TEST(ModelScaleTest, ChangedOnlyBeyondOneHundredMillionth) {
  EXPECT_FALSE(isModelScaleChanged({}));
  EXPECT_FALSE(isModelScaleChanged({1, 1 + 1e-9}));
  EXPECT_FALSE(isModelScaleChanged({1 - 1e-9, 1}));
  EXPECT_TRUE(isModelScaleChanged({1, 1.00001}));
  EXPECT_TRUE(isModelScaleChanged({0.99999, 1}));
}

// The name picks the axis factor: 10 becomes 20, 30 or 50. Names tied to no single axis, such as a
// plain radius, take the mean of x and y, 10 * (2 + 3) / 2 = 25.
TEST(ModelScaleTest, ParameterFactorsByName) {
  const struct {
    const char* name;
    bool integer;
    double scaled;  // 10 scaled by (2, 3, 5)
  } rows[] = {
      {"x", false, 20}, {"topOffsetX", false, 20}, {"length", false, 20}, {"bottomLength", false, 20},
      {"topLength", false, 20}, {"radiusX", false, 20}, {"bottomRadiusX", false, 20}, {"topRadiusX", false, 20},
      {"y", false, 30}, {"topOffsetY", false, 30}, {"width", false, 30}, {"bottomWidth", false, 30},
      {"topWidth", false, 30}, {"radiusY", false, 30}, {"bottomRadiusY", false, 30}, {"topRadiusY", false, 30},
      {"z", false, 50}, {"height", false, 50}, {"radiusZ", false, 50}, {"tipHeight", false, 50},
      {"radius", false, 25}, {"bottomRadius", false, 25}, {"topRadius", false, 25}, {"baseRadius", false, 25},
      {"archRadius", false, 25}, {"ringRadius", false, 25}, {"pipeRadius", false, 25}, {"topOffset", false, 25},
      {"degree", false, 10}, {"sides", true, 10}, {"levels", true, 10}, {"height", true, 10},
  };
  // The integer flag outranks the name: "height" gives 50 as a length but stays 10 when marked as
  // a whole number, because counts must not grow with the model.
  for (const auto& row : rows) {
    const BlockParameter parameter{.name = row.name, .integer = row.integer};
    EXPECT_DOUBLE_EQ(rescaleFactorForParameter(parameter, 10, 2, 3, 5), row.scaled) << row.name;
  }
}

TEST(ModelScaleTest, ScriptCommandsScaleByTheirFormsParameters) {
  // Factors follow the parameters, not the positions: in "cu 20 20 40" the third number is the
  // height and takes 0.5, and the angle of "r 45" is not a length, so it stays.
  EXPECT_EQ(rescaleModelScript("cu 20 20 40\nm 0 0 40\nr 45", 2, 2, 0.5), "cu 40 40 20\nm 0 0 20\nr 45");
  EXPECT_EQ(rescaleModelScript("cy 10 40 24", 2, 2, 1), "cy 20 40 24") << "radius by the mean, sides kept";
  // A rewritten line is rebuilt from its numbers: the indent, the word that is no number and the
  // trailing comment are gone. The two numbers left, 10 and 20, select the form with two
  // parameters, giving 10 * 2 and 20 * 3.
  EXPECT_EQ(rescaleModelScript("  cu  10 abc 20 # wall", 2, 2, 3), "cu 20 60") << "form 2: length, height";
  EXPECT_EQ(rescaleModelScript("mz 1 2 3", 1, 1, 2), "mz 2 2 3") << "numbers beyond the form stay";
  const std::string kept =
      "# file units = m\nunits ft\nnewmtl red\nKd 1 0 0\nusemtl red\nv 1 2 3\nf 1 2 3\nkml_line 1 2,3,4\n\n  \nCU 10";
  // With all factors at 2 a touched number would show. Comments, units, materials, raw vertices,
  // map geometry, blank lines and the upper-case "CU" come back byte for byte, so command words
  // are case-sensitive.
  EXPECT_EQ(rescaleModelScript(kept, 2, 2, 2), kept);
}

TEST(ModelScaleTest, ObjVerticesScaleAndNormalsStayUnitLength) {
  const std::string obj = "# box\nv 1 2 3\n  vn\t0 0 1 # up\nvt 0.5 0.5\nf 1 1 1\nusemtl red\nv 10 0 -1 extra\n";
  // Only the numbers are replaced: the indent, the tab, the comment and the extra word survive.
  // The normal 0 0 1 is divided by 4 and brought back to length 1, so it looks unchanged.
  EXPECT_EQ(rescaleObjModelText(obj, 2, 2, 4),
            "# box\nv 2.0 4.0 12.0\n  vn\t0.0 0.0 1.0 # up\nvt 0.5 0.5\nf 1 1 1\nusemtl red\nv 20.0 0.0 -4.0 extra\n");
  // A slanted normal is divided by the factors and normalised again.
  const auto slanted = rescaleObjModelText("v 0 0 0\nvn 1 0 1\n", 1, 1, 2);
  ASSERT_TRUE(slanted);
  // Dividing (1, 0, 1) by (1, 1, 2) gives (1, 0, 0.5) with length 1.118, hence 0.894 and 0.447.
  // Multiplying instead would tilt the normal off its surface.
  EXPECT_EQ(*slanted, "v 0.0 0.0 0.0\nvn 0.8944271909999159 0.0 0.4472135954999579\n");
  // Shortest exact form: 0.1 * 3 is not 0.3.
  EXPECT_EQ(rescaleObjModelText("v 0.1 1 1\n", 3, 1, 1), "v 0.30000000000000004 1.0 1.0\n");
}

TEST(ModelScaleTest, ObjWithoutScalableVertexOrWithABadFactorGivesNone) {
  // A vertex needs three coordinates, so neither line here counts, and with nothing scaled the
  // result is empty.
  EXPECT_EQ(rescaleObjModelText("v 1 2\nv 3\nf 1 2 3\n", 2, 2, 2), std::nullopt);
  EXPECT_EQ(rescaleObjModelText("v 1 x 3\nf 1 1 1\n", 2, 2, 2), std::nullopt) << "a number that does not read";
  EXPECT_EQ(rescaleObjModelText("vn 0 0 1\nf 1 1 1\n", 2, 2, 2), std::nullopt) << "only normals";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A factor must be finite and above zero. The bad value is tried on the first and on the last
  // axis, so a check of one axis alone would not pass.
  for (const double bad : {0.0, -1.0, nan, inf}) {
    EXPECT_EQ(rescaleObjModelText("v 1 2 3\nf 1 1 1\n", bad, 1, 1), std::nullopt) << bad;
    EXPECT_EQ(rescaleObjModelText("v 1 2 3\nf 1 1 1\n", 1, 1, bad), std::nullopt) << bad;
  }
}

// Swaps in a script interpreter answering a fixed mesh, and restores the port.
class FixedInterpreter {
 public:
  // The exchange installs the new port and hands back the old one in a single step. The mesh is
  // captured by value, so the interpreter does not depend on the caller's variable staying alive.
  explicit FixedInterpreter(common::MeshModel mesh)
      : previous_(common::modelScriptPort.exchange(
            common::ModelScriptPort{[mesh](std::string_view) { return mesh; }})) {}
  // Nested instances unwind in reverse order, so each one puts back exactly the port it found.
  ~FixedInterpreter() { common::modelScriptPort.exchange(previous_); }

 private:
  std::optional<common::ModelScriptPort> previous_;
};

TEST(ModelScaleTest, AScriptBecomesTheObjOfItsScaledMesh) {
  common::MeshModel box;
  box.vertices = {0, 0, 0, 2000, 0, 0, 2000, 1000, 3000};
  box.faces = {{0, 1, 2}};
  const FixedInterpreter interpreter(box);
  // "units m" is blanked before the script test, so "cu" decides: a script.
  EXPECT_EQ(rescaleObjModelText("units m\ncu 2 1 3\n", 2, 2, 0.5),
            "# OrvaneViviz model\nv 0 0 0\nv 4 0 0\nv 4 2 1.5\nf 1 2 3\n");
  // Stacked on the first interpreter, this one answers with no vertices at all.
  const FixedInterpreter empty(common::MeshModel{});
  EXPECT_EQ(rescaleObjModelText("cu 2 1 3\n", 2, 2, 2), std::nullopt) << "a script without geometry";
}

}  // namespace
}  // namespace orvane::user_data
