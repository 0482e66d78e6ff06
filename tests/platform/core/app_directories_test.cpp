#include "platform/core/app_directories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvane::platform {
namespace {

// A cleaner of temporary files can remove the process's folder while the app
// runs; the next caller gets a new private folder rather than a dead path.
TEST(AppDirectories, AVanishedTemporaryFolderIsMadeAgain) {
  const std::filesystem::path first = temporaryDirectory();
  ASSERT_TRUE(std::filesystem::is_directory(first));
  EXPECT_EQ(temporaryDirectory(), first) << "the folder is kept while it exists";

  std::filesystem::remove_all(first);
  const std::filesystem::path second = temporaryDirectory();
  ASSERT_TRUE(std::filesystem::is_directory(second));
  EXPECT_EQ(std::filesystem::status(second).permissions() &
                (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none)
      << "only this user can open it";
  std::ofstream(second / "scratch") << "x";
  EXPECT_TRUE(std::filesystem::exists(second / "scratch"));
}

}  // namespace
}  // namespace orvane::platform
