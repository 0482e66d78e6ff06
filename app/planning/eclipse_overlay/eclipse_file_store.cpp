/*
 * Finds eclipse path files by name and hands out their bytes. A request tries memory_, then the
 * offline folder, then the backend, and whatever a later place yields is kept in memory_, a
 * download also on disk. Disk reads, writes and the listing of names run as background jobs, while
 * memory_ is touched in the coroutines themselves. Counting and prefetching are built on the same
 * fetch, so they fill the same places.
 */
#include "planning/eclipse_overlay/eclipse_file_store.h"

#include <QByteArray>
#include <QUrl>

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_file_download.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// Needed because the JSON filter holds characters with a meaning of their own in a URL:
// {"name":"a.kml"} becomes %7B%22name%22%3A%22a.kml%22%7D.
std::string encoded(const std::string& value) {
  return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

// An empty file counts as missing, so fetchEclipseFile goes on to the backend instead of serving a
// copy without content.
std::optional<std::string> readNonEmptyFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.empty()) return std::nullopt;
  return bytes;
}

// Written beside the final name and renamed, so that a reader never sees
// half a file.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  // The result is not looked at here: without the folder, opening the partial file below fails and
  // gives false.
  std::filesystem::create_directories(path.parent_path(), error);
  const std::filesystem::path partial = path.string() + ".part";
  {
    // The inner block closes the stream before the rename, so the buffered bytes are handed over
    // while the file still has its partial name.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::filesystem::rename(partial, path, error);
  if (error) std::filesystem::remove(partial, error);
  return !error;
}

}  // namespace

