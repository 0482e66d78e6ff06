#include "weather/cards/image_bytes_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "weather/cards/image_cache_test_support.h"
#include "base/duration.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using namespace std::chrono_literals;
using base::Duration;
using platform::HttpError;
using platform::HttpErrorKind;
using testing::brokenPng;
using testing::htmlErrorPage;
using testing::LocalHttpServer;
using testing::pngPicture;
using testing::toString;
using Response = LocalHttpServer::Response;

TEST(LooksLikeImage, KnowsTheSignaturesAndTheirMinimumLengths) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string_view> contentType;
    bool expected;
  };
  const std::string webp = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16);
  const std::vector<Case> cases = {
      {"JPEG", std::string("\xFF\xD8\xFF\xE0\0\x10", 6), std::nullopt, true},
      {"JPEG too short", std::string("\xFF\xD8\xFF\xE0\0", 5), std::nullopt, false},
      {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::nullopt, true},
      {"PNG of 15 bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHD", 15), std::nullopt, false},
      {"GIF", "GIF89a", std::nullopt, true},
      {"GIF too short", "GIF89", std::nullopt, false},
      {"BMP", "BM\x36\x10", std::nullopt, true},
      {"BMP too short", "BM6", std::nullopt, false},
      {"WebP", webp + "12345678", std::nullopt, true},
      {"WebP of 23 bytes", webp + "1234567", std::nullopt, false},
      {"RIFF audio", std::string("RIFF\x10\0\0\0WAVEfmt ", 16) + "12345678", std::nullopt, false},
      {"HTML error page", htmlErrorPage(), std::nullopt, false},
      {"HTML error page served as HTML", htmlErrorPage(), "text/html; charset=utf-8", false},
      {"unknown bytes served as a picture", "<svg xmlns='http://www.w3.org/2000/svg'/>", "image/svg+xml", true},
      {"a signature outweighs the content type", "GIF89a", "text/plain", true},
      {"empty", "", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(looksLikeImage(QByteArray::fromStdString(c.bytes), c.contentType), c.expected) << c.name;
  }
}

TEST(CachedImageFileName, IsTheUrlHashInHexWithoutLeadingZeros) {
  EXPECT_EQ(cachedImageFileName("abc"), "1a47e90b.img");
  EXPECT_EQ(cachedImageFileName("https://sdo.example.org/105.jpg"), "9d5570.img");
  EXPECT_EQ(cachedImageFileName("https://x.example/\xC3\xA9.png"), "68ea9e43.img") << "é counts as one unit";
}

class CardImageFolder : public ::testing::Test {
 protected:
  std::filesystem::path root() const { return std::filesystem::path(temporary.path().toStdString()); }
  std::filesystem::path folderIn(const std::filesystem::path& parent) const {
    return parent / "orvane_cards_sun_cache";
  }

  QTemporaryDir temporary;
};

TEST_F(CardImageFolder, IsMadeWithItsParentsForThisUserOnly) {
  const auto parent = root() / "a" / "b";
  const auto folder = prepareCardImageFolder(parent);

  ASSERT_EQ(folder, folderIn(parent));
  ASSERT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_EQ(std::filesystem::status(*folder).permissions(), std::filesystem::perms::owner_all);

  std::ofstream(*folder / "kept.img") << "x";
  EXPECT_EQ(prepareCardImageFolder(parent), folder) << "an existing folder of this user is used as it is";
  EXPECT_TRUE(std::filesystem::exists(*folder / "kept.img"));
}

TEST_F(CardImageFolder, IsNoneWhenTheNameIsTakenByAFileOrALink) {
  std::filesystem::create_directory(root() / "file");
  std::ofstream(folderIn(root() / "file")) << "not a folder";
  EXPECT_EQ(prepareCardImageFolder(root() / "file"), std::nullopt);

  std::filesystem::create_directories(root() / "elsewhere");
  std::filesystem::create_directory(root() / "link");
  std::filesystem::create_directory_symlink(root() / "elsewhere", folderIn(root() / "link"));
  EXPECT_EQ(prepareCardImageFolder(root() / "link"), std::nullopt) << "a link could lead anywhere";

  std::filesystem::create_directory(root() / "dangling");
  std::filesystem::create_directory_symlink(root() / "missing", folderIn(root() / "dangling"));
  EXPECT_EQ(prepareCardImageFolder(root() / "dangling"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(root() / "missing")) << "nothing is made through the link";
}

TEST_F(CardImageFolder, IsNoneWhenAnotherUserMadeItFirst) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const auto folder = folderIn(root());
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  EXPECT_EQ(prepareCardImageFolder(root()), std::nullopt);
}

