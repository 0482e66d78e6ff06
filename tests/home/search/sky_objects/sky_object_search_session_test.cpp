/*
 * Checks how a search session merges the hits of a default finder with those of finders that load
 * asynchronously. A Recorder listens to the session's stream and keeps the ids of every delivered
 * list, while the tests turn the event loop until the stream reports its end. Together they fix
 * the order of delivery, the cap on the list, the handling of a source that throws, and what
 * cancelling does to a late answer.
 */
#include "home/search/sky_objects/sky_object_search_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"

namespace orvane::home {
namespace {

using Lists = std::vector<std::vector<std::string>>;

// Has no catalogue objects and no stars, yet it still finds meteor showers: "per" gives meteor:PER
// below.
std::shared_ptr<SkyObjectFinder> defaultFinder() {
  return std::make_shared<SkyObjectFinder>(std::vector<DeepSkyObject>{}, std::vector<CatalogueStar>{});
}

// The closure holds its own copies of both lists and builds a new finder per call. Captures live
// in the closure and not in the coroutine frame, so the closure must outlive the running
// coroutine.
SkyObjectSearchSession::FinderSource readyFinder(std::vector<DeepSkyObject> catalogue, std::vector<CatalogueStar> stars = {}) {
  return [catalogue, stars]() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
    co_return std::make_shared<SkyObjectFinder>(catalogue, stars, std::vector<MeteorShower>{});
  };
}

// Object 0 is X1000 with the value 20.0 and object 39 is X1039 with 19.61. Starting at 1000 keeps
// the ids equally long.
std::vector<DeepSkyObject> manyObjects(int count, const std::string& word) {
  std::vector<DeepSkyObject> objects;
  for (int i = 0; i < count; ++i) {
    objects.push_back({"X" + std::to_string(1000 + i), 0, 0, "", {word + " " + std::to_string(i)}, 20.0 - i * 0.01});
  }
  return objects;
}

// The callbacks capture this recorder, so it must not be moved or copied once it listens. The
// tests declare it after the session, so it is destroyed first.
struct Recorder {
  Lists lists;
  bool done = false;
  platform::Subscription subscription;
  void listen(SkyObjectSearchSession& session) {
    subscription = session.hits().listen(
        [this](const std::vector<SkyObjectHit>& list) {
          std::vector<std::string> ids;
          for (const SkyObjectHit& hit : list) ids.push_back(hit.id);
          lists.push_back(ids);
        },
        {}, [this] { done = true; });
  }
};

TEST(SkyObjectSearchSessionTest, TheDefaultFinderAnswersAtOnceThenCataloguesMergeByRank) {
  SkyObjectSearchSession session("per", "en", defaultFinder,
                                 {readyFinder({}, {{"Persephone", 1, 1, 3.0}})});
  Recorder recorder;
  recorder.listen(session);
  // Checked before the loop turns, so the first list must arrive during listen() itself.
  ASSERT_FALSE(recorder.lists.empty()) << "the showers come before any catalogue";
  EXPECT_EQ(recorder.lists.front(), (std::vector<std::string>{"meteor:PER"}));
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  EXPECT_EQ(recorder.lists.back(), (std::vector<std::string>{"meteor:PER", "star:Persephone"}));
}

TEST(SkyObjectSearchSessionTest, ListsAreCappedAtThirtyAndFinderDuplicatesKeepTheBetterRank) {
  // Both sources give the same 40 ids. Merged they are still 40, cut to 30, and the second source
  // leaves the list as it was.
  SkyObjectSearchSession session("nebula", "en", defaultFinder,
                                 {readyFinder(manyObjects(40, "nebula")), readyFinder(manyObjects(40, "nebula"))});
  Recorder recorder;
  recorder.listen(session);
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  ASSERT_EQ(recorder.lists.size(), 2u) << "the second finder changes no id, so nothing is delivered again";
  EXPECT_TRUE(recorder.lists.front().empty()) << "the default finder knows no nebula";
  EXPECT_EQ(recorder.lists.back().size(), 30u);
  EXPECT_EQ(recorder.lists.back().front(), "deepSky:X1000");
}

TEST(SkyObjectSearchSessionTest, AFailingFinderIsLoggedAndSkipped) {
  testing::LogCapture log;
  SkyObjectSearchSession::FinderSource broken = []() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
    throw std::runtime_error("catalogue unreadable");
    // Never reached, but the co_return makes this lambda a coroutine. The exception then surfaces
    // when the task is awaited and not at the call.
    co_return std::shared_ptr<SkyObjectFinder>{};
  };
  SkyObjectSearchSession session("vega", "en", defaultFinder, {broken, readyFinder({}, {{"Vega", 18.6, 38.8, 0.0}})});
  Recorder recorder;
  recorder.listen(session);
  ASSERT_TRUE(testing::runLoopUntil([&] { return recorder.done; }, std::chrono::seconds(30)));
  EXPECT_TRUE(log.contains("Celestial search source unavailable: catalogue unreadable"));
  EXPECT_EQ(recorder.lists.back(), (std::vector<std::string>{"star:Vega"}));
}

TEST(SkyObjectSearchSessionTest, AnswersAfterCancellingAreDropped) {
  platform::Completer<std::shared_ptr<SkyObjectFinder>> pending;
  SkyObjectSearchSession::FinderSource late = [pending]() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
    co_return co_await pending;
  };
  SkyObjectSearchSession session("vega", "en", defaultFinder, {late});
  Recorder recorder;
  recorder.listen(session);
  // One delivered list that is itself empty: the default finder answers although it knows no Vega.
  EXPECT_EQ(recorder.lists, (Lists{{}}));
  session.cancel();
  EXPECT_TRUE(recorder.done);
  pending.complete(std::make_shared<SkyObjectFinder>(std::vector<DeepSkyObject>{},
                                                     std::vector<CatalogueStar>{{"Vega", 18.6, 38.8, 0.0}}));
  // Gives the late answer time to arrive. Without this wait, the unchanged list would prove
  // nothing.
  testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(recorder.lists, (Lists{{}}));
}

}  // namespace
}  // namespace orvane::home
