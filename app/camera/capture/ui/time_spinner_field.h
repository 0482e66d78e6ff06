#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace orvane::camera {

// The arrow above or below a time field: a 36 × 30 tap area with the icon
// (22 px, accent) on a round surface of white at 8 %, 2 px clear above and
// below. A tap calls `onTap`.
class SpinnerArrowButton : public QAbstractButton {
 public:
  SpinnerArrowButton(std::string icon, std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {36, 34}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
};

// The ":" between two time fields: 22 px with 3 px on each side.
QLabel* timeColonSeparator(QWidget* parent);

// One two-digit field of the time-of-day picker: an up arrow (+1), the text
// field and a down arrow (−1); the arrows wrap within the field's range (1..12
// when `largest` is 12, else 0..largest). The field takes digits only, at
// most two; a click selects all of it, and `onFilled` runs as soon as the
// user has typed two characters.
class TimeSpinnerField : public QWidget {
 public:
  TimeSpinnerField(const QString& text, int largest, std::function<void()> onFilled = {}, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  SpinnerArrowButton* upButton() const { return up_; }
  SpinnerArrowButton* downButton() const { return down_; }
  int largest() const { return largest_; }
  // Steps the text by `step` (+1 or −1), caret after the last digit.
  void stepBy(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int largest_;
  QLineEdit* edit_ = nullptr;
  SpinnerArrowButton* up_ = nullptr;
  SpinnerArrowButton* down_ = nullptr;
};

}  // namespace orvane::camera
