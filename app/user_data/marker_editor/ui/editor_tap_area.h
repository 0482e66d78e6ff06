#pragma once

#include <QWidget>
#include <functional>

namespace orvane::user_data {

// A plain area of the marker editor that runs `onTap` when the left button is
// released inside it (section headers, sheet entries).
class EditorTapArea : public QWidget {
 public:
  explicit EditorTapArea(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

}  // namespace orvane::user_data