class LoadCachedImageBytes : public testing::ImageCacheTest {
 protected:
  QByteArray load(const std::string& path, std::optional<Duration> maxAge = std::nullopt) {
    return testing::runTask(loadCachedImageBytes(server.url(path), maxAge));
  }
  std::optional<HttpErrorKind> loadFailure(const std::string& path, std::optional<Duration> maxAge = std::nullopt) {
    return failureKind(loadCachedImageBytes(server.url(path), maxAge));
  }
  static std::optional<HttpErrorKind> failureKind(QCoro::Task<QByteArray> task) {
    const auto failure = testing::failureOf<HttpError>(std::move(task));
    return failure ? std::optional(failure->kind()) : std::nullopt;
  }
};

TEST_F(LoadCachedImageBytes, TheFolderIsTheProcessTemporaryOne) {
  EXPECT_EQ(cardImageFolder(),
            std::filesystem::path(QDir::tempPath().toStdString()) / "orvane_cards_sun_cache");
  EXPECT_EQ(fileOf("/sun.jpg").filename(), cachedImageFileName(server.url("/sun.jpg")));
}

TEST_F(LoadCachedImageBytes, AFreshFileIsReturnedWithoutARequest) {
  struct Case {
    const char* name;
    std::optional<Duration> maxAge;
    std::chrono::seconds age;
  };
  const std::vector<Case> cases = {
      {"younger than the limit", Duration::hours(1), 59min},
      {"no limit, a month old", std::nullopt, std::chrono::seconds(30 * 24h)},
  };
  server.route("GET", "/sun.jpg", {.body = pngPicture(Qt::blue)});
  for (const auto& c : cases) {
    storeFile("/sun.jpg", pngPicture(), c.age);
    EXPECT_EQ(toString(load("/sun.jpg", c.maxAge)), pngPicture()) << c.name;
  }
  EXPECT_EQ(server.requestCount("/sun.jpg"), 0u);
}

TEST_F(LoadCachedImageBytes, AnOldFileIsFetchedAgainAndReplaced) {
  storeFile("/sun.jpg", pngPicture(), 2h);
  server.route("GET", "/sun.jpg", {.headers = {{"Content-Type", "image/png"}}, .body = pngPicture(Qt::blue)});

  EXPECT_EQ(toString(load("/sun.jpg", Duration::hours(1))), pngPicture(Qt::blue));

  EXPECT_EQ(server.requestCount("/sun.jpg"), 1u);
  EXPECT_EQ(storedFile("/sun.jpg"), pngPicture(Qt::blue));
  EXPECT_EQ(toString(load("/sun.jpg", Duration::hours(1))), pngPicture(Qt::blue));
  EXPECT_EQ(server.requestCount("/sun.jpg"), 1u) << "the new file is fresh";
}

