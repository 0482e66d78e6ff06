/*
 * Checks that terrain vertices and model surfaces relit on a worker thread get exactly the colours
 * the interface loop would give them. Generated hill normals and a small box go through
 * relightInBackground, and the result is compared with colours shaded directly in the test. A tap
 * in front of the worker's own message handler records the kind of each message and can hold or
 * fail a lighting request, which lets the disposal and exit tests act while a request is waiting.
 * The last test leaves RelightWorker out and sends raw messages to the worker's entry function.
 */
#include "viewfinder/scene/relight_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;
using testing::failureOf;
using testing::runLoopUntil;
using testing::runTask;

// The normals of a round hill, 221 × 221 vertices 30 m apart (49 041), by
// the terrain's own normal rule.
std::vector<float> hillNormals(int side = 221) {
  // Degrees become metres at 111,320 a degree on both axes, the same factor the loop below divides
  // by, so the summit is 400 m high at latitude and longitude 0.
  const TerrainElevationAt hill = [](double latitude, double longitude) -> std::optional<double> {
    const double east = longitude * 111320, north = latitude * 111320;
    return 400 * std::exp(-(east * east + north * north) / (2 * 1500.0 * 1500.0));
  };
  std::vector<float> normals(static_cast<std::size_t>(side) * side * 3);
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      // Integer division puts the summit on vertex side / 2: with 221 a side the offsets run from
      // −3300 m to 3300 m, with 4 a side from −60 m to 30 m.
      const double east = (column - side / 2) * 30.0, north = (row - side / 2) * 30.0;
      terrainNormalAt(hill, normals, static_cast<std::size_t>(row) * side + column, north / 111320, east / 111320,
                      111320, 30);
    }
  }
  return normals;
}

// A box of 10 faces with 4 lines, one face shiny.
ModelRelightData boxModel() {
  ModelRelightData data;
  ModelSurfaceArrays& s = data.surfaces;
  const float x0 = 100, x1 = 112, y0 = -40, y1 = -31, z0 = 300, z1 = 318;
  const auto quad = [&](std::vector<float> a, std::vector<float> b, std::vector<float> c, std::vector<float> d) {
    // Splits a quad into the triangles a-b-c and a-c-d, so the four walls and the top give ten
    // faces; the box has no bottom. The colour and shininess lists below must have one element for
    // each of them.
    for (const auto* p : {&a, &b, &c, &a, &c, &d}) s.positions.insert(s.positions.end(), p->begin(), p->end());
  };
  quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
  quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1});
  quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
  // The base colours differ only in their lowest byte, from 0x80 to 0x89, so that no two faces
  // share one.
  for (int face = 0; face < 10; ++face) s.baseColours.push_back(0xFFB0A080u + static_cast<std::uint32_t>(face));
  s.specularColours = std::vector<std::uint32_t>(10, 0xFF000000u);
  (*s.specularColours)[9] = 0xFFFFFFFFu;
  s.shininess = std::vector<float>(10, 40);
  s.lineColours = {0xFF202020u, 0xFF303030u, 0xFF404040u, 0xFF505050u};
  s.eye = {0, 0, 302};
  return data;
}

SceneLighting eveningLight() { return daylightLighting(4, 260); }

// The colours the interface loop gives the same scene: each terrain vertex
// shaded as the terrain build shades it, each model by its surface shading.
std::vector<std::uint32_t> inLoopColours(const std::vector<std::vector<float>>& normalLists,
                                         const std::vector<ModelRelightData>& models, const SceneLighting& l) {
  // The order here is the layout expected of a result: the vertices of each normal list in turn,
  // then for each model its corner colours followed by its line colours.
  std::vector<std::uint32_t> colours;
  for (const std::vector<float>& normals : normalLists) {
    for (std::size_t v = 0; v < normals.size() / 3; ++v) {
      // Cosine of the angle between the vertex normal and the light, as a dot product of their
      // east, north and up parts.
      const double d =
          normals[v * 3] * l.lightEast + normals[v * 3 + 1] * l.lightNorth + normals[v * 3 + 2] * l.lightUp;
      colours.push_back(shadeTerrainVertex(l, d));
    }
  }
  for (const ModelRelightData& model : models) {
    // Three corner colours a face and one a line: for the box 3 × 10 + 4 = 34.
    std::vector<std::uint32_t> lit(3 * model.surfaces.faceCount() + model.surfaces.lineColours.size());
    shadeModelSurfaces(l, model.surfaces, lit.data());
    colours.insert(colours.end(), lit.begin(), lit.end());
  }
  return colours;
}

