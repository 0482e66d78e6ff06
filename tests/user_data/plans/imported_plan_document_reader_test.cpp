/*
 * Checks reading an imported plan document from a stream while the embedded photos of its marker
 * items are written to a staging folder and replaced in the JSON by references. The tests turn the
 * references back into text to compare documents, run the marker photo codec over both forms, and
 * break the input halfway. The staging folder lives as long as its shared owner, so a document's
 * photo files have to be read or moved before that owner is released.
 */
#include "user_data/plans/imported_plan_document_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_nesting_error.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/core/staged_photo_reference.h"
#include "user_data/plans/embedded_photo_fixtures.h"
#include "user_data/plans/marker_photo_codec.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orvane::testing::runTask;
using namespace user_data::testing;

// Counts direct entries without descending, so a subfolder counts as one however much it holds. A
// folder that does not exist counts as 0 instead of throwing.
std::size_t filesIn(const fs::path& folder) {
  if (!fs::exists(folder)) return 0;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The value with every staged photo turned back into its embedded file text.
ordered_json restored(ordered_json value) {
  // Tested before descending, so that a reference is replaced whole. The staged file is read here,
  // which needs the staging folder to be still alive.
  if (const std::optional<StagedPhoto> photo = stagedPhotoOf(value)) {
    return embeddedFileText(photo->name, readBytes(photo->file));
  }
  if (value.is_structured()) {
    for (auto& member : value) member = restored(member);
  }
  return value;
}

class ImportedPlanDocumentReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pictures = orvane::testing::testHome() / "pictures";
    fs::create_directories(pictures);
  }
  // With staging off the reader gets a null folder and leaves the embedded texts in the value.
  // With it on, each call makes a new folder object that the returned document shares.
  ImportedPlanDocument read(const std::string& text, bool staging = true) {
    std::istringstream input(text);
    return readImportedPlanDocument(input, staging ? std::make_shared<StagedPhotoFolder>(pictures) : nullptr);
  }

  fs::path pictures;
  const std::string a = embeddedFileText("a.jpg", encodedImage(40, 30, "jpeg"));
  const std::string b = embeddedFileText("b.png", encodedImage(20, 10, "png"));
};

TEST_F(ImportedPlanDocumentReaderTest, StagesThePhotosOfMarkerItemsAndKeepsEverythingElse) {
  // The same two photos as a list and as one text. The text mixes line endings and has a blank
  // line; the expected form is a three-entry list, since a text with staged photos comes back as a
  // list without the blank.
  const ordered_json listed = {{"title", "T"}, {"pictures", {a, "x.jpg", b}}};
  const ordered_json joined = {{"pictures", a + "\r\nx.jpg\n\n" + b}};
  const ordered_json joinedAsList = {{"pictures", {a, "x.jpg", b}}};
  // Not a marker item's photos: a shot's, a plan's, a list nested deeper, a
  // text beside "pictures", and entries that do not read as a photo.
  const ordered_json shot = {{"lat", 1}, {"shots", {{{"pictures", {a}}}}}, {"cover", a}};
  // In order: a name without data, data that is not base64, a name with a path in it, and a plain
  // name. They stay as they are and stage nothing.
  const ordered_json unread = {{"pictures", {"EMBED:c.jpg:", "EMBED:c.jpg:%%", "EMBED:a/b.jpg:AAAA", "plain"}}};
  const struct {
    ordered_json document;
    ordered_json expected;  // restored
    std::size_t staged;
  } cases[] = {
      {ordered_json::array({listed, joined}), ordered_json::array({listed, joinedAsList}), 4},
      {{{"markers", {listed}}}, {{"markers", {listed}}}, 2},
      {{{"map", {{"zoom", 3}, {"markers", {joined}}}}}, {{"map", {{"zoom", 3}, {"markers", {joinedAsList}}}}}, 2},
      {listed, listed, 2},
      {{{"pictures", "x.jpg\ny.jpg"}}, {{"pictures", "x.jpg\ny.jpg"}}, 0},
      {ordered_json::array({shot, unread}), ordered_json::array({shot, unread}), 0},
      {{{"plans", {{{"markers", {listed}}}, listed}}}, {{"plans", {{{"markers", {listed}}}, listed}}}, 0},
      {{{"map", {{"map", {{"markers", {listed}}}}}}}, {{"map", {{"map", {{"markers", {listed}}}}}}}, 0},
  };
  // The document goes out of scope at the end of each round, so its staged files are counted and
  // restored before that.
  for (const auto& c : cases) {
    const ImportedPlanDocument document = read(c.document.dump());
    EXPECT_EQ(restored(document.value), c.expected) << c.document.dump();
    EXPECT_EQ(filesIn(document.photos->path()), c.staged) << c.document.dump();
    // Without a staging folder the document is read as it is.
    EXPECT_EQ(read(c.document.dump(), false).value, c.document);
  }
}

