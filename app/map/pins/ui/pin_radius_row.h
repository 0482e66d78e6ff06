#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QToolButton;

namespace orvane::map {

// A check box with its text and a radius choice button (enabled only while
// checked): the radius shown is the nearest of the spot radius choices, and
// the menu lists the choices with a check mark on the chosen one.
class PinRadiusRow : public QWidget {
 public:
  struct Options {
    bool checked = false;
    double radiusM = 5;
    // The row's text for a formatted radius.
    std::function<QString(const QString& radius)> label;
    std::function<void(bool checked)> onToggle;
    std::function<void(double radiusM)> onRadius;
  };
  explicit PinRadiusRow(Options options, QWidget* parent = nullptr);

  QCheckBox* checkBox() const { return check_; }
  QToolButton* radiusButton() const { return radius_; }
  QLabel* textLabel() const { return text_; }
  // Shows a new state without reporting it.
  void setState(bool checked, double radiusM);

 private:
  void refresh();

  Options options_;
  QCheckBox* check_ = nullptr;
  QLabel* text_ = nullptr;
  QToolButton* radius_ = nullptr;
};

}  // namespace orvane::map
