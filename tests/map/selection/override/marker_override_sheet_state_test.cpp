/*
 * Tests the override sheet's state object against recording fakes. SheetWorld hands it services
 * and a presenter whose lambdas write what they receive into the world's members, and a test opens
 * a sheet, edits its fields, runs one coroutine to its end with runTask and reads those members.
 * The lambdas look up farAnswer, shown, picks or openPlan when they run, so a test can change an
 * answer between two calls on the same sheet. They also hold the world's address, so the world has
 * to be declared before the sheet and stay where it is.
 */
#include "map/selection/override/marker_override_sheet_state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;
using user_data::MarkerOverride;

// The published values that edits are measured against. Width 4 and height 2 give the 2:1 ratio
// the linked-dimensions test relies on, and the height above ground is left unset so that requests
// can be checked for an absent value.
common::OnlineMarker tower() {
  common::OnlineMarker marker;
  marker.objectId = "mk1";
  marker.name = "Tower";
  marker.latitude = 35.0;
  marker.longitude = 139.0;
  marker.width = 4;
  marker.height = 2;
  marker.modelRotation = 30;
  marker.modelId = "model1";
  return marker;
}

// A sheet on the marker with recording services and presenter: what was
// stored, removed and submitted, the snack keys, dialogs and the close.
struct SheetWorld {
  // Gives each world its own picture folder, which is deleted with its contents when the world
  // goes.
  QTemporaryDir pictures;
  std::vector<std::pair<std::string, MarkerOverride>> stored;
  std::vector<std::string> removed;
  std::vector<common::MarkerCorrectionRequest> submitted;
  // When set, submitCorrection throws with this text after it has recorded the request.
  std::optional<std::string> submitFailure;
  std::vector<PickedImage> picks;
  std::optional<OpenPlanDocument> openPlan;
  std::vector<std::string> openedPlans;
  std::vector<std::string> snacks;
  std::vector<std::string> infoDialogs;
  std::vector<double> farQuestions;
  bool farAnswer = false;
  bool openPlanAnswer = true;
  // The answer to isShown; false plays a sheet that has gone from the screen.
  bool shown = true;
  // Stays empty until close is called, so EXPECT_FALSE(closedWith) means the sheet was not closed,
  // not that it closed with false.
  std::optional<bool> closedWith;
  // One entry per notification; an empty entry reports that the override was removed.
  std::vector<std::optional<MarkerOverride>> changed;
  // A clock that stands still, which makes the names of copied photos predictable and forces two
  // photos of one batch onto the same time.
  std::int64_t clock = 1718000000000000;

  // The coroutine lambdas take their arguments by value, so each coroutine frame owns its copy and
  // does not depend on the caller's objects across a suspension.
  MarkerOverrideServices services() {
    MarkerOverrideServices s;
    s.storeOverride = [this](std::string id, MarkerOverride o) -> QCoro::Task<> {
      stored.emplace_back(id, o);
      co_return;
    };
    s.removeOverride = [this](std::string id) -> QCoro::Task<> {
      removed.push_back(id);
      co_return;
    };
    s.submitCorrection = [this](common::MarkerCorrectionRequest request) -> QCoro::Task<std::string> {
      submitted.push_back(request);
      // The request is recorded first, so a refused submission also shows up in submitted.
      if (submitFailure) throw std::runtime_error(*submitFailure);
      co_return std::string("corr1");
    };
    s.pickImages = [this](int limit) -> QCoro::Task<std::vector<PickedImage>> {
      // The picker is asked for 10 even when the sheet already holds photos; the smaller cap on
      // kept photos is applied after picking.
      EXPECT_EQ(limit, 10);
      co_return picks;
    };
    s.currentOpenPlan = [this]() -> QCoro::Task<std::optional<OpenPlanDocument>> {
      std::optional<OpenPlanDocument> plan = openPlan;
      co_return plan;
    };
    s.openPlanDocumentText = [this](std::string text) -> QCoro::Task<> {
      // The text "broken" plays a plan that cannot be read. It throws before the recording, so
      // openedPlans lists just the plans that really opened.
      if (text == "broken") throw std::runtime_error("Attached plan is not valid.");
      openedPlans.push_back(text);
      co_return;
    };
    s.picturesDirectory = [this] { return std::filesystem::path(pictures.path().toStdString()); };
    s.nowMicroseconds = [this] { return clock; };
    return s;
  }

