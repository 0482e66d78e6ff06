/*
 * Checks the size estimate and eviction of the mesh cache, the small helpers for thumbnails, box
 * size and colour blending, and the text export of models. Meshes are built by hand with just the
 * counts or coordinates a check needs. The export tests compare whole strings, so the order of
 * lines and the number format are part of what is fixed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/models/core/mesh_cache.h"
#include "common/models/core/model_box_diagonal.h"
#include "common/models/core/obj_text_writer.h"

namespace orvane::common {
namespace {

// Only the counts matter for the estimate, so all coordinates and vertex indices are zero.
CachedMesh meshOf(std::size_t vertices, std::size_t triangles) {
  auto mesh = std::make_shared<MeshModel>();
  mesh->vertices.assign(3 * vertices, 0);
  mesh->faces.assign(triangles, {0, 0, 0});
  return mesh;
}

TEST(MeshCacheTest, EstimatesEntriesAndEvictsTheOldestPastTwoMebibytes) {
  EXPECT_EQ(estimatedMeshBytes(nullptr), 256u);
  // A base of 256 bytes, 8 for each of the 6 coordinates and 80 for each triangle make 544. A null
  // mesh still costs the base.
  EXPECT_EQ(estimatedMeshBytes(meshOf(2, 3).get()), 256u + 8 * 6 + 80 * 3);
  MeshModel quad;
  quad.faces = {{0, 1, 2, 3}};
  EXPECT_EQ(estimatedMeshBytes(&quad), 256u + 160) << "a quad is two triangles";

  // 1 MiB less 256 per entry with one vertex number: two fit the budget exactly.
  const std::size_t half = (MeshCache::kBudgetBytes / 2 - 256) / 8;
  MeshCache cache;
  auto big = std::make_shared<MeshModel>();
  big->vertices.assign(half, 0);
  cache.cacheMeshModel("a", big);
  cache.cacheMeshModel("b", big);
  EXPECT_EQ(cache.totalBytes(), MeshCache::kBudgetBytes);
  EXPECT_TRUE(cache.contains("a")) << "at the budget nothing goes";
  cache.cacheMeshModel("none", nullptr);
  EXPECT_FALSE(cache.contains("a")) << "past the budget the oldest goes";
  EXPECT_TRUE(cache.contains("b"));
  ASSERT_TRUE(cache.find("none"));
  EXPECT_EQ(*cache.find("none"), nullptr) << "a cached none is an entry";
  EXPECT_FALSE(cache.find("missing"));

  // Storing a key again makes it the newest.
  cache.cacheMeshModel("b", big);
  // The total would be 256 bytes over the budget, and dropping the null entry, now the oldest,
  // brings it back to exactly the limit. So "b" survives only because it was stored again.
  cache.cacheMeshModel("c", big);
  EXPECT_FALSE(cache.contains("none"));
  EXPECT_TRUE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("c"));
  EXPECT_EQ(cache.size(), 2u);
}

TEST(ModelThumbnailKeyTest, IdPixelsAndDecimalColour) {
  // The colour is written as an unsigned decimal, so an opaque alpha does not turn it negative.
  EXPECT_EQ(modelThumbnailKey("m1", 64, 0xFF102030u), "m1|64|4279246896");
  EXPECT_EQ(modelThumbnailKey("", 0, 0), "|0|0");
}

TEST(ModelBoxDiagonalTest, DiagonalOfTheBox) {
  EXPECT_DOUBLE_EQ(modelBoxDiagonal({1, 1, 1, 4, 5, 1}), 5);
  // Coordinates come in flat triples; the extents here are 2, 4 and 2. Two numbers make no
  // complete vertex and give 0.
  EXPECT_DOUBLE_EQ(modelBoxDiagonal({-1, -2, -2, 1, 0, 0, 0, 2, 0}), std::sqrt(4.0 + 16 + 4));
  EXPECT_EQ(modelBoxDiagonal({7, 7}), 0);
}

TEST(LerpArgbTest, BlendsColourKeepsAlphaAndClampsTheFraction) {
  struct Case {
    std::uint32_t a, b;
    double t;
    std::uint32_t out;
  };
  // Alpha comes from the first colour whatever the fraction. Channels are rounded: half of 255 is
  // 127.5 and gives 0x80, and a quarter of the way from 255 to 0 is 191.25 and gives 0xBF.
  for (const Case& c : {Case{0xFF000000u, 0x00FFFFFFu, 0.5, 0xFF808080u}, Case{0x80102030u, 0xFFFFFFFFu, 0, 0x80102030u},
                        Case{0x80102030u, 0x00FFFFFFu, 1, 0x80FFFFFFu}, Case{0xFF000000u, 0xFFFF0000u, -3, 0xFF000000u},
                        Case{0xFF000000u, 0xFFFF0000u, 7, 0xFFFF0000u}, Case{0xFF0000FFu, 0xFF000000u, 0.25, 0xFF0000BFu}}) {
    EXPECT_EQ(lerpArgb(c.a, c.b, c.t), c.out) << std::hex << c.a << " " << c.b << " " << c.t;
  }
}

TEST(ModelTextExportTest, MaterialEntriesThenVerticesThenFacesPerMaterial) {
  MeshModel mesh;
  mesh.vertices = {0, 0, 0, 1000, 0, 0, 0, 1000, 0, 0, 0, 1000};
  mesh.faces = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
  mesh.faceMaterials = {"red", "blue", "red", ""};
  mesh.materials = {{"red", 0x80FF0000u}, {"blue", 0xFF0000FFu}};
  // Coordinates are divided by 1000 and face indices start at 1. The face without a material comes
  // before the first usemtl, since after one it would take on that material. Faces 0 and 2 are
  // gathered under red, named m0 from its place in the list.
  EXPECT_EQ(writeObjText(mesh),
            "# OrvaneViviz model\n"
            "newmtl m0\nKd 1.000 0.000 0.000\nd 0.502\n"
            "newmtl m1\nKd 0.000 0.000 1.000\n"
            "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
            "f 1 3 4\n"
            "usemtl m0\nf 1 2 3\nf 2 3 4\n"
            "usemtl m1\nf 1 2 4\n");
}

TEST(ModelTextExportTest, AlphaLineOnlyBelowOpaque) {
  struct Case {
    std::uint32_t argb;
    std::string text;
  };
  // Channels are written as fractions of 255: 0x33 is 0.200, and an alpha of 0xFE is 0.996,
  // already enough for a d line.
  for (const Case& c : {Case{0xFFFFFFFFu, "newmtl m3\nKd 1.000 1.000 1.000\n"},
                        Case{0xFE336699u, "newmtl m3\nKd 0.200 0.400 0.600\nd 0.996\n"},
                        Case{0x00000000u, "newmtl m3\nKd 0.000 0.000 0.000\nd 0.000\n"}}) {
    std::string text;
    writeMaterialEntry(text, nextMaterialName(3), c.argb);
    EXPECT_EQ(text, c.text);
  }
  std::string faces;
  writeMaterialFaces(faces, "m0", {{0, 1, 2}});
  EXPECT_EQ(faces, "usemtl m0\nf 1 2 3\n");

  MeshModel unlisted;
  unlisted.vertices = {0, 0, 0, 1000, 0, 0, 0, 1000, 0};
  unlisted.faces = {{0, 1, 2}};
  // The face names a material that the list lacks, and it still gets an entry of its own.
  unlisted.faceMaterials = {"glass"};
  EXPECT_NE(writeObjText(unlisted).find("newmtl m0\nKd 1.000 1.000 1.000\n"), std::string::npos)
      << "a key without a colour is white";
}

}  // namespace
}  // namespace orvane::common
