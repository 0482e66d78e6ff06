// Reading of the files the user opens on the home map: a 10 MB GPX file of
// waypoints and one long track through the streaming XML reader and the point
// import, and the region sets of a KML file with many detailed polygons. The
// 300 MB GPX and KML files measure the peak memory of the import against the
// size of the file (the counters of bench/support/peak_memory.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/support/peak_memory.h"
#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/region_file_reading.h"

namespace {

// A GPX text of about `bytes` bytes: a waypoint for every 50 track points.
std::string gpxText(std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  std::string track = "<trk><name>Long walk</name><trkseg>\n";
  char line[160];
  for (int i = 0; text.size() + track.size() < bytes; ++i) {
    const double lat = 46 + 0.0001 * (i % 100000);  // stays on the globe however long the file
    const double lon = 7 + 0.0001 * std::sin(i * 0.01);
    std::snprintf(line, sizeof line, "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele><time>2024-05-01T10:%02d:%02dZ</time></trkpt>\n",
                  lat, lon, 1000 + 0.1 * i, (i / 60) % 60, i % 60);
    track += line;
    if (i % 50 == 0) {
      std::snprintf(line, sizeof line, "<wpt lat=\"%.6f\" lon=\"%.6f\"><ele>1200</ele><name>Point %d</name></wpt>\n", lat,
                    lon, i);
      text += line;
    }
  }
  return text + track + "</trkseg></trk>\n</gpx>\n";
}

void BM_ReadGpxPointImport10MB(benchmark::State& state) {
  const std::string text = gpxText(10 * 1024 * 1024);
  for (auto _ : state) {
    auto import = orvane::map::readPointImport("walk.gpx", text);
    benchmark::DoNotOptimize(import);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadGpxPointImport10MB)->Unit(benchmark::kMillisecond);

// The point import of one large file, with its peak memory against the file's size.
void readPointImportPeak(benchmark::State& state, const std::string& fileName, const std::string& text) {
  for (auto _ : state) {
    const orvane::bench::PeakMemory peak;
    auto import = orvane::map::readPointImport(fileName, text);
    benchmark::DoNotOptimize(import);
    peak.report(state, text.size());
  }
}

void BM_ReadGpxPointImport300MBPeakMemory(benchmark::State& state) {
  readPointImportPeak(state, "walk.gpx", gpxText(300u << 20));
}
BENCHMARK(BM_ReadGpxPointImport300MBPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

// A KML text of about `bytes` bytes as a tracker writes it: one Placemark
// whose gx:Track pairs times and coordinates, then a LineString of the same
// path.
std::string kmlTrackText(std::size_t bytes) {
  std::string when;
  std::string coord;
  std::string line;
  char buffer[160];
  for (int i = 0; when.size() + coord.size() + line.size() < bytes; ++i) {
    const double lat = 46 + 0.0001 * (i % 100000);  // stays on the globe however long the file
    const double lon = 7 + 0.0001 * std::sin(i * 0.01);
    std::snprintf(buffer, sizeof buffer, "<when>2024-05-01T10:%02d:%02dZ</when>\n", (i / 60) % 60, i % 60);
    when += buffer;
    std::snprintf(buffer, sizeof buffer, "<gx:coord>%.6f %.6f %.1f</gx:coord>\n", lon, lat, 1000 + 0.1 * i);
    coord += buffer;
    std::snprintf(buffer, sizeof buffer, "%.6f,%.6f,%.1f\n", lon, lat, 1000 + 0.1 * i);
    line += buffer;
  }
  return "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
         "xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document><name>Walk</name>\n"
         "<Placemark><name>Logged</name><gx:Track>\n" +
         when + coord + "</gx:Track></Placemark>\n<Placemark><name>Path</name><LineString><coordinates>\n" + line +
         "</coordinates></LineString></Placemark>\n</Document></kml>\n";
}

void BM_ReadKmlPointImport300MBPeakMemory(benchmark::State& state) {
  readPointImportPeak(state, "walk.kml", kmlTrackText(300u << 20));
}
BENCHMARK(BM_ReadKmlPointImport300MBPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

// A KML text of `count` Placemarks, each a circle of 500 points with a hole.
std::string kmlText(int count) {
  std::string text = "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
                     "<Style id=\"s\"><PolyStyle><color>7f00ff00</color></PolyStyle></Style>";
  char point[64];
  for (int p = 0; p < count; ++p) {
    text += "<Placemark><name>Area</name><styleUrl>#s</styleUrl><Polygon>";
    for (const auto& [boundary, radius] : {std::pair{"outerBoundaryIs", 0.05}, std::pair{"innerBoundaryIs", 0.01}}) {
      text += std::string("<") + boundary + "><LinearRing><coordinates>";
      for (int i = 0; i <= 500; ++i) {
        const double angle = 2 * M_PI * (i % 500) / 500;
        std::snprintf(point, sizeof point, "%.6f,%.6f,0 ", 7 + p * 0.2 + radius * std::cos(angle),
                      46 + radius * std::sin(angle));
        text += point;
      }
      text += std::string("</coordinates></LinearRing></") + boundary + ">";
    }
    text += "</Polygon></Placemark>";
  }
  return text + "</Document></kml>";
}

void BM_ReadKmlRegions(benchmark::State& state) {
  const std::string text = kmlText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto sets = orvane::map::readKmlRegions("areas", text);
    benchmark::DoNotOptimize(sets);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadKmlRegions)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SimplifyRing(benchmark::State& state) {
  std::vector<orvane::common::GeoPoint> ring;
  for (int i = 0; i < 20000; ++i) {
    const double angle = 2 * M_PI * i / 20000;
    ring.push_back({46 + 0.05 * std::sin(angle) + 0.0002 * std::sin(angle * 300), 7 + 0.05 * std::cos(angle)});
  }
  ring.push_back(ring.front());
  for (auto _ : state) benchmark::DoNotOptimize(orvane::map::simplifyRing(ring, 15));
}
BENCHMARK(BM_SimplifyRing)->Unit(benchmark::kMicrosecond);

}  // namespace