  // By default the sheet opens on the published tower with no saved override. The presenter is
  // attached after create and before the sheet is returned, so a test never runs an action without
  // one.
  std::shared_ptr<MarkerOverrideSheetState> open(std::optional<MarkerOverride> saved = std::nullopt,
                                                 std::optional<common::OnlineMarker> published = tower(),
                                                 std::string id = "mk1") {
    MarkerOverrideSheetState::Inputs inputs;
    inputs.markerId = std::move(id);
    inputs.published = std::move(published);
    inputs.savedOverride = std::move(saved);
    inputs.onOverrideChanged = [this](std::optional<MarkerOverride> o) { changed.push_back(std::move(o)); };
    auto sheet = MarkerOverrideSheetState::create(std::move(inputs), services());
    MarkerOverrideSheetPresenter presenter;
    presenter.isShown = [this] { return shown; };
    presenter.close = [this](bool result) { closedWith = result; };
    presenter.showSnack = [this](std::string key, common::MessageArguments arguments) {
      const auto error = arguments.find("error");
      // Records the bare key, or "key: text" when an error argument is present, so one string
      // comparison checks both. std::get throws if the error argument is not a string.
      snacks.push_back(error == arguments.end() ? key : key + ": " + std::get<std::string>(error->second));
    };
    presenter.confirmFarOverride = [this](double metres) -> QCoro::Task<bool> {
      farQuestions.push_back(metres);
      co_return farAnswer;
    };
    presenter.showInfo = [this](std::string title, std::string body,
                                common::MessageArguments arguments) -> QCoro::Task<> {
      const auto error = arguments.find("error");
      // Flattens a dialog to "title/body", followed by ": text" when there is an error argument.
      infoDialogs.push_back(title + "/" + body +
                            (error == arguments.end() ? "" : ": " + std::get<std::string>(error->second)));
      co_return;
    };
    presenter.confirmOpenAttachedPlan = [this](std::string) -> QCoro::Task<bool> { co_return openPlanAnswer; };
    sheet->setPresenter(std::move(presenter));
    return sheet;
  }

  void writePicture(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are on disk before the sheet looks for them.
    std::ofstream(pictures.filePath(QString::fromStdString(name)).toStdString(), std::ios::binary) << bytes;
  }
};

TEST(MarkerOverrideSheetState, SaveStoresTheEditedOverrideAndCloses) {
  SheetWorld world;
  auto sheet = world.open();
  EXPECT_FALSE(sheet->overrideHasChanges());
  // Rotations wrap into one turn: 370 - 360 = 10, and the field holds that as text.
  sheet->setRotation(370);
  EXPECT_EQ(sheet->fields().rotation, "10");
  sheet->setHidden(true);
  EXPECT_TRUE(sheet->overrideHasChanges());

  runTask(sheet->save());
  ASSERT_EQ(world.stored.size(), 1u);
  EXPECT_EQ(world.stored[0].first, "mk1");
  EXPECT_EQ(world.stored[0].second.rotationDegrees, 10.0);
  EXPECT_TRUE(world.stored[0].second.hidden);
  ASSERT_EQ(world.changed.size(), 1u);
  // The listener receives the same value that was stored, so the caller can use it without loading
  // the override again.
  EXPECT_EQ(world.changed[0], world.stored[0].second);
  EXPECT_EQ(world.closedWith, true);
  EXPECT_TRUE(sheet->saved());
  EXPECT_TRUE(sheet->busy()) << "a finished save leaves the closing sheet busy";

  // Because busy stays set after the first save, this call returns without a second store.
  runTask(sheet->save());
  EXPECT_EQ(world.stored.size(), 1u) << "a busy sheet ignores a second save";
}

