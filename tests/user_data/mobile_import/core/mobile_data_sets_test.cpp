/*
 * Checks how a chosen folder is turned into importable data sets: which "data.mdb" files are
 * found, in what order, with what size and backup date, and where their pictures lie. Some tests
 * read prepared fixtures; others build small trees in a TempFolder through touch(), so that a
 * file's length or place tells which one was picked. The path helpers at the end work on plain
 * strings and need no files.
 */
#include "user_data/mobile_import/core/mobile_data_sets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "user_data/mobile_import/core/mobile_fixtures.h"

namespace orvane::user_data {
namespace {

using testing::mobileFixture;
using testing::TempFolder;

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before a test asks for the file's size.
void touch(const std::filesystem::path& file, const std::string& bytes = "x") {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(MobileDataSets, ListTheCurrentDatabaseThenTheBackupsNewestFirst) {
  const auto library = mobileFixture("library");
  const auto sets = findMobileDataSets({library});
  std::vector<std::string> labels;
  for (const auto& set : sets) labels.push_back(set.label);
  // A letter orders after a digit, so the undated "old" comes first among the backups.
  EXPECT_EQ(labels, (std::vector<std::string>{"data", "old", "20250201120000A", "20240105103000"}));
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_TRUE(sets[0].current);
  EXPECT_EQ(sets[0].folder, library / "data");
  EXPECT_EQ(sets[0].size, std::filesystem::file_size(library / "data" / "data.mdb"));
  EXPECT_FALSE(sets[0].date.has_value());
  EXPECT_FALSE(sets[1].current);
  EXPECT_FALSE(sets[1].date.has_value());
  // The trailing "A" of the label is no part of the date: "20250201120000A" gives 12:00:00 on 1
  // February 2025.
  EXPECT_EQ(sets[2].date, base::DateTime::local(2025, 2, 1, 12, 0, 0));
  EXPECT_EQ(sets[3].folder, library / "backups" / "20240105103000");
  EXPECT_EQ(mobileDataFile(sets[3]), library / "backups" / "20240105103000" / "data.mdb");
}

TEST(MobileDataSets, PreferTheDataSubFolderAndAcceptTheDataFolderItself) {
  TempFolder folder;
  // The two files differ in length so that the size shows which one was taken: "inner" has 5
  // bytes, "outer file" has 10.
  touch(folder.path() / "data" / "data.mdb", "inner");
  touch(folder.path() / "data.mdb", "outer file");
  auto sets = findMobileDataSets({folder.path()});
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].folder, folder.path() / "data");
  EXPECT_EQ(sets[0].size, 5u);
  sets = findMobileDataSets({mobileFixture("library/data")});
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].label, "data");
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(findMobileDataSets({folder.path() / "data" / "nothing"}).empty());
}

TEST(MobileDataSets, ReadBackupDatesFromFourteenDigitsAndAnOptionalA) {
  struct Case {
    const char* name;
    std::optional<base::DateTime> date;
  };
  // The refused names each miss the form by one detail: a small "a", 13 digits in place of 14, a
  // second "A", a leading letter, or no digits.
  for (const Case& c : {Case{"20240105103000", base::DateTime::local(2024, 1, 5, 10, 30, 0)},
                        Case{"20250201120059A", base::DateTime::local(2025, 2, 1, 12, 0, 59)},
                        Case{"20250201120000a", std::nullopt}, Case{"2025020112000", std::nullopt},
                        Case{"20250201120000AA", std::nullopt}, Case{"x20250201120000", std::nullopt},
                        Case{"old", std::nullopt}}) {
    EXPECT_EQ(parseMobileBackupDate(c.name), c.date) << c.name;
  }
}

TEST(MobileDataSets, FindThePicturesInTheFolderOrBesideTheDataFolder) {
  EXPECT_EQ(findMobilePicturesFolder({mobileFixture("library")}), mobileFixture("library") / "pictures");
  // The data folder chosen: its own "pictures" first, then the one beside it.
  EXPECT_EQ(findMobilePicturesFolder({mobileFixture("library/data")}), mobileFixture("library") / "pictures");
  // With a trailing slash, parent_path() of a std::filesystem::path only drops the slash and still
  // names the data folder, so the folder beside it is found only if that case is handled.
  EXPECT_EQ(findMobilePicturesFolder({mobileFixture("library/data/")}), mobileFixture("library") / "pictures");
  TempFolder folder;
  touch(folder.path() / "data" / "data.mdb");
  touch(folder.path() / "data" / "pictures" / "a.jpg");
  touch(folder.path() / "pictures" / "b.jpg");
  EXPECT_EQ(findMobilePicturesFolder({folder.path() / "data"}), folder.path() / "data" / "pictures");
  // Without a "data.mdb" of its own the folder's parent is not looked at.
  EXPECT_FALSE(hasMobilePicturesFolder({folder.path() / "pictures" / "none"}));
  EXPECT_FALSE(hasMobilePicturesFolder({mobileFixture("ios")}));
}

TEST(MobileDataSets, JoinAndSplitPaths) {
  EXPECT_EQ(joinPath("a/b", "c"), "a/b/c");
  EXPECT_EQ(lastPathComponent("/storage/x/p.jpg"), "p.jpg");
  EXPECT_EQ(lastPathComponent("p.jpg"), "p.jpg");
  // A path that ends in a slash has an empty last component, not "dir".
  EXPECT_EQ(lastPathComponent("dir/"), "");
}

}  // namespace
}  // namespace orvane::user_data
