// The offline engine against a stand-in engine page in the browser engine:
// the page is served by the engine's own loopback server, reads "models.json"
// relative to itself, and identifies and translates by fixed rules. Nothing
// here reaches the internet; the real translator is not used.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "map/translation/offline_engine_host.h"
#include "map/translation/offline_translation_engine.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

// The browser engine frees some of its objects through a base type of
// another size, and keeps process-wide objects (its font cache) until exit.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// "fail" is answered with an error, "silent" never, "garbage" with a text
// that is no JSON; "late" is answered after 1.5 s. Anything else becomes
// "[source>target] text"; "identify" answers de for texts with "Guten".
constexpr const char* kPage = R"(<!doctype html><html><body><script>
function post(object) { return OrvaneTranslation.postMessage(JSON.stringify(object)); }
window.OrvaneOffline = { dispatch: function (request) {
  var text = request.args.text;
  if (request.method === 'identify') return post({ id: request.id, result: /Guten/.test(text) ? 'de' : 'en' });
  if (text === 'fail') return post({ id: request.id, error: { message: 'boom' } });
  if (text === 'silent') return;
  if (text === 'garbage') return OrvaneTranslation.postMessage('not json');
  if (text === 'two arguments') { window.orvaneHost.callHandler('OrvaneTranslation', 'x', 'y'); }
  if (text === 'late') return setTimeout(function () { post({ id: request.id, result: 'late' }); }, 1500);
  post({ id: request.id, result: '[' + request.args.source + '>' + request.args.target + '] ' + text });
} };
fetch('models.json').then(function (r) { return r.json(); }).then(function (catalogue) {
  if (catalogue.pairs && %READY%) post({ ready: true });
});
</script></body></html>)";

class OfflineEnginePageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    platform::web::installQtWebPages();
  }
  void writeAssets(bool postsReady) {
    std::string page = kPage;
    page.replace(page.find("%READY%"), 7, postsReady ? "true" : "false");
    std::ofstream(QDir(assets.path()).filePath("index.html").toStdString()) << page;
    std::ofstream(QDir(assets.path()).filePath("models.json").toStdString())
        << R"({"pairs":{"de:en":{"files":{"model":{"url":"https://m.example/a","size":3,"sha256":")"
        << std::string(64, 'a') << R"("}}}}})";
  }
  OfflineTranslationEngine& engine(bool postsReady = true) {
    writeAssets(postsReady);
    engine_ = std::make_unique<OfflineTranslationEngine>(OfflineTranslationEngine::Options{
        .assetRoot = assets.path() + "/",
        .modelFileHost = "m.example",
        .modelFolder = [this] { return std::filesystem::path(models.path().toStdString()); },
        .pageLimit = 3s,
        .replyLimit = 1s,
        .downloadLimit = 10s});
    runTask(engine_->setEnabled(true));
    return *engine_;
  }
  std::string failureOf(QCoro::Task<std::string> task) {
    try {
      return "no failure: " + runTask(std::move(task), 15s);
    } catch (const std::exception& error) {
      return error.what();
    }
  }

  QTemporaryDir assets, models;
  QWidget window;
  std::unique_ptr<OfflineTranslationEngine> engine_;
  std::unique_ptr<OfflineEngineHost> host_;
};

TEST_F(OfflineEnginePageTest, TranslatesAndIdentifiesThroughThePage) {
  OfflineTranslationEngine& offline = engine();
  host_ = std::make_unique<OfflineEngineHost>(offline, nullptr, &window);
  EXPECT_EQ(runTask(offline.translateOffline("Hallo Welt", "de", "en"), 15s), "[de>en] Hallo Welt");
  EXPECT_EQ(runTask(offline.identifyLanguage("Guten Morgen")), "de");
  EXPECT_EQ(runTask(offline.request("identify", {{"text", "Good morning"}})), "en");
  ASSERT_TRUE(offline.pageUrl());
  EXPECT_TRUE(offline.pageUrl()->startsWith("http://127.0.0.1:"));
  // A call with two arguments is ignored; the request still gets its answer.
  EXPECT_EQ(runTask(offline.translateOffline("two arguments", "de", "en")), "[de>en] two arguments");
}

