#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace orvane::common::inline widgets {

// The tiny chip at the end of an automation row that names what drives an
// automatic shoot. A label other than the catalogue's "SC" and "App" without
// `onPressed` is a plain tag; otherwise a 36 × 28 chip button shows the label
// ("Phone" reads "App"), tooltips the label itself, takes the accent fill
// while `selected` and calls `onPressed` when tapped (disabled without it).
class AutoShootControllerPicker : public QWidget {
 public:
  AutoShootControllerPicker(QString label, std::function<void()> onPressed, bool selected, QWidget* parent = nullptr);

  // The text drawn: the label, or "App" for the phone.
  QString shownText() const;
  // Null for a plain tag.
  QPushButton* chip() const { return chip_; }

 private:
  QLabel* tag_ = nullptr;
  QPushButton* chip_ = nullptr;
};

}  // namespace orvane::common::inline widgets