// Each level is checked for its type before it is entered, because front() on an empty array is
// undefined and get throws on a value that is no string. {"results":[{"file":{"url":"u"}}]} gives
// u, {"results":[]} gives none.
std::optional<std::string> eclipseFileUrlOf(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto results = answer.find("results");
  if (results == answer.end() || !results->is_array() || results->empty() || !results->front().is_object()) {
    return std::nullopt;
  }
  const auto file = results->front().find("file");
  if (file == results->front().end() || !file->is_object()) return std::nullopt;
  const auto url = file->find("url");
  if (url == file->end() || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

namespace {

constexpr std::chrono::seconds kBackendTimeout{20};
constexpr std::chrono::seconds kDownloadTimeout{60};

}  // namespace

// Built with the private default constructor, which leaves folder_ empty and so makes folder()
// work out the place at each call.
EclipseFileStore& EclipseFileStore::instance() {
  static EclipseFileStore store;
  return store;
}

// The process's store keeps no folder of its own: one taken at the first call
// would still be written after the user data folder moved.
std::filesystem::path EclipseFileStore::folder() const {
  return folder_.empty() ? platform::supportDirectory() / "user_data" / "offline" / "eclipse" : folder_;
}

// A folder that is not empty fixes the store's place for its lifetime; an empty one would make it
// follow the user data folder.
EclipseFileStore::EclipseFileStore(std::filesystem::path offlineFolder, platform::HttpClient http)
    : folder_(std::move(offlineFolder)), http_(http) {}

// Without separators or a leading dot, a name cannot lead out of the offline folder: "../a.kml"
// fails on its first character, "a/b.kml" on the slash, and "ple_2023_10_28.kml" passes. Letters
// are compared as ASCII ranges, so the locale plays no part.
bool EclipseFileStore::isPlainFileName(const std::string& fileName) {
  if (fileName.empty() || fileName.size() > 128 || fileName.front() == '.') return false;
  for (char c : fileName) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

// Does not check the name itself; the callers in this class do so first. A folder that cannot be
// created is not reported here, but shows when the file is read or written.
std::filesystem::path EclipseFileStore::eclipseOfflineFile(const std::string& fileName) const {
  const std::filesystem::path folder = this->folder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder / fileName;
}

QCoro::Task<bool> EclipseFileStore::hasOfflineEclipseFile(std::string fileName) const {
  if (!isPlainFileName(fileName)) co_return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(eclipseOfflineFile(fileName), error);
  // The error must be tested too: on failure file_size returns the largest value of its type,
  // which is also above 0.
  co_return !error && size > 0;
}

QCoro::Task<std::optional<std::string>> EclipseFileStore::fetchEclipseFile(std::string fileName) {
  if (!isPlainFileName(fileName)) {
    platform::logLine("[eclipse] refused a path file name that is not a plain file name");
    co_return std::nullopt;
  }
  if (const auto cached = memory_.find(fileName); cached != memory_.end()) co_return std::optional<std::string>(cached->second);  // a copy: the task would move a named value out of the cache
  const std::filesystem::path offline = eclipseOfflineFile(fileName);
  // Jobs are made before they are awaited: GCC 12 destroys a lambda temporary of a co_await twice.
  auto reading = platform::runInBackground([offline] { return readNonEmptyFile(offline); });
  std::optional<std::string> bytes = co_await std::move(reading);
  if (bytes) {
    // Later requests for this name are answered from memory without another disk job.
    memory_[fileName] = bytes;
    co_return bytes;
  }
  try {
    // Awaited inside the try, so that what the query or the download throws ends here as no bytes.
    co_return co_await fetchFromBackend(std::move(fileName));
  } catch (const std::exception& error) {
    // Not cached: the next request asks again.
    platform::logLine(std::string("[eclipse] path file request failed: ") + error.what());
    co_return std::nullopt;
  }
}

// Only a 200 answer in JSON without a file address marks the name as missing in memory_. Another
// status, a body that is no JSON or an exception leaves memory_ as it was, so a later request asks
// again.
QCoro::Task<std::optional<std::string>> EclipseFileStore::fetchFromBackend(std::string fileName) {
  if (common::backendBaseUrl().empty()) co_return std::nullopt;
  const std::string where = nlohmann::json{{"name", fileName}}.dump();
  const std::string url =
      common::backendClassUrl("Eclipse") + "?where=" + encoded(where) + "&include=file&limit=1";
  const platform::HttpResponse answer = co_await http_.get(url, common::backendAuthHeaders(), kBackendTimeout);
  if (answer.status != 200) co_return std::nullopt;
  const nlohmann::json decoded = base::parseJsonOrDiscarded(answer.body);
  // An answer that is no JSON says nothing about the file: not cached.
  if (decoded.is_discarded()) co_return std::nullopt;
  const std::optional<std::string> fileUrl = eclipseFileUrlOf(decoded);
  if (!fileUrl) {
    // The stored none is found by the lookup in fetchEclipseFile, which then answers without disk
    // or network.
    memory_[fileName] = std::nullopt;
    co_return std::nullopt;
  }
  // A file outside the backend's hosts is refused (thrown), so not remembered.
  const platform::HttpResponse file = co_await common::downloadBackendFile(http_, *fileUrl, kDownloadTimeout);
  if (file.status != 200) co_return std::nullopt;
  // Stored before the disk job is awaited, so requests made during the write already find the
  // bytes.
  memory_[fileName] = file.body;
  const std::filesystem::path offline = eclipseOfflineFile(fileName);
  auto writing = platform::runInBackground([offline, bytes = file.body] { return writeFileAtomically(offline, bytes); });
  const bool written = co_await std::move(writing);
  if (!written) platform::logLine("[eclipse] could not keep " + fileName + " offline");
  co_return std::as_const(file.body);
}

QCoro::Task<std::vector<std::string>> EclipseFileStore::eclipseFileNamesBetween(std::int64_t fromMillis,
                                                                                std::int64_t toMillis) const {
  // The planning:: prefix selects the free function; the bare name would find this method.
  auto listing =
      platform::runInBackground([fromMillis, toMillis] { return planning::eclipseFileNamesBetween(fromMillis, toMillis); });
  co_return co_await std::move(listing);
}

// Works through the names in turn, so one download ends before the next begins. With one name
// offline, one downloaded and one missing the answer is 2.
QCoro::Task<int> EclipseFileStore::countAvailableEclipseFiles(std::vector<std::string> fileNames) {
  int available = 0;
  for (std::string& name : fileNames) {
    if (co_await hasOfflineEclipseFile(name)) {
      ++available;
      continue;
    }
    // The name can be moved only now, after the offline check took its own copy. A downloaded body
    // may be empty, which does not count as available.
    const std::optional<std::string> bytes = co_await fetchEclipseFile(std::move(name));
    if (bytes && !bytes->empty()) ++available;
  }
  co_return available;
}

// Files already offline cost only a size check, so repeating a range downloads just what is still
// absent.
QCoro::Task<int> EclipseFileStore::prefetchEclipseFiles(std::int64_t fromMillis, std::int64_t toMillis) {
  co_return co_await countAvailableEclipseFiles(co_await eclipseFileNamesBetween(fromMillis, toMillis));
}

}  // namespace orvane::planning