TEST_F(OfflineEnginePageTest, AFailedRequestFailsThePageAndTheNextCallReloadsIt) {
  OfflineTranslationEngine& offline = engine();
  host_ = std::make_unique<OfflineEngineHost>(offline, nullptr, &window);
  EXPECT_EQ(runTask(offline.translateOffline("warm up", "de", "en"), 15s), "[de>en] warm up");
  const QString firstPage = *offline.pageUrl();

  // Two calls in flight; the first answered with "error" fails the second too.
  std::string first, second;
  auto call = [&](std::string text, std::string& out) -> QCoro::Task<> {
    try {
      out = co_await offline.translateOffline(text, "de", "en");
    } catch (const std::exception& error) {
      out = error.what();
    }
  };
  auto slow = call("silent", second);
  auto failing = call("fail", first);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !first.empty() && !second.empty(); }));
  EXPECT_EQ(first, "Offline translation failed");
  EXPECT_EQ(second, "Offline engine unavailable");

  EXPECT_EQ(runTask(offline.translateOffline("again", "de", "en"), 15s), "[de>en] again");
  EXPECT_NE(*offline.pageUrl(), firstPage) << "a new server on a new address";

  // A text that is no JSON makes the page unavailable; a reply past its
  // time limit is dropped.
  EXPECT_EQ(failureOf(offline.translateOffline("garbage", "de", "en")), "Offline engine unavailable");
  EXPECT_NE(failureOf(offline.translateOffline("late", "de", "en")).find("Timed out"), std::string::npos);
  EXPECT_EQ(runTask(offline.translateOffline("after", "de", "en"), 15s), "[de>en] after");
}

TEST_F(OfflineEnginePageTest, SwitchedOffOrNeverReady) {
  OfflineTranslationEngine& offline = engine(false);
  EXPECT_EQ(failureOf(offline.translateOffline("no view yet", "de", "en")).substr(0, 9), "Timed out");
  host_ = std::make_unique<OfflineEngineHost>(offline, nullptr, &window);
  EXPECT_NE(failureOf(offline.translateOffline("never ready", "de", "en")).find("Timed out"), std::string::npos);

  runTask(offline.setEnabled(false));
  runTask(host_->settled());
  EXPECT_EQ(host_->page(), nullptr);
  EXPECT_FALSE(offline.pageUrl());
  EXPECT_EQ(failureOf(offline.translateOffline("off", "de", "en")), "Offline translation disabled");
  // Quick switching leaves one page while on and none while off.
  for (bool on : {true, false, true}) runTask(offline.setEnabled(on));
  runTask(host_->settled());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return host_->page() != nullptr; }));
  runTask(offline.setEnabled(false));
  runTask(host_->settled());
  EXPECT_EQ(host_->page(), nullptr);
}

TEST_F(OfflineEnginePageTest, MissingModelsNeedAConfirmation) {
  OfflineTranslationEngine& offline = engine();
  // No host to ask.
  try {
    runTask(offline.prepareModels("de", "en"));
    ADD_FAILURE();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Offline model confirmation unavailable");
  }
  std::optional<ModelDownloadRequest> asked;
  host_ = std::make_unique<OfflineEngineHost>(
      offline,
      [&](QWidget*, ModelDownloadRequest request, std::function<QCoro::Task<>()>) -> QCoro::Task<bool> {
        asked = request;
        co_return false;
      },
      &window);
  try {
    runTask(offline.prepareModels("de", "en"));
    ADD_FAILURE();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Offline model download cancelled");
  }
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->legs, std::vector<std::string>{"de:en"});
  EXPECT_EQ(asked->missingBytes, 3);
  EXPECT_FALSE(offline.isEnabled()) << "declining switches offline translation off";
}

}  // namespace
}  // namespace orvane::map