TEST(MarkerOverrideSheetState, AnUnchangedSaveStoresNothing) {
  SheetWorld world;
  MarkerOverride saved;
  saved.widthMeters = 5;
  auto sheet = world.open(saved);
  // 5.004 is 0.004 away from the saved 5, which counts as equal. The save therefore skips both the
  // store and the notification but still closes with true.
  sheet->setLength(OverrideLengthField::width, 5.004);
  EXPECT_FALSE(sheet->overrideHasChanges()) << "within the tolerance of the saved value";
  runTask(sheet->save());
  EXPECT_TRUE(world.stored.empty());
  EXPECT_TRUE(world.changed.empty());
  EXPECT_EQ(world.closedWith, true);
}

TEST(MarkerOverrideSheetState, AFarPositionNeedsAYes) {
  SheetWorld world;
  auto sheet = world.open();
  sheet->setLatitude(35.1);  // about 11 km north
  runTask(sheet->save());
  ASSERT_EQ(world.farQuestions.size(), 1u);
  // The narrow margin also checks the distance formula: 0.1 degree of latitude near 35 degrees is
  // about 11093 m on the ellipsoid, while a sphere of 6371 km radius would give about 11119 m and
  // fail.
  EXPECT_NEAR(world.farQuestions[0], 11093, 5);
  EXPECT_TRUE(world.stored.empty());
  EXPECT_FALSE(world.closedWith);
  // A refusal has to release the busy flag, or the second save below would be ignored.
  EXPECT_FALSE(sheet->busy());

  // The edit survives the refusal, so the same sheet can be saved again once the answer is yes.
  world.farAnswer = true;
  runTask(sheet->save());
  ASSERT_EQ(world.stored.size(), 1u);
  EXPECT_EQ(world.stored[0].second.latitude, 35.1);
}

TEST(MarkerOverrideSheetState, WithoutAMarkerIdNothingRuns) {
  SheetWorld world;
  // An empty id with no published marker either. The guard comes before everything else in the
  // three actions: submit does not even show a snack about a missing requirement, and the sheet is
  // not closed.
  auto sheet = world.open(std::nullopt, std::nullopt, "");
  sheet->setHidden(true);
  runTask(sheet->save());
  runTask(sheet->clear());
  runTask(sheet->submit());
  EXPECT_TRUE(world.stored.empty());
  EXPECT_TRUE(world.removed.empty());
  EXPECT_TRUE(world.snacks.empty());
  EXPECT_FALSE(world.closedWith);
}

TEST(MarkerOverrideSheetState, ClearRemovesOnlyAStoredOverride) {
  {
    // Each half has its own world, so the recordings of the first cannot satisfy the second.
    SheetWorld world;
    MarkerOverride saved;
    saved.hidden = true;
    auto sheet = world.open(saved);
    EXPECT_TRUE(sheet->openedWithMeaningfulOverride());
    // The first tab follows the saved override: one that hides the marker opens on the hide tab.
    EXPECT_EQ(sheet->tab(), MarkerOverrideTab::hide);
    // The flag describes the override as it was when the sheet opened, so undoing the edit does
    // not withdraw it.
    sheet->setHidden(false);
    EXPECT_TRUE(sheet->openedWithMeaningfulOverride()) << "Clear stays offered";
    runTask(sheet->clear());
    EXPECT_EQ(world.removed, std::vector<std::string>{"mk1"});
    ASSERT_EQ(world.changed.size(), 1u);
    // The notification carries no value, which tells the listener that the override is gone.
    EXPECT_FALSE(world.changed[0]);
    EXPECT_EQ(world.closedWith, true);
  }
  {
    SheetWorld world;
    auto sheet = world.open();
    EXPECT_FALSE(sheet->openedWithMeaningfulOverride());
    // With nothing stored there is nothing to remove or announce, yet the sheet still closes with
    // true.
    runTask(sheet->clear());
    EXPECT_TRUE(world.removed.empty());
    EXPECT_TRUE(world.changed.empty());
    EXPECT_EQ(world.closedWith, true);
  }
}

