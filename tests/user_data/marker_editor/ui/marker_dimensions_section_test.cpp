/*
 * Tests the dimensions section on its own, without the editor page around it. Typed sizes go into
 * the marker record and the side view, a model replaces the size fields with its own card and
 * orbit view, and ground readings allow the base height to change between above ground and above
 * sea level. Readings are passed to the section's state by hand, so the heights expected here can
 * be worked out. The section works on a record and a model attachment that the fixture owns, and
 * both must outlive it.
 */
#include "user_data/marker_editor/ui/marker_dimensions_section.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/marker_model_attachment.h"
#include "user_data/marker_editor/ui/decimal_field.h"
#include "user_data/marker_editor/ui/height_reference_card.h"
#include "user_data/marker_editor/ui/model_import_error_text.h"
#include "user_data/marker_editor/ui/model_card.h"
#include "user_data/marker_editor/ui/model_size_row.h"
#include "user_data/model_builder/ui/model_orbit_preview.h"

namespace orvane::user_data {
namespace {

// An OBJ box spanning 2 on x, 1 on y and 4 on z, which the section reports as width, depth and
// height in metres. Only the bottom and top faces are given, since the eight corners already fix
// the size. Face indices count from 1.
constexpr const char* kBox =
    "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\nv 0 0 4\nv 2 0 4\nv 2 1 4\nv 0 1 4\nf 1 2 3 4\nf 5 6 7 8\n";

QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/marker_editor_snapshots";
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

class MarkerDimensionsSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forgetBaseAboveSeaLevelForTesting();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(420, 900);
    window.show();
  }

  // Builds a new attachment each time, which destroys the previous one. A section from an earlier
  // call refers to that one and has to be gone before the next call.
  std::unique_ptr<MarkerDimensionsSection> open() {
    attachment = std::make_unique<MarkerModelAttachment>(record, MarkerModelAttachment::Hooks{});
    auto section = std::make_unique<MarkerDimensionsSection>(record, *attachment, [this] { ++changes; }, &window);
    section->resize(420, 640);
    section->show();
    // The section's own first refresh, which no elevation source answers
    // here, ends before a test gives it readings it would otherwise overwrite.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !section->state().loading(); }));
    return section;
  }
  void snapshot(MarkerDimensionsSection& section, const QString& name) {
    QCoreApplication::processEvents();
    // The width is set back to 420 after adjusting, so the pictures share one width and only their
    // height follows the content.
    section.adjustSize();
    section.resize(420, section.sizeHint().height());
    EXPECT_TRUE(section.grab().save(snapshotPath(name)));
  }

  QWidget window;
  // Declared before the attachment that is built on it, so it is destroyed after it.
  MarkerRecord record = newMarkerRecord({46.5, 7.9});
  std::unique_ptr<MarkerModelAttachment> attachment;
  int changes = 0;
};

TEST_F(MarkerDimensionsSectionTest, AnObjectEditsItsHeightAndWidth) {
  record.icon = 301;
  record.height = 12.5;
  record.width = 6;
  record.bottomHeight = 1.2;
  auto section = open();
  EXPECT_EQ(dimensionsCardTitle(section.get(), record), "Dimensions & model");
  EXPECT_EQ(dimensionsCardSummary(section.get(), record), "12.5 m tall");
  ASSERT_TRUE(section->heightField());
  EXPECT_EQ(section->heightField()->input()->text(), "12.5");
  EXPECT_EQ(section->widthField()->input()->text(), "6");
  EXPECT_FALSE(section->areaField()) << "an object has no area diameter";
  EXPECT_EQ(section->referenceCard()->baseField()->label()->text(), "Height above ground");
  // The step depends on the reference: 0.01 above ground here, 0.1 above sea level in the camera
  // test.
  EXPECT_EQ(section->referenceCard()->baseField()->step(), 0.01);
  snapshot(*section, "dimensions_object");

  section->heightField()->input()->setFocus();
  // With the old text selected, the first key replaces it instead of adding to "12.5".
  section->heightField()->input()->selectAll();
  QTest::keyClicks(section->heightField()->input(), "8.254");
  EXPECT_EQ(section->heightField()->input()->text(), "8.25") << "a third decimal is refused";
  // No commit is needed here: an object's height reaches the record with each accepted key, unlike
  // the model size fields.
  EXPECT_DOUBLE_EQ(*record.height, 8.25);
  EXPECT_DOUBLE_EQ(section->diagram()->input().height.value_or(0), 8.25) << "the side view follows the typing";
  EXPECT_GT(changes, 0);
  section->widthField()->input()->setFocus();
  section->widthField()->input()->selectAll();
  QTest::keyClicks(section->widthField()->input(), "4");
  EXPECT_DOUBLE_EQ(section->diagram()->input().width.value_or(0), 4);
  section->heightField()->clearButton()->click();
  // Clearing removes the value rather than storing zero, and the summary tells the two apart.
  EXPECT_EQ(record.height, std::nullopt);
  EXPECT_EQ(dimensionsCardSummary(section.get(), record), "Not set");
}

