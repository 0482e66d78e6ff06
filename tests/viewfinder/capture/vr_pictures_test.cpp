/*
 * Covers importing a background picture: a replaceable picker supplies the bytes, which are stored
 * under a generated name in the pictures folder and later found again by that name. The picker is
 * set process-wide, so the import test removes its own at the end.
 */
#include "viewfinder/capture/vr_pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

// Returns a fixed choice, or nothing as if the user had cancelled, and keeps the size and quality
// limits it was asked for.
class ChosenPicture final : public VrPicturePicker {
 public:
  explicit ChosenPicture(std::optional<PickedPicture> picture) : picture_(std::move(picture)) {}
  QCoro::Task<std::optional<PickedPicture>> pickPicture(const QWidget*, int maxSide, int quality) override {
    asked = {maxSide, quality};
    co_return picture_;
  }
  std::pair<int, int> asked{};

 private:
  std::optional<PickedPicture> picture_;
};

TEST(VrPicturesTest, StoredNamesTakeTheLowerCaseExtensionOrJpg) {
  // The last dot decides, so a.b.PNG gives png. A dot at the very start does not begin an
  // extension, while a trailing one leaves an empty extension and the name keeps its dot.
  const struct {
    const char* picked;
    const char* stored;
  } cases[] = {
      {"IMG_1234.JPG", "vr_1700000000123456.jpg"}, {"pano.Tiff", "vr_1700000000123456.tiff"},
      {"photo", "vr_1700000000123456.jpg"},        {".hidden", "vr_1700000000123456.jpg"},
      {"a.b.PNG", "vr_1700000000123456.png"},      {"x.", "vr_1700000000123456."},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureFileName(c.picked, 1700000000123456), c.stored) << c.picked;
}

TEST(VrPicturesTest, AnImportedPictureIsStoredInThePicturesFolderAndFoundByName) {
  auto picker = std::make_unique<ChosenPicture>(PickedPicture{.fileName = "Sunset.PNG", .bytes = "picture bytes"});
  // Kept before the move so the recorded limits can be read once the picker has been handed over.
  ChosenPicture* chosen = picker.get();
  setVrPicturePicker(std::move(picker));
  const std::optional<std::string> name = runTask(pickPictureForBackground(nullptr));
  ASSERT_TRUE(name);
  EXPECT_EQ(chosen->asked, (std::pair<int, int>{4096, 92}));
  EXPECT_TRUE(name->starts_with("vr_"));
  EXPECT_TRUE(name->ends_with(".png"));
  EXPECT_EQ(vrPicturesFolder().filename(), "pictures");
  EXPECT_EQ(vrPicturesFolder().parent_path().filename(), "vr");
  EXPECT_EQ(vrPicturesFolder().parent_path().parent_path().filename(), "user_data");
  const auto file = vrPictureFile(*name);
  ASSERT_TRUE(file);
  QFile stored(QString::fromStdString(file->string()));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  // These bytes are no real image, so the import must store them as they are, without decoding.
  EXPECT_EQ(stored.readAll(), "picture bytes");

  EXPECT_FALSE(vrPictureFile("vr_0.jpg")) << "no such picture";
  EXPECT_FALSE(vrPictureFile("../vr/pictures/" + *name)) << "only plain names";
  EXPECT_FALSE(vrPictureFile(""));

  setVrPicturePicker(std::make_unique<ChosenPicture>(std::nullopt));
  EXPECT_FALSE(runTask(pickPictureForBackground(nullptr))) << "nothing picked";
  setVrPicturePicker(nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
