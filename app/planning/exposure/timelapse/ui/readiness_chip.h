#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace orvane::planning {

// A readiness fact of the camera: green when true, amber when false, grey
// while unknown, on a 10 % tint of that colour; the given icon, else a check
// mark, a warning sign or a question mark. Taps reach `onTap` when given.
class ReadinessChip : public QWidget {
 public:
  ReadinessChip(const std::string& text, std::optional<bool> state, std::optional<std::string> icon = std::nullopt,
                std::function<void()> onTap = {}, QWidget* parent = nullptr);

  std::optional<bool> state() const { return state_; }
  // The Material icon name shown.
  const std::string& iconName() const { return iconName_; }
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor color() const;

  std::optional<bool> state_;
  std::string iconName_;
  std::function<void()> onTap_;
  QLabel* icon_;
  QLabel* label_;
};

}  // namespace orvane::planning
