/*
 * Turns a texture reference into a decoded picture, looking first in memory, then in the textures
 * folder, and for remote references at the backend. loadModelTexture answers from the decoded
 * pictures or joins a running load; otherwise it registers a new load and lets
 * fetchModelTextureFile check the reference, find or download the file and decode it. A download
 * goes to disk first and is read back, so remote and local references share one decoding path. The
 * process-wide maps have no lock and rely on use from a single thread.
 */
#include "viewfinder/scene_loading/model_texture_images.h"

#include <QCryptographicHash>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/backend/backend_file_download.h"
#include "platform/core/http_client.h"
#include "platform/core/shared_completer.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::viewfinder {
namespace {

constexpr std::size_t kMaxTextureBytes = 24000000;
constexpr std::chrono::seconds kTextureDownloadLimit{60};

std::map<std::string, QImage>& decoded() {
  static std::map<std::string, QImage> textures;
  return textures;
}

std::map<std::string, platform::SharedCompleter<std::optional<QImage>>>& texturesInFlight() {
  static std::map<std::string, platform::SharedCompleter<std::optional<QImage>>> loads;
  return loads;
}

std::filesystem::path& folderOverride() {
  static std::filesystem::path folder;
  return folder;
}

bool isRemote(const std::string& reference) { return reference.starts_with("https://"); }

// A local reference comes with the marker, from the backend too: only a plain
// name inside the folder is looked up, never a path that leads out of it.
bool isPlainFileName(const std::string& reference) {
  return reference != "." && reference != ".." && reference.find_first_of("/\\") == std::string::npos &&
         reference.find('\0') == std::string::npos;
}

std::filesystem::path textureFolder() {
  if (!folderOverride().empty()) return folderOverride();
  return modelTexturesDirectory();
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The address's path: after the host, before a query or fragment.
std::string urlPath(const std::string& url) {
  const std::size_t host = url.find("://");
  const std::size_t slash = url.find('/', host == std::string::npos ? 0 : host + 3);
  if (slash == std::string::npos) return {};
  const std::size_t end = url.find_first_of("?#", slash);
  return url.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Written beside the file and renamed, so a half-written download is never
// taken for a complete texture.
bool writeFileWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path part = path;
  part += ".part";
  {
    // The inner scope closes the stream before the rename, since Windows does not rename a file
    // that is still open for writing.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  return !error;
}

QCoro::Task<std::optional<std::string>> downloadTextureBytes(std::string url) {
  try {
    platform::HttpResponse response =
        co_await common::downloadBackendFile(platform::HttpClient(), url, kTextureDownloadLimit);
    // An empty or oversized body is dropped here, before it can reach the folder and be taken for
    // a texture by later loads.
    if (response.status != 200 || !textureDownloadSizeAccepted(response.body.size())) co_return std::nullopt;
    co_return std::move(response.body);
  } catch (const std::exception&) {
    // A refused host, a time-out or a network error: no texture this time.
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<QImage>> fetchModelTextureFile(std::string reference) {
  std::optional<QImage> image;
  try {
    const std::filesystem::path folder = textureFolder();
    const bool remote = isRemote(reference);
    if (remote ? common::isBackendFileDownloadUrl(reference) : isPlainFileName(reference)) {
      // The reference has passed its check by now, so a local name joined to the folder stays
      // inside it.
      const std::filesystem::path path = folder / textureFileName(reference);
      bool present = std::filesystem::exists(path);
      // Only a remote reference that has no file yet goes to the network; a missing local file
      // simply gives no texture. If the write fails, the downloaded bytes are not used either.
      if (remote && !present) {
        const std::optional<std::string> bytes = co_await downloadTextureBytes(reference);
        present = bytes && writeFileWhole(path, *bytes);
      }
      if (present) {
        if (const std::optional<std::string> bytes = readFile(path)) {
          QImage picture = QImage::fromData(QByteArray::fromRawData(bytes->data(), static_cast<int>(bytes->size())));
          if (!picture.isNull()) {
            picture = picture.copy();  // off the borrowed bytes
            // Only successes are remembered, so a reference that failed is tried again on the next
            // request.
            decoded()[reference] = picture;
            image = std::move(picture);
          }
        }
      }
    }
  } catch (const std::filesystem::filesystem_error&) {
    // The folder or the file cannot be used: no texture, tried again next time.
  }
  co_return image;
}

}  // namespace

const std::map<std::string, QImage>& decodedTextures() { return decoded(); }

std::string textureFileName(const std::string& reference) {
  if (!isRemote(reference)) return reference;
  // The digest covers the whole address, query included, so addresses that differ only in the
  // query get separate files. The ending is only a label, as decoding goes by the file's content.
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(reference), QCryptographicHash::Md5).toHex();
  const bool png = lowered(urlPath(reference)).ends_with(".png");
  return "remote_" + digest.toStdString() + (png ? ".png" : ".jpg");
}

bool textureDownloadSizeAccepted(std::size_t byteCount) { return byteCount >= 1 && byteCount <= kMaxTextureBytes; }

QCoro::Task<std::optional<QImage>> loadModelTexture(std::string reference) {
  // An empty name would pass isPlainFileName and lead to the folder itself.
  if (reference.empty()) co_return std::nullopt;
  if (const auto known = decoded().find(reference); known != decoded().end()) co_return std::as_const(known->second);
  if (const auto running = texturesInFlight().find(reference); running != texturesInFlight().end()) {
    // A copy, because the running load erases its map entry before it completes, which would leave
    // the iterator dangling across the wait.
    const platform::SharedCompleter<std::optional<QImage>> pending = running->second;
    co_return co_await pending.wait();
  }
  const platform::SharedCompleter<std::optional<QImage>> pending;
  // Registered before the first suspension, so a second request arriving during the fetch joins
  // this one.
  texturesInFlight().emplace(reference, pending);
  std::optional<QImage> image = co_await fetchModelTextureFile(reference);
  // Erased before completing, so a waiter that asks again never joins a finished load.
  texturesInFlight().erase(reference);
  pending.complete(image);
  co_return image;
}

void resetModelTexturesForTesting(std::filesystem::path folder) {
  decoded().clear();
  folderOverride() = std::move(folder);
}

}  // namespace orvane::viewfinder
