/*
 * Serves a photo's bytes from a disk cache and fills that cache from an HTTP server on a miss.
 * fetchDeepSkyPhotoFile drives the sequence through the download and folder operations it is
 * given: name the folder, read in the background, download, then write back in the background.
 * downloadPhoto checks each body for a picture signature, because the cache reader accepts any
 * file with at least one byte. The server address and time limit sit in one process-wide settings
 * object.
 */
#include "planning/eclipse_catalogue/deep_sky_photo_cache.h"

#include <QFile>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "common/net/network_log.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

constexpr const char* kLogSource = "deep_sky_photos";

// The file's bytes, or none when it is missing or empty.
std::optional<std::string> readCacheFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file counts as a miss, so the fetch downloads the photo again and the rename replaces
  // the empty file.
  if (in.bad() || bytes.empty()) return std::nullopt;
  return bytes;
}

// Writes through a ".part" file so that a reader only ever finds whole files
// under the final name; throws with the reason.
void writeCacheFile(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path part = folder / (fileName + ".part");
  {
    // Truncation drops whatever an interrupted write left in the part file. The enclosing block
    // closes the stream before the rename, since some platforms refuse to rename an open file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + part.string() + " for writing");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Output is buffered, so an error such as a full disk may surface only at the flush; the check
    // after it keeps a truncated file from getting the final name.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + part.string());
  }
  std::filesystem::rename(part, folder / fileName);
}

// Whether the bytes begin like one of the picture formats the photos come in
// (PNG, JPEG, WebP, GIF). A web page served with status 200 (a captive portal,
// a misconfigured server) must not land in the cache, where it would be read
// back as the photo on every later view.
bool looksLikePicture(std::string_view bytes) {
  // RIFF is a container shared with other formats such as WAV, so bytes 8 to 11 must also read
  // WEBP; bytes 4 to 7 hold a length and are skipped.
  return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff") ||
         (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") ||
         bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a");
}

}  // namespace

DeepSkyPhotoServerSettings& deepSkyPhotoServerSettings() {
  // Built on the first call and handed out by reference, so a caller's change is seen by the next
  // download.
  static DeepSkyPhotoServerSettings settings;
  return settings;
}

std::string deepSkyPhotoAddress(const std::string& baseUrl, const std::string& fileName) {
  std::string address = baseUrl;
  // Base "x" and file "a.png" give "x/assets/deep_sky/v1/a.png", as does base "x/". The file name
  // is appended without escaping.
  if (!address.empty() && address.back() != '/') address += '/';
  return address + "assets/deep_sky/v1/" + fileName;
}

// The address is taken by value so that the coroutine's frame owns it across the co_await; a
// reference to a caller's temporary could dangle.
QCoro::Task<std::string> downloadPhoto(std::string address) {
  const DeepSkyPhotoServerSettings settings = deepSkyPhotoServerSettings();
  // A steady clock keeps the recorded duration right when the system time is changed during the
  // download.
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  try {
    response = co_await platform::HttpClient().get(address, {}, settings.timeout);
  } catch (const platform::HttpError& error) {
    // Recorded under the error kind's name, as there is no status to report; the same exception
    // then goes on to the caller.
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(),
                                            std::string(platform::httpErrorKindName(error.kind())));
    throw;
  }
  const std::string status = "HTTP " + std::to_string(response.status);
  if (response.status != 200 || response.body.empty()) {
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(), status);
    // 404 gives notFound, 200 with an empty body gives badData, and other statuses such as 503 or
    // 204 give server.
    const platform::HttpErrorKind kind = response.status == 404   ? platform::HttpErrorKind::notFound
                                         : response.status == 200 ? platform::HttpErrorKind::badData
                                                                  : platform::HttpErrorKind::server;
    throw platform::HttpError(kind, address, response.status, status);
  }
  if (!looksLikePicture(response.body)) {
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(), status + ", not a picture");
    throw platform::HttpError(platform::HttpErrorKind::badData, address, response.status,
                              status + " answered with something that is not a picture");
  }
  common::networkLog().recordNetworkFetch(kLogSource, true, elapsedMs(), status);
  // The body is a member, not a local variable, so it would be copied without the explicit move.
  co_return std::move(response.body);
}

QCoro::Task<std::optional<std::filesystem::path>> photoCacheFolder() {
  // The result here is always a folder; a replacement operation may return none, which makes the
  // fetch skip both the read and the write.
  co_return platform::supportDirectory() / "deep_sky_photos" / "v1";
}

QCoro::Task<std::string> readPhotoAsset(std::string assetPath) {
  // The ":/" prefix makes QFile read from the resources built into the application.
  QFile file(QString::fromStdString(":/" + assetPath));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("deep-sky photo asset " + assetPath + ": cannot be opened (" +
                             file.errorString().toStdString() + ")");
  }
  const QByteArray bytes = file.readAll();
  co_return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QCoro::Task<std::string> fetchDeepSkyPhotoFile(std::string fileName, PhotoDownload download,
                                               PhotoCacheFolder folder) {
  QCoro::Task<std::optional<std::filesystem::path>> naming = folder();
  const std::optional<std::filesystem::path> cacheFolder = co_await std::move(naming);
  if (cacheFolder) {
    // The path is captured by value because the lambda runs outside this coroutine.
    auto read = [path = *cacheFolder / fileName] { return readCacheFile(path); };
    // Tasks are made outside the co_await expression: GCC 12 destroys a
    // lambda temporary inside one twice.
    QCoro::Task<std::optional<std::string>> reading = platform::runInBackground(std::move(read));
    std::optional<std::string> cached = co_await std::move(reading);
    if (cached) co_return std::move(*cached);
  }
  // Checked only after the cache lookup, so photos already on disk open without a server address.
  const std::string baseUrl = deepSkyPhotoServerSettings().baseUrl;
  if (baseUrl.empty()) throw std::runtime_error("deep-sky photo " + fileName + ": no photo server address is set");
  QCoro::Task<std::string> downloading = download(deepSkyPhotoAddress(baseUrl, fileName));
  std::string bytes = co_await std::move(downloading);
  if (cacheFolder) {
    // The bytes are copied because the co_return below still needs them. Exceptions become a text
    // result, so a failed write can be logged without failing the fetch.
    auto write = [folder = *cacheFolder, fileName, bytes]() -> std::optional<std::string> {
      try {
        writeCacheFile(folder, fileName, bytes);
        return std::nullopt;
      } catch (const std::exception& error) {
        return std::string(error.what());
      }
    };
    QCoro::Task<std::optional<std::string>> writing = platform::runInBackground(std::move(write));
    const std::optional<std::string> failure = co_await std::move(writing);
    if (failure) platform::logLine("Deep-sky photo cache write failed for " + fileName + ": " + *failure);
  }
  co_return bytes;
}

}  // namespace orvane::planning
