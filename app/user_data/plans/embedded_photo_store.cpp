#include "user_data/plans/embedded_photo_store.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/core/async.h"
#include "user_data/plans/embedded_photo_preparation.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string sha256Hex(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// Whether the file at `path` holds this photo: the same bytes, or a source
// photo whose embedding-prepared copy the bytes are.
QCoro::Task<bool> holdsSamePhoto(fs::path path, std::string bytes) {
  std::optional<std::string> existing = readFile(path);
  if (!existing) throw MarkerPhotoFileError("Could not read " + path.string());
  if (*existing == bytes) co_return true;
  auto preparing = platform::runInBackground(
      [source = std::move(*existing)] { return preparePhotoForEmbedding(source); });
  const std::optional<std::string> prepared = co_await std::move(preparing);
  co_return prepared && *prepared == bytes;
}

// The name split into base and extension: the extension starts at the last
// "." unless that is the first character or the extension, dot included, is
// 17 characters or longer.
std::pair<std::string, std::string> splitName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name.size() - dot >= 17) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

void writeFileAtomically(const fs::path& target, const std::string& bytes) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  fs::path temporary = target;
  temporary += ".tmp_" + std::to_string(micros);
  struct TemporaryGuard {
    fs::path path;
    ~TemporaryGuard() {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  } guard{temporary};
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw MarkerPhotoFileError("Could not write " + temporary.string());
  }
  std::error_code error;
  if (fs::exists(target, error)) {
    if (readFile(target) == bytes) return;
    throw MarkerPhotoFileError("Marker photo target changed");
  }
  fs::rename(temporary, target, error);
  if (error) throw MarkerPhotoFileError("Could not store " + target.string() + ": " + error.message());
}

QCoro::Task<std::string> storeEmbeddedPhoto(fs::path folder, EmbeddedPhoto photo) {
  auto checking = platform::runInBackground([bytes = photo.bytes] { return isDecodableImage(bytes); });
  if (!co_await std::move(checking)) throw EmbeddedFileFormatError("Embedded marker photo is not a valid image");
  const std::string digest = sha256Hex(photo.bytes);

  const fs::path own = folder / fs::u8path(photo.name);
  std::error_code error;
  if (!fs::exists(own, error)) {
    writeFileAtomically(own, photo.bytes);
    co_return photo.name;
  }
  auto comparing = holdsSamePhoto(own, photo.bytes);
  if (co_await std::move(comparing)) co_return photo.name;

  const auto [base, extension] = splitName(photo.name);
  for (const std::size_t length : {12u, 20u, 32u, 64u}) {
    const std::size_t room = 179 - extension.size() - length;
    std::string cut = base.substr(0, std::min(base.size(), room));
    // Never cut inside a UTF-8 sequence.
    while (!cut.empty() && cut.size() < base.size() && (static_cast<unsigned char>(base[cut.size()]) & 0xC0) == 0x80) {
      cut.pop_back();
    }
    const std::string name = cut + "_" + digest.substr(0, length) + extension;
    const fs::path candidate = folder / fs::u8path(name);
    if (!fs::exists(candidate, error)) {
      writeFileAtomically(candidate, photo.bytes);
      co_return name;
    }
    if (readFile(candidate) == photo.bytes) co_return name;
  }
  throw MarkerPhotoFileError("Marker photo hash collision");
}

}  // namespace orvane::user_data
