/*
 * Reads, writes and removes secrets by running one QtKeychain job per call. Each method configures
 * a job with makeJob, suspends on JobFinished until it is done, then takes the outcome from the
 * job, which the coroutine still owns. A missing entry is an ordinary result for read and remove;
 * other errors go to fail, which logs and throws SecureKeyStoreError. The calling thread needs a
 * running Qt event loop, since the coroutine is resumed by a queued call.
 */
#include "platform/core/keychain_secure_store.h"

#include <coroutine>
#include <memory>
#include <qt6keychain/keychain.h>
#include <utility>

#include "platform/core/repeated_log.h"

namespace orvane::platform {
namespace {

template <typename Job>
std::unique_ptr<Job> makeJob(const std::string& service, const std::string& key) {
  auto job = std::make_unique<Job>(QString::fromStdString(service));
  // The unique_ptr is the sole owner: a job that also deleted itself would be freed twice, and the
  // coroutine reads its error after it has finished.
  job->setAutoDelete(false);
  // Secrets are never written in the clear, whatever the library's default.
  job->setInsecureFallback(false);
  job->setKey(QString::fromStdString(key));
  return job;
}

// Starts the job and resumes the coroutine on the loop turn after it has
// finished: outside the job's own signal, so the coroutine may delete it.
struct JobFinished {
  QKeychain::Job* job;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const {
    QKeychain::Job* started = job;
    // Connected before start(), so a finish signalled early is not missed. The job is also the
    // context object: if the coroutine is destroyed while suspended, its job goes too and the
    // queued resume is dropped.
    QObject::connect(started, &QKeychain::Job::finished, started, [handle] { handle.resume(); },
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    started->start();
  }
  void await_resume() const noexcept {}
};

SecureKeyStoreError::Kind kindOf(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
      return SecureKeyStoreError::Kind::unavailable;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
      return SecureKeyStoreError::Kind::accessDenied;
    default:
      return SecureKeyStoreError::Kind::other;
  }
}

[[noreturn]] void fail(const char* action, const std::string& key, const QKeychain::Job& job) {
  const std::string message = std::string("could not ") + action + " '" + key + "' in the secure key store: " +
                              job.errorString().toStdString() + " (keychain error " +
                              std::to_string(static_cast<int>(job.error())) + ")";
  // Every read fails alike while the store is locked or missing.
  logRepeated("[secure-store] could not " + std::string(action) + " (keychain error " +
                  std::to_string(static_cast<int>(job.error())) + ")",
              "[secure-store] " + message);
  throw SecureKeyStoreError(kindOf(job.error()), message);
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(std::string service) : service_(std::move(service)) {}

QCoro::Task<std::optional<std::string>> KeychainSecureStore::read(std::string key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
  co_await JobFinished{job.get()};
  // Tested before the general check because the library reports an absent key as an error. The
  // caller gets nullopt, which stays distinct from a stored empty string.
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) fail("read", key, *job);
  co_return job->textData().toStdString();
}

QCoro::Task<> KeychainSecureStore::write(std::string key, std::string value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
  job->setTextData(QString::fromStdString(value));
  co_await JobFinished{job.get()};
  if (job->error() != QKeychain::NoError) fail("write", key, *job);
}

QCoro::Task<> KeychainSecureStore::remove(std::string key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
  co_await JobFinished{job.get()};
  // Removing an absent key succeeds, so a removal may be repeated.
  if (job->error() == QKeychain::EntryNotFound) co_return;
  if (job->error() != QKeychain::NoError) fail("remove", key, *job);
}

}  // namespace orvane::platform
