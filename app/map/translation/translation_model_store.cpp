/*
 * Keeps model files in one folder under their digests and fetches the absent ones one after
 * another. downloadModelFiles() sorts out what verifiedModelFile() already accepts, then lets
 * downloadModelFile() write each remaining file to a .part file, which is renamed only after its
 * length and digest match. verified_ remembers digests that passed, so hashing is not repeated.
 * cancelDownloads() reaches a running download in two ways: generation_ ends the loop at its next
 * check, and currentClient_ leads to the reply to abort.
 */
#include "map/translation/translation_model_store.h"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <system_error>

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/http_error.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// Both limits feed one single-shot timer: the first covers the wait for the first body bytes, the
// second starts afresh with each chunk, so a slow but steady transfer has no overall limit.
constexpr auto kConnectLimit = 20s;
constexpr auto kChunkGapLimit = 45s;

[[noreturn]] void cancelled() {
  throw OfflineTranslationError(OfflineTranslationErrorKind::state, kModelDownloadCancelled);
}

std::filesystem::path defaultModelFolder() {
  return platform::supportDirectory() / "cache" / "community_translation" / "bergamot-v1";
}

// Uses the overload that does not throw, since callers run it when the file may be gone already or
// when another error is about to be rethrown.
void removeQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::string sha256OfFile(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return hash.result().toHex().toStdString();
}

TranslationModelStore::TranslationModelStore(std::function<std::filesystem::path()> folder)
    : folder_(folder ? std::move(folder) : defaultModelFolder) {}

TranslationModelStore::~TranslationModelStore() { cancelDownloads(); }

std::filesystem::path TranslationModelStore::modelDirectory() const {
  const std::filesystem::path folder = folder_();
  std::filesystem::create_directories(folder);
  return folder;
}

// Goes from cheap to costly: presence, length, remembered digest, then hashing. A remembered
// digest spares only the hashing, so a file removed or cut short later is still noticed.
std::optional<std::filesystem::path> TranslationModelStore::verifiedModelFile(const TranslationModelFile& file) {
  const std::filesystem::path path = folder_() / file.sha256;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto length = std::filesystem::file_size(path, error);
  if (error || static_cast<std::int64_t>(length) != file.size) return std::nullopt;
  if (verified_.contains(file.sha256)) return path;
  if (sha256OfFile(path) == file.sha256) {
    verified_.insert(file.sha256);
    return path;
  }
  removeQuietly(path);
  return std::nullopt;
}

QCoro::Task<> TranslationModelStore::downloadModelFiles(std::vector<TranslationModelFile> files, Progress onProgress) {
  const std::uint64_t generation = generation_;
  std::vector<TranslationModelFile> missing;
  for (TranslationModelFile& file : files) {
    if (!verifiedModelFile(file)) missing.push_back(std::move(file));
  }
  if (missing.empty()) co_return;
  std::int64_t total = 0;
  for (const auto& file : missing) total += file.size;
  // Bytes of the finished files, added to those of the current one. With files of 10 and 30 bytes,
  // 5 bytes into the second report 15 of 40.
  std::int64_t completed = 0;
  const std::filesystem::path folder = modelDirectory();
  if (onProgress) onProgress(0, total);
  for (const TranslationModelFile& file : missing) {
    if (generation_ != generation) cancelled();
    const std::filesystem::path part = folder / (file.sha256 + ".part");
    // Held until the .part file is removed, so success and failure share one clean-up. After a
    // successful rename there is nothing left to remove.
    std::exception_ptr failure;
    try {
      co_await downloadModelFile(file, part, [&](std::int64_t received) {
        if (onProgress) onProgress(completed + received, total);
      });
      // A cancel that finds the reply already finished has nothing to abort, so the generation is
      // compared again before the file is accepted.
      if (generation_ != generation) cancelled();
      std::error_code error;
      const auto length = std::filesystem::file_size(part, error);
      if (error || static_cast<std::int64_t>(length) != file.size || sha256OfFile(part) != file.sha256) {
        throw OfflineTranslationError(OfflineTranslationErrorKind::format,
                                      "Offline translation model checksum mismatch");
      }
      std::filesystem::rename(part, folder / file.sha256);
      verified_.insert(file.sha256);
      completed += file.size;
      if (onProgress) onProgress(completed, total);
    } catch (...) {
      failure = std::current_exception();
    }
    removeQuietly(part);
    if (failure) std::rethrow_exception(failure);
  }
}

