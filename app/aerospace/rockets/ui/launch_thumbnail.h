#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::aerospace {

// Loads the picture at an address (through a cache); a failure throws.
using LaunchPictureLoader = std::function<QCoro::Task<QImage>(std::string url)>;

// A launch picture in a square of `side` pixels, scaled to cover it and
// clipped to rounded corners; the placeholder tile until the picture has
// loaded, and for good when it cannot be loaded. Pictures once loaded are kept
// for the run, so the list's rebuilds every second draw them at once.
class LaunchThumbnail : public QWidget {
 public:
  LaunchThumbnail(std::string url, int side, const LaunchPictureLoader& loader, QWidget* parent = nullptr);
  ~LaunchThumbnail() override;
  bool showsPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> load(std::string url, LaunchPictureLoader loader);

  int side_;
  QImage picture_;
  QWidget* placeholder_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
