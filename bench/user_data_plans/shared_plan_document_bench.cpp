// Export and import of a shared plan document (".ruv") that carries 20
// markers at the scene pin with 30 MB of photos (60 JPEG photos of 1024 x 768
// at about 0.5 MB each, which travel unchanged): the export reads the markers
// from the store and embeds their photos; the import reads the document and
// writes every photo into an empty pictures folder. Goal: under 1 s each way.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "bench/support/scratch_application.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/plan_file_embedder.h"
#include "user_data/plans/shared_plan_document_writer.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;

constexpr int kMarkers = 20;
// Photo p of marker m gets the seed m * 3 + p, so the seeds run from 0 to 59 and no two photos
// share one.
constexpr int kPhotosPerMarker = 3;
constexpr double kSceneLat = 46.5;
constexpr double kSceneLng = 7.5;

// A 1024 x 768 JPEG of smooth colour with fine noise, about 0.5 MB.
std::string photoBytes(int seed) {
  QImage image(1024, 768, QImage::Format_RGB32);
  // A fixed seed gives the same pixels on every run, so the photo sizes stay comparable between
  // runs.
  QRandomGenerator random(static_cast<quint32>(seed));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // One noise value from 0 to 47 goes into all three channels of a pixel. JPEG compresses such
      // grain poorly, which keeps the files large.
      const int noise = static_cast<int>(random.bounded(48));
      // The remainder keeps each channel within 0 to 255: at x = 1000 red starts from 250, so a
      // noise of 10 wraps it to 4. The seed shifts only the blue gradient.
      line[x] = qRgb((x / 4 + noise) % 256, (y / 3 + noise) % 256, (x + y + seed * 7 + noise) % 256);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(92);
  writer.write(image);
  return bytes.toStdString();
}

// The plan text to export, and the total size of the JPEG files as written to disk, before any
// embedding.
struct Fixture {
  std::string planText;
  std::size_t photoBytes = 0;
};

// The store's markers and their photos, made once.
const Fixture& fixture() {
  // Built on the first call and shared by both benchmarks. The import benchmark relies on this
  // call to set up the scratch application too.
  static const Fixture made = [] {
    bench::ensureScratchApplication("shared_plan_document_bench");
    Fixture result;
    const fs::path pictures = markerPicturesDirectory();
    for (int m = 0; m < kMarkers; ++m) {
      nlohmann::json names = nlohmann::json::array();
      for (int p = 0; p < kPhotosPerMarker; ++p) {
        const std::string name = "m" + std::to_string(m) + "_" + std::to_string(p) + ".jpg";
        const std::string bytes = photoBytes(m * kPhotosPerMarker + p);
        // The temporary stream closes at the end of this statement, so the photo is complete on
        // disk before its marker is saved.
        std::ofstream(pictures / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        result.photoBytes += bytes.size();
        names.push_back(name);
      }
      // The markers form a grid of 5 by 4 around the pin: marker 7 lies 2 steps north and 1 step
      // east. The farthest latitude step is 0.00002 degrees, about 2 m, so all stay close to the
      // pin.
      const double lat = kSceneLat + (m % 5) * 0.000005;
      const double lng = kSceneLng + (m / 5) * 0.000005;
      const nlohmann::json data = {{"title", "Marker " + std::to_string(m)}, {"lat", lat}, {"lng", lng},
                                   {"latW", lat}, {"lngW", lng}, {"icon", 308}, {"height", 12.5},
                                   {"pictures", names}};
      orvane::testing::runTask(
          userDataSyncService().saveUserDataItem(data.dump(), OrvaneUserDataKind::marker, "bench" + std::to_string(m)));
    }
    // The plan names only the pin and lists no markers, so those in the exported document have to
    // come from the store.
    result.planText = Ordered({{"map", {{"zoom", 15}}},
                               {"tools", {{"lat2", kSceneLat}, {"lng2", kSceneLng}, {"lat2W", kSceneLat}, {"lng2W", kSceneLng}}}})
                          .dump();
    return result;
  }();
  return made;
}

void BM_ExportSharedPlanDocument(benchmark::State& state) {
  const Fixture& data = fixture();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string text = orvane::testing::runTask(sharedPlanDocumentText(data.planText), std::chrono::minutes(2));
    size = text.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["photo_MB"] = static_cast<double>(data.photoBytes) / 1e6;
  state.counters["document_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ExportSharedPlanDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportSharedPlanDocument(benchmark::State& state) {
  const Fixture& data = fixture();
  // Exported once outside the loop, so that only the import is timed.
  const std::string text = orvane::testing::runTask(sharedPlanDocumentText(data.planText), std::chrono::minutes(2));
  const fs::path received = fs::temp_directory_path() / ("orvane_ruv_import_" + std::to_string(::getpid()));
  int stored = 0;
  for (auto _ : state) {
    // Emptying the folder is untimed, and each round then writes its photos anew instead of
    // meeting those of the round before.
    state.PauseTiming();
    fs::remove_all(received);
    fs::create_directories(received);
    state.ResumeTiming();
    const Ordered document = base::parseJson<Ordered>(text);
    // Both callbacks lead to the emptied folder, away from the pictures folder that the fixture
    // filled.
    const PlanFileEmbedder embedder(MarkerPhotoCodec([received] { return received; }), [received] { return received; });
    stored = 0;
    const Ordered& markers = document["map"]["markers"];
    for (std::size_t i = 0; i < markers.size(); ++i) {
      const Ordered entry = orvane::testing::runTask(
          embedder.materializeMarkerEntry(markers[i], "external-" + std::to_string(i)), std::chrono::minutes(2));
      // Counts the pictures listed in the returned entry. The sum restarts each round, so the
      // check after the loop sees the last round: 20 * 3 = 60.
      stored += static_cast<int>(entry["pictures"].size());
    }
  }
  fs::remove_all(received);
  if (stored != kMarkers * kPhotosPerMarker) state.SkipWithError("not every photo was stored");
  state.counters["photos"] = stored;
  state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ImportSharedPlanDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvane::user_data
