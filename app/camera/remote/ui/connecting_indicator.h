#pragma once

#include <QWidget>
#include <optional>
#include <string>

class QLabel;

namespace orvane::camera {

// What fills the camera page while a connection without a saved camera is
// made: a centred progress circle and, when a name is given, "Connecting to"
// that name below it.
class ConnectingIndicator : public QWidget {
 public:
  explicit ConnectingIndicator(QWidget* parent = nullptr);
  // Reads the text from the messages around the indicator.
  void setName(std::optional<std::string> name);
  QLabel* label() const { return label_; }

 private:
  QLabel* label_;
};

}  // namespace orvane::camera