// What the worker was sent, kind by kind, recorded on its thread; requests
// may be held until released, or made to end the worker.
struct WorkerTap {
  // Guards received, which the worker's thread fills while the test's thread reads it.
  std::mutex mutex;
  std::vector<std::string> received;
  // This flag and failRequests are plain bools read on the worker's thread outside the mutex, so a
  // test sets them before it sends its first request.
  bool holdRequests = false;
  std::promise<void> release;
  // Initialised from release, so it has to stay declared after it.
  std::shared_future<void> released = release.get_future().share();
  // Turns true on the worker's thread just before it starts to wait, so a test can tell a request
  // being handled from one still queued.
  std::atomic<bool> held = false;
  bool failRequests = false;

  // Returns a copy made under the lock, so the caller can compare it while the worker goes on
  // recording.
  std::vector<std::string> messages() {
    std::lock_guard lock(mutex);
    return received;
  }
};

// Puts the recording in front of the worker's own handler and still starts the real thread, so
// messages are handled as usual afterwards. The handler shares ownership of the tap, since a
// killed thread may use it after the test has let go of it.
RelightWorkerStarter tappedStarter(std::shared_ptr<WorkerTap> tap) {
  return [tap](const std::string& name, platform::Worker::Handler main) {
    return startRelightWorkerThread(name, [tap, main](const json& message, platform::WorkerPort& port) {
      // A lighting request is a pair that begins with an integer id, such as [5, [1, 2, 3]]. Other
      // messages must begin with a string, or get<std::string>() below throws.
      const bool request = message.size() == 2 && message[0].is_number_integer();
      {
        // The lock covers only the recording. Kept during the wait below, it would block
        // messages() on the test's thread until the release.
        std::lock_guard lock(tap->mutex);
        tap->received.push_back(request ? "lighting" : message[0].get<std::string>());
      }
      // Leaves the handler as an exception and so ends the worker, instead of coming back as a
      // reply to this one request.
      if (request && tap->failRequests) throw std::runtime_error("out of memory");
      if (request && tap->holdRequests) {
        tap->held = true;
        tap->released.wait();
      }
      main(message, port);
    });
  };
}

TEST(RelightWorker, ColoursAsTheInterfaceLoopShadesThemInTheLayoutOfTheScene) {
  const std::vector<std::vector<float>> normalLists{hillNormals(), hillNormals(3)};
  const std::vector<ModelRelightData> models{boxModel()};
  RelightWorker worker;
  // One worker serves all three lightings, so the second and third are computed from the geometry
  // sent with the first.
  for (const SceneLighting& lighting : {eveningLight(), neutralSceneLighting, nightLighting(30, 120, 80, 0.2)}) {
    const RelightResult result = runTask(worker.relightInBackground(normalLists, models, lighting));
    EXPECT_EQ(result.colours.size(), 221u * 221u + 9u + 34u);
    // The comparison is exact, with no tolerance for rounding, so the worker and the loop must
    // shade with the same arithmetic.
    EXPECT_EQ(result.colours, inLoopColours(normalLists, models, lighting));
    EXPECT_EQ(result.lighting, lighting);
    EXPECT_EQ(result.colours, relightGeometryColours(*result.geometry, lighting));  // the loop's fallback
  }
}

TEST(RelightWorker, TheGeometryTravelsOnlyWhenItChanged) {
  auto tap = std::make_shared<WorkerTap>();
  RelightWorker worker(tappedStarter(tap));
  std::vector<std::vector<float>> normalLists{hillNormals(5)};
  const std::vector<ModelRelightData> models{boxModel()};
  runTask(worker.relightInBackground(normalLists, models, eveningLight()));
  runTask(worker.relightInBackground(normalLists, models, neutralSceneLighting));
  // The second call passes equal geometry, so it adds only a lighting message.
  EXPECT_EQ(tap->messages(), (std::vector<std::string>{"start", "geometry", "lighting", "lighting"}));

  // Element 7 is the north part of vertex 2. The list is changed in place, so a comparison by
  // address would miss it; a difference of 0.001 in one value is enough to send the geometry
  // again.
  normalLists[0][7] += 0.001f;
  const RelightResult result = runTask(worker.relightInBackground(normalLists, models, eveningLight()));
  EXPECT_EQ(tap->messages(),
            (std::vector<std::string>{"start", "geometry", "lighting", "lighting", "geometry", "lighting"}));
  EXPECT_EQ(result.colours, inLoopColours(normalLists, models, eveningLight()));
}

