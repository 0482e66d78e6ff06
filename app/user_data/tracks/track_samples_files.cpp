/*
 * Keeps each track's samples as one text file under the support directory, with a preference per
 * track as the older place that is still read. Every path to a file goes through the remembered
 * directory, which is created on demand. Writes replace a file as a whole and throw on failure,
 * while reads and deletes log the problem and carry on. The legacy move copies preference texts
 * into files first and drops the preferences afterwards. Digest and item-saving helpers for the
 * sync side stand apart from the files.
 */
#include "user_data/tracks/track_samples_files.h"

#include <QCryptographicHash>
#include <QSaveFile>

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/core/app_directories.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::optional<std::filesystem::path> rememberedDirectory;

// None means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream.rdbuf();
  return std::move(text).str();
}

// QSaveFile collects the bytes in a temporary file that takes the target's place only at commit,
// so a throw before that leaves the previous file as it was.
void writeTextFile(const std::filesystem::path& file, std::string_view text) {
  QSaveFile output(QString::fromStdString(file.string()));
  const auto fail = [&] {
    throw std::runtime_error("track samples: cannot write " + file.string() + ": " + output.errorString().toStdString());
  };
  if (!output.open(QIODevice::WriteOnly)) fail();
  if (output.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) fail();
  if (!output.commit()) fail();
}

}  // namespace

const std::filesystem::path& trackSamplesDirectory() {
  if (!rememberedDirectory) rememberedDirectory = platform::supportDirectory() / "track_samples";
  // Made again when it went away during the run, so a write never fails for it.
  std::error_code error;
  // The error-code overload does not throw: a failure is logged and the path still returned, so
  // the caller's own file access is what fails.
  std::filesystem::create_directories(*rememberedDirectory, error);
  if (error) platform::logLine("track samples: cannot make " + rememberedDirectory->string() + ": " + error.message());
  return *rememberedDirectory;
}

void resetTrackSamplesDirectoryForTesting() { rememberedDirectory.reset(); }

std::filesystem::path trackSamplesFile(std::string_view trackId) {
  return trackSamplesDirectory() / trackSamplesFileName(trackId);
}

void writeTrackSamples(std::string_view trackId, const std::vector<KmlPoint>& samples,
                       const std::optional<std::string>& regionModel) {
  writeTextFile(trackSamplesFile(trackId), trackSamplesText(samples, regionModel));
}

// The file wins over the preference. A file that exists but cannot be read gives none rather than
// falling back, so older preference text never stands in for it.
std::optional<TrackPayloadText> readTrackPayloadText(std::string_view trackId, const platform::Preferences& preferences) {
  const std::filesystem::path file = trackSamplesFile(trackId);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    auto text = readWholeFile(file);
    if (!text) {
      platform::logLine("track samples: cannot read " + file.string());
      return std::nullopt;
    }
    return TrackPayloadText{std::move(*text), file.string()};
  }
  auto text = preferences.getString(samplesPreferenceKey(trackId));
  if (!text) return std::nullopt;
  return TrackPayloadText{std::move(*text), "preference " + samplesPreferenceKey(trackId)};
}

std::optional<StoredSamples> readTrackSamples(std::string_view trackId, const platform::Preferences& preferences) {
  const auto payload = readTrackPayloadText(trackId, preferences);
  if (!payload) return std::nullopt;
  auto stored = readTrackSamplesText(payload->text);
  if (!stored) platform::logLine("track samples: " + payload->source + " is neither a sample list nor a region payload");
  return stored;
}

void deleteTrackSamplesFile(std::string_view trackId) {
  std::error_code error;
  // Removing a file that is not there sets no error, so deleting twice is quiet.
  std::filesystem::remove(trackSamplesFile(trackId), error);
  if (error) platform::logLine("track samples: cannot delete the file of " + std::string(trackId) + ": " + error.message());
}

std::size_t moveLegacyTrackSamples(platform::Preferences& preferences) {
  std::vector<std::string> keys;
  for (auto& key : preferences.keys()) {
    if (isSamplesPreferenceKey(key)) keys.push_back(std::move(key));
  }
  if (keys.empty()) return 0;
  std::size_t moved = 0;
  for (const auto& key : keys) {
    const auto text = preferences.getString(key);
    if (!text) continue;
    const std::string id = key.substr(14);
    // A file already there is kept and still counted as moved.
    const auto file = trackSamplesFile(id);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) writeTextFile(file, *text);
    ++moved;
  }
  // Removal starts only after the loop above has written its files. If the second of three writes
  // throws, all three preferences remain, and the next call skips the first file and goes on with
  // the second.
  try {
    for (const auto& key : keys) preferences.remove(key);
    preferences.flush();
  } catch (const std::exception& error) {
    platform::logLine(std::string("track samples: legacy clear failed: ") + error.what());
  }
  platform::logLine("track samples: moved " + std::to_string(moved) + " track(s) out of preferences");
  return moved;
}

// Digests come in the order of the texts, 32 lower-case hex digits each; an empty text gets one
// too.
std::vector<std::string> md5HexDigests(const std::vector<std::string>& texts) {
  std::vector<std::string> digests;
  digests.reserve(texts.size());
  for (const auto& text : texts) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    digests.push_back(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString());
  }
  return digests;
}

// The strings are taken by value so that the coroutine owns them while suspended; the service is
// only referenced and must outlive the task.
QCoro::Task<> saveTrackUserData(UserDataSyncService& service, std::string data, std::string trackId) {
  auto saving = service.saveUserDataItem(std::move(data), OrvaneUserDataKind::track, std::move(trackId));
  co_await std::move(saving);
}

}  // namespace orvane::user_data
