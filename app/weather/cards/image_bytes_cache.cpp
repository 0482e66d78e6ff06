#include "weather/cards/image_bytes_cache.h"

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "common/net/fetch_outcome.h"
#include "common/net/url_hash.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::weather {
namespace {

using platform::HttpErrorKind;
using std::filesystem::path;

constexpr const char* kFolderName = "orvane_cards_sun_cache";

QString qtPath(const path& file) { return QString::fromStdString(file.string()); }

bool hasAt(const QByteArray& bytes, qsizetype offset, std::string_view signature) {
  return bytes.size() >= offset + static_cast<qsizetype>(signature.size()) &&
         std::memcmp(bytes.constData() + offset, signature.data(), signature.size()) == 0;
}

// Deletes a cache file; a failure is only logged, since a file left behind
// is checked again before it is used.
void removeCacheFile(const path& file) {
  QFile cached(qtPath(file));
  if (!cached.remove() && cached.exists()) {
    platform::logLine("[cardimage] cannot delete " + file.filename().string() + ": " +
                      cached.errorString().toStdString());
  }
}

// The whole file, or none when it is longer than a picture may be (checked
// before it is read) or changed since its size was taken (a byte beyond the
// size comes back).
std::optional<QByteArray> readWithinLimit(QFile& input) {
  const qint64 size = input.size();
  if (size > static_cast<qint64>(kMaxCardImageBytes)) return std::nullopt;
  QByteArray bytes = input.read(size + 1);
  if (bytes.size() != size) return std::nullopt;
  return bytes;
}

// What a load learns from the cached file before it decides to fetch.
struct CachedFileCheck {
  // The file the fetch may write and fall back on; none after an error while
  // checking or reading it, so that this load neither trusts nor replaces it.
  std::optional<path> file{};
  // The file's bytes when they are fresh and look like a picture.
  std::optional<QByteArray> freshBytes{};
};

// Blocking file work: run off the UI loop.
CachedFileCheck checkCachedFile(const path& file, std::optional<base::Duration> maxAge) {
  const QFileInfo info(qtPath(file));
  if (!info.exists()) return {.file = file};
  if (maxAge) {
    const QDateTime modified = info.lastModified();
    if (!modified.isValid()) {
      platform::logLine("[cardimage] no modification time for " + file.filename().string());
      return {};
    }
    const auto age = base::Duration::milliseconds(modified.msecsTo(QDateTime::currentDateTimeUtc()));
    if (age >= *maxAge) return {.file = file};
  }
  QFile input(qtPath(file));
  if (!input.open(QIODevice::ReadOnly)) {
    platform::logLine("[cardimage] cannot read " + file.filename().string() + ": " +
                      input.errorString().toStdString());
    return {};
  }
  std::optional<QByteArray> bytes = readWithinLimit(input);
  if (input.error() != QFileDevice::NoError) {
    platform::logLine("[cardimage] cannot read " + file.filename().string() + ": " +
                      input.errorString().toStdString());
    return {};
  }
  // An error page, a truncated download or an oversized file saved earlier:
  // drop it and fetch.
  if (!bytes || !looksLikeImage(*bytes)) {
    removeCacheFile(file);
    return {.file = file};
  }
  return {.file = file, .freshBytes = std::move(*bytes)};
}

// The file's bytes when it holds a picture; a file that does not is deleted.
// Blocking file work: run off the UI loop.
std::optional<QByteArray> readStandIn(const path& file) {
  QFile input(qtPath(file));
  if (!input.exists()) return std::nullopt;
  if (input.open(QIODevice::ReadOnly)) {
    std::optional<QByteArray> bytes = readWithinLimit(input);
    if (input.error() == QFileDevice::NoError && bytes && looksLikeImage(*bytes)) return bytes;
    input.close();
  }
  removeCacheFile(file);
  return std::nullopt;
}

// Replaces the file in one step (written aside, then renamed), so a reader
// never sees half a picture. Blocking file work: run off the UI loop.
void writeCacheFile(const path& file, const QByteArray& bytes) {
  QSaveFile output(qtPath(file));
  if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
    platform::logLine("[cardimage] cannot write " + file.filename().string() + ": " +
                      output.errorString().toStdString());
  }
}

