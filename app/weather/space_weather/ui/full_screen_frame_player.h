#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <optional>
#include <vector>

#include "weather/space_weather/ui/full_screen_frame_page.h"

namespace orvane::weather {

// The full-screen player of in-memory frames without times (encoded
// images): each frame decoded when it is shown; a frame that does not decode
// shows the broken-image icon.
class FullScreenFramePlayer : public FullScreenFramePage {
  Q_OBJECT

 public:
  // `frames` holds at least one frame; `startIndex` is clamped into it.
  FullScreenFramePlayer(std::vector<QByteArray> frames, int startIndex, QWidget* parent = nullptr);

 protected:
  void showImage(int index) override;

 private:
  std::vector<QByteArray> frames_;
};

// Pushes the player on the navigator of `context` as an opaque full-screen
// page without a transition and completes with the index it closed with;
// none when it was removed another way or could not open.
QCoro::Task<std::optional<int>> openFullScreenFramePlayer(QWidget* context, std::vector<QByteArray> frames,
                                                          int startIndex);

}  // namespace orvane::weather