TEST(RelightWorker, AResultForGeometryThatChangedMeanwhileIsNotApplied) {
  std::vector<std::vector<float>> normalLists{hillNormals(4), hillNormals(3)};
  std::vector<ModelRelightData> models{boxModel()};
  RelightWorker worker;
  const RelightResult result = runTask(worker.relightInBackground(normalLists, models, eveningLight()));
  EXPECT_TRUE(relightGeometryMatches(*result.geometry, normalLists, models));

  // The page's meshes and instances as they are when the answer comes.
  struct Change {
    const char* what;
    std::function<void(std::vector<std::vector<float>>&, std::vector<ModelRelightData>&)> make;
  };
  // Each case makes one difference, in a value or in a length. The 90 corner normals are 10 faces
  // × 3 corners × 3 parts, and the XOR flips only the lowest bit of a colour.
  const Change changes[] = {
      {"a normal", [](auto& n, auto&) { n[1][2] = 0.5f; }},
      {"a mesh more", [](auto& n, auto&) { n.push_back(hillNormals(2)); }},
      {"a model less", [](auto&, auto& m) { m.clear(); }},
      {"a base colour", [](auto&, auto& m) { m[0].surfaces.baseColours[3] ^= 1; }},
      {"the corner normals", [](auto&, auto& m) { m[0].surfaces.cornerNormals = std::vector<float>(90, 0); }},
      {"the source", [](auto&, auto& m) { m[0].source = BuildingSource::osm; }},
      {"the self-shadowing", [](auto&, auto& m) { m[0].selfShadowing = false; }},
      {"a line colour", [](auto&, auto& m) { m[0].surfaces.lineColours.pop_back(); }},
  };
  for (const Change& change : changes) {
    // Fresh copies for each case keep the changes from adding up, so a mismatch is due to that one
    // change.
    auto lists = normalLists;
    auto instances = models;
    change.make(lists, instances);
    EXPECT_FALSE(relightGeometryMatches(*result.geometry, lists, instances)) << change.what;
  }

  // Applied to the scene it was made for, it fills each target in order.
  std::vector<std::vector<std::uint32_t>> terrain{std::vector<std::uint32_t>(16), std::vector<std::uint32_t>(9)};
  // Unlike the terrain targets, which already have 16 and 9 elements, these start empty and get
  // their size from the result.
  std::vector<std::uint32_t> corners, lines;
  applyRelightResult(result, {{&terrain[0], &terrain[1]}, {{&corners, &lines}}});
  const std::vector<std::uint32_t> expected = inLoopColours(normalLists, models, eveningLight());
  // The result is cut at 16, 25 and 55: two terrain lists of 16 and 9 colours, then 30 corners and
  // 4 lines.
  EXPECT_EQ(terrain[0], std::vector<std::uint32_t>(expected.begin(), expected.begin() + 16));
  EXPECT_EQ(terrain[1], std::vector<std::uint32_t>(expected.begin() + 16, expected.begin() + 25));
  EXPECT_EQ(corners, std::vector<std::uint32_t>(expected.begin() + 25, expected.begin() + 55));
  EXPECT_EQ(lines, std::vector<std::uint32_t>(expected.begin() + 55, expected.end()));
  // The result holds 16 + 9 + 30 + 4 = 59 colours, so a target of 60 cannot be filled from it.
  std::vector<std::uint32_t> tooLong(60);
  EXPECT_THROW(applyRelightResult(result, {{&tooLong}, {}}), std::invalid_argument);
}

