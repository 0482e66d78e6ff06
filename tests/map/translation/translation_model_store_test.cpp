// The model store over files the test writes and downloads from a local
// server: the digest check, the part file, the size limit and cancellation.
#include "map/translation/translation_model_store.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/http_error.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// Lower-case hex, 64 digits. The store uses the same form for its file names, so the result serves
// both as the catalogue digest and as the name to look for on disk.
std::string sha256(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// store looks. It creates no folders: the parent must exist, or the write is lost without an
// error.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string, so a comparison with the expected bytes fails instead
// of throwing.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TranslationModelStoreTest : public ::testing::Test {
 protected:
  // A subfolder that does not exist at first, so a test can see whether the store creates it.
  std::filesystem::path folder() const { return std::filesystem::path(dir.path().toStdString()) / "models"; }
  // A model served at /<name> with the catalogue digest and size of `bytes`.
  TranslationModelFile serve(const std::string& name, const std::string& bytes) {
    server.route("GET", "/" + name, LocalHttpServer::Response{.body = bytes});
    return {.sha256 = sha256(bytes), .size = std::int64_t(bytes.size()), .url = server.url("/" + name)};
  }
  // Runs the downloads without a progress callback and turns the exception into its text. A run
  // that wrongly succeeds gives "no failure", which then shows up in the failed comparison.
  std::string failureText(std::vector<TranslationModelFile> files) {
    try {
      runTask(store.downloadModelFiles(std::move(files), {}));
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no failure";
  }
  std::vector<std::filesystem::path> folderEntries() const {
    std::vector<std::filesystem::path> out;
    // Iteration order is unspecified, hence the sort below. The iterator throws if the folder is
    // missing, so callers also rely on the store having created it.
    for (const auto& entry : std::filesystem::directory_iterator(folder())) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  QTemporaryDir dir;
  LocalHttpServer server;
  // The store gets a function, not a path, and that function reads `dir`. `dir` is declared
  // earlier and is therefore destroyed after the store.
  TranslationModelStore store{[this] { return folder(); }};
};

TEST_F(TranslationModelStoreTest, VerificationChecksSizeAndDigest) {
  // 13 bytes, as is the altered "model weighTs" below, so that one can only be told apart by its
  // digest.
  const std::string bytes = "model weights";
  const TranslationModelFile file{.sha256 = sha256(bytes), .size = std::int64_t(bytes.size()), .url = "unused"};
  EXPECT_FALSE(store.verifiedModelFile(file));  // nothing there, and no folder made
  EXPECT_FALSE(std::filesystem::exists(folder()));
  std::filesystem::create_directories(folder());
  const auto path = folder() / file.sha256;

  writeFile(path, "short");  // wrong size: left for the next download
  EXPECT_FALSE(store.verifiedModelFile(file));
  EXPECT_TRUE(std::filesystem::exists(path));

  writeFile(path, "model weighTs");  // right size, wrong digest: deleted
  EXPECT_FALSE(store.verifiedModelFile(file));
  EXPECT_FALSE(std::filesystem::exists(path));

  writeFile(path, bytes);
  EXPECT_EQ(store.verifiedModelFile(file), path);
  EXPECT_EQ(sha256OfFile(path), file.sha256);
}

TEST_F(TranslationModelStoreTest, DownloadsReportProgressAndLeaveOnlyVerifiedFiles) {
  const auto first = serve("first", std::string(10, 'x'));
  const auto second = serve("second", std::string(20, 'y'));
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  // The counts run over the whole batch, not per file: the total is 10 + 20 = 30, and the second
  // file continues from 10.
  runTask(store.downloadModelFiles({first, second}, [&](std::int64_t done, std::int64_t total) {
    progress.emplace_back(done, total);
  }));
  // An assertion that stops the test, because front() and back() on an empty vector would be
  // undefined.
  ASSERT_GE(progress.size(), 4u);
  EXPECT_EQ(progress.front(), std::make_pair(std::int64_t(0), std::int64_t(30)));
  EXPECT_EQ(progress.back(), std::make_pair(std::int64_t(30), std::int64_t(30)));
  // The exact end of the first file must be reported, not just some value on either side of it.
  EXPECT_NE(std::find(progress.begin(), progress.end(), std::make_pair(std::int64_t(10), std::int64_t(30))),
            progress.end());
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].first, progress[i - 1].first);
  // Files are named by digest and folderEntries sorts by name, so the expected order comes from
  // the digests and not from the order of download. A leftover part file would make the list
  // longer.
  EXPECT_EQ(folderEntries(), (std::vector<std::filesystem::path>{std::min(first.sha256, second.sha256),
                                                                  std::max(first.sha256, second.sha256)}));
  EXPECT_EQ(readFile(folder() / second.sha256), std::string(20, 'y'));

  // Present and intact: no request, no progress.
  progress.clear();
  // Taken after the first run, so an equal count later proves that the second run sent nothing.
  const auto requests = server.requests().size();
  runTask(store.downloadModelFiles({first, second}, [&](std::int64_t d, std::int64_t t) { progress.emplace_back(d, t); }));
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(TranslationModelStoreTest, AFileOfTheWrongSizeOrDigestIsReplaced) {
  const auto file = serve("model", "the right bytes");
  std::filesystem::create_directories(folder());
  writeFile(folder() / file.sha256, "the wrong bytes");  // same size, other digest
  runTask(store.downloadModelFiles({file}, {}));
  EXPECT_EQ(readFile(folder() / file.sha256), "the right bytes");
  writeFile(folder() / file.sha256, "shorter");
  // A second store over the same folder knows nothing of the download above, so it has to judge
  // the 7-byte file by what is on disk.
  TranslationModelStore fresh{[this] { return folder(); }};
  runTask(fresh.downloadModelFiles({file}, {}));
  EXPECT_EQ(readFile(folder() / file.sha256), "the right bytes");
}

TEST_F(TranslationModelStoreTest, FailedTransfersLeaveNoPartFile) {
  const auto good = serve("good", "good bytes");
  auto tooLong = serve("long", "eleven byte");
  // The body has 11 bytes and its digest is right, so only the size limit can reject it.
  tooLong.size = 10;
  auto wrongDigest = serve("digest", "some bytes");
  // The size of 10 still matches the body, so the transfer runs to its end and fails at the digest
  // check.
  wrongDigest.sha256 = sha256("other");
  // The target has exactly the digest and size that `moved` asks for. Following the redirect would
  // succeed, so the expected failure shows that redirects are not followed.
  server.route("GET", "/moved",
               LocalHttpServer::Response{.status = 302, .headers = {{"Location", server.url("/good")}}, .body = ""});
  const TranslationModelFile moved{.sha256 = good.sha256, .size = good.size, .url = server.url("/moved")};
  server.route("GET", "/gone", LocalHttpServer::Response{.status = 404, .body = "no"});
  const TranslationModelFile gone{.sha256 = sha256("x"), .size = 1, .url = server.url("/gone")};

  EXPECT_EQ(failureText({tooLong}), "Offline model exceeds expected size");
  EXPECT_EQ(failureText({wrongDigest}), "Offline translation model checksum mismatch");
  EXPECT_NE(failureText({moved}).find("Offline model download failed"), std::string::npos);
  try {
    // Caught here and not through failureText, which keeps only the text and would lose the
    // exception type and its status.
    runTask(store.downloadModelFiles({gone}, {}));
    ADD_FAILURE();
  } catch (const platform::HttpError& error) {
    EXPECT_EQ(error.status(), 404);
    EXPECT_NE(std::string(error.what()).find("/gone"), std::string::npos);
  }
  EXPECT_TRUE(folderEntries().empty());
  // A good file before a failing one stays.
  EXPECT_EQ(failureText({good, tooLong}), "Offline model exceeds expected size");
  EXPECT_EQ(folderEntries(), (std::vector<std::filesystem::path>{good.sha256}));
}

TEST_F(TranslationModelStoreTest, CancellingBetweenFilesStopsBeforeTheNextRequest) {
  const auto first = serve("first", "first file");
  const auto second = serve("second", "second file");
  std::string failure;
  bool finished = false;
  // The lambda is kept in a named variable because the coroutine reaches its captures through the
  // lambda object. A temporary would be gone while the coroutine is still suspended.
  auto run = [&]() -> QCoro::Task<> {
    try {
      co_await store.downloadModelFiles({first, second}, [&](std::int64_t done, std::int64_t) {
        // After the first file's rename, before the second is asked for.
        if (done == first.size && std::filesystem::exists(folder() / first.sha256)) store.cancelDownloads();
      });
    } catch (const std::exception& error) {
      failure = error.what();
    }
    finished = true;
  };
  runTask(run());
  EXPECT_TRUE(finished);
  EXPECT_EQ(failure, kModelDownloadCancelled);
  // The transfer of the second file must not even have begun, which the failure text alone would
  // not show.
  EXPECT_EQ(server.requestCount("/second"), 0u);
  EXPECT_TRUE(store.verifiedModelFile(first));
  // A run started after the cancellation proceeds.
  runTask(store.downloadModelFiles({first, second}, {}));
  // The cancellation applied only to the run it interrupted; it does not block later ones.
  EXPECT_TRUE(store.verifiedModelFile(second));
}

TEST_F(TranslationModelStoreTest, CancellingDuringATransferAbortsIt) {
  const std::string bytes(64 * 1024, 'z');
  // The answer is held back for 30 s, so the cancellation arrives while the request is still
  // waiting for it.
  server.route("GET", "/slow",
               LocalHttpServer::Response{.body = bytes, .delay = std::chrono::milliseconds(30000)});
  const TranslationModelFile slow{.sha256 = sha256(bytes), .size = std::int64_t(bytes.size()), .url = server.url("/slow")};
  bool failed = false;
  auto run = [&]() -> QCoro::Task<> {
    try {
      co_await store.downloadModelFiles({slow}, {});
    } catch (const std::exception&) {
      failed = true;
    }
  };
  // The coroutine runs up to its first suspension here, and the event loop carries it on below.
  // The task is kept in a local so that the download stays owned while the test waits.
  auto task = run();
  // Without this wait the cancellation could come before the request was sent, and the test would
  // not cover a running transfer.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount("/slow") == 1; }));
  store.cancelDownloads();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return failed; }));
  EXPECT_TRUE(folderEntries().empty());
}

}  // namespace
}  // namespace orvane::map
