/*
 * Exercises the path from model text to a measured mesh, and the issue reported when no mesh comes
 * out. Text is either OBJ, read directly, or a script, which becomes a mesh through the global
 * modelScriptPort; tests that need a known script mesh swap in a fixed answer and put the former
 * port back afterwards. Mesh coordinates are 1000 times the reported sizes, which is why the fixed
 * meshes hold 4000 for a footprint of 4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "map/pins/core/model_mesh_check.h"
#include "common/models/core/model_script_port.h"

namespace orvane::map {
namespace {

using common::isMeshEmpty;
using common::looksLikeObjExScript;
using common::ModelScriptPort;
using common::modelScriptPort;
using common::parseObjModelText;

// The faces use three index forms: plain, with a texture index after the slash, and negative,
// counted back from the newest vertex, so -8 is vertex 1 of 8.
std::string cubeObj() {
  return "# a 2 m x 1 m x 3 m box\n"
         "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\n"
         "v 0 0 3\nv 2 0 3\nv 2 1 3\nv 0 1 3\n"
         "f 1 2 3 4\nf 5/1 6/2 7/3 8/4\nf -8 -7 -6\n";
}

// An OBJ text of `faces` triangles over three vertices.
std::string trianglesObj(std::size_t faces) {
  std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  for (std::size_t i = 0; i < faces; ++i) text += "f 1 2 3\n";
  return text;
}

// Swaps in a script interpreter that answers a fixed mesh, and restores the port.
class ScriptInterpreter {
 public:
  // The exchange installs the new port and hands back the old one, which may be empty; the
  // destructor then leaves it empty again.
  explicit ScriptInterpreter(MeshModel mesh)
      : previous_(modelScriptPort.exchange(ModelScriptPort{[mesh](std::string_view) { return mesh; }})) {}
  ~ScriptInterpreter() { modelScriptPort.exchange(previous_); }

 private:
  std::optional<ModelScriptPort> previous_;
};

TEST(ModelMeshCheck, MeasuresAnObjBox) {
  const ModelMeshReport report = checkModelMesh(cubeObj(), true, "import");
  ASSERT_TRUE(report.stats);
  EXPECT_FALSE(report.issue);
  // The footprint is the larger of the x and y spans, max(2, 1), and the height is the z span. A
  // quad counts as one face, hence 3 below and not 5 triangles.
  EXPECT_DOUBLE_EQ(report.stats->footprint, 2);
  EXPECT_DOUBLE_EQ(report.stats->height, 3);
  EXPECT_EQ(report.stats->vertexCount, 8);
  EXPECT_EQ(report.stats->faceCount, 3);
  EXPECT_EQ(report.stats->source, "import");
  EXPECT_EQ(report.stats->modelText, cubeObj());
}

TEST(ModelMeshCheck, SizeLimitComesBeforeParsing) {
  std::string text = trianglesObj(1);
  // A text of exactly the maximum length is still accepted; the single character pushed below tips
  // it over.
  text.resize(kMaxModelTextLength, '#');  // the padding is one long comment line
  text[text.size() - 100] = '\n';
  EXPECT_TRUE(checkModelMesh(text).stats);
  text.push_back('#');
  EXPECT_EQ(checkModelMesh(text).issue, ModelMeshIssue::tooLarge);
}

TEST(ModelMeshCheck, FaceLimitOnlyWhenAsked) {
  EXPECT_TRUE(checkModelMesh(trianglesObj(20'000), true).stats);
  EXPECT_EQ(checkModelMesh(trianglesObj(20'001), true).issue, ModelMeshIssue::tooManyFaces);
  EXPECT_EQ(checkModelMesh(trianglesObj(20'001), false).stats->faceCount, 20'001);
}

TEST(ModelMeshCheck, TextWithoutGeometry) {
  for (const char* text : {"", "v 1 2 3\nv 4 5 6\n", "f 1 2 3\n", "v 1 2\nf 1 1 1\n", "garbage\x01\xff"}) {
    EXPECT_EQ(checkModelMesh(text).issue, ModelMeshIssue::noGeometry) << text;
  }
}

TEST(ModelMeshCheck, ScriptMeshesCountWholeTriplesOnly) {
  MeshModel two;
  two.vertices = {1, 2};
  two.faces = {{0, 0, 0}};
  {
    // The inner scope puts the port back before the second interpreter is installed. Two numbers
    // make no whole vertex, so the face alone is no geometry.
    ScriptInterpreter interpreter(two);
    EXPECT_EQ(checkModelMesh("unit m\nbox 1 1 1\n").issue, ModelMeshIssue::noGeometry);
  }
  MeshModel seven;
  // Two whole vertices, (0, 0, 0) and (4000, 2000, 1000), give spans of 4, 2 and 1; the seventh
  // number starts a triple that is never completed.
  seven.vertices = {0, 0, 0, 4000, 2000, 1000, 99999};
  seven.faces = {{0, 1, 0}};
  ScriptInterpreter interpreter(seven);
  const ModelMeshReport report = checkModelMesh("unit m\nbox 1 1 1\n");
  ASSERT_TRUE(report.stats);
  EXPECT_EQ(report.stats->vertexCount, 2);
  EXPECT_DOUBLE_EQ(report.stats->footprint, 4);
  EXPECT_DOUBLE_EQ(report.stats->height, 1);
}

TEST(ModelMeshCheck, NanCoordinatesNeverMoveTheSpans) {
  MeshModel mesh;
  // Leaving out the NaNs, x runs 1000 to 3000, y 0 to 3000 and z 0 to 2000, so the footprint is
  // max(2, 3) and the height 2.
  mesh.vertices = {std::nan(""), 0, 0, 1000, 3000, std::nan(""), 3000, 1000, 2000};
  mesh.faces = {{0, 1, 2}};
  ScriptInterpreter interpreter(mesh);
  const ModelMeshReport report = checkModelMesh("color red\n");
  ASSERT_TRUE(report.stats);
  EXPECT_DOUBLE_EQ(report.stats->footprint, 3);
  EXPECT_DOUBLE_EQ(report.stats->height, 2);
}

TEST(ModelMeshCheck, ScriptWithoutInterpreterHasNoGeometry) {
  const auto previous = modelScriptPort.exchange(std::nullopt);
  EXPECT_EQ(checkModelMesh("unit m\nbox 1 1 1\n").issue, ModelMeshIssue::noGeometry);
  modelScriptPort.exchange(previous);
}

TEST(MeshModel, ScriptOrObjByTheFirstDecidingLine) {
  EXPECT_FALSE(looksLikeObjExScript("v 0 0 0\nf 1 1 1\n"));
  // Blank lines, comments and indentation decide nothing; a text that ends without a deciding line
  // counts as a script.
  EXPECT_TRUE(looksLikeObjExScript("# comment\n\n  unit mm\nv 0 0 0\n"));
  EXPECT_TRUE(looksLikeObjExScript("kml_line 1 2 3"));
  EXPECT_TRUE(looksLikeObjExScript(""));
  EXPECT_TRUE(looksLikeObjExScript("# only comments\n"));
  EXPECT_FALSE(looksLikeObjExScript("o thing\nv 0 0 0\n"));
}

TEST(MeshModel, ObjReaderSkipsWhatItCannotRead) {
  // The vertex with "x" is dropped and takes no index, so three vertices remain and "f 1 2 3" is
  // valid. Face index 9 and the one-point line are dropped too, which makes the three messages. In
  // "l 1 -1" the -1 is the last vertex, index 2 counted from zero.
  const MeshModel mesh = parseObjModelText("v 1 2 3\nv 1 x 3\nv 4 5 6\nv 7 8 9\nf 1 2 9\nf 1 2 3\nl 1 -1\nl 2\n");
  EXPECT_EQ(mesh.vertices.size(), 9u);
  EXPECT_DOUBLE_EQ(mesh.vertices[3], 4000);
  ASSERT_EQ(mesh.faces.size(), 1u);
  EXPECT_EQ(mesh.faces[0], (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(mesh.lines.size(), 1u);
  EXPECT_EQ(mesh.lines[0], (std::vector<int>{0, 2}));
  EXPECT_EQ(mesh.messages.size(), 3u);
  EXPECT_FALSE(isMeshEmpty(mesh));
  EXPECT_TRUE(isMeshEmpty(MeshModel{}));
}

}  // namespace
}  // namespace orvane::map
