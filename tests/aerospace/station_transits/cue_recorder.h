#pragma once

#include <QFileInfo>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"

namespace orvane::aerospace::testing {

// Installs a player and a haptic service that write down each cue (the clip's
// file name and volume, "stop", the haptic kind) for the life of the object.
class CueRecorder {
 public:
  struct Player final : platform::services::AudioPlayer {
    std::vector<std::string>* log;
    void stop() override { log->push_back("stop"); }
    void play(const QString& path, double volume) override {
      log->push_back(QFileInfo(path).fileName().toStdString() + "@" + QString::number(volume).toStdString());
    }
  };

  CueRecorder() {
    auto player = std::make_shared<Player>();
    player->log = &sounds;
    platform::services::setAudioPlayer(player);
    platform::services::setBeepSynthesizer(
        [](int, std::optional<double>, int) { return QByteArray("RIFF....WAVE", 12); });
    platform::services::clearBeepClipCache();
    platform::services::setHapticFeedback([this](platform::services::HapticKind kind) {
      using K = platform::services::HapticKind;
      haptics.push_back(kind == K::light ? "light" : kind == K::medium ? "medium" : "success");
    });
  }
  ~CueRecorder() {
    platform::services::setAudioPlayer(nullptr);
    platform::services::setHapticFeedback(nullptr);
    platform::services::clearBeepClipCache();
  }

  // The played clips, without the player's stops.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& s : sounds) {
      if (s != "stop") out.push_back(s);
    }
    return out;
  }
  void clear() {
    sounds.clear();
    haptics.clear();
  }

  std::vector<std::string> sounds;
  std::vector<std::string> haptics;
};

}  // namespace orvane::aerospace::testing