// The request failure's kind in this fetch's terms: one rule with the cards'
// data fetches, where "offline" counts as unreachable.
HttpErrorKind kindOfFailure(const std::exception_ptr& error) {
  using common::FetchOutcome;
  switch (common::fetchOutcomeOfError(error)) {
    case FetchOutcome::badData: return HttpErrorKind::badData;
    case FetchOutcome::notFound: return HttpErrorKind::notFound;
    case FetchOutcome::offline:
    case FetchOutcome::unreachable: return HttpErrorKind::unreachable;
    case FetchOutcome::server: return HttpErrorKind::server;
    case FetchOutcome::timeout: return HttpErrorKind::timeout;
    case FetchOutcome::unknown: return HttpErrorKind::unknown;
  }
  return HttpErrorKind::unknown;
}

struct FetchFailure {
  HttpErrorKind kind = HttpErrorKind::unknown;
  std::optional<int> status{};
  std::string detail{};
};

// The failure's text without the URL that HttpError puts first: the error
// thrown here names the URL itself.
std::string failureDetail(const std::string& url, const std::exception_ptr& error) {
  std::string text = platform::describeError(error);
  const std::string prefix = platform::redactedUrl(url) + ": ";
  if (text.starts_with(prefix)) text.erase(0, prefix.size());
  return text;
}

// The tasks below take their lambdas from locals: GCC 12 destroys lambda
// temporaries of a co_await expression twice.
QCoro::Task<QByteArray> fallBack(std::string url, std::optional<path> file, FetchFailure failure) {
  const std::string what = "[cardimage] GET " + platform::redactedUrl(url) + " failed (" +
                           std::string(platform::httpErrorKindName(failure.kind)) + ": " + failure.detail + ")";
  if (file) {
    auto read = [file = *file] { return readStandIn(file); };
    std::optional<QByteArray> standIn = co_await platform::runInBackground(std::move(read));
    if (standIn) {
      platform::logLine(what + "; showing the cached copy");
      co_return std::move(*standIn);
    }
  }
  platform::logLine(what);
  throw platform::HttpError(failure.kind, url, failure.status, failure.detail);
}

}  // namespace

bool looksLikeImage(const QByteArray& bytes, std::optional<std::string_view> contentType) {
  const qsizetype size = bytes.size();
  if (size >= 6 && hasAt(bytes, 0, "\xFF\xD8\xFF")) return true;
  if (size > 15 && hasAt(bytes, 0, "\x89PNG")) return true;
  if (size >= 6 && hasAt(bytes, 0, "GIF")) return true;
  if (size >= 4 && hasAt(bytes, 0, "BM")) return true;
  if (size > 23 && hasAt(bytes, 0, "RIFF") && hasAt(bytes, 8, "WEBP")) return true;
  return contentType && contentType->starts_with("image/");
}

std::string cachedImageFileName(std::string_view url) { return common::urlHashHex(url) + ".img"; }

std::optional<path> prepareCardImageFolder(const path& temporaryRoot) {
  const QString folder = QDir(qtPath(temporaryRoot)).filePath(QString::fromLatin1(kFolderName));
  if (!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder)) {
    QDir().mkpath(qtPath(temporaryRoot));
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QFileInfo info(folder);
  if (!info.isDir() || info.isSymLink() || info.ownerId() != ::geteuid()) {
    platform::logLine("[cardimage] no picture cache: " + folder.toStdString() +
                      " cannot be made or is not a folder of this user");
    return std::nullopt;
  }
  return path(folder.toStdString());
}

namespace {

// The temporary folder the card image folder lives in, chosen at the first
// call after start or after a clear.
std::mutex& folderSlotMutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<path>& folderSlot() {
  static std::optional<path> slot;
  return slot;
}

}  // namespace