QCoro::Task<> TranslationModelStore::downloadModelFile(TranslationModelFile file, std::filesystem::path partFile,
                                                       std::function<void(std::int64_t received)> onBytes) {
  auto client = std::make_unique<QNetworkAccessManager>();
  currentClient_ = client.get();
  QNetworkRequest request(QUrl(QString::fromStdString(file.url)));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = client->get(request);

  QFile out(QString::fromStdString(partFile.string()));
  std::int64_t received = 0;
  std::exception_ptr failure;
  bool timedOut = false;
  std::optional<std::chrono::milliseconds> timeLimit;
  platform::Completer<void> done;
  QTimer gap;
  gap.setSingleShot(true);
  // Stores the error before aborting, because abort() makes the reply emit finished, and that
  // handler would otherwise record the abort as the cause. The first error wins.
  const auto fail = [&](std::exception_ptr error) {
    if (!failure) failure = std::move(error);
    if (reply->isRunning()) reply->abort();
  };
  QObject::connect(&gap, &QTimer::timeout, reply, [&] {
    timedOut = true;
    if (reply->isRunning()) reply->abort();
  });
  gap.start(kConnectLimit);
  timeLimit = kConnectLimit;
  bool headersChecked = false;
  // Does its work once and afterwards returns true, even if the check failed, so callers look at
  // failure first. The output is opened only after status 200, which keeps error bodies out of the
  // .part file.
  const auto checkHeaders = [&] {
    if (headersChecked) return true;
    headersChecked = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
      fail(std::make_exception_ptr(
          platform::HttpError(platform::HttpErrorKind::server, file.url, status, "Offline model download failed")));
      return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      fail(std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::io_error),
                                                     "Cannot write " + partFile.string())));
      return false;
    }
    return true;
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    if (failure || !checkHeaders()) return;
    gap.start(kChunkGapLimit);
    timeLimit = kChunkGapLimit;
    const QByteArray chunk = reply->readAll();
    received += chunk.size();
    // Checked before writing: with 90 of 100 bytes received, a chunk of 20 gives 110 and is
    // refused. Too few bytes are caught later by the length check in downloadModelFiles().
    if (received > file.size) {
      fail(std::make_exception_ptr(
          OfflineTranslationError(OfflineTranslationErrorKind::format, "Offline model exceeds expected size")));
      return;
    }
    if (out.write(chunk) != chunk.size()) {
      fail(std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::io_error),
                                                     "Cannot write " + partFile.string())));
      return;
    }
    if (onBytes) onBytes(received);
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [&] {
    gap.stop();
    if (!failure && reply->error() == QNetworkReply::NoError) checkHeaders();
    if (!failure && timedOut) failure = std::make_exception_ptr(platform::TimeoutError(*timeLimit));
    if (!failure && reply->error() != QNetworkReply::NoError &&
        !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
      failure = std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::unreachable, file.url,
                                                            std::nullopt, reply->errorString().toStdString()));
    }
    // A 404 that brought no body gets its server error here; a connection lost after status 200
    // passes and becomes unknown below.
    if (!failure && reply->error() != QNetworkReply::NoError) checkHeaders();
    if (!failure && reply->error() != QNetworkReply::NoError) {
      failure = std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::unknown, file.url, std::nullopt,
                                                            reply->errorString().toStdString()));
    }
    done.complete();
  });
  co_await done;
  if (out.isOpen()) {
    if (!out.flush() && !failure) {
      failure = std::make_exception_ptr(
          std::system_error(std::make_error_code(std::errc::io_error), "Cannot write " + partFile.string()));
    }
    out.close();
  }
  if (currentClient_ == client.get()) currentClient_ = nullptr;
  reply->deleteLater();
  // Deferred deletion, because this code may still be running inside the reply's own signal.
  client.release()->deleteLater();
  if (failure) std::rethrow_exception(failure);
}

// The counter goes up first, so whatever the abort resumes already sees the new generation.
// Downloads started later read the new value and are not affected.
void TranslationModelStore::cancelDownloads() {
  ++generation_;
  if (currentClient_) {
    for (QNetworkReply* reply : currentClient_->findChildren<QNetworkReply*>()) {
      if (reply->isRunning()) reply->abort();
    }
  }
}

}  // namespace orvane::map
