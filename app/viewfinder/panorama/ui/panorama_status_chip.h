#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "viewfinder/panorama/core/panorama_preview_zoom.h"

namespace orvane::viewfinder {

// The small chip at the top of the panorama preview that says whether the
// scene still has to be rendered, is out of date, failed or cannot be
// rendered: the message on up to two lines and, when the chip can be tapped
// (a failed render, to retry), a refresh icon after it.
class PanoramaStatusChip : public QWidget {
 public:
  PanoramaStatusChip(QString message, std::function<void()> onTap, QWidget* parent = nullptr);

  const QString& message() const { return message_; }
  bool isTappable() const { return static_cast<bool>(onTap_); }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFont messageFont() const;
  QRectF textRect(double width) const;

  QString message_;
  std::function<void()> onTap_;
};

// The chip text of `status` for `view`, or none when no chip shows.
std::optional<QString> panoramaSceneStatusMessage(const QWidget* view, PanoramaSceneStatus status);

// The chip for `status` (tappable with `onRetry` only when the render
// failed), or null when the status shows no chip.
PanoramaStatusChip* makePanoramaStatusChip(PanoramaSceneStatus status, std::function<void()> onRetry, QWidget* parent);

}  // namespace orvane::viewfinder