TEST(MarkerOverrideSheetState, EditsOfTheFields) {
  SheetWorld world;
  common::OnlineMarker unrotated = tower();
  // Without a published rotation, a reset has no value to return to and falls back to 0.
  unrotated.modelRotation.reset();
  auto sheet = world.open(std::nullopt, unrotated);
  sheet->setRotation(45);
  sheet->resetRotation();
  EXPECT_EQ(sheet->fields().rotation, "0");
  sheet->toggleDimensionsLinked();
  // While linked, the height follows by the same factor: 6 / 4 = 1.5 and 2 * 1.5 = 3.
  sheet->setLength(OverrideLengthField::width, 6);
  EXPECT_EQ(sheet->fields().height, "3");
  // The dimensions are still linked, so resetting the width also brings the height back from 3 to
  // 2.
  sheet->resetLength(OverrideLengthField::width);
  EXPECT_EQ(sheet->fields().width, "4");
  EXPECT_EQ(sheet->fields().height, "2");
  sheet->setLatitude(35.5);
  sheet->resetLatitude();
  EXPECT_EQ(sheet->fields().latitude, "35");
  sheet->setElevationText("12");
  EXPECT_TRUE(sheet->elevationTabChanged());
  sheet->resetElevation();
  EXPECT_EQ(sheet->fields().elevation, "");
  EXPECT_EQ(sheet->editedOverride().rotationDegrees, 0.0) << "any rotation counts without a published one";
  // The width is back at the published 4, and a value equal to the published one is left out of
  // the override.
  EXPECT_FALSE(sheet->editedOverride().widthMeters);
}

TEST(MarkerOverrideSheetState, SubmitNamesTheFirstMissingRequirement) {
  SheetWorld world;
  auto sheet = world.open();
  // Nothing has been edited yet, so the missing correction is named although the photo is missing
  // too.
  runTask(sheet->submit());
  EXPECT_EQ(world.snacks, std::vector<std::string>{"hmsel_needs_correction"});
  // A move of about 11 m north is enough to count as a correction.
  sheet->setLatitude(35.0001);
  world.openPlan = OpenPlanDocument{"Dawn", "{}"};
  runTask(sheet->attachPlan());
  // Drops anything shown while attaching, so the comparison sees just what submit reports.
  world.snacks.clear();
  runTask(sheet->submit());
  EXPECT_EQ(world.snacks, std::vector<std::string>{"hmsel_needs_photo"});
  EXPECT_TRUE(world.submitted.empty());
}

// A sheet ready to submit: a moved position, one stored photo, a plan and notes.
std::shared_ptr<MarkerOverrideSheetState> readyToSubmit(SheetWorld& world) {
  MarkerOverride saved;
  // No file is written for the second name, which lets the submit test check that a photo missing
  // from disk is skipped and does not fail the request.
  saved.photoNames = {"m_1.jpg", "m_gone.jpg"};
  world.writePicture("m_1.jpg", "JPEGDATA");
  auto sheet = world.open(saved);
  sheet->setLatitude(35.0001);
  sheet->setLength(OverrideLengthField::height, 2.5);
  // The surrounding blanks, slash, colon and question mark cannot stay in a file name and exercise
  // the cleaning of the title.
  world.openPlan = OpenPlanDocument{"  Sunset / Moon: Rise? ", "{\"title\":\"Sunset\"}"};
  runTask(sheet->attachPlan());
  sheet->setNotes("  Measured on site  ");
  world.snacks.clear();
  return sheet;
}