TEST_F(MarkerDimensionsSectionTest, ANewObjectShowsEmptyFields) {
  auto section = open();
  EXPECT_EQ(section->heightField()->input()->text(), "");
  EXPECT_EQ(section->widthField()->input()->text(), "");
  ASSERT_TRUE(section->modelCard());
  EXPECT_FALSE(section->modelCard()->removeButton()) << "no model to remove";
  EXPECT_EQ(section->modelCard()->title()->text(), "3D model — none");
  snapshot(*section, "dimensions_empty");
}

TEST_F(MarkerDimensionsSectionTest, TheModelCardResizesTheModelWithTheLink) {
  record.icon = 301;
  // This first section is opened only to get an attachment, through which the model is put into
  // the record.
  auto section0 = open();
  attachment->applyModelText(kBox, true);
  // Must happen before the second open, which replaces the attachment this section refers to. The
  // model survives because the record holds it.
  section0.reset();
  auto section = open();
  ASSERT_TRUE(section->modelSizeLine());
  EXPECT_EQ(section->modelSizeLine()->text(), "2 m wide × 1 m deep × 4 m tall");
  EXPECT_FALSE(section->heightField()) << "a model gives the size";
  EXPECT_EQ(section->diagram(), nullptr) << "an object with a model shows the model";
  ModelOrbitPreview* orbit = section->orbitPreview();
  ASSERT_NE(orbit, nullptr);
  EXPECT_TRUE(orbit->isVisible());
  ASSERT_TRUE(orbit->modelSize()) << "fitted to the model";
  // The size the view was first fitted to, kept to show that a later resize does not fit it again.
  const double firstSize = *orbit->modelSize();
  ASSERT_TRUE(section->modelCard());
  ASSERT_TRUE(section->modelCard()->adjustButton());
  section->modelCard()->adjustButton()->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(section->modelSizeRow());
  snapshot(*section, "dimensions_model");

  DecimalField* height = section->modelSizeRow()->heightField();
  height->input()->setFocus();
  height->input()->selectAll();
  QTest::keyClicks(height->input(), "8");
  // Until the commit the text is only pending, so half-typed numbers do not rescale the model.
  EXPECT_TRUE(height->hasPendingText()) << "the model size waits for the commit";
  // The factor is 8 / 4 = 2, and the link applies it to the width too: 2 m becomes 4 m.
  height->commit();
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(*record.height, 8);
  EXPECT_DOUBLE_EQ(*record.width, 4) << "linked: 2 m wide and 4 m high becomes 4 m wide at 8 m";
  EXPECT_EQ(section->orbitPreview(), orbit) << "the view outlives the rebuild";
  // Had the view been fitted again to the doubled model, it would look the same size as before.
  EXPECT_EQ(orbit->modelSize(), firstSize) << "and draws the larger model larger";
  snapshot(*section, "dimensions_model_resized");

  section->modelCard()->removeButton()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(record.model, std::nullopt);
  EXPECT_DOUBLE_EQ(*record.width, 4) << "the dimensions the model gave stay";
  // Without a model the object goes back to the side view, so the two views are swapped.
  EXPECT_EQ(section->orbitPreview(), nullptr);
  EXPECT_NE(section->diagram(), nullptr);
}

TEST_F(MarkerDimensionsSectionTest, ACameraSpotAboveSeaLevelShowsItsGround) {
  // With this icon the marker counts as a camera spot: it has an area diameter and no object
  // height, and the base label speaks of flying height.
  record.icon = 216;
  record.bottomHeight = 2.5;
  // For a camera spot the record's width holds the area diameter, as the area field below shows.
  record.width = 30;
  auto section = open();
  EXPECT_EQ(dimensionsCardTitle(section.get(), record), "Height & Area");
  EXPECT_EQ(dimensionsCardSummary(section.get(), record), "+2.50 m");
  EXPECT_EQ(section->referenceCard()->baseField()->label()->text(), "Drone flying height");
  ASSERT_TRUE(section->areaField());
  EXPECT_EQ(section->areaField()->input()->text(), "30");
  EXPECT_FALSE(section->heightField());

  // No ground yet: the switch stays (the error state).
  section->referenceCard()->seaButton()->click();
  QCoreApplication::processEvents();
  // Turning the height into an elevation needs a ground reading to add, so the click leaves the
  // reference as it was.
  EXPECT_FALSE(record.fromSeaLevel);
  snapshot(*section, "dimensions_camera_no_ground");

  // The first argument is the list of readings, the second the single one taken as the ground.
  section->state().applyRefreshResult({{common::ElevationSource::srtm90, 100.567}}, {{common::ElevationSource::srtm90, 100.567}});
  section->state().toggleBaseReference(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(record.fromSeaLevel);
  // 2.5 m above ground plus 100.567 m of ground is 103.067, kept as 103.07. The camera stays where
  // it is; only the reference of the number changes.
  EXPECT_DOUBLE_EQ(*record.bottomHeight, 103.07);
  // Switching by hand also stores the choice, which new markers start from.
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefMarkerBaseAboveSeaLevel), true);
  EXPECT_EQ(section->referenceCard()->baseField()->label()->text(), "Drone flying elevation");
  EXPECT_EQ(section->referenceCard()->baseField()->step(), 0.1);
  ASSERT_TRUE(section->referenceCard()->groundDisplay());
  ASSERT_TRUE(section->referenceCard()->groundDisplay()->valueLabel());
  EXPECT_EQ(section->referenceCard()->groundDisplay()->valueLabel()->text(), "100.57 m");
  ASSERT_TRUE(section->referenceCard()->groundDisplay()->sourceLabel());
  EXPECT_EQ(section->referenceCard()->groundDisplay()->sourceLabel()->text(), "Srtm90");
  EXPECT_EQ(section->referenceCard()->seaLevelNote()->textLabel()->text(), "Camera at 103.07 m above sea level");
  EXPECT_EQ(dimensionsCardSummary(section.get(), record), "103.07 m");
  snapshot(*section, "dimensions_camera_sea_level");
}

