#include "viewfinder/models/page_model_mesh_cache.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(PageModelMeshCache, EntriesCostTheirKeyCoordinatesFacesAndMessages) {
  common::MeshModel mesh;
  mesh.vertices.assign(12, 0);
  mesh.faces = {{0, 1, 2}, {0, 2, 3}};
  mesh.messages = {"line 3: skipped"};
  // Key "m:1" 2 × 3 + 256; 12 coordinates × 32; 2 faces × 80; 15 × 2 + 64.
  EXPECT_EQ(modelMeshCacheEntryBytes("m:1", &mesh), 262 + 384 + 160 + 94);
  EXPECT_EQ(modelMeshCacheEntryBytes("m:1", nullptr), 262);
}

TEST(PageModelMeshCache, HoldsKnownFailuresAndRefusesAMeshAboveTheBudget) {
  PageModelMeshCache cache;
  EXPECT_TRUE(cacheModelMesh(cache, "failed", nullptr));
  EXPECT_TRUE(cache.contains("failed"));
  EXPECT_EQ(cache.lruGet("failed"), nullptr);
  // 1 Mi coordinates cost the whole 32 MiB, and the key "huge" 264 more.
  auto huge = std::make_shared<common::MeshModel>();
  huge->vertices.assign(1u << 20, 0);
  EXPECT_FALSE(cacheModelMesh(cache, "huge", huge));
  EXPECT_FALSE(cache.contains("huge"));
  // Nine coordinates fewer fit alone: the known failure (268) makes room.
  huge->vertices.resize((1u << 20) - 9);
  EXPECT_TRUE(cacheModelMesh(cache, "huge", huge));
  EXPECT_EQ(cache.totalBytes(), 33554432 - 32 * 9 + 264);
  EXPECT_FALSE(cache.contains("failed"));
}

}  // namespace
}  // namespace orvane::viewfinder
