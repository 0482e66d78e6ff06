#pragma once

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

namespace orvane::user_data::testing {

// A data set written by tools/mobile_fixtures.
inline std::filesystem::path mobileFixture(const std::string& relative) {
  return std::filesystem::path(ORVANE_MOBILE_FIXTURES) / relative;
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("mobile_import_" + std::to_string(random()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace orvane::user_data::testing
