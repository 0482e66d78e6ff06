// A 10 MB KML file of one gx:Track of 100,000 timed points read into a track
// (the XML reader, the KML track reader with its time ordering and heading
// fill) and written to its payload file (the stored sample text, written to
// a temporary file and renamed). Goal: under 1 s.
#include <benchmark/benchmark.h>

#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "base/date_time.h"
#include "common/archive/core/document_reader.h"
#include "user_data/tracks/core/kml_track_reader.h"
#include "user_data/tracks/core/track_stored_form.h"
#include "user_data/tracks/track_xml_stream.h"

namespace {

using namespace orvane::user_data;

// Times and coordinates grow in two separate strings, because a gx:Track lists its when elements
// apart from its gx:coord elements and pairs them by position. One pass over i appends to both,
// which keeps the counts equal.
std::string flightKml(int points) {
  std::string whens;
  std::string coords;
  // Points follow one second apart, so the times already ascend: i = 99,999 is 27 h 46 min 39 s
  // after the start, 13:46:39 on 7 May.
  const std::int64_t start = orvane::base::DateTime::utc(2024, 5, 6, 10).millisecondsSinceEpoch();
  char line[128];
  for (int i = 0; i < points; ++i) {
    const std::int64_t seconds = (start / 1000) + i;
    const auto time = orvane::base::DateTime::fromMillisecondsSinceEpoch(seconds * 1000, true);
    std::snprintf(line, sizeof line, "      <when>%04d-%02d-%02dT%02d:%02d:%02dZ</when>\n", static_cast<int>(time.year()),
                  time.month(), time.day(), time.hour(), time.minute(), time.second());
    whens += line;
    // Eight decimals keep the small steps distinct. The last of 100,000 points lies at 8.99999,
    // 46.699993, while the altitude climbs from 500 to 1499 and starts over every 1000 points.
    std::snprintf(line, sizeof line, "      <gx:coord>%.8f %.8f %.2f</gx:coord>\n", 8.0 + i * 1e-5, 46.0 + i * 7e-6,
                  500.0 + (i % 1000));
    coords += line;
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
         "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document><Folder><name>Flights</name>\n"
         "<Style id=\"line\"><LineStyle><color>ff0000ff</color></LineStyle></Style>\n"
         "<Placemark><name>Alpine crossing</name><styleUrl>#line</styleUrl>\n    <gx:Track>\n"
         "      <altitudeMode>absolute</altitudeMode>\n" +
         whens + coords + "    </gx:Track>\n</Placemark></Folder></Document></kml>\n";
}

void BM_KmlTrackOf100000PointsWithItsPayloadFile(benchmark::State& state) {
  // Built once ahead of the loop, so generating the text is not part of the measured time.
  const std::string text = flightKml(100'000);
  QTemporaryDir folder;
  const QString payload = folder.filePath(QStringLiteral("trk_bench.json"));
  for (auto _ : state) {
    orvane::common::TextDocumentReader document(text);
    TrackXmlStream stream(document);
    // The text holds a single track; at(0) below throws if the reader returns none.
    std::vector<ParsedTrack> tracks = readKmlTracks("/bench/alpine.kml", stream);
    const std::string stored = trackSamplesText(tracks.at(0).samples, tracks.at(0).regionModel);
    // Each iteration replaces the same payload file: the target changes only when commit() renames
    // the finished temporary file over it.
    QSaveFile file(payload);
    if (!file.open(QIODevice::WriteOnly) || file.write(stored.data(), static_cast<qint64>(stored.size())) < 0 ||
        !file.commit()) {
      state.SkipWithError("the payload file could not be written");
      break;
    }
    state.counters["samples"] = static_cast<double>(tracks.at(0).samples.size());
    state.counters["payload_MiB"] = static_cast<double>(stored.size()) / (1 << 20);
  }
  state.counters["kml_MiB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(BM_KmlTrackOf100000PointsWithItsPayloadFile)->Unit(benchmark::kMillisecond);

}  // namespace
