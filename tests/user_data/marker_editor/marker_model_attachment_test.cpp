/*
 * Checks how a model is attached to a marker record, and how it is later removed, scaled,
 * recentred and turned. The model text in the record is the source: the operations change that
 * text, the mesh is taken from it, and the dimensions follow when there is a mesh. The attachment
 * reports through hooks, which the fixture counts. The last tests cover an imported model with a
 * texture, where the image goes into a folder given by a port before the record is filled.
 */
#include "user_data/marker_editor/marker_model_attachment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "common/markers/model_text.h"
#include "support/scoped_port_fill.h"
#include "user_data/marker_editor/model_attachment_ports.h"

namespace orvane::user_data {
namespace {

// A 10 m wide (x), 4 m deep (y), 5 m tall (z) box standing on 1 m.
constexpr const char* kBox =
    "v 0 0 1\nv 10 0 1\nv 10 4 1\nv 0 4 1\nv 0 0 6\nv 10 0 6\nv 10 4 6\nv 0 4 6\nf 1 2 3 4\nf 5 6 7 8\n";

class MarkerModelAttachmentTest : public ::testing::Test {
 protected:
  // The attachment works on the fixture's record and the hooks capture this, so it must not
  // outlive the fixture.
  MarkerModelAttachment attachment() {
    return MarkerModelAttachment(record, {.changed = [this] { ++changes; },
                                          .applyAutoViewfinderVisibility = [this] { ++visibilityChecks; },
                                          .syncDimensionFields = [this] { ++fieldSyncs; },
                                          .syncRotationField = [this] { ++rotationSyncs; },
                                          .refreshPlacementPreview = [this] { ++previewRefreshes; }});
  }