TEST_F(MarkerDimensionsSectionTest, ImportFailuresHaveTheirTexts) {
  // The texts are looked up through the window, where SetUp provided them.
  const l10n::viviz::Messages texts(*common::appMessagesOf(&window));
  EXPECT_EQ(modelImportErrorText(texts, map::ModelMeshIssue::tooLarge), "This model is too large to import.");
  EXPECT_EQ(modelImportErrorText(texts, map::ModelMeshIssue::tooManyFaces),
            "This model has too many faces. Use a simpler model with 20000 faces or fewer.");
  EXPECT_EQ(modelImportErrorText(texts, map::ModelMeshIssue::noGeometry), "No 3D geometry found in that file.");
  // A failure without a known issue gets the same text as a file without geometry.
  EXPECT_EQ(modelImportErrorText(texts, std::nullopt), "No 3D geometry found in that file.");
  EXPECT_EQ(texts.meModelChooseFile(), "Please choose an .obj, .stl, .dae, .fbx, .usdz, .gltf, or .glb model file.");
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

// A new marker takes the base reference the user chose last: above sea level
// puts its base on the first ground reading, unless it moved or was edited.
TEST_F(MarkerDimensionsSectionTest, ANewMarkerStartsAboveSeaLevelWhenThatWasTheLastChoice) {
  const std::vector<common::ElevationReading> ground{{common::ElevationSource::srtm90, 100.567}};
  struct Case {
    const char* name;
    bool rememberedAboveSea;
    bool moveFirst;
    bool applicable;
    bool expectAboveSea;
  };
  // Only the first case meets all the conditions: the remembered choice is above sea level, the
  // marker has not moved and the caller still allows the change. The others each break one of
  // them.
  for (const Case& c : {Case{"last choice above sea level", true, false, true, true},
                        Case{"last choice above ground", false, false, true, false},
                        Case{"moved before the reading", true, true, true, false},
                        Case{"edited or saving meanwhile", true, false, false, false}}) {
    SCOPED_TRACE(c.name);
    forgetBaseAboveSeaLevelForTesting();
    // The choice has to be stored before the starting height is applied below, as that is what
    // decides the reference.
    rememberBaseAboveSeaLevel(c.rememberedAboveSea);
    record = newMarkerRecord({46.5, 7.9});
    record.bottomHeight = 2.4;
    auto section = open();
    int applied = 0;
    // Only registers the wish; open has already waited out the first refresh, so nothing happens
    // until the next reading. The first callback is asked whether the change is still allowed, the
    // second reports that it was made.
    section->state().applyStartingBaseHeight([&] { return c.applicable; }, [&] { ++applied; });
    // The move comes after the request and before the reading, so the ground about to arrive was
    // asked for at another position.
    if (c.moveFirst) record.position = {46.6, 7.9};
    section->state().applyRefreshResult(ground, ground.front());
    EXPECT_EQ(record.fromSeaLevel, c.expectAboveSea);
    // 2.4 + 100.567 = 102.967, which becomes 102.97. In the other cases the height stays 2.4 above
    // ground.
    EXPECT_DOUBLE_EQ(record.bottomHeight.value_or(-1), c.expectAboveSea ? 102.97 : 2.4) << "rounded to centimetres";
    EXPECT_EQ(applied, c.expectAboveSea ? 1 : 0);
    // A later reading changes nothing more.
    section->state().applyRefreshResult(ground, ground.front());
    // The start is used up by the first reading. Applying it again would add the ground a second
    // time, to about 203.5 m.
    EXPECT_EQ(applied, c.expectAboveSea ? 1 : 0);
  }
}

}  // namespace
}  // namespace orvane::user_data
