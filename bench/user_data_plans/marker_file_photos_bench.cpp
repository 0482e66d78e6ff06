// Peak memory of importing a marker file (".mrk") whose markers carry
// embedded photos, as a file picked or dropped is: read from disk, its items
// counted, then stored with their photos written to the pictures folder. The
// counters of bench/support/peak_memory.h give the peak resident memory above
// the start against the file's size (VmHWM reset through /proc/self/clear_refs,
// so photo bytes Qt allocates with malloc count too). The argument is the file's size in MB.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/base64_text.h"
#include "bench/support/peak_memory.h"
#include "bench/support/scratch_application.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/plan_import_document.h"
#include "user_data/plans/document_marker_import.h"
#include "user_data/plans/imported_plan_document_reader.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;

constexpr int kPhotosPerMarker = 2;

// A JPEG of noise that differs for every seed, about 150 KB.
std::string noisePhoto(unsigned seed) {
  QImage image(640, 480, QImage::Format_RGB32);
  std::mt19937 random(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = random() | 0xFF000000u;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(60);
  writer.write(image);
  return bytes.toStdString();
}

// Writes a marker list of about `megabytes` MB, each marker with its photos
// embedded in one "pictures" text as the export writes them; answers the
// marker count.
int writeMarkerFile(const fs::path& path, int megabytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[";
  const std::size_t target = static_cast<std::size_t>(megabytes) * 1000 * 1000;
  std::size_t written = 1;
  int markers = 0;
  while (written < target) {
    Ordered marker = {{"title", "Marker " + std::to_string(markers)},
                      {"lat", 46.0 + markers * 0.0001},
                      {"lng", 7.0 + markers * 0.0001},
                      {"icon", 205},
                      {"pictures", ""}};
    std::string head = marker.dump();
    head.resize(head.size() - 2);  // the empty text's closing quote and the map's brace
    std::string text = (markers == 0 ? "" : ",") + head;
    for (int p = 0; p < kPhotosPerMarker; ++p) {
      if (p > 0) text += "\\n";
      text += "EMBED:photo_" + std::to_string(markers) + "_" + std::to_string(p) + ".jpg:" +
              base::encodeBase64(noisePhoto(static_cast<unsigned>(markers * kPhotosPerMarker + p)));
    }
    text += "\"}";
    out << text;
    written += text.size();
    ++markers;
  }
  out << "]";
  return markers;
}

// The import as a file from outside goes: read as it comes with its photos
// staged, items counted, stored; the staging folder goes at the end.
MarkerImportCounts importFileAt(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  ImportedPlanDocument document = readImportedPlanDocument(in, std::make_shared<StagedPhotoFolder>(markerPicturesDirectory()));
  std::vector<Ordered> items = readPlanJsonItems(document.value);
  benchmark::DoNotOptimize(countUsableMarkerItems(items));
  return orvane::testing::runTask(importMarkerItems(std::move(items)), std::chrono::minutes(10));
}

std::size_t filesIn(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

void BM_MarkerFileImportWithPhotos(benchmark::State& state) {
  bench::ensureScratchApplication("marker_file_photos_bench");
  const fs::path folder = fs::temp_directory_path() / ("marker_file_photos_bench_files_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "photos.mrk";
  const int markers = writeMarkerFile(file, static_cast<int>(state.range(0)));
  const std::size_t fileBytes = fs::file_size(file);
  const fs::path pictures = markerPicturesDirectory();
  MarkerImportCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    UserDataStore* store = orvane::testing::runTask(userDataSyncService().getUserDataStore());
    executeUserData(*store, "DELETE FROM user_data_items");
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    // What making the file freed goes back to the system, so that the import cannot reuse it unseen.
    malloc_trim(0);
    state.ResumeTiming();
    const bench::PeakMemory peak;
    counts = importFileAt(file);
    peak.report(state, fileBytes);
  }
  if (counts.imported != markers || filesIn(pictures) != static_cast<std::size_t>(markers * kPhotosPerMarker)) {
    state.SkipWithError("not every marker and photo was stored once");
  }
  state.counters["markers"] = markers;
  state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
  fs::remove_all(folder);
}
BENCHMARK(BM_MarkerFileImportWithPhotos)->Arg(30)->Arg(124)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvane::user_data
