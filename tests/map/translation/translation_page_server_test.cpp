// The engine page's loopback server: only GET requests for its own prefix and
// host are answered, assets by the table, models once they verify.
#include "map/translation/translation_page_server.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "map/translation/translation_model_store.h"
#include "platform/core/http_client.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

std::string sha256(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// The raw answer to `request` sent as is (for host headers and methods the
// HTTP client would not send).
std::string rawExchange(int port, const std::string& request) {
  // Reads until the server closes the connection and does not look at Content-Length, so it
  // depends on the server closing after each answer. If the wait runs out first, whatever has
  // arrived is returned.
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  EXPECT_TRUE(socket.waitForConnected(5000));
  socket.write(QByteArray::fromStdString(request));
  std::string answer;
  orvane::testing::runLoopUntil([&] {
    answer += socket.readAll().toStdString();
    return socket.state() == QAbstractSocket::UnconnectedState;
  });
  // Picks up bytes that arrived together with the close, after the last read in the loop.
  return answer + socket.readAll().toStdString();
}

class TranslationPageServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QDir root(assets.path());
    // The output streams below create no folders, so the one for the wasm file has to exist first.
    root.mkpath(QStringLiteral("worker"));
    for (const char* name : {"index.html", "worker/bergamot-translator-worker.wasm"}) {
      // Each asset contains its own name, so a body tells which file was served.
      std::ofstream(root.filePath(QString::fromUtf8(name)).toStdString()) << "asset " << name;
    }
    // Both pairs name the same file by digest and size; 11 is the length of "model bytes". Its URL
    // is never fetched here: the tests put the file into the model folder themselves.
    catalog = TranslationModelCatalog::parse(
        {{"pairs",
          {{"de:en", {{"files", {{"model", {{"url", "https://m.example/a"}, {"size", 11}, {"sha256", modelDigest}}}}}}},
           {"en:de", {{"files", {{"model", {{"url", "https://m.example/a"}, {"size", 11}, {"sha256", modelDigest}}}}}}}}}},
        "m.example");
  }
  // Cuts "index.html" off the page URL and keeps the trailing slash, so relative names can be
  // appended. The server must have been started, because pageUrl() is empty before that and is
  // dereferenced here.
  std::string base(const TranslationPageServer& server) const {
    const std::string page = server.pageUrl()->toStdString();
    return page.substr(0, page.size() - std::string("index.html").size());
  }
  platform::HttpResponse get(const std::string& url) { return runTask(platform::HttpClient().get(url)); }

  QTemporaryDir assets, models;
  std::string modelDigest = sha256("model bytes");
  TranslationModelCatalog catalog;
  TranslationModelStore store{[this] { return std::filesystem::path(models.path().toStdString()); }};
};

TEST_F(TranslationPageServerTest, AssetsAndModelsUnderThePrefix) {
  TranslationPageServer server(catalog, store, assets.path() + "/");
  // No address exists before start(), since the port and the prefix are not known yet.
  EXPECT_FALSE(server.pageUrl());
  runTask(server.start());
  const QUrl page(*server.pageUrl());
  EXPECT_EQ(page.host(), "127.0.0.1");
  // The prefix is 48 hex digits, the length of 24 bytes written as hex.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^/[0-9a-f]{48}/index\\.html$")).match(page.path()).hasMatch())
      << page.path().toStdString();

  const auto index = get(base(server) + "index.html");
  EXPECT_EQ(index.status, 200);
  EXPECT_EQ(index.body, "asset index.html");
  EXPECT_EQ(index.header("content-type"), "text/html; charset=utf-8");
  EXPECT_EQ(index.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(index.header("cache-control"), "no-store");
  const auto wasm = get(base(server) + "worker/bergamot-translator-worker.wasm");
  EXPECT_EQ(wasm.status, 200);
  EXPECT_EQ(wasm.header("content-type"), "application/wasm");
  // In the table but not in the bundle: 500; not in the table: 404.
  EXPECT_EQ(get(base(server) + "engine.js").status, 500);
  EXPECT_EQ(get(base(server) + "secret.txt").status, 404);
  // If the dots are resolved, the path becomes /index.html without the prefix, which must be
  // refused like the request further down.
  EXPECT_EQ(get(base(server) + "../index.html").status, 404);
  // The bare prefix does not fall back to the index page.
  EXPECT_EQ(get(base(server)).status, 404);
  const std::string port = std::to_string(page.port());
  EXPECT_EQ(get("http://127.0.0.1:" + port + "/index.html").status, 404);

  // A catalogue model: 404 until it is on disk and verifies.
  EXPECT_EQ(get(base(server) + "models/" + modelDigest).status, 404);
  // Stored under its digest, the name by which the store looks it up. The stream closes at once,
  // so the next request sees all 11 bytes.
  std::ofstream(models.filePath(QString::fromStdString(modelDigest)).toStdString()) << "model bytes";
  const auto model = get(base(server) + "models/" + modelDigest);
  EXPECT_EQ(model.status, 200);
  EXPECT_EQ(model.body, "model bytes");
  EXPECT_EQ(model.header("content-type"), "application/octet-stream");
  EXPECT_EQ(model.header("content-length"), "11");
  // Has the form of a digest but is in no catalogue entry, so the form alone does not get an
  // answer.
  EXPECT_EQ(get(base(server) + "models/" + std::string(64, 'f')).status, 404);
  runTask(server.stop());
}

TEST_F(TranslationPageServerTest, OtherHostsMethodsAndEarlierPrefixesAreRefused) {
  TranslationPageServer server(catalog, store, assets.path() + "/");
  runTask(server.start());
  const QUrl page(*server.pageUrl());
  const std::string path = page.path().toStdString();
  const std::string port = std::to_string(page.port());
  // The path is the valid page path in each request, so a refusal can only come from the method or
  // the Host header.
  const auto request = [&](const std::string& method, const std::string& host) {
    return rawExchange(page.port(), method + " " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
  };
  EXPECT_TRUE(request("GET", "127.0.0.1:" + port).starts_with("HTTP/1.1 200"));
  // The name leads to the same machine, yet the header must be the literal address with its port.
  // The next request shows that the address without the port is refused too.
  EXPECT_TRUE(request("GET", "localhost:" + port).starts_with("HTTP/1.1 404"));
  EXPECT_TRUE(request("GET", "127.0.0.1").starts_with("HTTP/1.1 404"));
  EXPECT_TRUE(request("POST", "127.0.0.1:" + port).starts_with("HTTP/1.1 404"));

  // `page` is a copy of the URL and stays usable after stop(), when the server no longer gives one
  // out.
  const std::string oldPage = page.toString().toStdString();
  runTask(server.stop());
  EXPECT_FALSE(server.pageUrl());
  TranslationPageServer next(catalog, store, assets.path() + "/");
  runTask(next.start());
  const QUrl nextPage(*next.pageUrl());
  EXPECT_NE(nextPage.path(), page.path());
  QUrl oldOnNewPort(QString::fromStdString(oldPage));
  // The old address is moved to the new port so that the request reaches the running server. On
  // the old port it could fail for lack of a listener, which would say nothing about the prefix.
  oldOnNewPort.setPort(nextPage.port());
  EXPECT_EQ(get(oldOnNewPort.toString().toStdString()).status, 404);
}

}  // namespace
}  // namespace orvane::map
