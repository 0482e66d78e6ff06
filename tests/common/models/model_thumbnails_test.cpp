/*
 * Checks the path from a model's text to its cached thumbnail. ModelTexts stands behind
 * modelTextPort and records each load, so the tests can tell a cached answer from a new one. The
 * shared modelThumbnails() object parses the text, keeps meshes and images in separate caches, and
 * queues requested renders. The fixture resets it around each test and gives it a clock that is
 * moved by hand. Results are often nested optionals: the outer one says whether there is an answer
 * at all, the inner one whether it holds an image.
 */
#include "common/models/model_thumbnails.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "common/models/core/model_script_port.h"
#include "common/models/model_mesh_painter.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "support/scoped_port_fill.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;

// A unit cube of 8 vertices and 6 quads. OBJ counts vertices from 1.
constexpr const char* kCube =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n";

// Model texts by id; a missing id has no text, "throws" fails the load.
class ModelTexts {
 public:
  // The port callback captures this, so the object must stay in place while the port can call it.
  explicit ModelTexts(std::map<std::string, std::string> texts)
      : texts_(std::move(texts)),
        fill_(modelTextPort, [this](ModelTextPort& port) {
          // The record is taken by value because a coroutine keeps its own copy of a parameter,
          // which stays valid after the caller's argument is gone. The captured this is not copied
          // into the coroutine and depends on the stored callback staying alive.
          port.loadModelText = [this](ModelRecord record) -> QCoro::Task<std::optional<std::string>> {
            // Recorded before the throw, so failed loads count too.
            loads.push_back(record.id);
            // Thrown inside a coroutine, this is stored in the task and reaches whoever awaits it.
            if (record.id == "throws") throw std::runtime_error("the store is unreadable");
            const auto text = texts_.find(record.id);
            co_return text == texts_.end() ? std::nullopt : std::optional<std::string>(text->second);
          };
        }) {}
  std::vector<std::string> loads;

 private:
  std::map<std::string, std::string> texts_;
  // Declared last, so it is destroyed before the texts and the load list that its callback uses.
  orvane::testing::ScopedPortFill<ModelTextPort> fill_;
};

class ModelThumbnailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modelThumbnails().reset();
    // Reads the fixture's now at each call, so a test lets time pass by adding to now, without
    // waiting.
    modelThumbnails().setClock([this] { return now; });
  }
  void TearDown() override { modelThumbnails().reset(); }

  // Runs the request and waits for its answer.
  std::optional<QImage> request(const std::string& id, int pixels = 32) {
    // The outer optional stays empty until the callback runs, which keeps "not answered yet" apart
    // from "answered with no image".
    std::optional<std::optional<QImage>> answer;
    modelThumbnails().requestThumbnail(modelThumbnailKey(id, pixels, 0xFF000000u), {.id = id}, pixels, Qt::black,
                                       [&](std::optional<QImage> image) { answer = std::move(image); });
    EXPECT_TRUE(runLoopUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

TEST_F(ModelThumbnailsTest, MeshesAreCachedAndModelsWithoutTextWaitFortyFiveSeconds) {
  ModelTexts texts({{"cube", kCube}, {"blank", "  \n"}, {"empty", "v 0 0 0\n"}});
  ModelThumbnails& models = modelThumbnails();

  const CachedMesh cube = orvane::testing::runTask(models.loadModelMesh({.id = "cube"}));
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->faces.size(), 6u);
  EXPECT_EQ(orvane::testing::runTask(models.loadModelMesh({.id = "cube"})), cube) << "the second load is the cache";
  EXPECT_EQ(texts.loads, std::vector<std::string>{"cube"});

  // No text and blank text are treated alike: nothing is cached, and a retry time is set.
  for (const char* id : {"missing", "blank"}) {
    EXPECT_FALSE(orvane::testing::runTask(models.loadModelMesh({.id = id})));
    EXPECT_EQ(models.retryTime(id), now + 45s) << id;
    EXPECT_FALSE(models.meshes().contains(id)) << id;
  }
  EXPECT_TRUE(models.inRetryPeriod("missing"));
  now += 45s;
  EXPECT_FALSE(models.inRetryPeriod("missing")) << "at the retry time it may be asked again";

  // This text is not blank but has no faces. Loading it again would not help, so the missing mesh
  // itself is cached and no retry time is set.
  EXPECT_FALSE(orvane::testing::runTask(models.loadModelMesh({.id = "empty"})));
  ASSERT_TRUE(models.meshes().find("empty"));
  EXPECT_EQ(*models.meshes().find("empty"), nullptr) << "a text without geometry caches none";
  EXPECT_FALSE(models.retryTime("empty"));
}

TEST_F(ModelThumbnailsTest, AScriptIsParsedWithTheGrammarOfItsRecord) {
  ModelTexts texts({{"old", "cu 1 1 1"}, {"new", "cu 1 1 1"}});
  std::mutex lock;  // the worker parses on a pool thread
  std::vector<int> firstGrammars;
  // Declared after the mutex and the list, so it is destroyed before them and its callback is not
  // left holding dead references.
  orvane::testing::ScopedPortFill<ModelScriptPort> interpreter(modelScriptPort, [&](ModelScriptPort& port) {
    port.parseObjExWithGrammarFallback = [&](std::string_view, int first) {
      const std::lock_guard<std::mutex> held(lock);
      firstGrammars.push_back(first);
      return parseObjModelText(kCube);
    };
  });
  EXPECT_TRUE(orvane::testing::runTask(modelThumbnails().loadModelMesh({.id = "old", .grammarVersion = 0})));
  EXPECT_TRUE(orvane::testing::runTask(modelThumbnails().loadModelMesh({.id = "new", .grammarVersion = 1})));
  const std::lock_guard<std::mutex> held(lock);
  // A record version below 1 starts with grammar 1, and version 1 starts with grammar 2.
  EXPECT_EQ(firstGrammars, (std::vector<int>{1, 2}));
}

TEST_F(ModelThumbnailsTest, ThumbnailsCacheTheirImageOrNone) {
  ModelTexts texts({{"cube", kCube}});
  ModelThumbnails& models = modelThumbnails();
  const auto image = orvane::testing::runTask(models.modelThumbnail("k32", {.id = "cube"}, 32, Qt::red));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), QSize(32, 32));
  EXPECT_TRUE(models.cachedThumbnail("k32").value_or(std::nullopt));

  // Size 0 caches none; asked again, it is answered without any load.
  EXPECT_FALSE(orvane::testing::runTask(models.modelThumbnail("k0", {.id = "cube"}, 0, Qt::red)));
  ASSERT_TRUE(models.cachedThumbnail("k0"));
  texts.loads.clear();
  // With the mesh cache emptied, a new render would have to load the text again. An empty load
  // list therefore proves that the cached "none" gave the answer.
  models.meshes() = MeshCache();
  EXPECT_FALSE(orvane::testing::runTask(models.modelThumbnail("k0", {.id = "cube"}, 0, Qt::red)));
  EXPECT_TRUE(texts.loads.empty());

  // A mesh that cannot be had caches nothing; a failed load caches none.
  EXPECT_FALSE(orvane::testing::runTask(models.modelThumbnail("gone", {.id = "missing"}, 32, Qt::red)));
  // Nothing is stored for a missing text, so the model can be tried again after its retry time.
  // The failed load below does leave an entry, whose image is none.
  EXPECT_FALSE(models.cachedThumbnail("gone"));
  EXPECT_FALSE(orvane::testing::runTask(models.modelThumbnail("bad", {.id = "throws"}, 32, Qt::red)));
  EXPECT_TRUE(models.cachedThumbnail("bad"));
}

TEST_F(ModelThumbnailsTest, TheTwoHundredAndFirstThumbnailEvictsTheOldest) {
  ModelThumbnails& models = modelThumbnails();
  QImage first(4, 4, QImage::Format_ARGB32);
  const qint64 firstKey = first.cacheKey();
  // Only the first entry has an image; the rest store none, which still takes up a place.
  for (int k = 0; k < 200; ++k) models.storeThumbnail("t" + std::to_string(k), k == 0 ? std::optional(first) : std::nullopt);
  EXPECT_EQ(models.thumbnailCount(), 200u);
  EXPECT_TRUE(models.cachedThumbnail("t0"));
  // Drops the test's own handle. QImage shares its pixels between copies, and an unchanged
  // cacheKey shows that the cache still holds the same image.
  first = QImage();
  ASSERT_TRUE(models.cachedThumbnail("t0").value_or(std::nullopt));
  EXPECT_EQ(models.cachedThumbnail("t0")->value().cacheKey(), firstKey) << "the cache holds the last handle";
  // Entry 201 pushes out t0 although t0 was read just before, so eviction follows the order of
  // storing, not the last use.
  models.storeThumbnail("t200", std::nullopt);
  EXPECT_EQ(models.thumbnailCount(), 200u);
  EXPECT_FALSE(models.cachedThumbnail("t0"));
  EXPECT_TRUE(models.cachedThumbnail("t1"));
  EXPECT_TRUE(models.cachedThumbnail("t200"));
}

