#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace orvane::map {

// A small rounded chip (at most 220 wide) with a warning text in the given
// colour and a close icon; a click anywhere on it runs the close action.
class PinAlertChip : public QWidget {
 public:
  static constexpr int kMaxWidth = 220;

  PinAlertChip(QColor colour, QString text, std::function<void()> close, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF textBox(double width) const;

  QColor colour_;
  QString text_;
  std::function<void()> close_;
};

}  // namespace orvane::map
