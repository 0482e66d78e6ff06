#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvane::platform::services {

// The application's single audio player. play() throws on a failure.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void stop() = 0;
  // Starts playing the sound file at `path` at `volume` (0 to 1).
  virtual void play(const QString& path, double volume) = 0;
};

// The player of this build, without an audio output library: it checks that
// the clip file is there (throwing when not) and writes a log line instead of
// sounding it.
class LogAudioPlayer final : public AudioPlayer {
 public:
  void stop() override {}
  void play(const QString& path, double volume) override;
};

// The player in use (a LogAudioPlayer until another is installed).
AudioPlayer& audioPlayer();
// Installs `player` (null restores the log player).
void setAudioPlayer(std::shared_ptr<AudioPlayer> player);

// Makes the WAV bytes of `tones` beeps at `frequencyHz`, each `toneSeconds`
// long (none: the synthesizer's default length). Installed at start-up by the
// aircraft alerts, which own the beep synthesis.
using BeepSynthesizer =
    std::function<QByteArray(int tones, std::optional<double> toneSeconds, int frequencyHz)>;
void setBeepSynthesizer(BeepSynthesizer synthesizer);

// The clip's name: "long", "single" (count below 2) or "double", then "_",
// the frequency and "hz" ("double_1000hz").
QString beepClipName(int count, bool longBeep, int frequencyHz);

// Plays a generated beep: a 0.6 s tone when long, else one tone for a count
// below 2 and two otherwise. Each clip is written once per process to
// "apt_beep_<name>.wav" in the process's private temporary folder
// (platform::temporaryDirectory). Failures are logged as
// "Beep.play failed: ..." and never reach the caller.
void playBeep(int count = 1, bool longBeep = false, int frequencyHz = 1000, double volume = 1.0);

// Plays one continuous 1200 Hz tone of `duration` (whole milliseconds,
// clamped to 1..60000) at volume 0.35, from the clip
// "apt_beep_sustained_1200hz_<ms>ms.wav" made once per length. Failures are
// logged as "Beep.playSustained failed: ..." and never reach the caller.
void playSustainedBeep(std::chrono::milliseconds duration);

// Stops whatever beep or tone plays. Failures are logged as
// "Beep.stop failed: ..." and never reach the caller.
void stopBeep();

// Forgets the written clips (tests).
void clearBeepClipCache();

}  // namespace orvane::platform::services