TEST_F(ModelThumbnailsTest, RequestsShareARenderAndQueueOneAfterAnother) {
  ModelTexts texts({{"cube", kCube}, {"cube2", kCube}});
  ModelThumbnails& models = modelThumbnails();
  const std::string key = modelThumbnailKey("cube", 32, 0xFF000000u);
  std::vector<std::string> answers;
  std::vector<std::optional<QImage>> images;
  const auto ask = [&](const std::string& id, const std::string& label) {
    models.requestThumbnail(modelThumbnailKey(id, 32, 0xFF000000u), {.id = id}, 32, Qt::black,
                            [&, label](std::optional<QImage> image) {
                              answers.push_back(label);
                              images.push_back(std::move(image));
                            });
  };
  // The failing model goes first to show that an error does not stop the renders queued behind it.
  ask("throws", "failing");
  ask("cube", "row 1");
  ask("cube", "row 2");
  ask("cube2", "other");
  EXPECT_TRUE(answers.empty()) << "queued renders answer on later turns";
  ASSERT_TRUE(runLoopUntil([&] { return answers.size() == 4; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"failing", "row 1", "row 2", "other"}));
  EXPECT_EQ(models.rendersStarted(), 3) << "the two rows of one model share one render";
  // The loads follow the order of the requests, and cube is loaded once for its two rows.
  EXPECT_EQ(texts.loads, (std::vector<std::string>{"throws", "cube", "cube2"}));
  EXPECT_FALSE(images[0]);
  ASSERT_TRUE(images[1] && images[2]);
  EXPECT_EQ(images[1]->cacheKey(), images[2]->cacheKey()) << "both rows show the same image";

  // Cached now: answered at once.
  bool atOnce = false;
  // The callback runs inside this call, so atOnce can be checked without running the event loop.
  models.requestThumbnail(key, {.id = "cube"}, 32, Qt::black, [&](std::optional<QImage> image) { atOnce = image.has_value(); });
  EXPECT_TRUE(atOnce);
}

TEST_F(ModelThumbnailsTest, AModelInItsRetryPeriodIsAnsweredWithoutARender) {
  ModelTexts texts({});
  EXPECT_FALSE(request("missing"));
  EXPECT_EQ(modelThumbnails().rendersStarted(), 1);
  bool answered = false;
  // The retry time set by the first request is still ahead, so this one is answered inside the
  // call and starts no render.
  modelThumbnails().requestThumbnail(modelThumbnailKey("missing", 32, 0xFF000000u), {.id = "missing"}, 32, Qt::black,
                                     [&](std::optional<QImage> image) { answered = !image; });
  EXPECT_TRUE(answered) << "at once, with none";
  EXPECT_EQ(modelThumbnails().rendersStarted(), 1);
  // One second past the 45 second wait.
  now += 46s;
  EXPECT_FALSE(request("missing"));
  EXPECT_EQ(modelThumbnails().rendersStarted(), 2) << "after the retry time it renders again";
}

TEST(ModelMeshPainterTest, DrawsTheModelInItsColourOnATransparentSquare) {
  const MeshModel cube = parseObjModelText(kCube);
  const auto image = renderModelThumbnail(cube, 48, QColor(0, 120, 255));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), QSize(48, 48));
  EXPECT_EQ(image->pixelColor(0, 0).alpha(), 0) << "corner stays clear";
  const QColor centre = image->pixelColor(24, 24);
  EXPECT_EQ(centre.alpha(), 255);
  // Compares channels rather than an exact colour, so shading of the faces does not break the
  // check.
  EXPECT_GT(centre.blue(), centre.red()) << "drawn in the model colour";
  // Size 0 and a mesh without faces both give no image instead of an empty one.
  EXPECT_FALSE(renderModelThumbnail(cube, 0, Qt::red));
  EXPECT_FALSE(renderModelThumbnail(MeshModel{}, 32, Qt::red));
}

}  // namespace
}  // namespace orvane::common
