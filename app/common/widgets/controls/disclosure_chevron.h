#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

namespace orvane::common::inline widgets {

// A 48 px wide tappable chevron, pointing down when open and left when closed,
// 20 px in dimText, as tall as one line of `textFont`.
class DisclosureChevron : public QWidget {
 public:
  DisclosureChevron(bool open, std::function<void()> onTap, const QFont& textFont, QWidget* parent = nullptr);

  bool isOpen() const { return open_; }
  void setOpen(bool open);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool open_;
  std::function<void()> onTap_;
  int lineHeight_;
};

}  // namespace orvane::common::inline widgets
