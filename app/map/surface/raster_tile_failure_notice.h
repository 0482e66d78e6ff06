#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::map {

// The card shown on the map when its raster tiles fail: a map icon in the
// caution colour, the message centred below it, a tonal "Retry Map" button
// (disabled without a retry action) beside a text button that opens the
// layers sheet, and a close button 4 px from the top right corner. At most
// 360 wide.
class RasterTileFailureNotice : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 360;

  RasterTileFailureNotice(QString message, std::function<void()> onRetry, std::function<void()> onClose,
                          QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* closeButton_ = nullptr;
};

}  // namespace orvane::map
