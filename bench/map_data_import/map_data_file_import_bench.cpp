// Peak memory of reading the GPX, KML and KMZ files a user opens, from the
// file on disk to the points and tracks they hold: read as they come (the
// file, or the KMZ entry as it unpacks, feeding the XML reader a slice at a
// time), against reading the file whole into a text first, as a text handed
// over in memory still is. Also the track import of a GPX and a KML file
// (from the file and from a text) and a KMZ whose header understates its
// document, refused at the import limit. Each file is written to its own temporary folder before the
// measure; the peak is the resident memory's high-water mark above the start
// (bench/support/peak_memory.h), with freed heap handed back first.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/support/peak_memory.h"
#include "common/archive/imported_document.h"
#include "common/archive/kml_from_kmz.h"
#include "map/regions/region_file_reading.h"
#include "support/zip_writer.h"
#include "user_data/tracks/track_file_import.h"

namespace {

using orvane::common::ImportedDocument;

// A GPX file of about `bytes` bytes: one long track, a waypoint for every 50 points.
void writeGpx(const std::string& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string waypoints;
  std::string track = "<trk><name>Long walk</name><trkseg>\n";
  char line[200];
  std::size_t written = 0;
  out << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  out << track;
  for (int i = 0; written < bytes; ++i) {
    const double lat = 46 + 0.0001 * (i % 100000);
    const double lon = 7 + 0.0001 * std::sin(i * 0.01);
    const int size = std::snprintf(line, sizeof line,
                                   "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele>"
                                   "<time>2024-05-01T10:%02d:%02dZ</time></trkpt>\n",
                                   lat, lon, 1000 + 0.1 * (i % 10000), (i / 60) % 60, i % 60);
    out.write(line, size);
    written += static_cast<std::size_t>(size);
    if (i % 50 == 0) {
      const int point = std::snprintf(line, sizeof line,
                                      "<wpt lat=\"%.6f\" lon=\"%.6f\"><ele>1200</ele><name>Point %d</name></wpt>\n",
                                      lat, lon, i);
      waypoints.append(line, static_cast<std::size_t>(point));
      written += static_cast<std::size_t>(point);
    }
  }
  out << "</trkseg></trk>\n" << waypoints << "</gpx>\n";
}

// A KML text of about `bytes` bytes as a tracker writes it: a gx:Track of
// times and coordinates, then a LineString of the same path.
template <typename Out>
void writeKml(Out& out, std::size_t bytes) {
  constexpr std::size_t kPointBytes = 36 + 40 + 28;
  const int points = static_cast<int>(bytes / kPointBytes);
  char line[160];
  const auto lat = [](int i) { return 46 + 0.0001 * (i % 100000); };
  const auto lon = [](int i) { return 7 + 0.0001 * std::sin(i * 0.01); };
  out << "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
         "xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document><name>Walk</name>\n"
         "<Placemark><name>Logged</name><gx:Track>\n";
  for (int i = 0; i < points; ++i) {
    std::snprintf(line, sizeof line, "<when>2024-05-01T10:%02d:%02dZ</when>\n", (i / 60) % 60, i % 60);
    out << line;
  }
  for (int i = 0; i < points; ++i) {
    std::snprintf(line, sizeof line, "<gx:coord>%.6f %.6f %.1f</gx:coord>\n", lon(i), lat(i), 1000 + 0.1 * (i % 10000));
    out << line;
  }
  out << "</gx:Track></Placemark>\n<Placemark><name>Path</name><LineString><coordinates>\n";
  for (int i = 0; i < points; ++i) {
    std::snprintf(line, sizeof line, "%.6f,%.6f,%.1f\n", lon(i), lat(i), 1000 + 0.1 * (i % 10000));
    out << line;
  }
  out << "</coordinates></LineString></Placemark>\n</Document></kml>\n";
}

void writeKmlFile(const std::string& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  writeKml(out, bytes);
}

// A KMZ of such a KML document.
void writeKmzFile(const std::string& path, std::size_t bytes) {
  std::string kml;
  struct Appender {
    std::string& text;
    Appender& operator<<(const char* part) {
      text += part;
      return *this;
    }
  } out{kml};
  writeKml(out, bytes);
  std::ofstream(path, std::ios::binary) << orvane::testing::zipArchive(
      {{.path = "files/icon.png", .content = "png"}, {.path = "doc.kml", .content = kml}});
}

// The file read whole, as the import read every file before: into a text of its size.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

enum class Kind { gpx, kml, kmz };
enum class Reading { fromFile, wholeTextFirst };

// The points and tracks of a file of about `megabytes` MB (of a KML document
// as large, for a KMZ), read as `reading` says.
void mapDataImport(benchmark::State& state, Kind kind, Reading reading, std::size_t megabytes) {
  QTemporaryDir folder;
  const char* names[] = {"walk.gpx", "walk.kml", "walk.kmz"};
  const std::string path = folder.filePath(names[static_cast<int>(kind)]).toStdString();
  const std::size_t bytes = megabytes * 1000 * 1000;
  if (kind == Kind::gpx) writeGpx(path, bytes);
  if (kind == Kind::kml) writeKmlFile(path, bytes);
  if (kind == Kind::kmz) writeKmzFile(path, bytes);
  const auto fileBytes = static_cast<std::size_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    malloc_trim(0);
    const orvane::bench::PeakMemory peak;
    orvane::map::PointImport import;
    if (reading == Reading::fromFile) {
      import = orvane::map::readPointImport(kind == Kind::kmz ? ImportedDocument::kmzFile(path)
                                                              : ImportedDocument::file(path));
    } else if (kind == Kind::kmz) {
      const std::optional<std::string> text = orvane::common::kmlTextFromKmz(fileText(path), "walk.kmz");
      import = orvane::map::readPointImport("walk.kml", *text);
    } else {
      import = orvane::map::readPointImport(names[static_cast<int>(kind)], fileText(path));
    }
    benchmark::DoNotOptimize(import);
    peak.report(state, bytes);
    state.counters["points"] = static_cast<double>(import.tracks.empty() ? 0 : import.tracks.front().points.size());
  }
  state.counters["file_MiB"] = static_cast<double>(fileBytes) / (1 << 20);
}

