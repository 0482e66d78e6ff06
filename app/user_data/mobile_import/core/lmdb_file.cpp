#include "user_data/mobile_import/core/lmdb_file.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace orvane::user_data {

LmdbFile::LmdbFile(std::filesystem::path path, std::ifstream stream, std::uint64_t length)
    : path_(std::move(path)), stream_(std::move(stream)), length_(length) {}

std::string LmdbFile::readAt(std::uint64_t offset, std::size_t size) {
  if (!stream_.is_open()) throw std::logic_error("read of a closed database file " + path_.string());
  std::string bytes(size, '\0');
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  stream_.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::size_t>(stream_.gcount()) != size) {
    throw std::out_of_range("short read of " + path_.string() + ": " + std::to_string(size) + " bytes at offset " +
                            std::to_string(offset));
  }
  return bytes;
}

void LmdbFile::close() { stream_.close(); }

LmdbFile openLmdbFile(const std::filesystem::path& path) {
  const std::uint64_t length = std::filesystem::file_size(path);
  std::ifstream stream(path, std::ios::binary);
  if (!stream.is_open()) {
    throw std::filesystem::filesystem_error("cannot open the database file", path,
                                            std::error_code(errno != 0 ? errno : EACCES, std::generic_category()));
  }
  return LmdbFile(path, std::move(stream), length);
}

}  // namespace orvane::user_data
