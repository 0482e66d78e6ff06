/*
 * Runs the two offline translation functions against a fake engine placed behind the
 * application-wide port. The first two tests point the port's `engine` at a local RecordingEngine,
 * run the call to its end with runTask, and compare what the fake recorded or threw. The fill
 * captures the fake by reference, so the fake is declared first and outlives it. The last test
 * fills nothing in and expects the calls to fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "map/translation/offline_translation_backend.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

class RecordingEngine : public OfflineTranslationCalls {
 public:
  QCoro::Task<nlohmann::json> request(std::string method, nlohmann::json args) override {
    requests.emplace_back(method, args);
    // Thrown inside a coroutine, so the exception is kept in the task and reaches whoever awaits
    // it. The request has already been recorded by then.
    if (fail) throw std::runtime_error("Offline engine unavailable");
    co_return answer;
  }
  QCoro::Task<> prepareTranslationPair(std::string source, std::string target) override {
    pairs.emplace_back(source, target);
    if (source == "xx") throw std::runtime_error("Unsupported offline translation pair");
    co_return;
  }
  std::vector<std::pair<std::string, nlohmann::json>> requests;
  std::vector<std::pair<std::string, std::string>> pairs;
  nlohmann::json answer = "de";
  bool fail = false;
};

TEST(OfflineTranslationBackend, IdentifyAsksTheEngineWithTheText) {
  RecordingEngine engine;
  testing::ScopedPortFill<OfflineTranslationPort> port{offlineTranslationPort, [&](OfflineTranslationPort& p) {
    p.engine = [&engine]() -> OfflineTranslationCalls& { return engine; };
  }};
  EXPECT_EQ(runTask(identifyLanguageOffline("Guten Tag")), "de");
  ASSERT_EQ(engine.requests.size(), 1u);
  EXPECT_EQ(engine.requests[0].first, "identify");
  EXPECT_EQ(engine.requests[0].second, (nlohmann::json{{"text", "Guten Tag"}}));
  engine.fail = true;
  EXPECT_THROW(runTask(identifyLanguageOffline("x")), std::runtime_error);
}

TEST(OfflineTranslationBackend, PairsArePreparedByTheEngineAndItsFailuresPassOn) {
  RecordingEngine engine;
  testing::ScopedPortFill<OfflineTranslationPort> port{offlineTranslationPort, [&](OfflineTranslationPort& p) {
    p.engine = [&engine]() -> OfflineTranslationCalls& { return engine; };
  }};
  runTask(prepareOfflinePair("de", "ja"));
  // Equal source and target need no model, so this call must succeed without reaching the engine:
  // only de/ja is recorded.
  runTask(prepareOfflinePair("fr", "fr"));
  EXPECT_EQ(engine.pairs, (std::vector<std::pair<std::string, std::string>>{{"de", "ja"}}));
  try {
    runTask(prepareOfflinePair("xx", "en"));
    FAIL() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unsupported offline translation pair");
  }
}

TEST(OfflineTranslationBackend, WithoutAnEngineEveryCallFails) {
  // The lambda assigns no engine, and both functions must report that with their own exception
  // type.
  testing::ScopedPortFill<OfflineTranslationPort> port{offlineTranslationPort, [](OfflineTranslationPort&) {}};
  EXPECT_THROW(runTask(identifyLanguageOffline("x")), OfflineTranslationUnavailable);
  EXPECT_THROW(runTask(prepareOfflinePair("de", "en")), OfflineTranslationUnavailable);
}

}  // namespace
}  // namespace orvane::map
