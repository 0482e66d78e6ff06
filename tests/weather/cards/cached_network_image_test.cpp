/*
 * Checks when two network pictures count as equal, and how load() fetches, decodes and retries.
 * The load tests run against the fixture's test server and its stored files: a test sets up a
 * route, perhaps stores a file, runs the load task and then compares the result with the number of
 * requests the server saw. That count shows whether bytes came from the stored file or from a
 * fetch.
 */
#include "weather/cards/cached_network_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "weather/cards/image_cache_test_support.h"
#include "base/duration.h"
#include "platform/core/http_error.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using base::Duration;
using platform::HttpError;
using platform::HttpErrorKind;
using testing::brokenPng;
using testing::pngPicture;

TEST(CachedNetworkImage, IsTheSamePictureForTheSameUrlAndRevision) {
  const CachedNetworkImage image{.url = "https://sdo.example.org/latest.jpg", .revision = 3};
  struct Case {
    const char* name;
    CachedNetworkImage other;
    bool equal;
  };
  // The URL and the revision decide equality; the age limit is left out of it.
  const std::vector<Case> cases = {
      {"another age limit", {.url = image.url, .revision = 3, .maxAge = Duration::minutes(5)}, true},
      {"another revision", {.url = image.url, .revision = 4}, false},
      {"another URL", {.url = "https://sdo.example.org/latest.png", .revision = 3}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(image == c.other, c.equal) << c.name;
}

class CachedNetworkImageLoad : public testing::ImageCacheTest {
 protected:
  CachedNetworkImage picture(const std::string& path) const { return {.url = server.url(path)}; }
};

TEST_F(CachedNetworkImageLoad, DecodesTheFetchedPicture) {
  server.route("GET", "/sun.png", {.body = pngPicture(Qt::red)});
  const QImage image = testing::runTask(picture("/sun.png").load());
  EXPECT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(CachedNetworkImageLoad, BytesThatDoNotDecodeAreFetchedOnceMore) {
  struct Case {
    const char* name;
    std::optional<std::string> cached;
    std::string served;
    bool decodes;
    std::size_t requests;
  };
  // A broken stored file costs no request, so the one refetch makes 1. Without a file both tries
  // reach the server, which makes 2. After the refetch the result stands, good or bad.
  const std::vector<Case> cases = {
      {"a broken file, then a good answer", brokenPng(), pngPicture(), true, 1},
      {"a broken file, then a broken answer", brokenPng(), brokenPng(), false, 1},
      {"no file, two broken answers", std::nullopt, brokenPng(), false, 2},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // A path of its own per case keeps the stored files and the request counts apart.
    const std::string path = "/case" + std::to_string(i) + ".png";
    if (c.cached) storeFile(path, *c.cached);
    server.route("GET", path, {.body = c.served});

    if (c.decodes) {
      EXPECT_FALSE(testing::runTask(picture(path).load()).isNull());
      // The good answer must also replace the broken file, or the next load would meet the same
      // broken bytes.
      EXPECT_EQ(storedFile(path), c.served);
    } else {
      const auto failure = testing::failureOf<HttpError>(picture(path).load());
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->kind(), HttpErrorKind::badData);
    }
    EXPECT_EQ(server.requestCount(path), c.requests);
  }
}

TEST_F(CachedNetworkImageLoad, UsesTheGivenDecoderAndTreatsItsErrorAsBytesThatDoNotDecode) {
  server.route("GET", "/sun.png", {.body = pngPicture()});
  std::atomic<int> calls = 0;
  // The 2 by 2 size marks a result of this decoder, as pngPicture gave a 4 by 3 image in the test
  // above.
  const ImageDecoder squares = [&calls](const QByteArray&) {
    ++calls;
    return QImage(2, 2, QImage::Format_RGB32);
  };
  EXPECT_EQ(testing::runTask(picture("/sun.png").load(squares)).size(), QSize(2, 2));
  EXPECT_EQ(calls, 1);

  const ImageDecoder throwing = [](const QByteArray&) -> QImage { throw std::runtime_error("no codec"); };
  // The first load made one request and left its file behind. This load tries that file, then
  // fetches once more, which gives the 2 requests counted below. The decoder's own exception must
  // reach the caller, not an HttpError.
  const auto failure = testing::failureOf<std::runtime_error>(picture("/sun.png").load(throwing));
  ASSERT_TRUE(failure.has_value());
  EXPECT_STREQ(failure->what(), "no codec");
  // Thrown away and fetched once more before the error stands.
  EXPECT_EQ(server.requestCount("/sun.png"), 2u);
}

}  // namespace
}  // namespace orvane::weather