TEST_F(ImportedPlanDocumentReaderTest, StagedPhotosAreStoredAsTheirTextsWere) {
  // The store keeps its own photo under one of the names, so the other comes in renamed.
  const std::string own = encodedImage(12, 12, "jpeg");
  // Four pictures with four outcomes: a new photo, one whose name is taken by different bytes, one
  // that is no image, and a server reference. The shot names two of them, so a rename has to reach
  // its list and its cover as well.
  const ordered_json marker = {{"title", "T"},
                               {"pictures", a + "\n" + embeddedFileText("own.jpg", encodedImage(16, 16, "jpeg")) +
                                                "\n" + embeddedFileText("no.jpg", "not an image") + "\nSERVER:z"},
                               {"shots", {{{"pictures", {"own.jpg", "a.jpg"}}, {"cover", "own.jpg"}}}}};
  const fs::path before = orvane::testing::testHome() / "before";
  // Both folders start with the same own.jpg, so that the text route and the staged route meet the
  // same name conflict.
  writeBytes(before / "own.jpg", own);
  writeBytes(pictures / "own.jpg", own);
  ordered_json fromText = marker;
  runTask(MarkerPhotoCodec([before] { return before; }).extractPhotosIn(fromText, "m"));

  ImportedPlanDocument document = read(ordered_json::array({marker}).dump());
  // A copy, because extraction rewrites the marker while the references in document.value are
  // still needed below to look up the staged files.
  ordered_json fromStaged = document.value[0];
  runTask(MarkerPhotoCodec([this] { return pictures; }).extractPhotosIn(fromStaged, "m"));
  EXPECT_EQ(fromStaged, fromText);
  for (const auto& entry : fs::directory_iterator(before)) {
    EXPECT_EQ(readBytes(pictures / entry.path().filename()), readBytes(entry.path())) << entry.path();
  }
  // The folder before holds own.jpg, a.jpg and the renamed photo, which makes 3; pictures holds
  // the same 3 and the staging folder, 4 in total.
  EXPECT_EQ(filesIn(pictures), filesIn(before) + 1);  // and the staging folder
  // The stored photos were moved out; the one that is no image is left to go with the folder.
  std::vector<bool> left;
  for (const ordered_json& entry : document.value[0]["pictures"]) {
    if (const std::optional<StagedPhoto> photo = stagedPhotoOf(entry)) left.push_back(fs::exists(photo->file));
  }
  EXPECT_EQ(left, (std::vector<bool>{false, false, true}));
  const fs::path staging = document.photos->path();
  document.photos.reset();
  EXPECT_FALSE(fs::exists(staging));
}

TEST_F(ImportedPlanDocumentReaderTest, ADocumentThatDoesNotReadFailsWhereItStops) {
  // A complete first item with one photo comes ahead of the broken part, so that staging has
  // already begun when parsing fails.
  const std::string photos = "[" + ordered_json({{"pictures", {a}}}).dump() + ",";
  const struct {
    std::string text;
    std::size_t byte;
    bool nesting;
  } cases[] = {
      {photos + "{\"pictures\": [x]}]", photos.size() + 15, false},
      {photos + std::string(200, '[') + std::string(200, ']') + "]", photos.size() + 128, true},
  };
  // Byte positions count from 1. In the first case x is the 15th character after the prefix. In
  // the second the outer array is already open, so the 128th inner bracket opens level 129, and
  // that is where the nesting error is reported.
  for (const auto& c : cases) {
    auto staging = std::make_shared<StagedPhotoFolder>(pictures);
    std::istringstream input(c.text);
    try {
      readImportedPlanDocument(input, staging);
      ADD_FAILURE() << "no error";
    } catch (const nlohmann::json::parse_error& error) {
      EXPECT_EQ(error.byte, c.byte) << error.what();
      EXPECT_EQ(base::isJsonNestingError(error), c.nesting) << error.what();
    }
    // What was staged before the failure goes with the folder.
    EXPECT_EQ(filesIn(staging->path()), 1u);
    const fs::path path = staging->path();
    // The test holds the last reference by now: the folder would survive this reset if the failed
    // read had kept its own.
    staging.reset();
    EXPECT_FALSE(fs::exists(path));
  }
}

}  // namespace
}  // namespace orvane::user_data
