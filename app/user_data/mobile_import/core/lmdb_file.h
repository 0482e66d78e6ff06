#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvane::user_data {

// A database file opened for positioned reads only: never mapped, never
// written, never read whole.
class LmdbFile {
 public:
  LmdbFile(std::filesystem::path path, std::ifstream stream, std::uint64_t length);

  const std::filesystem::path& path() const { return path_; }
  std::uint64_t length() const { return length_; }
  bool isOpen() const { return stream_.is_open(); }

  // `size` bytes at `offset`. Throws std::out_of_range naming the file when
  // fewer could be read (the file is shorter or shrank meanwhile) and
  // std::logic_error once closed.
  std::string readAt(std::uint64_t offset, std::size_t size);
  void close();

 private:
  std::filesystem::path path_;
  std::ifstream stream_;
  std::uint64_t length_ = 0;
};

// Takes the file's length and opens it. Throws
// std::filesystem::filesystem_error when it is missing or cannot be opened.
LmdbFile openLmdbFile(const std::filesystem::path& path);

}  // namespace orvane::user_data