BENCHMARK_CAPTURE(mapDataImport, gpxFileImport30Mb, Kind::gpx, Reading::fromFile, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, gpxTextImport30Mb, Kind::gpx, Reading::wholeTextFirst, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmlFileImport30Mb, Kind::kml, Reading::fromFile, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmlTextImport30Mb, Kind::kml, Reading::wholeTextFirst, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmzFileImport30Mb, Kind::kmz, Reading::fromFile, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmzTextImport30Mb, Kind::kmz, Reading::wholeTextFirst, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, gpxFileImport250Mb, Kind::gpx, Reading::fromFile, 250)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, gpxTextImport250Mb, Kind::gpx, Reading::wholeTextFirst, 250)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmlFileImport250Mb, Kind::kml, Reading::fromFile, 250)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmlTextImport250Mb, Kind::kml, Reading::wholeTextFirst, 250)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmzFileImport250Mb, Kind::kmz, Reading::fromFile, 250)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(mapDataImport, kmzTextImport250Mb, Kind::kmz, Reading::wholeTextFirst, 250)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The track import of a GPX or KML file: its tracks, from the file or from a text.
void trackImport(benchmark::State& state, Kind kind, Reading reading, std::size_t megabytes) {
  QTemporaryDir folder;
  const char* name = kind == Kind::gpx ? "walk.gpx" : "walk.kml";
  const std::string path = folder.filePath(name).toStdString();
  const std::size_t bytes = megabytes * 1000 * 1000;
  if (kind == Kind::gpx) writeGpx(path, bytes);
  if (kind == Kind::kml) writeKmlFile(path, bytes);
  for (auto _ : state) {
    malloc_trim(0);
    const orvane::bench::PeakMemory peak;
    const auto tracks = reading == Reading::fromFile ? orvane::user_data::importTrackFile(ImportedDocument::file(path))
                                                     : orvane::user_data::importTrackFile(name, fileText(path));
    benchmark::DoNotOptimize(tracks);
    peak.report(state, bytes);
    state.counters["samples"] = static_cast<double>(tracks.empty() ? 0 : tracks.front().samples.size());
  }
}

BENCHMARK_CAPTURE(trackImport, gpxTrackFileImport30Mb, Kind::gpx, Reading::fromFile, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(trackImport, gpxTrackTextImport30Mb, Kind::gpx, Reading::wholeTextFirst, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(trackImport, kmlTrackFileImport30Mb, Kind::kml, Reading::fromFile, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(trackImport, kmlTrackTextImport30Mb, Kind::kml, Reading::wholeTextFirst, 30)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// A KMZ bomb: a document of 300 MiB of blanks whose headers claim 100 bytes,
// refused as the unpacked bytes pass the import limit.
void kmzUnderstatedHeader(benchmark::State& state, Reading reading) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("bomb.kmz").toStdString();
  const std::string block(std::size_t{1} << 20, ' ');
  std::ofstream(path, std::ios::binary) << orvane::testing::zipArchive(
      {{.path = "doc.kml", .content = block, .repeat = 300, .claimedSize = 100}});
  for (auto _ : state) {
    malloc_trim(0);
    const orvane::bench::PeakMemory peak;
    bool refused = false;
    if (reading == Reading::fromFile) {
      try {
        benchmark::DoNotOptimize(orvane::map::readPointImport(ImportedDocument::kmzFile(path)));
      } catch (const orvane::common::ImportedDocumentError&) {
        refused = true;
      }
    } else {
      refused = !orvane::common::kmlTextFromKmz(fileText(path), "bomb.kmz");
    }
    peak.report(state);
    state.counters["refused"] = refused ? 1 : 0;
  }
}

BENCHMARK_CAPTURE(kmzUnderstatedHeader, kmzUnderstatedHeaderFromFile, Reading::fromFile)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(kmzUnderstatedHeader, kmzUnderstatedHeaderWholeFirst, Reading::wholeTextFirst)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
