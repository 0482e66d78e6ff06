/*
 * Drives the marker editor page inside a started app and checks what each action leaves in the
 * record, the widgets, the dialogs and the user data store. A test opens the page either through
 * its named route, which hands the record over as JSON, or directly with a shared record, whose
 * changes the test then sees through its own pointer. Clicks go to real widgets, after which the
 * test settles the event loop and steps the clock by hand where a transition has to finish.
 * Publishing, saving, picking images, reading scripts and reading elevations are replaced by small
 * local functions, so outcomes are fixed. The editor store and the image picker are global, so the
 * fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "common/models/core/model_script_port.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "platform/core/async.h"
#include "map/surface/ports.h"
#include "map/surface/ui/add_marker_from_selection.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "common/widgets/dialogs/image_picker.h"
#include "platform/core/platform_error.h"
#include "user_data/marker_editor/marker_photo_adding.h"
#include "user_data/marker_editor/model_attachment_ports.h"
#include "user_data/marker_editor/marker_rating_choice.h"
#include "platform/core/frame_scheduler.h"
#include "user_data/marker_editor/ui/elevation_sources_sheet.h"
#include "user_data/marker_editor/ui/height_reference_card.h"
#include "user_data/marker_editor/ui/marker_dimensions_section.h"
#include "user_data/marker_editor/ui/marker_editor_header_bar.h"
#include "user_data/marker_editor/ui/marker_photo_tiles.h"
#include "user_data/marker_editor/ui/tag_controls.h"
#include "user_data/marker_editor/ui/marker_editor_dialogs.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/marker_editor/ui/marker_identity_section.h"
#include "user_data/marker_editor/ui/marker_notes_section.h"
#include "user_data/marker_editor/ui/marker_options_section.h"
#include "user_data/marker_editor/ui/marker_photo_viewer.h"
#include "user_data/marker_editor/ui/marker_photos_section.h"
#include "user_data/marker_editor/ui/marker_position_section.h"
#include "user_data/marker_editor/ui/marker_ratings_section.h"
#include "user_data/marker_editor/ui/marker_tags_section.h"
#include "user_data/marker_editor/ui/model_card.h"
#include "user_data/marker_editor/ui/model_source_sheet.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/markers/marker_records.h"
#include "user_data/model_builder/core/block_catalogue.h"
#include "user_data/model_builder/ui/marker_model_builder_page.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// Writes a small photo into the marker pictures folder.
std::string writePhoto(const std::string& name, QColor colour) {
  // The size is far below the 2400 pixel limit the photo test expects, and wider than high, so a
  // thumbnail or viewer has an aspect ratio to keep.
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(colour);
  // The returned name is relative to the pictures folder, which is the form a record keeps in its
  // pictures list.
  const std::filesystem::path file = markerPicturesDirectory() / name;
  // A failed write is reported without ending the helper, so the caller still gets the name and
  // the test goes on to fail where the photo is used.
  EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "JPEG"));
  return name;
}

// Builds the marker that counts as already stored: it has a sid, two tags, notes, two ratings and
// three photos. Each call writes the photo files again, so a test that deletes one does not
// disturb the next test that calls this.
MarkerRecord storedMarker() {
  MarkerRecord record = newMarkerRecord({47.5, 8.25}, {.sid = std::string("m1"), .title = "Old mill", .icon = 305});
  record.tags = {"Sunset", "river"};
  record.description = "Best light in the evening.";
  applyRatingChoice(record, kRatingKinds[0], 4);
  applyRatingChoice(record, kRatingKinds[3], 1);
  for (int i = 0; i < 3; ++i) {
    // The names run from m_test0.jpg to m_test2.jpg, with hues 0, 90 and 180 so that the photos
    // can be told apart in a snapshot. Tests refer to these names directly.
    record.pictures.push_back(writePhoto("m_test" + std::to_string(i) + ".jpg", QColor::fromHsv(i * 90, 160, 200)));
  }
  return record;
}

// An image picker that hands out prepared images, fitted as the platform's
// picker fits them, or fails as told.
class FakePicker : public common::ImagePicker {
 public:
  // The raw picks, given before the call. They are fitted again on every call and stay here until
  // a test replaces them.
  std::vector<common::PickedImageFile> images;
  // While this is set, every pick fails with it. A test has to reset it before a pick can succeed.
  std::optional<platform::PlatformError> failure;
  // The arguments of the latest call, kept so that a test can check what the page asked for. The
  // limit is only noted here and does not shorten the list.
  int askedLimit = 0, askedDimension = 0, askedQuality = 0;
  QCoro::Task<std::vector<common::PickedImageFile>> pickImages(const QWidget*, int limit, int maxDimension,
                                                               int quality) override {
    // The arguments are noted before the failure check, so they are up to date even when the pick
    // throws.
    askedLimit = limit;
    askedDimension = maxDimension;
    askedQuality = quality;
    // The function is a coroutine, so the exception is held in the task and reaches the caller
    // where it awaits, as the failure of an asynchronous picker would.
    if (failure) throw *failure;
    std::vector<common::PickedImageFile> fitted;
    for (const common::PickedImageFile& image : images) {
      // An image that cannot be fitted is left out without an error, so the answer may be shorter
      // than the list of picks.
      if (auto fit = common::fitPickedImage(image.baseName, image.bytes, maxDimension, quality)) {
        fitted.push_back(std::move(*fit));
      }
    }
    co_return fitted;
  }
};

// Adds to the app start fixture the two ways of opening the editor and the helpers for clicking,
// expanding sections and reading the toast. The helpers settle after acting, so a test can check
// the result on the next line.
class MarkerEditorPageTest : public orvane::testing::AppStartTest {
 protected:
  // The view is lower than the expanded page, which is why tests scroll a section into view before
  // they click or photograph it.
  QSize viewSize() const override { return {480, 900}; }
  void TearDown() override {
    // Tests replace the store's publish functions and leave them in place. Without this reset, the
    // lambdas of one test would answer the next one's publish. Both resets come before the base
    // class takes the app down.
    markerEditorStore() = defaultMarkerEditorStore();
    common::setImagePicker(nullptr);
    AppStartTest::TearDown();
  }
  // Opens the editor by name with the record turned into JSON. The page therefore edits its own
  // copy, and the record passed in does not show later changes. Answers null when another page is
  // on top.
  MarkerEditorPageView* openByRoute(const MarkerRecord& record, std::string entry = "") {
    // A marker without a sid sends null for it, and the page then opens as a new marker. The task
    // stays in the member because it finishes only when the page is left, with the page's answer.
    opened = root->navigator().pushNamed(
        kMarkerEditorRoute,
        {{"sid", record.sid ? json(*record.sid) : json()}, {"record", json(markerToJson(record))}, {"entry", entry}});
    settle();
    // The task of an open editor is still waiting. If it is ready this early, the route ended at
    // once, and running it brings out the exception that would otherwise show only as a missing
    // page.
    if (opened.isReady()) {
      try {
        orvane::testing::runTask(std::move(opened));
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    }
    return dynamic_cast<MarkerEditorPageView*>(currentPage());
  }
  // Opens the editor on the very record the test holds, so edits can be read from the shared
  // pointer without saving. The save function may be left empty when the test never saves.
  MarkerEditorPageView* openLive(std::shared_ptr<MarkerRecord> record, bool isNew,
                                 std::function<QCoro::Task<>(MarkerRecord)> onSave = {}) {
    MarkerEditorPage page{.record = std::move(record), .isNew = isNew, .onSave = std::move(onSave)};
    page.positionOrigin = PositionOrigin::selectedPoint;
    opened = openMarkerEditorPage(&root->navigator(), std::move(page));
    settle();
    return dynamic_cast<MarkerEditorPageView*>(currentPage());
  }
  void click(QWidget* target) {
    // A fatal assertion ends only the function it stands in. A missing widget marks the test as
    // failed but the test body continues after the click.
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  void expandAll(MarkerEditorPageView& page) {
    // Toggling flips the state, so a section that is already open must be skipped or it would
    // close.
    for (QWidget* card : page.sections()) {
      auto* section = dynamic_cast<MarkerEditorSection*>(card);
      if (section != nullptr && !section->isExpanded()) section->toggle();
    }
    // Steps past the expansion, so that positions and snapshots are taken from the final heights.
    clock.advance(std::chrono::milliseconds(300));
    settle();
  }
  // Gives the text of the first visible toast, or an empty string when there is none. Hidden cards
  // are skipped because a toast that has gone may still be a child of the view.
  QString toastText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      auto* card = dynamic_cast<common::ToastCard*>(child);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
  // The task of the editor opened last. Running it to the end gives the answer of the page, and
  // that moves it out, so it can be read once per opening.
  QCoro::Task<json> opened;
};

TEST_F(MarkerEditorPageTest, TheMarkerSheetsRouteOpensAStoredMarkerWithItsSections) {
  MarkerEditorPageView* page = openByRoute(storedMarker());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleLabel()->text(), "Edit marker");
  EXPECT_EQ(page->subtitleLabel()->text(), "Old mill");
  EXPECT_NE(page->deleteButton(), nullptr);
  std::vector<QString> ids;
  for (QWidget* card : page->sections()) ids.push_back(card->objectName());
  // The comparison covers the order as well as the set, so moving a section on the page fails
  // here.
  EXPECT_EQ(ids, (std::vector<QString>{"section_identity", "section_options", "section_position", "section_dimensions", "section_tags",
                                       "section_photos", "section_ratings", "section_notes"}));
  auto* photos = dynamic_cast<MarkerPhotosSection*>(page->section("photos"));
  ASSERT_NE(photos, nullptr);
  // The summaries follow the stored marker: three photos, two tags, and notes that are only
  // reported as present.
  EXPECT_EQ(photos->summary(), QString("3"));
  EXPECT_EQ(dynamic_cast<MarkerTagsSection*>(page->section("tags"))->summary(), QString("2"));
  EXPECT_EQ(dynamic_cast<MarkerNotesSection*>(page->section("notes"))->summary(), QString("Added"));
  auto* ratings = dynamic_cast<MarkerRatingsSection*>(page->section("ratings"));
  EXPECT_EQ(ratings->row(RatingScale::scenic)->badgeText(), "Highlight");
  EXPECT_EQ(ratings->row(RatingScale::road)->badgeText(), "Not set");
  expandAll(*page);
  snapshot("marker_editor_stored_marker");
  // The page is higher than the view, so the second snapshot is taken from the bottom end to cover
  // the last sections.
  page->scrollArea()->verticalScrollBar()->setValue(page->scrollArea()->verticalScrollBar()->maximum());
  settle();
  snapshot("marker_editor_stored_marker_lower");
  // Nothing changed: back leaves at once.
  click(page->backButton());
  // The page leaves with a transition, so the page below becomes the current one only after time
  // has passed.
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_NE(currentPage(), page);
}

TEST_F(MarkerEditorPageTest, ANewMarkerAsksBeforeLeavingAndDiscardLeavesTheRecordAsItWas) {
  // No sid is given and the page is opened as new, which is what makes the title read "Add marker"
  // and leaves out the delete button.
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({35.0, 139.0}, {.title = "Pier"}));
  MarkerEditorPageView* page = openLive(record, true);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleLabel()->text(), "Add marker");
  EXPECT_EQ(page->deleteButton(), nullptr);
  snapshot("marker_editor_new_marker");
  page->nameEdit()->setText("Pier at dawn");
  // The name was changed through its field, and this tag goes past the tag editor straight into
  // the record. Discarding has to undo both kinds of change.
  page->state().record().tags.push_back("x");
  click(page->backButton());
  QWidget* dialog = currentPage();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "MarkerSaveChangesDialog");
  click(dialog->findChild<QPushButton*>("action_1"));  // Discard
  clock.advance(std::chrono::milliseconds(400));
  settle();
  // The test and the page share this record, so the old title can only be here if discarding put
  // it back.
  EXPECT_EQ(record->title, "Pier");
  EXPECT_TRUE(record->tags.empty());
}

TEST_F(MarkerEditorPageTest, AFailedSaveStaysOnThePageAndSaysWhy) {
  auto record = std::make_shared<MarkerRecord>(storedMarker());
  MarkerEditorPageView* page = openLive(record, false, [](MarkerRecord) -> QCoro::Task<> {
    throw std::runtime_error("The user data store is full");
    // This line is never reached, but it makes the lambda a coroutine. Without it the exception
    // would leave the call itself instead of the awaited task.
    co_return;
  });
  ASSERT_NE(page, nullptr);
  page->nameEdit()->setText("Old mill (north)");
  click(page->saveButton());
  EXPECT_EQ(currentPage(), page);
  // After a failure the page must be usable again: busy has to be cleared so that saving can be
  // repeated, and leaving must not be allowed yet, because the new name is still unsaved.
  EXPECT_FALSE(page->state().busy);
  EXPECT_FALSE(page->state().leaveAllowed);
  EXPECT_EQ(toastText(), "Could not save marker: The user data store is full");
  snapshot("marker_editor_save_failed");
}

TEST_F(MarkerEditorPageTest, SavingStoresTheMarkerAndAnswersTheOpener) {
  // There is no sid, so the route treats the marker as new and the save has to give it one.
  MarkerRecord marker = newMarkerRecord({46.0, 7.0}, {.title = "Lake"});
  MarkerEditorPageView* page = openByRoute(marker);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleLabel()->text(), "Add marker");
  // The surrounding blanks are there on purpose: the answer and the stored title are both expected
  // to read "Lake view".
  page->nameEdit()->setText("  Lake view ");
  auto* position = dynamic_cast<MarkerPositionSection*>(page->section("position"));
  position->latitudeField()->setText("46.5");
  // Setting the text only fills the field. The position changes when it is applied, and the
  // longitude keeps its 7.0.
  position->apply();
  click(page->saveButton());
  // Saving closes the page, which finishes the route's task with a JSON object holding the name,
  // the sid and whether the marker was added.
  const json result = orvane::testing::runTask(std::move(opened));
  ASSERT_TRUE(result.is_object());
  EXPECT_EQ(result["name"], "Lake view");
  EXPECT_EQ(result["added"], true);
  const std::string sid = result["sid"].get<std::string>();
  // Reads the marker back under the sid from the answer, which proves that it reached the store
  // and not just the page's copy.
  const std::optional<MarkerRecord> stored = orvane::testing::runTask(loadMarkerRecord(userDataSyncService(), sid));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->title, "Lake view");
  EXPECT_NEAR(stored->position.latitude, 46.5, 1e-9);
}

TEST_F(MarkerEditorPageTest, PositionOptionsTagsAndRatingsWriteIntoTheRecord) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("s"), .title = "T"}));
  MarkerEditorPageView* page = openLive(record, false);
  ASSERT_NE(page, nullptr);
  auto* position = dynamic_cast<MarkerPositionSection*>(page->section("position"));
  int moved = 0;
  // These are the record's own coordinates, so applying them must not count as a change.
  position->latitudeField()->setText("47.5");
  position->longitudeField()->setText("8.25");
  position->apply();
  EXPECT_FALSE(page->state().hasUnsavedChanges()) << "the same position is no move";
  // The longitude is still valid here, so the unreadable latitude alone is enough to mark the
  // section as invalid.
  position->latitudeField()->setText("north");
  position->apply();
  EXPECT_TRUE(position->isInvalid());
  EXPECT_FALSE(position->errorLine()->isHidden());
  // The latitude still reads "north". An empty field counts as unfinished input, and that takes
  // precedence over the error of the other one.
  position->longitudeField()->clear();
  position->apply();
  EXPECT_FALSE(position->isInvalid()) << "an empty field hides the error";
  record->position = {47.123, 8.5};
  // Writing to the record directly tells nobody. This call is what makes the sections read it
  // again, and the fields then show 47.123 and 8.5 without padding zeros.
  page->state().changed();
  settle();
  EXPECT_EQ(position->latitudeField()->text(), "47.123");
  EXPECT_EQ(position->longitudeField()->text(), "8.5");
  (void)moved;

  auto* options = dynamic_cast<MarkerOptionsSection*>(page->section("options"));
  EXPECT_EQ(options->summary(), QString("0 on"));
  options->flagSwitch(1)->setOn(true);
  // Setting the visibility through the state also notes that it was chosen by hand, which the
  // record keeps in a flag of its own.
  page->state().setViewfinderVisibility(true);
  settle();
  EXPECT_TRUE(record->viewfinderVisibilityManuallySet);
  EXPECT_EQ(options->summary(), QString("1 on"));

  auto* tags = dynamic_cast<MarkerTagsSection*>(page->section("tags"));
  tags->editor()->setKnownTags({"sunrise", "Sunset", "beach"});
  // Matching ignores case: "SUN" finds "sunrise" and "Sunset" in the order of the known tags, and
  // "beach" drops out.
  tags->editor()->input()->setText("SUN");
  EXPECT_EQ(tags->editor()->suggestionsHeader(), "Suggestions");
  EXPECT_EQ(tags->editor()->suggestions(), (std::vector<std::string>{"sunrise", "Sunset"}));
  // A comma does not separate tags. It is dropped, the run of blanks shrinks to one and the end is
  // trimmed, so "Sunset,  beach " becomes the single tag "Sunset beach".
  tags->editor()->addTagText("Sunset,  beach ");
  EXPECT_EQ(record->tags, (std::vector<std::string>{"Sunset beach"}));
  EXPECT_EQ(tags->summary(), QString("1"));
  EXPECT_TRUE(tags->editor()->input()->text().isEmpty());

  auto* ratings = dynamic_cast<MarkerRatingsSection*>(page->section("ratings"));
  ratings->choose(kRatingKinds[1], 2);
  EXPECT_TRUE(record->ratingsExplicit);
  EXPECT_EQ(ratings->row(RatingScale::photographic)->badgeText(), "Good");
  // The default of -1 is no rating used here, so a missing key fails the comparison instead of
  // passing by chance.
  EXPECT_EQ(markerToJson(*record).value("photographic", -1), 2);
}

TEST_F(MarkerEditorPageTest, PhotosAddRemoveAndTheViewerCounter) {
  auto record = std::make_shared<MarkerRecord>(storedMarker());
  // The framing refers to the second photo of the marker, which is what protects that photo from
  // removal further down.
  MarkerShot framing;
  framing.id = "f";
  framing.pictures = {"m_test1.jpg"};
  record->shots.push_back(framing);
  MarkerEditorPageView* page = openLive(record, false);
  auto* photos = dynamic_cast<MarkerPhotosSection*>(page->section("photos"));
  ASSERT_NE(photos, nullptr);
  // A cancelled pick is silent; a denied permission is shown.
  auto picker = std::make_unique<FakePicker>();
  // The picker is handed over in the next line. This plain pointer stays usable until another
  // picker is set, which happens in the teardown.
  FakePicker* fake = picker.get();
  common::setImagePicker(std::move(picker));
  // This error is how the picker reports that the user chose nothing, so no message may appear.
  // The error further down has another code and text and must be shown.
  fake->failure = platform::PlatformError("picker", "Image not selected");
  orvane::testing::runTask(photos->addMarkerPhotos());
  settle();
  EXPECT_TRUE(toastText().isEmpty());
  fake->failure = platform::PlatformError("denied", "Permission denied");
  orvane::testing::runTask(photos->addMarkerPhotos());
  settle();
  EXPECT_TRUE(toastText().startsWith("Could not add photos: ")) << toastText().toStdString();
  EXPECT_TRUE(toastText().contains("Permission denied"));
  // Without the reset the next pick would throw the permission error again.
  fake->failure.reset();
  // Both sides are chosen to test the fitting: 3000 by 1500 limited to 2400 is a factor of 0.8,
  // which gives the 2400 by 1200 checked below.
  QImage big(3000, 1500, QImage::Format_RGB32);
  big.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer pngBuffer(&png);
  pngBuffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(big.save(&pngBuffer, "PNG"));
  fake->images = {{"IMG_0042.PNG", png.toStdString()}};
  orvane::testing::runTask(photos->addMarkerPhotos());
  settle();
  EXPECT_EQ(fake->askedLimit, 10);
  EXPECT_EQ(fake->askedDimension, 2400);
  EXPECT_EQ(fake->askedQuality, 85);
  // Three photos came with the marker and one was added. The check is fatal because the next line
  // takes the last entry as the added one.
  ASSERT_EQ(record->pictures.size(), 4u);
  const std::string added = record->pictures.back();
  // The section remembers which photos were added while the page is open. Removal depends on it:
  // only such a photo loses its file together with its entry.
  EXPECT_EQ(photos->addedWhileOpen().count(added), 1u);
  const QImage stored(QString::fromStdString(markerPictureFile(added)->string()));
  EXPECT_EQ(stored.width(), 2400);
  EXPECT_EQ(stored.height(), 1200);

  // A photo of a framing is kept without a question.
  orvane::testing::runTask(photos->removeMarkerPhoto("m_test1.jpg"));
  EXPECT_EQ(record->pictures.size(), 4u);
  // Removing one that was there keeps its file; one added now loses it.
  platform::runDetached(photos->removeMarkerPhoto("m_test0.jpg"));
  settle();
  click(currentPage()->findChild<QPushButton*>("action_1"));
  // The entry is gone from the record but the file must remain, because the stored marker still
  // refers to it until the change is saved.
  EXPECT_TRUE(markerPictureFile("m_test0.jpg").has_value());
  platform::runDetached(photos->removeMarkerPhoto(added));
  settle();
  click(currentPage()->findChild<QPushButton*>("action_1"));
  EXPECT_FALSE(markerPictureFile(added).has_value());
  EXPECT_EQ(record->pictures, (std::vector<std::string>{"m_test1.jpg", "m_test2.jpg"}));

  // The index counts from zero, so 1 is the second of the two photos left and the counter reads "2
  // / 2".
  platform::runDetached(photos->openViewer(1));
  settle();
  auto* viewer = dynamic_cast<MarkerPhotoViewer*>(currentPage());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->counterText(), "2 / 2");
  snapshot("marker_editor_photo_viewer");
}

TEST_F(MarkerEditorPageTest, TheHomeMapsAddMarkerOpensTheEditor) {
  // The map reaches the editor through this port, so the check makes sure that app start has
  // filled it before it is called.
  ASSERT_TRUE(static_cast<bool>(map::markerEditorPort.get().openMarkerEditor));
  platform::runDetached(map::markerEditorPort.get().openMarkerEditor(&root->navigator(), {40.0, -3.0}, "Plaza", "cameraPin", {}));
  settle();
  auto* page = dynamic_cast<MarkerEditorPageView*>(currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleLabel()->text(), "Add marker");
  EXPECT_EQ(page->nameEdit()->text(), "Plaza");
}

TEST_F(MarkerEditorPageTest, AMeasuredMarkerOpensWithItsHeightAndWidth) {
  ASSERT_TRUE(static_cast<bool>(map::markerEditorPort.get().openSizedMarkerEditor));
  // The call passes a position, then 63.5 as height and 5 as width. No name is passed, so the name
  // field is expected to be empty.
  platform::runDetached(
      map::markerEditorPort.get().openSizedMarkerEditor(&root->navigator(), {46.5, 7.9}, 63.5, 5, "twoStation"));
  settle();
  auto* page = dynamic_cast<MarkerEditorPageView*>(currentPage());
  ASSERT_NE(page, nullptr);
  const MarkerRecord& record = page->state().record();
  EXPECT_EQ(record.position, (common::GeoPoint{46.5, 7.9}));
  EXPECT_EQ(record.height, 63.5);
  EXPECT_EQ(record.width, 5);
  EXPECT_EQ(page->nameEdit()->text(), "");
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

TEST_F(MarkerEditorPageTest, PublishingAnUnnamedGeneralMarkerShowsTheChecklist) {
  // The marker has a sid but no title, and the missing name is what has to turn up in the
  // checklist in place of the publish question.
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("p")}));
  MarkerEditorPageView* page = openLive(record, false);
  ASSERT_NE(page, nullptr);
  click(page->publishButton());
  QWidget* dialog = currentPage();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "MarkerPublishChecklistDialog");
  const auto labels = dialog->findChildren<QLabel*>();
  // Searches all labels by text, so the check does not depend on where the entry stands in the
  // list.
  const bool named = std::any_of(labels.begin(), labels.end(),
                                 [](const QLabel* label) { return label->text() == "Name the marker"; });
  EXPECT_TRUE(named);
  snapshot("marker_editor_publish_checklist");
}

TEST_F(MarkerEditorPageTest, ThePublishQuestionNamesTheFramingNotice) {
  // The dialogs are only built here, not shown, so their texts can be compared without any
  // clicking.
  const EditorDialog plain = buildPublishConfirmationDialog(&root->navigator(), false, false);
  EXPECT_EQ(plain.title, "Publish marker?");
  EXPECT_EQ(plain.text, QString("This marker will be uploaded for admin review. If approved, everyone will be able to "
                                "see it."));
  // With both flags set the text has two paragraphs: the immediate approval and the note that
  // framings stay private. Neither appears in the plain case above.
  const EditorDialog framed = buildPublishConfirmationDialog(&root->navigator(), true, true);
  EXPECT_EQ(framed.text, QString("This marker will be uploaded and approved immediately.\n\nFramings remain in your "
                                 "private marker. The public marker service does not support publishing them yet."));
  // A title of blanks counts as no name, so the question falls back to "This marker". Below, "
  // Mill " is trimmed before it is quoted.
  MarkerRecord unnamed = newMarkerRecord({1, 2}, {.title = "  "});
  EXPECT_EQ(buildDeleteMarkerDialog(&root->navigator(), unnamed, false).text, QString("This marker will be deleted."));
  unnamed.title = " Mill ";
  EXPECT_EQ(buildDeleteMarkerDialog(&root->navigator(), unnamed, false).text, QString("“Mill” will be deleted."));
  EXPECT_EQ(buildDeleteMarkerDialog(&root->navigator(), unnamed, true).actions.size(), 3u);
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

TEST_F(MarkerEditorPageTest, TheIconPickerOpensOnTheMarkersGroupAndAPickSetsTheIcon) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("i"), .icon = 305}));
  record->width = 4.0;
  MarkerEditorPageView* page = openLive(record, false);
  ASSERT_NE(page, nullptr);
  auto* identity = dynamic_cast<MarkerIdentitySection*>(page->section("identity"));
  ASSERT_NE(identity, nullptr);
  const auto selected = std::find_if(identity->tabs().begin(), identity->tabs().end(),
                                     [](const IconCategoryTab* tab) { return tab->isSelected(); });
  ASSERT_NE(selected, identity->tabs().end());
  EXPECT_EQ((*selected)->text(), "Building");
  EXPECT_TRUE(record->showInViewfinder);
  // Nobody has chosen the visibility by hand in this test, so picking an icon brings the default
  // of that icon along and switches the viewfinder off.
  identity->pickIcon(210);
  settle();
  EXPECT_EQ(record->icon, 210);
  EXPECT_FALSE(record->showInViewfinder) << "a travel icon is not shown in the viewfinder by default";
  EXPECT_TRUE(page->state().hasUnsavedChanges());
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

TEST_F(MarkerEditorPageTest, TheFullScreenNotesKeepTheTextWhicheverWayTheyClose) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("n")}));
  MarkerEditorPageView* page = openLive(record, false);
  ASSERT_NE(page, nullptr);
  auto* notes = dynamic_cast<MarkerNotesSection*>(page->section("notes"));
  ASSERT_NE(notes, nullptr);
  // The notes are set through the state's field, which the section and the full-screen editor
  // share. A summary without a value means that the section shows none.
  page->state().notesField().setText("   ");
  settle();
  EXPECT_FALSE(notes->summary()) << "blanks are no notes";
  page->state().notesField().setText("a");
  settle();
  EXPECT_EQ(notes->summary(), QString("Added"));
  click(notes->expandButton());
  auto* editor = dynamic_cast<MarkerNotesEditor*>(currentPage());
  ASSERT_NE(editor, nullptr);
  editor->field()->setPlainText("Low tide at six.");
  // The editor is left by its close button, without a separate step to accept the text. The text
  // must still arrive in the state and in the small field on the page.
  click(editor->findChild<QToolButton*>("closeNotes"));
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(page->state().notesField().text(), "Low tide at six.");
  EXPECT_EQ(notes->field()->toPlainText(), "Low tide at six.");
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

// A stand-in script reader: every "cu <size>" line stacks a cube of that size
// in metres (the mesh is in millimetres).
void fillCubes(common::ModelScriptPort& port) {
  // Replaces the script reader by one that needs no block definitions. For "cu 20" the cube
  // reaches from -10000 to 10000 sideways and from 0 to 20000 upwards, and a second cube would
  // start at 20000.
  port.parseObjExScript = [](std::string_view text) {
    common::MeshModel mesh;
    double base = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
      std::istringstream in(line);
      std::string word;
      double size = 0;
      // Anything but a cube line is skipped. The heading "# file units = m" ends here because
      // "file" cannot be read as a number.
      if (!(in >> word >> size) || word != "cu") continue;
      const double h = size * 1000;
      // The vertices lie in one flat list of coordinates, three per point, so the division gives
      // the index of this cube's first corner: 0 for the first cube and 8 for the second.
      const int first = static_cast<int>(mesh.vertices.size() / 3);
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose the side on each axis. Corner 5 is binary
        // 101, so it lies at plus x, minus y and at the top.
        mesh.vertices.insert(mesh.vertices.end(),
                             {(corner & 1 ? h : -h) / 2, (corner & 2 ? h : -h) / 2, base + (corner & 4 ? h : 0)});
      }
      // Each face lists its corners around the edge: neighbours differ in one bit. Sorting 0, 1,
      // 3, 2 into 0, 1, 2, 3 would make the outline cross itself.
      for (const auto& face : std::vector<std::vector<int>>{{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}) {
        std::vector<int> indices;
        for (int i : face) indices.push_back(first + i);
        mesh.faces.push_back(indices);
      }
      // Raises the floor for the next cube, which is what stacks them.
      base += h;
    }
    return mesh;
  };
}

TEST_F(MarkerEditorPageTest, TheModelCardOpensTheBuilderAndItsSavedTextBecomesTheModel) {
  // The fill is a named object so that the reader stays in place through all three visits to the
  // builder.
  orvane::testing::ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillCubes);
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}, {.sid = std::string("m7"), .title = "Tower"}));
  MarkerEditorPageView* page = openLive(record, false);
  ASSERT_NE(page, nullptr);
  expandAll(*page);
  auto* dimensions = page->dimensionsSection();
  ASSERT_NE(dimensions, nullptr);
  // Goes from the editor to the builder the way a user does and gives back the builder page, or
  // null. It uses the non-fatal checks because the fatal ones cannot stand in a function that
  // returns a value. The caller checks the pointer.
  const auto builder = [&]() -> MarkerModelBuilderPage* {
    // The card is asked for anew on each visit, so the test does not hold on to one from before a
    // save.
    auto* card = page->dimensionsSection()->modelCard();
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    QWidget* choose = card->face();
    page->scrollArea()->ensureWidgetVisible(choose);
    settle();
    click(choose);
    clock.advance(std::chrono::milliseconds(400));
    settle();
    // Without a block model the source sheet asks first.
    if (auto* sheet = dynamic_cast<ModelSourceSheet*>(view->findChild<QWidget*>("modelSourceSheet")); sheet != nullptr && sheet->isVisible()) {
      // The sheet appears only while no block model is attached, so the second and third visits,
      // which start with one, go past this step.
      click(sheet->buildTile());
      clock.advance(std::chrono::milliseconds(400));
      settle();
    }
    auto* opened = dynamic_cast<MarkerModelBuilderPage*>(currentPage());
    EXPECT_NE(opened, nullptr);
    return opened;
  };
  const auto button = [](QWidget* in, const char* name) { return in->findChild<QPushButton*>(name); };

  // Without a model the builder opens empty; its saved script becomes the model.
  MarkerModelBuilderPage* first = builder();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->state().steps().empty());
  first->addBuilderStep(*findBlockKind("cu"));
  settle();
  click(button(first, "modelBuilderSave"));
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(currentPage(), page);
  ASSERT_TRUE(record->model);
  // The text is compared in full, including the unit heading. The step was added without a size,
  // so the 20 is the value the builder gives a new cube.
  EXPECT_EQ(*record->model, "# file units = m\ncu 20");
  EXPECT_FALSE(record->modelImported);
  // The height follows from the model: one cube of 20 metres makes the marker 20 metres high, and
  // the calibration below repeats the figure with its origin.
  EXPECT_DOUBLE_EQ(record->height.value_or(0), 20);
  EXPECT_EQ(json(record->extra["modelCalibration"]),
            json({{"confirmed", true}, {"reference", "blockDimensions"}, {"heightMeters", 20.0}}));
  ASSERT_NE(page->dimensionsSection()->modelCard()->removeButton(), nullptr);
  page->scrollArea()->ensureWidgetVisible(page->dimensionsSection()->modelCard());
  settle();
  snapshot("marker_editor_model_card_built");

  // The builder opens on the attached script; going back changes nothing.
  MarkerModelBuilderPage* second = builder();
  ASSERT_NE(second, nullptr);
  // The attached script has two lines but only one step, because the heading is not a block.
  EXPECT_EQ(second->state().steps().size(), 1u);
  click(button(second, "modelBuilderBack"));
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(currentPage(), page);
  EXPECT_EQ(record->model.value_or(""), "# file units = m\ncu 20");

  // Saving an empty builder removes the model.
  MarkerModelBuilderPage* third = builder();
  ASSERT_NE(third, nullptr);
  // Takes out the only step by its id. The list is known to have an entry because the script from
  // the first visit is still attached.
  third->state().removeStep(third->state().steps().front().id);
  third->rebuild();
  settle();
  click(button(third, "modelBuilderSave"));
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(currentPage(), page);
  // An empty script is not kept as a model: the record loses its value and the card its remove
  // button.
  EXPECT_FALSE(record->model);
  EXPECT_EQ(page->dimensionsSection()->modelCard()->removeButton(), nullptr);
}

TEST_F(MarkerEditorPageTest, ThePublishResultSaysWhatHappened) {
  struct Case {
    bool published;
    bool offer;
    QString title;
    QString text;
    std::vector<QString> buttons;
  };
  // The first flag alone decides the title and text, and the second only adds the notify button in
  // front. The four rows cover every combination.
  const Case cases[] = {
      {true, false, "Marker published", "Marker published.", {"Close"}},
      {false, false, "Marker submitted", "Marker uploaded for admin approval.", {"Close"}},
      {false, true, "Marker submitted", "Marker uploaded for admin approval.", {"Notify Me of Review Results", "Close"}},
      {true, true, "Marker published", "Marker published.", {"Notify Me of Review Results", "Close"}},
  };
  for (const Case& c : cases) {
    const EditorDialog dialog = buildMarkerPublishResultDialog(&root->navigator(), c.published, c.offer);
    EXPECT_EQ(dialog.title, c.title);
    EXPECT_EQ(dialog.text, c.text);
    // This check is fatal because the loop below uses the same index for both lists.
    ASSERT_EQ(dialog.actions.size(), c.buttons.size());
    for (std::size_t i = 0; i < c.buttons.size(); ++i) EXPECT_EQ(dialog.actions[i].label, c.buttons[i]);
    EXPECT_TRUE(dialog.actions.back().filled) << "Close is the filled button";
    if (c.offer) EXPECT_FALSE(dialog.actions.front().filled);
  }
}

TEST_F(MarkerEditorPageTest, AfterAPublishTheResultDialogOpensAndItsNotifyButtonRunsTheFlowsAction) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("p3"), .title = "Pier"}));
  // Saving succeeds without storing anything, since this test is about the dialogs that follow.
  MarkerEditorPageView* page = openLive(record, false, [](MarkerRecord) -> QCoro::Task<> { co_return; });
  ASSERT_NE(page, nullptr);
  // An empty checklist means that nothing is missing, so the publish button leads straight to the
  // question.
  markerEditorStore().publishChecklist = [](const MarkerRecord&, const QWidget*) {
    return std::vector<std::pair<QString, QString>>{};
  };
  markerEditorStore().publish = [](MarkerRecord) -> QCoro::Task<json> {
    // With active set to false the marker still waits for approval, so the result has to read
    // "Marker submitted" and not "Marker published".
    co_return json{{"objectId", "srv3"}, {"modelId", nullptr}, {"active", false}};
  };
  click(page->publishButton());
  click(currentPage()->findChild<QPushButton*>("action_1"));  // Publish
  // The upload and the save that goes with it run as tasks, so the dialog comes up after some
  // turns of the event loop and not directly after the click.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return currentPage()->objectName() == "MarkerPublishResultDialog"; }));
  QWidget* result = currentPage();
  EXPECT_EQ(result->findChild<QLabel*>("dialogTitle")->text(), "Marker submitted");
  EXPECT_EQ(result->findChild<QLabel*>("dialogBody")->text(), "Marker uploaded for admin approval.");
  EXPECT_EQ(result->findChild<QPushButton*>("action_1"), nullptr) << "the desktop offers no notifications";
  snapshot("marker_publish_result_pending");
  click(result->findChild<QPushButton*>("action_0"));  // Close
  EXPECT_EQ(currentPage(), page);

  // The flow's own action, where one is supplied.
  int notified = 0;
  bool closed = false;
  // Named, so that what it captures lives while the dialog is shown.
  const auto show = [&]() -> QCoro::Task<> {
    // Passing an action is what brings up the notify button. It takes the place of action_0 and
    // moves Close to the second position.
    co_await showMarkerPublishResultDialog(page, true, [&] { ++notified; });
    closed = true;
  };
  platform::runDetached(show());
  settle();
  ASSERT_EQ(currentPage()->objectName(), "MarkerPublishResultDialog");
  EXPECT_EQ(currentPage()->findChild<QLabel*>("dialogTitle")->text(), "Marker published");
  snapshot("marker_publish_result_published_with_notify");
  click(currentPage()->findChild<QPushButton*>("action_0"));  // Notify Me of Review Results
  // The flag is set only after the awaited dialog has ended, so this also shows that the notify
  // button closes the dialog.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return closed; }));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(currentPage(), page);
}

TEST_F(MarkerEditorPageTest, APublishStillWritesTheServerIdsBackWhenThePageGoesMeanwhile) {
  // The list is shared with the save function, which goes on being called after the page has been
  // destroyed.
  auto saved = std::make_shared<std::vector<MarkerRecord>>();
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("p2"), .title = "Bridge"}));
  MarkerEditorPageView* page = openLive(record, false, [saved](MarkerRecord stored) -> QCoro::Task<> {
    saved->push_back(std::move(stored));
    co_return;
  });
  ASSERT_NE(page, nullptr);
  // A gate that holds the upload until the test opens it, so that the page can be closed at a
  // known point in between.
  auto gate = std::make_shared<std::promise<void>>();
  // A shared future can be copied, so the publish function and its background task can each hold
  // one. Inside this test the name hides the fixture's task of the same name.
  std::shared_future<void> opened = gate->get_future().share();
  markerEditorStore().publishChecklist = [](const MarkerRecord&, const QWidget*) {
    return std::vector<std::pair<QString, QString>>{};
  };
  markerEditorStore().publish = [opened](MarkerRecord) -> QCoro::Task<json> {
    // The wait has to happen off the main thread. The test opens the gate from the main thread, so
    // waiting there would never end.
    co_await platform::runInBackground([opened] { opened.wait(); });
    co_return json{{"objectId", "srv1"}, {"modelId", nullptr}, {"active", true}};
  };
  click(page->publishButton());
  QWidget* question = currentPage();
  ASSERT_NE(question, nullptr);
  click(question->findChild<QPushButton*>("action_1"));  // Publish
  // The first save comes before the upload is done, as the gate is still closed here. The second
  // can only follow the server's answer.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return saved->size() == 1; }));
  // The page goes while the upload runs.
  QPointer<MarkerEditorPageView> watched(page);
  root->navigator().pop();
  clock.advance(std::chrono::milliseconds(400));
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return watched.isNull(); }));
  // From here on there is no page left, so the server's answer must be written back by the
  // publishing task alone.
  gate->set_value();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return saved->size() == 2; }));
  // The answer's objectId is stored as uploadedServer and its active flag as publishedActive. The
  // defaults differ from the expected values, so a missing key fails.
  EXPECT_EQ(saved->back().extra.value("uploadedServer", ""), "srv1");
  EXPECT_EQ(saved->back().extra.value("publishedActive", false), true);
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

TEST_F(MarkerEditorPageTest, TheSourcesSheetAndTheGalleryOpenFromTheEditorOfTheHomeMap) {
  // A new marker from the home map: the editor in its empty state.
  platform::runDetached(
      map::markerEditorPort.get().openMarkerEditor(&root->navigator(), {46.55, 7.98}, "", "selectedPoint", {}));
  settle();
  auto* page = dynamic_cast<MarkerEditorPageView*>(currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->deleteButton(), nullptr) << "a new marker offers no delete";
  EXPECT_TRUE(page->subtitleLabel()->isHidden());
  expandAll(*page);
  snapshot("marker_editor_new_marker");
  // Above sea level needs a ground elevation: without one the sources sheet opens.
  orvane::testing::ScopedPortFill<MarkerEditorModelPort> sources{
      markerEditorModelPort, [](MarkerEditorModelPort& port) {
        // Gives fixed readings for any position. One source has no value, so the sheet must also
        // cope with a source that did not answer.
        port.elevationCandidatesAt = [](common::GeoPoint) -> QCoro::Task<std::vector<common::ElevationReading>> {
          co_return std::vector<common::ElevationReading>{{common::ElevationSource::srtm90, 1523.46},
                                                          {common::ElevationSource::copernicus, std::nullopt},
                                                          {common::ElevationSource::terrarium, 1521.1},
                                                          {common::ElevationSource::gpxz, 1524.02}};
        };
      }};
  MarkerDimensionsSection* dimensions = page->dimensionsSection();
  ASSERT_NE(dimensions, nullptr);
  page->scrollArea()->ensureWidgetVisible(dimensions);
  settle();
  dimensions->referenceCard()->seaButton()->click();
  settle();
  // The sheet may be the current page itself or lie somewhere inside it, so both places are
  // searched.
  const auto sheetShown = [&] {
    QWidget* top = currentPage();
    if (top == nullptr) return false;
    if (dynamic_cast<ElevationSourcesSheet*>(top) != nullptr) return true;
    for (QWidget* child : top->findChildren<QWidget*>()) {
      if (dynamic_cast<ElevationSourcesSheet*>(child) != nullptr) return true;
    }
    return false;
  };
  ASSERT_TRUE(orvane::testing::runLoopUntil(sheetShown));
  EXPECT_EQ(toastText(), "Set or retry the ground elevation before changing the height reference.");
  // The message goes after its time; the sheet stays.
  clock.advance(std::chrono::seconds(6));
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return toastText().isEmpty(); }));
  snapshot("marker_editor_elevation_sources");
  root->navigator().pop();
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(currentPage(), page);

  // A stored marker's thumbnail opens the gallery at its photo.
  click(page->backButton());
  QWidget* question = currentPage();
  ASSERT_NE(question, page);
  click(question->findChild<QPushButton*>("action_1"));  // Discard
  clock.advance(std::chrono::milliseconds(400));
  settle();
  auto record = std::make_shared<MarkerRecord>(storedMarker());
  page = openLive(record, false);
  ASSERT_NE(page, nullptr);
  expandAll(*page);
  auto* photos = dynamic_cast<MarkerPhotosSection*>(page->section("photos"));
  ASSERT_NE(photos, nullptr);
  // The check is fatal because the third tile is used below.
  ASSERT_EQ(photos->photoTiles().size(), 3u);
  page->scrollArea()->ensureWidgetVisible(photos);
  settle();
  snapshot("marker_editor_photos");
  click(photos->photoTiles()[2]);
  clock.advance(std::chrono::milliseconds(400));
  settle();
  auto* gallery = dynamic_cast<MarkerPhotoViewer*>(currentPage());
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->index(), 2) << "the third thumbnail opens the third page";
  snapshot("marker_editor_gallery");
}

TEST_F(MarkerEditorPageTest, FocusingTheDimensionsScrollsThemNearTheTop) {
  auto record = std::make_shared<MarkerRecord>(storedMarker());
  MarkerEditorPage page{.record = record, .focusModelSection = true};
  opened = openMarkerEditorPage(&root->navigator(), std::move(page));
  settle();
  // The local name hides the fixture's view for the rest of this test.
  auto* view = dynamic_cast<MarkerEditorPageView*>(currentPage());
  ASSERT_NE(view, nullptr);
  // The scroll is bound to a frame, so one is pumped by hand before the clock is moved through the
  // animation.
  platform::FrameScheduler::instance().pumpFrame();
  clock.advance(std::chrono::milliseconds(300));
  settle();
  QScrollBar* bar = view->scrollArea()->verticalScrollBar();
  // With a viewport of 800 pixels the section would stand 32 pixels below the top. The scroll
  // bar's maximum caps the target, because a section near the end of the page cannot be brought up
  // that far.
  const int expected = std::min(bar->maximum(), view->section("dimensions")->y() -
                                                    static_cast<int>(view->scrollArea()->viewport()->height() * 0.04));
  // Rules out a match at zero, where the comparison below would pass without any scrolling.
  EXPECT_GT(bar->value(), 0);
  EXPECT_EQ(bar->value(), expected) << "the section stands 4 % of the viewport below its top";
  snapshot("marker_editor_focus_dimensions");

  // Without the flag nothing scrolls.
  root->navigator().pop();
  settle();
  MarkerEditorPageView* plain = openLive(std::make_shared<MarkerRecord>(storedMarker()), false);
  ASSERT_NE(plain, nullptr);
  // The same frame and enough time are given as above, so a value of zero means that no scroll was
  // asked for and not that it had no chance to run.
  platform::FrameScheduler::instance().pumpFrame();
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(plain->scrollArea()->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace orvane::user_data
