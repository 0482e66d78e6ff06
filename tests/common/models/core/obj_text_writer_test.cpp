/*
 * Checks how a mesh in millimetres is written as OBJ text in metres, how that text reads back, and
 * which reader a model text is given to. OBJ text is parsed directly, and other text goes to
 * callbacks in the global modelScriptPort. The port tests empty that port first and put its
 * earlier content back at the end.
 */
#include <gtest/gtest.h>

#include "common/models/core/model_script_port.h"
#include "common/models/core/obj_text_writer.h"

namespace orvane::common {
namespace {

MeshModel quad() {
  MeshModel mesh;
  // The last corner is 0.04 mm off in x and z. At four decimals both round to zero, and the
  // negative one must not appear as -0. Doubling x gives 0.00008 m, which rounds up to 0.0001.
  mesh.vertices = {0, 0, 0, 1500, 0, 0, 1500, 2000, 3000, 0.04, 2000, -0.04};
  mesh.faces = {{0, 1, 2, 3}};
  return mesh;
}

TEST(ObjTextWriterTest, WritesMetresWithFourDecimalsAndFacesAsTriangles) {
  EXPECT_EQ(writeObjText(quad()),
            "# OrvaneViviz model\n"
            "v 0 0 0\nv 1.5 0 0\nv 1.5 2 3\nv 0 2 0\n"
            "f 1 2 3\nf 1 3 4\n");
}

TEST(ObjTextWriterTest, ScalesPerAxisAndSwapsZUpToYUp) {
  EXPECT_EQ(writeObjText(quad(), {.scaleX = 2, .scaleY = 1, .scaleZ = 0.5}),
            "# OrvaneViviz model\nv 0 0 0\nv 3 0 0\nv 3 2 1.5\nv 0.0001 2 0\nf 1 2 3\nf 1 3 4\n");
  const std::string swapped = writeObjText(quad(), {.swapAxes = true});
  // The corner (1.5, 2, 3) is written as x, -z, y.
  EXPECT_NE(swapped.find("v 1.5 -3 2\n"), std::string::npos) << swapped;
}

TEST(ObjTextWriterTest, WrittenTextReadsBackToTheSameExtents) {
  const auto mesh = readModelMesh(writeObjText(quad()));
  ASSERT_TRUE(mesh);
  const ModelExtents extents = measureModelExtents(*mesh);
  EXPECT_DOUBLE_EQ(extents.width, 1.5);
  EXPECT_DOUBLE_EQ(extents.depth, 2);
  // Exactly 3 because the corner at -0.04 mm was written as 0.
  EXPECT_DOUBLE_EQ(extents.height, 3);
  EXPECT_EQ(readModelMesh("v 1 2 3\n"), std::nullopt) << "a vertex without a face is no geometry";
}

TEST(ModelScriptPortTest, ScriptsReadThroughTheInterpreterWhenOneIsThere) {
  const auto previous = modelScriptPort.exchange(std::nullopt);
  EXPECT_FALSE(modelScriptReaderAvailable());
  EXPECT_TRUE(isMeshEmpty(readModelText("cu 1 1 1"))) << "no interpreter: no geometry";
  modelScriptPort.fill({.parseObjExScript = [](std::string_view) { return quad(); }});
  EXPECT_TRUE(modelScriptReaderAvailable());
  EXPECT_EQ(readModelText("cu 1 1 1").faces.size(), 1u);
  // Two faces, where the callback would return one, so the count shows which reader ran.
  EXPECT_EQ(readModelText("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 3 2\n").faces.size(), 2u) << "OBJ stays OBJ";
  modelScriptPort.exchange(previous);
}

TEST(ModelScriptPortTest, AStoredModelsScriptIsReadWithItsGrammarFirst) {
  const auto previous = modelScriptPort.exchange(std::nullopt);
  modelScriptPort.fill({.parseObjExScript = [](std::string_view) { return MeshModel{}; }});
  EXPECT_TRUE(isMeshEmpty(readModelText("cu 1 1 1", 0))) << "no choice of grammar: the default reading";
  std::vector<int> firstGrammars;
  modelScriptPort.fill({.parseObjExWithGrammarFallback = [&](std::string_view, int first) {
    firstGrammars.push_back(first);
    return quad();
  }});
  for (const std::int64_t version : {-1, 0, 1, 2, 7}) EXPECT_EQ(readModelText("cu 1 1 1", version).faces.size(), 1u);
  EXPECT_EQ(firstGrammars, (std::vector<int>{1, 1, 2, 2, 2})) << "grammar 1 below version 1, else 2";
  EXPECT_EQ(readModelText("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 0).faces.size(), 1u);
  EXPECT_EQ(firstGrammars.size(), 5u) << "OBJ is read without the interpreter";
  // The callback refers to the local firstGrammars, so it must leave the port before this test
  // returns.
  modelScriptPort.exchange(previous);
}

}  // namespace
}  // namespace orvane::common
