/*
 * Runs picked photos through to files in the marker pictures directory and reads them back. Each
 * test fills a fake picker that the fixture installs, then pickMarkerPhotos takes the images from
 * it, drops those over the byte limit, stores the rest and returns their names. Naming, deletion
 * and the sorting of pick errors are tested by calling their functions directly, with fixed
 * timestamps where the name matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/widgets/dialogs/image_picker.h"
#include "platform/core/platform_error.h"
#include "support/task_runner.h"
#include "user_data/marker_editor/core/photo_pick_cancellation.h"
#include "user_data/marker_editor/marker_photo_adding.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// Hands out the images it holds, as the platform picker would after scaling.
class HeldImages : public common::ImagePicker {
 public:
  std::vector<common::PickedImageFile> images;
  // Ignores the parent widget and the three numbers. The held images are copied out, so a second
  // pick in one test sees whatever the list holds by then.
  QCoro::Task<std::vector<common::PickedImageFile>> pickImages(const QWidget*, int, int, int) override {
    co_return images;
  }
};

class MarkerPhotoIntakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto held = std::make_unique<HeldImages>();
    // The raw pointer must be taken before the move, which leaves held empty. It is for use only
    // until TearDown takes the fake out again.
    picker = held.get();
    common::setImagePicker(std::move(held));
  }
  void TearDown() override { common::setImagePicker(nullptr); }

  static std::string bytesOf(std::size_t size) { return std::string(size, 'x'); }
  static std::string fileText(const std::string& name) {
    // Binary mode keeps the byte counts exact on platforms that translate line ends. A file that
    // cannot be opened reads as empty text, so it shows up as a mismatch and not as an exception.
    std::ifstream in(markerPicturesDirectory() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  HeldImages* picker = nullptr;
};

TEST_F(MarkerPhotoIntakeTest, TheByteLimitKeepsAPhotoOfExactlyTwoMebibytes) {
  // 2 * 1024 * 1024 = 2097152, so the limit itself is still allowed and 2097153 is the first size
  // refused.
  picker->images = {{"at_limit.jpg", bytesOf(2097152)}, {"over_limit.jpg", bytesOf(2097153)}};
  const std::vector<std::string> names = runTask(pickMarkerPhotos(nullptr));
  ASSERT_EQ(names.size(), 1u) << "the photo one byte over is skipped silently";
  EXPECT_EQ(fileText(names[0]).size(), 2097152u);
}

TEST_F(MarkerPhotoIntakeTest, OnlyTooLargePhotosFailAndOtherwiseTheTooLargeOnesAreSkipped) {
  // The oversized photo stands in the middle to show that skipping it does not end the pick: the
  // third one is still stored.
  picker->images = {{"a.jpg", "first"}, {"big.jpg", bytesOf(2097153)}, {"c.jpg", "third"}};
  const std::vector<std::string> names = runTask(pickMarkerPhotos(nullptr));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(fileText(names[0]), "first");
  EXPECT_EQ(fileText(names[1]), "third");
  EXPECT_NE(names[0], names[1]) << "photos of one pick get names of their own";

  picker->images = {{"big.jpg", bytesOf(2097153)}, {"bigger.jpg", bytesOf(3000000)}};
  try {
    runTask(pickMarkerPhotos(nullptr));
    ADD_FAILURE() << "only too-large photos must fail";
  } catch (const MarkerPhotoTooLargeError& error) {
    EXPECT_STREQ(error.what(), "Selected photos are still larger than 2 MB after scaling.");
  }

  picker->images = {};
  EXPECT_TRUE(runTask(pickMarkerPhotos(nullptr)).empty()) << "nothing picked is no failure";
}

TEST_F(MarkerPhotoIntakeTest, AtMostTheLimitOfPhotosIsTakenInPickOrder) {
  // Each photo's content is its own index, so the ten files kept must read 0 to 9, and 10 and 11
  // are dropped.
  for (int i = 0; i < 12; ++i) picker->images.push_back({"p" + std::to_string(i) + ".jpg", std::to_string(i)});
  const std::vector<std::string> names = runTask(pickMarkerPhotos(nullptr, 10));
  ASSERT_EQ(names.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(fileText(names[static_cast<std::size_t>(i)]), std::to_string(i));
}

TEST_F(MarkerPhotoIntakeTest, TheStoredNameTakesTheSourcesExtension) {
  struct Case {
    const char* source;
    const char* extension;
  };
  // The text after the last dot is lowercased. The stored name falls back to .jpg when there is no
  // dot, only a leading one, a dot in a folder name alone, an overlong extension or one with a
  // character such as a hyphen.
  const Case cases[] = {{"IMG_0042.HEIC", ".heic"}, {"DSC.JPEG", ".jpeg"},   {"scan", ".jpg"},
                        {".profile", ".jpg"},       {"a.b.PNG", ".png"},     {"x.verylongextension", ".jpg"},
                        {"dir.d/photo", ".jpg"},    {"folder/IMG.Png", ".png"}, {"odd.jp-g", ".jpg"}};
  const std::filesystem::path folder = markerPicturesDirectory();
  for (const Case& c : cases) {
    const std::string name = storeMarkerPhotoCopy(c.source, "bytes", folder, 1735500000000000);
    EXPECT_EQ(name.rfind("m_", 0), 0u) << c.source;
    EXPECT_EQ(name.substr(name.size() - std::string(c.extension).size()), c.extension) << c.source;
    EXPECT_EQ(name.find('/'), std::string::npos) << c.source;
  }
  const std::string first = storeMarkerPhotoCopy("one.jpg", "1", folder, 42);
  const std::string second = storeMarkerPhotoCopy("two.jpg", "2", folder, 42);
  EXPECT_EQ(first, "m_42.jpg");
  EXPECT_EQ(second, "m_43.jpg") << "a taken name moves on to the next microsecond";
}

TEST_F(MarkerPhotoIntakeTest, DeletingAPhotoFileNeverLeavesThePicturesFolderAndNeverFails) {
  const std::filesystem::path folder = markerPicturesDirectory();
  const std::string name = storeMarkerPhotoCopy("keep.jpg", "photo", folder, 7);
  const std::filesystem::path outside = folder.parent_path() / "outside.jpg";
  std::ofstream(outside) << "not a marker photo";
  // The traversal target really exists, so a deletion outside the folder would be noticed. An
  // empty name joined to the folder would mean the folder itself. An exception from one of these
  // calls would fail the test.
  deleteMarkerPhotoFile("../outside.jpg");
  deleteMarkerPhotoFile("");
  deleteMarkerPhotoFile("m_missing.jpg");
  EXPECT_TRUE(std::filesystem::exists(outside)) << "an unsafe name is never made a path";
  deleteMarkerPhotoFile(name);
  EXPECT_FALSE(std::filesystem::exists(folder / name));
}

TEST_F(MarkerPhotoIntakeTest, CancellationsAreToldApartFromFailures) {
  const auto failureOf = [](auto error) { return photoPickFailureOf(std::make_exception_ptr(error)); };
  // Here the code alone marks the cancellation, since "stop" does not. The next two are recognised
  // by their message, the last of them on a plain runtime_error without a code.
  EXPECT_TRUE(isPhotoPickCancellation(failureOf(platform::PlatformError("user_cancelled", "stop"))));
  EXPECT_TRUE(isPhotoPickCancellation(failureOf(platform::PlatformError("picker", "No image selected"))));
  EXPECT_TRUE(isPhotoPickCancellation(failureOf(std::runtime_error("Photo not selected"))));
  EXPECT_FALSE(isPhotoPickCancellation(failureOf(platform::PlatformError("denied", "Permission denied"))));
  EXPECT_FALSE(isPhotoPickCancellation(failureOf(MarkerPhotoTooLargeError())));
}

}  // namespace
}  // namespace orvane::user_data
