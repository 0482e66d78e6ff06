#include "platform/services/beep_player.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/core/app_directories.h"
#include "platform/core/log.h"

namespace orvane::platform::services {

namespace {

constexpr double kLongToneSeconds = 0.6;

struct BeepState {
  std::shared_ptr<AudioPlayer> player = std::make_shared<LogAudioPlayer>();
  BeepSynthesizer synthesizer;
  std::map<QString, QString> clips;  // name -> path
};

BeepState& state() {
  static BeepState s;
  return s;
}

// The clip `name` of `tones` tones, written on first use.
QString clipPath(const QString& name, int tones, std::optional<double> toneSeconds, int frequencyHz) {
  BeepState& s = state();
  if (const auto it = s.clips.find(name); it != s.clips.end()) return it->second;
  if (!s.synthesizer) throw std::runtime_error("no beep synthesizer is installed");
  const QByteArray wav = s.synthesizer(tones, toneSeconds, frequencyHz);
  // A known name in the shared temporary folder would let another user plant
  // a link there and have the clip overwrite its target: the clip goes to the
  // process's private folder, through a new file renamed into place.
  const QString folder = QString::fromStdString(platform::temporaryDirectory().string());
  const QString path = QDir(folder).filePath(QStringLiteral("apt_beep_%1.wav").arg(name));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit()) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  }
  s.clips.emplace(name, path);
  return path;
}

}  // namespace

void LogAudioPlayer::play(const QString& path, double volume) {
  if (!QFile::exists(path)) throw std::runtime_error("no sound file " + path.toStdString());
  platform::logLine("[sound] " + path.toStdString() + " at volume " + std::to_string(volume));
}

AudioPlayer& audioPlayer() { return *state().player; }

void setAudioPlayer(std::shared_ptr<AudioPlayer> player) {
  state().player = player ? std::move(player) : std::make_shared<LogAudioPlayer>();
}

void setBeepSynthesizer(BeepSynthesizer synthesizer) { state().synthesizer = std::move(synthesizer); }

QString beepClipName(int count, bool longBeep, int frequencyHz) {
  const char* kind = longBeep ? "long" : count < 2 ? "single" : "double";
  return QStringLiteral("%1_%2hz").arg(QLatin1String(kind)).arg(frequencyHz);
}

void playBeep(int count, bool longBeep, int frequencyHz, double volume) {
  try {
    const QString path =
        clipPath(beepClipName(count, longBeep, frequencyHz), longBeep || count < 2 ? 1 : 2,
                 longBeep ? std::optional<double>(kLongToneSeconds) : std::nullopt, frequencyHz);
    AudioPlayer& player = audioPlayer();
    player.stop();
    player.play(path, volume);
  } catch (const std::exception& e) {
    platform::logLine(std::string("Beep.play failed: ") + e.what());
  }
}

void playSustainedBeep(std::chrono::milliseconds duration) {
  constexpr int kToneHz = 1200;
  try {
    const long long ms = std::clamp<long long>(duration.count(), 1, 60000);
    const QString name = QStringLiteral("sustained_%1hz_%2ms").arg(kToneHz).arg(ms);
    const QString path = clipPath(name, 1, static_cast<double>(ms) / 1000.0, kToneHz);
    AudioPlayer& player = audioPlayer();
    player.stop();
    player.play(path, 0.35);
  } catch (const std::exception& e) {
    platform::logLine(std::string("Beep.playSustained failed: ") + e.what());
  }
}

void stopBeep() {
  try {
    audioPlayer().stop();
  } catch (const std::exception& e) {
    platform::logLine(std::string("Beep.stop failed: ") + e.what());
  }
}

void clearBeepClipCache() { state().clips.clear(); }

}  // namespace orvane::platform::services
