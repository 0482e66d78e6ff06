#include "home/sky_search/celestial_search_source.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/async_test_helpers.h"
#include "support/log_capture.h"

namespace orvane::home {
namespace {

using Lists = std::vector<std::vector<std::string>>;

// A query that always finds the Moon when the text is "mo", ranks catalogue
// entries by the position of the text in their names (better when earlier),
// and scores an entry found through a localised name worse than through its
// catalogue names.
CelestialQueryAnswer sampleQuery(const CelestialSearchIndex& index, std::string_view query, std::string_view locale) {
  CelestialQueryAnswer answer;
  if (query.empty()) return answer;
  if (query == "mo") {
    answer.results.push_back({"moon", "Moon"});
    answer.scores["moon"] = {CelestialMatchKind::prefix, 0, 0};
  }
  for (const auto& record : index.nameIndex()) {
    const auto at = record.names.find(query);
    if (at == std::string::npos) continue;
    answer.results.push_back({record.id, record.names});
    answer.scores[record.id] = {CelestialMatchKind::contains, static_cast<int>(at), 0};
  }
  for (const auto& name : index.localizedNames(locale)) {
    if (name.name.find(query) == std::string::npos) continue;
    answer.results.push_back({name.id, name.name});
    answer.scores[name.id] = {CelestialMatchKind::related, 9, 0};
  }
  return answer;
}

CelestialSearchSource::IndexSource catalogue(std::vector<CelestialCatalogueEntry> entries) {
  return [entries]() -> QCoro::Task<std::shared_ptr<CelestialSearchIndex>> {
    co_return std::make_shared<CelestialSearchIndex>(
        entries, [](const auto& a, const auto& b) { return a.id < b.id; },
        [](std::string_view) { return []() -> std::optional<LocalizedCelestialName> { return std::nullopt; }; });
  };
}

std::vector<CelestialCatalogueEntry> manyEntries(int count, const std::string& word) {
  std::vector<CelestialCatalogueEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"E" + std::to_string(1000 + i), {"x" + std::to_string(i) + " " + word}});
  return entries;
}

struct Recorder {
  Lists lists;
  bool done = false;
  platform::Subscription subscription;
  void listen(CelestialSearchSource& source) {
    subscription = source.results().listen(
        [this](const std::vector<CelestialSearchResult>& list) {
          std::vector<std::string> ids;
          for (const auto& r : list) ids.push_back(r.id);
          lists.push_back(ids);
        },
        {}, [this] { done = true; });
  }
};

TEST(CelestialSearchSourceTest, AMoonOnlyQueryDeliversOneListAtOnceAndThenCloses) {
  CelestialSearchSource source("mo", "en", {catalogue(manyEntries(250, "nebula"))}, sampleQuery);
  Recorder recorder;
  recorder.listen(source);
  EXPECT_EQ(recorder.lists, (Lists{{"moon"}})) << "the built-in match comes before any catalogue step";
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  EXPECT_EQ(recorder.lists.size(), 1u) << "an unchanged list is not delivered again";
}

TEST(CelestialSearchSourceTest, AnEmptyQueryDeliversOnlyTheEmptyFirstList) {
  CelestialSearchSource source("", "en", {catalogue(manyEntries(50, "nebula"))}, sampleQuery);
  Recorder recorder;
  recorder.listen(source);
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  EXPECT_EQ(recorder.lists, (Lists{{}}));
}

TEST(CelestialSearchSourceTest, ListsGrowStepByStepCappedAtThirtyBestFirst) {
  CelestialSearchSource source("nebula", "en", {catalogue(manyEntries(250, "nebula"))}, sampleQuery);
  Recorder recorder;
  recorder.listen(source);
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  ASSERT_GE(recorder.lists.size(), 2u);
  for (const auto& list : recorder.lists) EXPECT_LE(list.size(), 30u);
  // Every entry ranks by where the word starts: "x0 nebula" .. "x9 nebula" (rank 3) beat the rest.
  const auto& last = recorder.lists.back();
  ASSERT_EQ(last.size(), 30u);
  EXPECT_EQ(last[0], "E1000");
  EXPECT_EQ(last[9], "E1009");
}

TEST(CelestialSearchSourceTest, AFailingSourceIsLoggedAndTheOthersStillCloseTheStream) {
  testing::LogCapture log;
  CelestialSearchSource::IndexSource broken = []() -> QCoro::Task<std::shared_ptr<CelestialSearchIndex>> {
    throw std::runtime_error("catalogue missing");
    co_return std::shared_ptr<CelestialSearchIndex>{};
  };
  CelestialSearchSource source("nebula", "en", {broken, catalogue(manyEntries(20, "nebula"))}, sampleQuery);
  Recorder recorder;
  recorder.listen(source);
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  EXPECT_TRUE(log.contains("Celestial search source unavailable: catalogue missing"));
  EXPECT_EQ(recorder.lists.back().size(), 20u);
}

TEST(CelestialSearchSourceTest, CancellingDuringIndexingLeavesTheStreamOpenAndSilent) {
  testing::LogCapture log;
  CelestialSearchSource source("nebula", "en", {catalogue(manyEntries(1000, "nebula"))}, sampleQuery);
  Recorder recorder;
  recorder.listen(source);
  testing::runLoopUntil([&] { return recorder.lists.size() >= 2; }, std::chrono::seconds(30));
  recorder.subscription.remove();
  const std::size_t seen = recorder.lists.size();
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(recorder.lists.size(), seen);
  EXPECT_FALSE(source.results().isClosed());
  EXPECT_FALSE(log.contains("Celestial search source unavailable"));
}

TEST(CelestialSearchSourceTest, AResultFoundAgainWithAWorseScoreKeepsItsBetterOne) {
  // The first merge (the empty index) finds A as an exact match; the catalogue
  // steps find it again only as a related one, next to B's prefix match.
  CelestialQuery worsening = [](const CelestialSearchIndex& index, std::string_view, std::string_view) {
    CelestialQueryAnswer answer;
    const bool catalogue = !index.nameIndex().empty();
    answer.results.push_back({"A", "Alpha"});
    answer.scores["A"] = catalogue ? CelestialMatchScore{CelestialMatchKind::related, 5, 1}
                                   : CelestialMatchScore{CelestialMatchKind::exact, 0, 0};
    if (catalogue) {
      answer.results.push_back({"B", "Beta"});
      answer.scores["B"] = {CelestialMatchKind::prefix, 0, 0};
    }
    return answer;
  };
  CelestialSearchSource source("a", "en", {catalogue(manyEntries(5, "nebula"))}, worsening);
  Recorder recorder;
  recorder.listen(source);
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  EXPECT_EQ(recorder.lists.back(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace orvane::home
