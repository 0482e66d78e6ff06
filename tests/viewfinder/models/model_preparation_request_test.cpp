/*
 * Checks when two model preparation requests count as equal, and that a grid's identity token
 * belongs to one grid object. A base request is compared with others that differ in one input at a
 * time, such as the camera elevation, the source, the ground or the texture. FlatGrid supplies a
 * constant ground height, so grids can differ in height or be equal in content yet separate
 * objects.
 */
#include "viewfinder/models/model_preparation_request.h"

#include <gtest/gtest.h>

#include "viewfinder/models/grid_identity_token.h"

namespace orvane::viewfinder {
namespace {

class FlatGrid final : public common::ElevationGrid {
 public:
  explicit FlatGrid(std::optional<double> elevation) : elevation_(elevation) {}
  std::optional<double> elevationAt(double, double) const override { return elevation_; }

 private:
  std::optional<double> elevation_;
};

common::OnlineModelMarker hut() {
  common::OnlineModelMarker m;
  m.id = "m4";
  m.name = "Hut";
  m.latitude = 46.5;
  m.longitude = 7.25;
  m.modelId = "mod3";
  m.modelDigest = "d1";
  m.showInScene = true;
  return m;
}

TEST(ModelPreparationRequest, EqualExactlyWhenWhatShapesTheModelIsEqual) {
  const FlatGrid ground(812.5);
  const PlacedModelSurroundings around{"u7", 46.0, 7.0, 641.7, 640.0, &ground, "copernicus30"};
  const ModelPreparationRequest base = modelRequestFor(hut(), "mod3", std::nullopt, ModelSourceKind::parse, around);
  EXPECT_EQ(base.userId, "u7");
  EXPECT_EQ(base.modelGeometryKey, modelGeometryCacheKey("mod3", hut(), around));
  EXPECT_EQ(base.markerFieldsKey, markerFieldsKey(hut()));
  EXPECT_EQ(base.groundUnderMarker, 812.5);
  EXPECT_EQ(base.texture, std::nullopt);
  EXPECT_EQ(modelRequestFor(hut(), "mod3", std::nullopt, ModelSourceKind::parse, around), base)
      << "equal markers in equal surroundings";

  PlacedModelSurroundings higher = around;
  // 641 differs from both heights in the base surroundings, 641.7 and 640.0, and a change of less
  // than a metre is already enough for another request.
  higher.cameraElevation = 641;
  EXPECT_NE(modelRequestFor(hut(), "mod3", std::nullopt, ModelSourceKind::parse, higher), base);
  EXPECT_NE(modelRequestFor(hut(), "mod3", std::nullopt, ModelSourceKind::local, around), base);

  // A marker on a height above sea level reads no ground.
  common::OnlineModelMarker onHeight = hut();
  onHeight.fromSeaLevel = true;
  const FlatGrid otherGround(900);
  PlacedModelSurroundings moved = around;
  moved.grid = &otherGround;
  EXPECT_EQ(modelRequestFor(onHeight, "mod3", std::nullopt, ModelSourceKind::parse, around).groundUnderMarker,
            std::nullopt);
  EXPECT_NE(modelRequestFor(hut(), "mod3", std::nullopt, ModelSourceKind::parse, moved), base);

  // The texture by its image: a copy is the same, another load is not.
  QImage texture(4, 4, QImage::Format_ARGB32);
  // Filled before it is copied: QImage copies share their pixels until one is written to, so a
  // fill after the copy would detach the two and they would no longer count as the same image.
  texture.fill(Qt::red);
  const QImage copy = texture;
  QImage reloaded(4, 4, QImage::Format_ARGB32);
  reloaded.fill(Qt::red);
  const auto withTexture = [&](const QImage& image) {
    return modelRequestFor(hut(), "mod3", image, ModelSourceKind::parse, around);
  };
  EXPECT_EQ(withTexture(texture), withTexture(copy));
  EXPECT_NE(withTexture(texture), withTexture(reloaded));
  EXPECT_NE(withTexture(texture), base);
}

TEST(GridIdentityToken, OneTokenPerLiveGridObject) {
  auto first = std::make_shared<const FlatGrid>(100.0);
  auto second = std::make_shared<const FlatGrid>(100.0);
  const std::shared_ptr<const GridIdentity> token = gridIdentityToken(first);
  EXPECT_EQ(gridIdentityToken(first), token);
  EXPECT_NE(gridIdentityToken(second), token) << "an equal grid is another grid";
  EXPECT_EQ(gridIdentityToken(nullptr), nullptr);

  // After the reset no shared pointer in this test owns the grid, so an expired pointer proves
  // that neither the token nor the lookup behind it holds one.
  const std::weak_ptr<const FlatGrid> watched = first;
  first.reset();
  EXPECT_TRUE(watched.expired()) << "the token does not keep its grid";
  // Grids made after the first went, some perhaps at its address, never get its token.
  std::vector<std::shared_ptr<const FlatGrid>> later;
  // The first token is still held, so no new token can have its address by chance, and keeping the
  // grids in the list makes them eight separate live objects.
  for (int i = 0; i < 8; ++i) {
    later.push_back(std::make_shared<const FlatGrid>(100.0));
    EXPECT_NE(gridIdentityToken(later.back()), token);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