TEST(MarkerOverrideSheetState, SubmitSendsTheTypedAndPublishedValuesWithTheEvidence) {
  SheetWorld world;
  auto sheet = readyToSubmit(world);
  EXPECT_FALSE(sheet->missingSubmitRequirement());
  runTask(sheet->submit());
  ASSERT_EQ(world.submitted.size(), 1u);
  const common::MarkerCorrectionRequest& request = world.submitted[0];
  EXPECT_EQ(request.markerId, "mk1");
  // The request is a full set of values: an edited field sends what was typed, and an untouched
  // one, such as the longitude, sends the published value.
  EXPECT_EQ(request.latitude, 35.0001);
  EXPECT_EQ(request.longitude, 139.0);
  EXPECT_EQ(request.height, 2.5);
  EXPECT_EQ(request.width, 4.0);
  EXPECT_EQ(request.modelRotate, 30.0);
  // The height above ground was neither typed nor published, so it stays absent instead of
  // becoming 0.
  EXPECT_FALSE(request.heightAbove);
  EXPECT_EQ(request.originalLatitude, 35.0);
  // The original values come from the published marker: the height was edited to 2.5, but the
  // original remains 2.
  EXPECT_EQ(request.originalHeight, 2.0);
  EXPECT_FALSE(request.originalHeightAbove);
  EXPECT_EQ(request.notes, "Measured on site");
  ASSERT_EQ(request.photos.size(), 1u) << "the missing photo is left out";
  EXPECT_EQ(request.photos[0].fileName, "m_1.jpg");
  EXPECT_EQ(request.photos[0].bytes, "JPEGDATA");
  EXPECT_EQ(request.photos[0].contentType, "image/jpeg");
  ASSERT_EQ(request.planFiles.size(), 1u);
  // Each run of blanks and unsuitable characters becomes one underscore, and none is left at
  // either end: "  Sunset / Moon: Rise? " gives "Sunset_Moon_Rise".
  EXPECT_EQ(request.planFiles[0].fileName, "Sunset_Moon_Rise.ruv");
  EXPECT_EQ(request.planFiles[0].bytes, "{\"title\":\"Sunset\"}");
  EXPECT_EQ(world.infoDialogs, std::vector<std::string>{"hmsel_correction_submitted/hmsel_correction_submitted_body"});
  EXPECT_EQ(world.closedWith, true);
  EXPECT_TRUE(world.stored.empty()) << "submitting does not change the stored override";
}

TEST(MarkerOverrideSheetState, AFailedSubmitKeepsTheSheetOpen) {
  SheetWorld world;
  auto sheet = readyToSubmit(world);
  world.submitFailure = "Sign in to send corrections.";
  runTask(sheet->submit());
  // The text of the thrown exception reaches the user as the error argument of the dialog.
  EXPECT_EQ(world.infoDialogs,
            std::vector<std::string>{"hmsel_submit_failed/hmsel_could_not_submit: Sign in to send corrections."});
  EXPECT_FALSE(sheet->busy());
  EXPECT_FALSE(world.closedWith);
  // Notes are trimmed for the request alone; the field keeps the blanks as typed, so a retry
  // starts from the same input.
  EXPECT_EQ(sheet->notes(), "  Measured on site  ");
}

TEST(MarkerOverrideSheetState, AttachedPhotosAreCopiedAndCapped) {
  SheetWorld world;
  MarkerOverride saved;
  saved.photoNames = {"a.jpg", "b.jpg"};
  auto sheet = world.open(saved);
  // Six picks on top of two stored photos exceed the cap of four, so just the first two picks are
  // taken.
  for (int i = 0; i < 6; ++i) world.picks.push_back({"IMG_" + std::to_string(i) + ".HEIC", "img" + std::to_string(i)});
  runTask(sheet->attachPhotos());
  // A copy is named "m_", the clock in microseconds and the lower-cased extension. The clock
  // stands still, so the second copy takes the next number, which keeps it from overwriting the
  // first.
  const std::vector<std::string> expected = {"a.jpg", "b.jpg", "m_1718000000000000.heic", "m_1718000000000001.heic"};
  EXPECT_EQ(sheet->fields().photoNames, expected);
  std::ifstream copied(world.pictures.filePath("m_1718000000000001.heic").toStdString());
  std::string bytes;
  // Extraction stops at white space, which is enough here because the picture bytes contain none.
  copied >> bytes;
  EXPECT_EQ(bytes, "img1");
  EXPECT_FALSE(sheet->pickingPhotos());
  EXPECT_EQ(sheet->editedOverride().photoNames, expected);
  sheet->removeCorrectionPhoto("b.jpg");
  EXPECT_EQ(sheet->fields().photoNames.size(), 3u);
}

