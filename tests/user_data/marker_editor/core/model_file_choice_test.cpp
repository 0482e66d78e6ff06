/*
 * Checks how one model file is picked out of several offered ones, how material library and
 * texture names are read from OBJ and MTL text, and how a display name comes from a file name. The
 * tests call plain functions on literal strings and share no state.
 */
#include <gtest/gtest.h>

#include "user_data/marker_editor/core/model_file_choice.h"

namespace orvane::user_data {
namespace {

// Gives each path the same dummy bytes, so the choice can depend on nothing but the names and
// their order.
std::optional<std::string> picked(std::vector<std::string> paths) {
  std::vector<PickedModelFile> files;
  for (auto& path : paths) files.push_back({std::move(path), "bytes"});
  const auto file = pickModelFile(files);
  return file ? std::optional(file->path) : std::nullopt;
}

TEST(ModelFileChoiceTest, ObjFirstThenAnAcceptedKind) {
  EXPECT_EQ(picked({"/a/a.mtl", "/a/b.OBJ", "/a/c.stl"}), "/a/b.OBJ");
  EXPECT_EQ(picked({"a.mtl", "c.stl"}), "c.stl");
  EXPECT_EQ(picked({"x.zip"}), "x.zip");
  EXPECT_EQ(picked({"scan.TAR.GZ"}), "scan.TAR.GZ") << "a compressed tar counts by its compression";
  EXPECT_EQ(picked({"scan.tar.xz", "b.glb"}), "scan.tar.xz");
  EXPECT_EQ(picked({"a.mtl", "b.png", "noext", "dot."}), std::nullopt);
  EXPECT_EQ(picked({}), std::nullopt);
  // Every accepted kind is taken.
  for (const std::string_view kind : acceptedModelFileKinds) {
    EXPECT_TRUE(picked({"m." + std::string(kind)})) << kind;
  }
}

TEST(ModelFileChoiceTest, MaterialLibraryUnlessTheMaterialsAreInline) {
  EXPECT_EQ(findMaterialLibraryName("# x\n  mtllib  a b.mtl \nmtllib c.mtl\nv 1 2 3"), "a b.mtl");
  EXPECT_EQ(findMaterialLibraryName("mtllib\nmtllib   \nmtllib c.mtl"), "c.mtl") << "a library line needs a name";
  // A newmtl line in the same text means the materials are inline, so the library named above it
  // is not reported.
  EXPECT_EQ(findMaterialLibraryName("mtllib a.mtl\nv 1 2 3\nnewmtl red\n"), std::nullopt);
  EXPECT_EQ(findMaterialLibraryName("v 1 2 3\n"), std::nullopt);
  EXPECT_EQ(inlineMaterialText("v 1 2 3", "newmtl red"), "newmtl red\nv 1 2 3");
  EXPECT_TRUE(hasDiffuseTextureMap("newmtl a\nMap_Kd wood.png"));
  EXPECT_FALSE(hasDiffuseTextureMap("newmtl a\nKd 1 0 0"));
  EXPECT_EQ(diffuseTextureMapName("newmtl a\n  Map_Kd  textures/wood.png \r\n"), "wood.png");
  // The bare map_Kd has no name and map_Kd_extra is another keyword, so the third line counts;
  // backslashes split folders as slashes do.
  EXPECT_EQ(diffuseTextureMapName("map_Kd\nmap_Kd_extra x\nmap_kd C:\\maps\\roof.jpg"), "roof.jpg");
  EXPECT_EQ(diffuseTextureMapName("newmtl a\nKd 1 0 0"), std::nullopt);
}

TEST(ModelFileChoiceTest, FileNamesAndBaseNames) {
  EXPECT_EQ(pickedFileName({"/home/u/models/bridge.obj", ""}), "bridge.obj");
  EXPECT_EQ(pickedFileName({"bridge.obj", ""}), "bridge.obj");
  EXPECT_EQ(modelBaseName("12-Bridge.obj"), "Bridge");
  // The leading number and dash go, and so does the tail from the blank before -v2; the dash
  // inside my-model has no blank before it and stays.
  EXPECT_EQ(modelBaseName("12- Old Bridge -v2.obj"), "Old Bridge");
  EXPECT_EQ(modelBaseName("my-model.obj"), "my-model");
  EXPECT_EQ(modelBaseName(".hidden"), ".hidden");
  EXPECT_EQ(modelBaseName(" tower .obj"), "tower");
  EXPECT_EQ(modelBaseName("archive.tar.gz"), "archive.tar");
}

}  // namespace
}  // namespace orvane::user_data