  MarkerRecord record = newMarkerRecord({46.5, 7.9});
  int changes = 0, visibilityChecks = 0, fieldSyncs = 0, rotationSyncs = 0, previewRefreshes = 0;
};

TEST_F(MarkerModelAttachmentTest, AttachingATextTakesItsMeshAndDimensions) {
  auto model = attachment();
  EXPECT_FALSE(model.modelMesh());
  record.modelTexture = "old.png";
  // The second argument marks the text as imported, and the third says whether the old texture
  // stays.
  model.applyModelText(kBox, true, false);
  ASSERT_TRUE(model.modelMesh());
  EXPECT_EQ(record.model, kBox);
  EXPECT_TRUE(record.modelImported);
  EXPECT_FALSE(record.modelSkipOrigin) << "an imported model keeps its own value";
  EXPECT_EQ(record.modelTexture, std::nullopt) << "not kept";
  EXPECT_DOUBLE_EQ(*record.width, 10);
  EXPECT_DOUBLE_EQ(*record.depth, 4);
  // The box reaches from z 1 to z 6, so its height is 5 and not 6.
  EXPECT_DOUBLE_EQ(*record.height, 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(visibilityChecks, 1);
  EXPECT_EQ(fieldSyncs, 1);
  EXPECT_EQ(previewRefreshes, 1);

  // A script without geometry (no interpreter here) is attached without a mesh; the dimensions stay.
  model.applyModelText("cu 2 2 2", false);
  EXPECT_FALSE(model.modelMesh());
  EXPECT_TRUE(record.modelSkipOrigin) << "a script is placed without its origin offset";
  EXPECT_DOUBLE_EQ(*record.width, 10);
  // The fourth argument set to false leaves modelSkipOrigin off even for a script.
  model.applyModelText("cu 2 2 2", false, true, false);
  EXPECT_FALSE(record.modelSkipOrigin) << "as the builder stores its script";
}

TEST_F(MarkerModelAttachmentTest, RemovingKeepsTheDimensionsAndResetsTheRotation) {
  auto model = attachment();
  model.applyModelText(kBox, true);
  record.modelRotate = 30;
  record.modelSkipOrigin = true;
  record.modelTexture = "t.png";
  model.removeModel();
  EXPECT_EQ(record.model, std::nullopt);
  EXPECT_FALSE(record.modelImported);
  EXPECT_EQ(record.modelTexture, std::nullopt);
  EXPECT_EQ(record.modelRotate, 0);
  EXPECT_FALSE(record.modelSkipOrigin);
  EXPECT_FALSE(model.modelMesh());
  EXPECT_EQ(rotationSyncs, 1) << "the rotation field shows 0 again";
  EXPECT_DOUBLE_EQ(*record.width, 10);
  EXPECT_DOUBLE_EQ(*record.height, 5);
}

TEST_F(MarkerModelAttachmentTest, ScalingToAWidthAloneScalesBothHorizontalAxes) {
  auto model = attachment();
  model.applyModelText(kBox, true);
  model.scaleModel(20, std::nullopt);
  EXPECT_DOUBLE_EQ(*record.width, 20);
  EXPECT_DOUBLE_EQ(*record.depth, 8) << "factor 2 on y too";
  EXPECT_DOUBLE_EQ(*record.height, 5) << "factor 1 on z";
  const std::string before = *record.model;
  // Each pair has one usable size, but the other is not above 0, and that alone stops the whole
  // change.
  for (const auto& [width, height] : {std::pair<std::optional<double>, std::optional<double>>{0, 3}, {4, -1}}) {
    model.scaleModel(width, height);
    EXPECT_EQ(record.model, before) << "a size that is not above 0 changes nothing";
  }
}

TEST_F(MarkerModelAttachmentTest, RecentringAndSwappingGoThroughTheText) {
  auto model = attachment();
  model.applyModelText(kBox, true);
  model.recentreModel(true, true);
  // The first corner 0 0 1 moves by the middle 5 2 and the lowest z 1.
  EXPECT_EQ(record.model->substr(0, 18), "v -5 -2 0\nv 5 -2 0");
  const int before = changes;
  model.recentreModel(true, true);
  EXPECT_EQ(changes, before) << "already centred and grounded: nothing to do";

  model.swapImportedModelAxes();
  // x y z becomes x -z y, so the corner -5 -2 0 turns into -5 0 -2, and the 4 m of depth now run
  // along z.
  EXPECT_TRUE(record.model->starts_with("# OrvaneViviz model\nv -5 0 -2\n")) << *record.model;
  EXPECT_DOUBLE_EQ(*record.height, 4) << "the old depth stands up";
  record.modelImported = false;
  const std::string script = *record.model;
  model.swapImportedModelAxes();
  EXPECT_EQ(record.model, script) << "only an imported model turns";
}

TEST_F(MarkerModelAttachmentTest, AKmlReferenceIsStoredAsItIs) {
  auto model = attachment();
  model.applyModelText(kBox, true);
  // The reference replaces the text and yields no mesh, so the dimensions from the box are left as
  // they were.
  model.setKmlModelReference("kml_polygon 1 7.9,46.5,0 7.91,46.5,0");
  EXPECT_EQ(record.model, "kml_polygon 1 7.9,46.5,0 7.91,46.5,0");
  EXPECT_TRUE(record.modelImported) << "the flag, texture, rotation and dimensions stay";
  EXPECT_FALSE(model.modelMesh());
  EXPECT_DOUBLE_EQ(*record.width, 10);
}

TEST(ImportedModelTest, AnImportedObjWithAPngTextureIsStoredUnderItsMd5) {
  QTemporaryDir folder;
  const std::filesystem::path textures = folder.path().toStdString();
  testing::ScopedPortFill fill(markerEditorModelPort,
                               [&](MarkerEditorModelPort& port) { port.modelTexturesDirectory = [=] { return textures; }; });
  MarkerRecord record = newMarkerRecord({1, 2});
  const std::string png("\x89PNG\r\n\x1a\n-bytes", 14);
  // The two numbers are width and height; the depth of 4 checked below has to come from the box's
  // mesh.
  applyImportedModel(record, {kBox, 10, 5, ModelTextureImage{"Wood.PNG", png}}, "Bridge");
  // The name comes from the image bytes, so the same image gets the same name again; the file
  // ending is written in lower case.
  const std::string name = common::modelTextMd5(png) + ".png";
  EXPECT_EQ(record.modelTexture, name);
  // Read in binary mode, because the bytes hold line ends that a text mode could change.
  std::ifstream stored(textures / name, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), png);
  EXPECT_EQ(record.model, kBox);
  EXPECT_TRUE(record.modelImported);
  EXPECT_FALSE(record.modelSkipOrigin);
  EXPECT_EQ(record.width, 10);
  EXPECT_EQ(record.height, 5);
  EXPECT_DOUBLE_EQ(*record.depth, 4);
  EXPECT_EQ(record.extra["modelCalibration"], nlohmann::ordered_json({{"confirmed", false}}));
  // An empty title takes the given name; the marker titled Tower below keeps its own.
  EXPECT_EQ(record.title, "Bridge");

  MarkerRecord named = newMarkerRecord({1, 2});
  named.title = "Tower";
  // This text is stored as a script and not as an imported model, and the ending jpeg becomes jpg.
  applyImportedModel(named, {"cu 1", 1, 1, ModelTextureImage{"roof.jpeg", "jpg"}}, "Bridge");
  EXPECT_EQ(named.modelTexture, common::modelTextMd5("jpg") + ".jpg");
  EXPECT_FALSE(named.modelImported) << "a script";
  EXPECT_TRUE(named.modelSkipOrigin);
  EXPECT_EQ(named.depth, std::nullopt) << "no mesh without the interpreter";
  EXPECT_EQ(named.title, "Tower");
}

TEST(ImportedModelTest, ATextureThatCannotBeStoredLeavesTheRecord) {
  testing::ScopedPortFill fill(markerEditorModelPort, [](MarkerEditorModelPort& port) {
    // No folder can be created under /proc on Linux, so storing the texture has to fail.
    port.modelTexturesDirectory = [] { return std::filesystem::path("/proc/no-such-folder"); };
  });
  MarkerRecord record = newMarkerRecord({1, 2});
  try {
    applyImportedModel(record, {kBox, 10, 5, ModelTextureImage{"a.png", "x"}}, "Bridge");
    FAIL() << "the import must fail";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Imported model texture could not be stored.");
  }
  // The texture is stored before the record is touched, so a failed import leaves no half-filled
  // marker.
  EXPECT_EQ(record.model, std::nullopt);
  EXPECT_EQ(record.title, "");
  EXPECT_FALSE(record.extra.contains("modelCalibration"));
}

}  // namespace
}  // namespace orvane::user_data