TEST(MarkerOverrideSheetState, PhotosAboveTheLimitAreSkipped) {
  SheetWorld world;
  auto sheet = world.open();
  // One byte over the limit is the smallest picture that must be refused.
  world.picks = {{"big.jpg", std::string(kCorrectionPhotoByteLimit + 1, 'x')}};
  runTask(sheet->attachPhotos());
  EXPECT_EQ(world.snacks,
            std::vector<std::string>{
                "hmsel_could_not_add_photos: Selected photos are still larger than 2 MB after scaling."});
  EXPECT_TRUE(sheet->fields().photoNames.empty());
  EXPECT_FALSE(sheet->pickingPhotos());

  world.snacks.clear();
  // A mixed batch keeps what fits and shows no message; the error appears when every picked photo
  // is too large. The limit itself is allowed, and the skipped photo uses up no number, so the
  // kept one gets the plain clock value.
  world.picks = {{"big.jpg", std::string(kCorrectionPhotoByteLimit + 1, 'x')},
                 {"ok.png", std::string(kCorrectionPhotoByteLimit, 'y')}};
  runTask(sheet->attachPhotos());
  EXPECT_TRUE(world.snacks.empty());
  EXPECT_EQ(sheet->fields().photoNames, std::vector<std::string>{"m_1718000000000000.png"});

  // An empty pick is a cancelled picker: it is no error and leaves the earlier photo in place.
  world.picks.clear();
  runTask(sheet->attachPhotos());
  EXPECT_EQ(sheet->fields().photoNames.size(), 1u) << "picking nothing adds nothing";
  EXPECT_TRUE(world.snacks.empty());
}

TEST(MarkerOverrideSheetState, AttachingWithoutAnOpenPlanSaysSo) {
  SheetWorld world;
  auto sheet = world.open();
  runTask(sheet->attachPlan());
  EXPECT_EQ(world.snacks, std::vector<std::string>{"feedback_plan_none"});
  EXPECT_FALSE(sheet->planAttachment());
  // The flag is cleared on the early exit too, so attaching can be tried again below.
  EXPECT_FALSE(sheet->attachingPlan());

  // A plan without a title falls back to the file name "Plan.ruv".
  world.openPlan = OpenPlanDocument{std::nullopt, "{\"a\":1}"};
  runTask(sheet->attachPlan());
  ASSERT_TRUE(sheet->planAttachment());
  EXPECT_EQ(sheet->planAttachment()->fileName, "Plan.ruv");
  EXPECT_EQ(sheet->planAttachment()->mimeType, "application/json");
  EXPECT_EQ(sheet->editedOverride().planJson, "{\"a\":1}");
  sheet->removePlanAttachment();
  // Removing the attachment also takes it out of the override that a save would store.
  EXPECT_FALSE(sheet->editedOverride().planFileName);
}

TEST(MarkerOverrideSheetState, AnAttachedPlanOpensAfterAYes) {
  SheetWorld world;
  MarkerOverride saved;
  saved.planFileName = "Dawn.ruv";
  saved.planJson = "{\"title\":\"Dawn\"}";
  auto sheet = world.open(saved);
  // A refusal must leave the plan unopened; the same sheet is then asked again.
  world.openPlanAnswer = false;
  runTask(sheet->openAttachedPlan());
  EXPECT_TRUE(world.openedPlans.empty());
  world.openPlanAnswer = true;
  runTask(sheet->openAttachedPlan());
  // The saved plan text is handed over unchanged.
  EXPECT_EQ(world.openedPlans, std::vector<std::string>{"{\"title\":\"Dawn\"}"});
  EXPECT_EQ(world.closedWith, true);
}

TEST(MarkerOverrideSheetState, AnUnreadablePlanLeavesTheSheetOpen) {
  SheetWorld world;
  MarkerOverride saved;
  saved.planFileName = "Bad.ruv";
  saved.planJson = "broken";
  auto sheet = world.open(saved);
  runTask(sheet->openAttachedPlan());
  // The exception is caught and its text shown, and the sheet stays open because closing follows a
  // successful opening.
  EXPECT_EQ(world.snacks, std::vector<std::string>{"hmsel_could_not_open_plan: Attached plan is not valid."});
  EXPECT_FALSE(world.closedWith);
}

TEST(MarkerOverrideSheetState, ASheetClosedDuringAWaitStopsThere) {
  SheetWorld world;
  auto sheet = world.open();
  sheet->setLatitude(36);
  // The far question would get a yes, so the reason for stopping is that isShown answers false:
  // save then neither stores nor closes.
  world.farAnswer = true;
  world.shown = false;
  runTask(sheet->save());
  EXPECT_TRUE(world.stored.empty());
  EXPECT_FALSE(world.closedWith);
}

}  // namespace
}  // namespace orvane::map