TEST_F(LoadCachedImageBytes, AFailedFetchFallsBackOnTheOldFileElseFailsWithItsKind) {
  struct Case {
    const char* name;
    Response response;
    HttpErrorKind kind;
  };
  const std::vector<Case> cases = {
      {"404", {.status = 404, .body = "Not Found"}, HttpErrorKind::notFound},
      {"503", {.status = 503, .body = "busy"}, HttpErrorKind::server},
      {"an HTML page with 200",
       {.headers = {{"Content-Type", "text/html"}}, .body = htmlErrorPage()},
       HttpErrorKind::server},
      {"an answer that breaks off",
       {.raw = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 5000\r\n\r\n\x89PNG"},
       HttpErrorKind::badData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("GET", "/aurora.png", c.response);

    storeFile("/aurora.png", pngPicture(), 3h);
    EXPECT_EQ(toString(load("/aurora.png", Duration::hours(1))), pngPicture()) << "a stale picture beats none";
    EXPECT_EQ(storedFile("/aurora.png"), pngPicture());

    std::filesystem::remove(fileOf("/aurora.png"));
    EXPECT_EQ(loadFailure("/aurora.png"), c.kind);
    EXPECT_FALSE(hasFile("/aurora.png")) << "a failure leaves nothing in the cache";
  }
}

TEST_F(LoadCachedImageBytes, NoConnectionIsUnreachable) {
  const std::string url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/ovation.jpg";
  EXPECT_EQ(failureKind(loadCachedImageBytes(url)), HttpErrorKind::unreachable);
}

TEST_F(LoadCachedImageBytes, AnHtmlPageInTheFileIsDeletedAndFetchedAgain) {
  storeFile("/sun.jpg", htmlErrorPage());
  server.route("GET", "/sun.jpg", {.body = pngPicture()});
  EXPECT_EQ(toString(load("/sun.jpg")), pngPicture());
  EXPECT_EQ(server.requestCount("/sun.jpg"), 1u);
  EXPECT_EQ(storedFile("/sun.jpg"), pngPicture());

  storeFile("/sun.jpg", htmlErrorPage(), 2h);
  server.route("GET", "/sun.jpg", {.status = 500});
  EXPECT_EQ(loadFailure("/sun.jpg", Duration::hours(1)), HttpErrorKind::server)
      << "an old page is no stand-in for a picture either";
  EXPECT_FALSE(hasFile("/sun.jpg"));
}

// A 300 MB answer was once kept whole in the cache; now neither a download
// nor a file over the limit is taken, and nothing of it stays behind.
TEST_F(LoadCachedImageBytes, PicturesOverTheLimitAreNeitherKeptNorRead) {
  const std::string picture = pngPicture();
  const std::string huge = picture + std::string(kMaxCardImageBytes + 1 - picture.size(), '\0');
  server.route("GET", "/huge.png", {.headers = {{"Content-Type", "image/png"}}, .body = huge});
  EXPECT_EQ(loadFailure("/huge.png"), HttpErrorKind::badData);
  EXPECT_FALSE(hasFile("/huge.png"));
  EXPECT_TRUE(std::filesystem::is_empty(*cardImageFolder())) << "no partial file either";

  storeFile("/sun.png", huge);
  server.route("GET", "/sun.png", {.body = picture});
  EXPECT_EQ(toString(load("/sun.png")), picture) << "an oversized fresh file is fetched again";
  EXPECT_EQ(storedFile("/sun.png"), picture);

  storeFile("/gone.png", huge, 3h);
  server.route("GET", "/gone.png", {.status = 503});
  EXPECT_EQ(loadFailure("/gone.png", Duration::hours(1)), HttpErrorKind::server) << "no stand-in either";
  EXPECT_FALSE(hasFile("/gone.png"));
}

TEST_F(LoadCachedImageBytes, AFileThatCannotBeReadIsLeftAloneAndTheLoadFetches) {
  std::filesystem::create_directory(fileOf("/sun.jpg"));
  server.route("GET", "/sun.jpg", {.body = pngPicture()});
  EXPECT_EQ(toString(load("/sun.jpg")), pngPicture());
  EXPECT_TRUE(std::filesystem::is_directory(fileOf("/sun.jpg")));
}

TEST_F(LoadCachedImageBytes, LoadsOfOneUrlAtOnceShareOneRequest) {
  server.route("GET", "/sun.jpg", {.body = pngPicture(), .delay = 100ms});
  auto first = loadCachedImageBytes(server.url("/sun.jpg"));
  auto second = loadCachedImageBytes(server.url("/sun.jpg"));
  EXPECT_EQ(toString(testing::runTask(std::move(first))), pngPicture());
  EXPECT_EQ(toString(testing::runTask(std::move(second))), pngPicture());
  EXPECT_EQ(server.requestCount("/sun.jpg"), 1u);
}

TEST_F(LoadCachedImageBytes, AFailureReachesEveryLoadThatSharedIt) {
  server.route("GET", "/missing.jpg", {.status = 404, .delay = 100ms});
  for (const std::size_t round : {1u, 2u}) {
    auto first = loadCachedImageBytes(server.url("/missing.jpg"));
    auto second = loadCachedImageBytes(server.url("/missing.jpg"));
    EXPECT_EQ(failureKind(std::move(first)), HttpErrorKind::notFound);
    EXPECT_EQ(failureKind(std::move(second)), HttpErrorKind::notFound);
    EXPECT_EQ(server.requestCount("/missing.jpg"), round) << "a finished fetch is not joined";
  }
}

TEST_F(LoadCachedImageBytes, EvictDeletesTheFile) {
  storeFile("/sun.jpg", pngPicture());
  evictCachedImage(server.url("/sun.jpg"));
  EXPECT_FALSE(hasFile("/sun.jpg"));
  evictCachedImage(server.url("/sun.jpg"));  // nothing left to delete is no error
}

}  // namespace
}  // namespace orvane::weather
