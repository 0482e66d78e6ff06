/*
 * Checks where a placed mesh comes from. A lookup tries the page's own memory first, then a
 * database row if there is a store, and returns null when neither has the key; the caller then
 * computes the mesh afresh. A fresh mesh is kept in the memory and, with a store, also written as
 * a row that another page can find. The three counters record which of these routes produced a
 * mesh.
 */
#include "viewfinder/scene_loading/placed_mesh_memory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "geodata/points_of_interest/resolved_geometry_table.h"
#include "support/task_runner.h"
#include "viewfinder/models/core/mesh_transfer_buffer.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

common::OnlineModelMarker sampleMarker() {
  common::OnlineModelMarker marker;
  marker.id = "m1";
  marker.latitude = 46.5;
  marker.longitude = 7.25;
  marker.bottomHeight = 1500;
  marker.modelId = "mod9";
  marker.modelDigest = "abc";
  return marker;
}

common::MeshModel triangle() {
  common::MeshModel model;
  model.vertices = {0, 0, 0, 10000, 0, 0, 0, 10000, 3000};
  model.faces = {{0, 1, 2}};
  return model;
}

const PlacedModelSurroundings kSurroundings{
    .cameraLatitude = 46.49, .cameraLongitude = 7.24, .cameraElevation = 640, .demSource = "copernicus30"};

// The folder must stay declared before the store: the store's path is built from it, and members
// are destroyed in reverse order, so the store goes before its directory is deleted.
struct StoreFolder {
  QTemporaryDir folder;
  geodata::OsmPoiCacheStore store{folder.filePath("model_geometry.db").toStdString()};
};

TEST(PlacedMeshMemory, WithoutAStoreMeshesAreReusedWithinThePage) {
  PlacedMeshMemory memory;
  EXPECT_EQ(resolvePlacedMeshFromCaches(memory, nullptr, kSurroundings, sampleMarker(), "mod9"), nullptr);
  const auto fresh =
      resolvePlacedMeshFresh(memory, nullptr, kSurroundings, triangle(), sampleMarker(), "mod9", 640.0, 90);
  ASSERT_TRUE(fresh);
  // Height above 1.5 m over the ground of 640 m.
  EXPECT_EQ(fresh->baseAltitude, 641.5);
  EXPECT_EQ(fresh->altitudes[2], 644.5f);
  EXPECT_EQ(resolvePlacedMeshFromCaches(memory, nullptr, kSurroundings, sampleMarker(), "mod9"), fresh);
  // The first lookup missed and counted nothing. Only the computation and the second lookup appear
  // here.
  EXPECT_EQ(memory.counters, (ResolvedGeometryCounters{.sessionHits = 1, .diskHits = 0, .resolvedFresh = 1}));
  // Another placement is another key.
  common::OnlineModelMarker moved = sampleMarker();
  moved.modelRotation = 45;
  EXPECT_EQ(resolvePlacedMeshFromCaches(memory, nullptr, kSurroundings, moved, "mod9"), nullptr);
}

TEST(PlacedMeshMemory, ALaterPageFindsTheWrittenRow) {
  StoreFolder s;
  PlacedMeshMemory first;
  const auto fresh =
      resolvePlacedMeshFresh(first, &s.store, kSurroundings, triangle(), sampleMarker(), "mod9", 640.0, 0);
  // The row is written asynchronously, so reading it before the writes have settled could find
  // nothing.
  runTask(geodata::resolvedGeometryWritesSettled(s.store));
  const std::string key = modelGeometryCacheKey("mod9", sampleMarker(), kSurroundings);
  EXPECT_EQ(geodata::readResolvedGeometry(s.store, key), encodeMeshTransferBuffer(*fresh));

  PlacedMeshMemory later;
  const auto fromDisk = resolvePlacedMeshFromCaches(later, &s.store, kSurroundings, sampleMarker(), "mod9");
  ASSERT_TRUE(fromDisk);
  EXPECT_EQ(encodeMeshTransferBuffer(*fromDisk), encodeMeshTransferBuffer(*fresh));
  // The disk hit was also put into the memory, so the second lookup returns the same object, not a
  // second decoding.
  EXPECT_EQ(resolvePlacedMeshFromCaches(later, &s.store, kSurroundings, sampleMarker(), "mod9"), fromDisk);
  EXPECT_EQ(later.counters, (ResolvedGeometryCounters{.sessionHits = 1, .diskHits = 1, .resolvedFresh = 0}));
}

TEST(PlacedMeshMemory, ARowThatDoesNotDecodeCountsAsMissing) {
  StoreFolder s;
  const std::string key = modelGeometryCacheKey("mod9", sampleMarker(), kSurroundings);
  // The length of 4 is needed because the bytes contain zeros; without it the string would end
  // after its first byte.
  geodata::insertResolvedGeometryRow(s.store.path(), key, std::string("\x08\x00\x00\x00", 4), 1);
  PlacedMeshMemory memory;
  EXPECT_EQ(resolvePlacedMeshFromCaches(memory, &s.store, kSurroundings, sampleMarker(), "mod9"), nullptr);
  EXPECT_EQ(memory.counters, ResolvedGeometryCounters{});
  EXPECT_TRUE(memory.meshes.empty());
}

TEST(PlacedMeshMemory, TheCountersLine) {
  EXPECT_EQ(resolvedGeometryCacheLine({.sessionHits = 3, .diskHits = 1, .resolvedFresh = 2}),
            "[viewfinder] resolved geometry cache: 3 session-hit, 1 disk-hit, 2 resolved fresh");
}

}  // namespace
}  // namespace orvane::viewfinder