std::optional<path> cardImageFolder() {
  std::lock_guard lock(folderSlotMutex());
  std::optional<path>& root = folderSlot();
  if (!root) root = path(QDir::tempPath().toStdString());
  // Made again when the system or a clear deleted it.
  return prepareCardImageFolder(*root);
}

void clearSunImageCache() {
  if (const std::optional<path> folder = cardImageFolder()) {
    QDir(qtPath(*folder)).removeRecursively();
  }
  std::lock_guard lock(folderSlotMutex());
  folderSlot().reset();
}

std::optional<path> cachedImageFile(std::string_view url) {
  const auto folder = cardImageFolder();
  if (!folder) return std::nullopt;
  return *folder / cachedImageFileName(url);
}

QCoro::Task<QByteArray> loadCachedImageBytes(std::string url, std::optional<base::Duration> maxAge) {
  std::optional<path> file = cachedImageFile(url);
  if (file) {
    auto check = [file = *file, maxAge] { return checkCachedFile(file, maxAge); };
    CachedFileCheck checked = co_await platform::runInBackground(std::move(check));
    if (checked.freshBytes) co_return std::move(*checked.freshBytes);
    file = std::move(checked.file);
  }
  InFlightImageFetches::StartFetch start = [url, file] { return fetchCardImageBytes(url, file); };
  co_return co_await inFlightImageFetches().join(url, std::move(start));
}

void evictCachedImage(std::string_view url) {
  if (const auto file = cachedImageFile(url)) removeCacheFile(*file);
}

QCoro::Task<QByteArray> fetchCardImageBytes(std::string url, std::optional<path> file) {
  FetchFailure failure;
  try {
    const platform::HttpClient http;
    platform::HttpRequest request{.url = url, .timeout = kCardImageTimeout, .maxResponseBytes = kMaxCardImageBytes};
    const platform::HttpResponse response = co_await http.send(std::move(request));
    QByteArray bytes(response.body.data(), static_cast<qsizetype>(response.body.size()));
    const std::optional<std::string> contentType = response.header("content-type");
    failure.status = response.status;
    if (response.status != 200) {
      failure.kind = response.status == 404 ? HttpErrorKind::notFound : HttpErrorKind::server;
      failure.detail = "HTTP " + std::to_string(response.status);
    } else if (!looksLikeImage(bytes, contentType)) {
      failure.kind = HttpErrorKind::server;
      failure.detail = "the answer is no picture (" + contentType.value_or("no content type") + ")";
    } else {
      if (file) {
        auto write = [file = *file, bytes] { writeCacheFile(file, bytes); };
        co_await platform::runInBackground(std::move(write));
      }
      co_return bytes;
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    failure = {.kind = kindOfFailure(error), .detail = failureDetail(url, error)};
  }
  co_return co_await fallBack(std::move(url), std::move(file), std::move(failure));
}

QCoro::Task<QByteArray> InFlightImageFetches::join(std::string url, StartFetch start) {
  if (const auto running = fetches_.find(url); running != fetches_.end()) {
    const platform::Completer<QByteArray> joiner;
    running->second->joiners.push_back(joiner);
    co_return co_await joiner;
  }
  const auto fetch = std::make_shared<Fetch>();
  fetches_.emplace(url, fetch);
  QByteArray bytes;
  std::exception_ptr failure;
  try {
    bytes = co_await start();
  } catch (...) {
    failure = std::current_exception();  // passed to every caller below
  }
  // The entry goes before the joiners resume, so that a joiner that loads
  // the URL again starts a new fetch instead of joining this finished one.
  if (const auto entry = fetches_.find(url); entry != fetches_.end() && entry->second == fetch) {
    fetches_.erase(entry);
  }
  for (const auto& joiner : fetch->joiners) {
    if (failure) {
      joiner.completeError(failure);
    } else {
      joiner.complete(bytes);
    }
  }
  if (failure) std::rethrow_exception(failure);
  co_return bytes;
}

InFlightImageFetches& inFlightImageFetches() {
  static InFlightImageFetches fetches;
  return fetches;
}

}  // namespace orvane::weather
