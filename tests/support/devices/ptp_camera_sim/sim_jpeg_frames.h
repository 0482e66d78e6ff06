#pragma once

#include <QByteArray>
#include <QSize>
#include <map>
#include <vector>

namespace orvane::testing::devices {

// The pictures a simulated camera hands out: JPEG stills and live-view
// frames drawn from scratch (a sky gradient and a bright disc that moves
// from frame to frame), so that a decoder has real work to do.
class SimJpegFrames {
 public:
  // Live view cycles through this many distinct frames, encoded once.
  static constexpr int kLiveViewCycle = 8;

  void setLiveViewSize(QSize size);
  QSize liveViewSize() const { return liveViewSize_; }
  void setStillSize(QSize size) { stillSize_ = size; }
  QSize stillSize() const { return stillSize_; }

  // The next live-view frame.
  QByteArray nextLiveViewFrame();
  int liveViewFramesServed() const { return served_; }
  // Still number `number` (the disc sits where that number puts it).
  QByteArray still(int number) const;

  // One picture of `size`, with the disc at phase `phase` of its path, as
  // a JPEG of `quality`.
  static QByteArray render(QSize size, int phase, int quality);

 private:
  QSize liveViewSize_{1024, 680};
  QSize stillSize_{640, 426};
  std::vector<QByteArray> cycle_;
  int served_ = 0;
};

}  // namespace orvane::testing::devices
