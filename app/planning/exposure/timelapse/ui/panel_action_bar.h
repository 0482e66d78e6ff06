#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace orvane::planning {

// What the bottom action bar shows.
struct PanelActionBarInputs {
  std::optional<std::string> message;
  // The message in red when set, else amber.
  bool warning = false;
  std::string label;
  bool busy = false;
  // Absent disables the button.
  std::function<void()> action;
};

// The sheet's bottom bar: a top border, an optional centred message, and one
// full-width button 50 high with a busy indicator or a camera icon.
class PanelActionBar : public QWidget {
 public:
  explicit PanelActionBar(PanelActionBarInputs inputs, QWidget* parent = nullptr);

  QPushButton* button() const { return button_; }
  // The message label, or null without a message.
  QLabel* message() const { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* message_ = nullptr;
  QPushButton* button_;
};

}  // namespace orvane::planning