TEST(RelightWorker, DisposalKillsTheWorkerAndFailsWhatWaitsAndWhatComes) {
  auto tap = std::make_shared<WorkerTap>();
  tap->holdRequests = true;
  auto worker = std::make_unique<RelightWorker>(tappedStarter(tap));
  auto outcome = std::make_shared<testing::detail::TaskOutcome<RelightResult>>();
  testing::detail::captureOutcome(worker->relightInBackground({hillNormals(3)}, {}, eveningLight()), outcome);
  ASSERT_TRUE(runLoopUntil([&] { return tap->held.load(); }));  // the worker computes
  EXPECT_EQ(worker->pendingRequestCount(), 1u);

  worker->disposeRelightWorker();
  // The loop is not run between the disposal and this check, so the disposal itself must have
  // failed the waiting request.
  ASSERT_TRUE(outcome->done);
  try {
    std::rethrow_exception(outcome->error);
  } catch (const RelightWorkerError& error) {
    EXPECT_EQ(error.kind(), RelightWorkerError::Kind::disposed);
    EXPECT_STREQ(error.what(), "Relight worker disposed");
  }
  EXPECT_EQ(worker->geometryCopy(), nullptr);
  const auto later = failureOf<RelightWorkerError>(worker->relightInBackground({hillNormals(3)}, {}, eveningLight()));
  ASSERT_TRUE(later);
  EXPECT_STREQ(later->what(), "Relight worker disposed");
  // The thread is still blocked on the tap here, so destroying the worker must not join it: the
  // release comes only afterwards and the test would hang.
  worker.reset();
  tap->release.set_value();  // the killed thread ends on its own, unheard
}

TEST(RelightWorker, AnExitFailsWhatWaitsAndLeavesTheLoopToRelight) {
  auto tap = std::make_shared<WorkerTap>();
  tap->failRequests = true;
  RelightWorker worker(tappedStarter(tap));
  const std::vector<std::vector<float>> normalLists{hillNormals(3)};
  const auto error = failureOf<RelightWorkerError>(worker.relightInBackground(normalLists, {}, eveningLight()));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), RelightWorkerError::Kind::exited);
  // The reason is quoted as a JSON array whose first element is the text of the exception thrown
  // by the tap.
  EXPECT_STREQ(error->what(), R"(Relight isolate exited: ["out of memory",""])");
  EXPECT_EQ(worker.pendingRequestCount(), 0u);
  // Later requests fail the same way at once rather than wait on an exited worker.
  const auto later = failureOf<RelightWorkerError>(worker.relightInBackground(normalLists, {}, neutralSceneLighting));
  ASSERT_TRUE(later);
  EXPECT_EQ(later->kind(), RelightWorkerError::Kind::exited);
  // The loop's fallback gives the worker's colours.
  RelightGeometry geometry{normalLists, {}};
  EXPECT_EQ(relightGeometryColours(geometry, eveningLight()), inLoopColours(normalLists, {}, eveningLight()));
}

TEST(RelightWorker, AStartThatFailsIsPassedOnToEveryRequest) {
  RelightWorker worker([](const std::string&, platform::Worker::Handler) -> std::unique_ptr<platform::Worker> {
    throw std::runtime_error("no thread");
  });
  // The second attempt shows that a failed start does not leave the worker taken for a running
  // one: the request fails again with the starter's own message.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto error = failureOf<std::runtime_error>(worker.relightInBackground({}, {}, eveningLight()));
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "no thread");
  }
}

TEST(RelightWorker, TheWorkerAnswersARequestBeforeAnyGeometryWithItsError) {
  platform::Worker worker("viewfinder-relight", relightWorkerMain(std::make_shared<RelightGeometryParcels>()));
  std::vector<json> replies;
  worker.setMessageHandler([&](json message) { replies.push_back(std::move(message)); });
  worker.send({"start"});
  // An unknown kind gets no reply, which is why four messages lead to three replies.
  worker.send({"unknown", 1, 2});
  worker.send({5, json::array({1, 2, 3})});
  // The ids go 5 and then 4, so a reply must echo the id it was sent rather than count requests.
  worker.send({4, json::array()});
  ASSERT_TRUE(runLoopUntil([&] { return replies.size() == 3; }));
  EXPECT_EQ(replies[0], json::array({"port"}));
  EXPECT_EQ(replies[1], json::array({5, "no relight geometry yet"}));
  EXPECT_EQ(replies[2], json::array({4, "no relight geometry yet"}));
}

}  // namespace
}  // namespace orvane::viewfinder
