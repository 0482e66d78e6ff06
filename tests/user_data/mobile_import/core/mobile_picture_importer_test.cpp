/*
 * Runs picture references, as markers store them, through importMarkerPictures and checks both the
 * returned names and counts and the files that reach the target folder. The references come as
 * server names, file names or paths, and embedded base64 data. Each test builds an importer from a
 * chosen source folder, while the fixture supplies a fresh target folder. The importer is passed
 * to successive calls within a test, which is how the repeated pictures of one import are covered.
 */
#include "user_data/mobile_import/core/mobile_picture_importer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/base64_text.h"
#include "user_data/mobile_import/core/mobile_fixtures.h"

namespace orvane::user_data {
namespace {

using testing::mobileFixture;
using testing::TempFolder;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// GoogleTest builds a new fixture object for each test, so no test sees pictures that another one
// stored.
class MobilePictureImport : public ::testing::Test {
 protected:
  // The lambda captures this and asks for the target folder when it is called, so the importer
  // must not outlive the fixture.
  MobilePictureImporter importer(const std::filesystem::path& chosen) {
    return {{chosen}, [this] { return target_.path(); }, std::nullopt, {}};
  }
  std::filesystem::path target(const std::string& name) const { return target_.path() / name; }

  TempFolder target_;
};

TEST_F(MobilePictureImport, CopiesFilePicturesKeepsServerOnesAndCountsTheRest) {
  auto pictures = importer(mobileFixture("library"));
  // The third reference is an absolute path from a phone; it is found by what follows "pictures/",
  // here "sub/p2.jpg", and stored under its last component. The server reference passes through
  // unchanged and counts neither as copied nor as unresolved, so four references give three names,
  // two copies and one unresolved.
  const auto result = importMarkerPictures(
      pictures, {"SERVER:abc123", "p1.jpg", "/storage/emulated/0/RUV/pictures/sub/p2.jpg", "missing.jpg"});
  EXPECT_EQ(result.pictures, (std::vector<std::string>{"SERVER:abc123", "p1.jpg", "p2.jpg"}));
  EXPECT_EQ(result.copied, 2);
  EXPECT_EQ(result.unresolved, 1);
  EXPECT_EQ(contents(target("p1.jpg")), contents(mobileFixture("library/pictures/p1.jpg")));
  EXPECT_EQ(contents(target("p2.jpg")), contents(mobileFixture("library/pictures/sub/p2.jpg")));
  // Met again in the same import: named, not copied again.
  const auto again = importMarkerPictures(pictures, {"sub/p2.jpg"});
  EXPECT_EQ(again.pictures, (std::vector<std::string>{"p2.jpg"}));
  EXPECT_EQ(again.copied, 0);
  EXPECT_TRUE(importMarkerPictures(pictures, {}).pictures.empty());
}

TEST_F(MobilePictureImport, ReadsEmbeddedPicturesAfterTheirName) {
  auto pictures = importer(mobileFixture("ios"));
  const std::string encoded = base::encodeBase64("embedded bytes");
  struct Case {
    std::string reference;
    bool stored;
  };
  // The refused cases lack the data, the separator before it, the name, or valid base64. They run
  // before the valid one, so no "a.jpg" is in the target folder yet when they are tried.
  for (const Case& c : {Case{"EMBED:a.jpg:", false}, Case{"EMBED::a.jpg", false}, Case{"EMBED::" + encoded, false},
                        Case{"EMBED::a.jpg:not base64!", false}, Case{"EMBED::a.jpg:" + encoded, true}}) {
    const auto result = importMarkerPictures(pictures, {c.reference});
    EXPECT_EQ(result.copied, c.stored ? 1 : 0) << c.reference;
    EXPECT_EQ(result.unresolved, c.stored ? 0 : 1) << c.reference;
  }
  EXPECT_EQ(contents(target("a.jpg")), "embedded bytes");
  // The name is also read when a single colon follows "EMBED".
  EXPECT_EQ(importMarkerPictures(pictures, {"EMBED:b.png:" + encoded}).pictures, std::vector<std::string>{"b.png"});
}

TEST_F(MobilePictureImport, TakesPicturesOfUpToTwoMebibytes) {
  TempFolder chosen;
  // The limit is inclusive: a file of exactly kMaxMobilePictureBytes is taken and one byte more is
  // refused. An empty file is refused too, which makes two unresolved.
  write(chosen.path() / "pictures" / "limit.jpg", std::string(kMaxMobilePictureBytes, 'a'));
  write(chosen.path() / "pictures" / "over.jpg", std::string(kMaxMobilePictureBytes + 1, 'a'));
  write(chosen.path() / "pictures" / "empty.jpg", "");
  auto pictures = importer(chosen.path());
  const auto result = importMarkerPictures(pictures, {"limit.jpg", "over.jpg", "empty.jpg"});
  EXPECT_EQ(result.pictures, std::vector<std::string>{"limit.jpg"});
  EXPECT_EQ(result.unresolved, 2);
  // The embedded picture is one byte over the limit before it is encoded.
  const auto embedded = importMarkerPictures(
      pictures, {"EMBED::big.jpg:" + base::encodeBase64(std::string(kMaxMobilePictureBytes + 1, 'b'))});
  EXPECT_EQ(embedded.unresolved, 1);
}

TEST_F(MobilePictureImport, KeepsAPictureAlreadyInTheFolder) {
  write(target("p1.jpg"), "the user's own");
  auto pictures = importer(mobileFixture("library"));
  const auto result = importMarkerPictures(pictures, {"p1.jpg"});
  // The reference still resolves to the name, so the marker shows the file already there; only the
  // copy is skipped.
  EXPECT_EQ(result.pictures, std::vector<std::string>{"p1.jpg"});
  EXPECT_EQ(result.copied, 0);
  EXPECT_EQ(contents(target("p1.jpg")), "the user's own");
}

TEST_F(MobilePictureImport, RefusesUnsafeNamesAndPathsOutOfTheFolders) {
  TempFolder chosen;
  write(chosen.path() / "pictures" / "ok.jpg", "ok");
  write(chosen.path() / "secret.txt", "secret");
  // This file lies in the chosen folder but outside "pictures"; its absolute path is the one
  // reference of the nine below that is accepted.
  write(chosen.path() / "inside.jpg", "inside");
  auto pictures = importer(chosen.path());
  const std::string longName = std::string(177, 'n') + ".jpg";  // 181 characters
  const auto result = importMarkerPictures(
      pictures, {longName, "EMBED::.:" + base::encodeBase64("x"), "..", "a:b.jpg", "a\\b.jpg", "../secret.txt",
                 "/etc/hostname", "/storage/pictures/../secret.txt", (chosen.path() / "inside.jpg").string()});
  EXPECT_EQ(result.unresolved, 8);
  EXPECT_EQ(result.pictures, std::vector<std::string>{"inside.jpg"});
  // Beside the counts, the target folder itself is checked, so a file written and then reported as
  // unresolved would be noticed.
  EXPECT_FALSE(std::filesystem::exists(target("secret.txt")));
  EXPECT_FALSE(std::filesystem::exists(target("hostname")));
}

TEST_F(MobilePictureImport, AFailedWriteOfAFilePictureEndsTheImport) {
  auto pictures = importer(mobileFixture("library"));
  // A directory set here is used in place of the one the callback gives. Its parent does not exist
  // either, so the write must fail.
  pictures.picturesDirectory = target_.path() / "missing" / "folder";
  EXPECT_THROW((void)importMarkerPictures(pictures, {"p1.jpg"}), std::filesystem::filesystem_error);
  // An embedded one is only left out.
  EXPECT_EQ(importMarkerPictures(pictures, {"EMBED::e.jpg:" + base::encodeBase64("e")}).unresolved, 1);
}

}  // namespace
}  // namespace orvane::user_data
