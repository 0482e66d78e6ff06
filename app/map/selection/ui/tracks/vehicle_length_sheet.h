#pragma once

#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace orvane::map {

class ActionTextButton;

// The vehicle length entry of a track: title, explanation, a number field in
// feet (US units) or metres prefilled with the stored length with 1 decimal,
// and Cancel and Set. Set closes with the entered length in metres, 0 when
// the field holds no number.
class VehicleLengthSheet : public QWidget {
 public:
  VehicleLengthSheet(std::optional<double> storedMetres, bool feet, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  ActionTextButton* cancelButton() const { return cancel_; }
  ActionTextButton* setButton() const { return set_; }

 private:
  bool feet_;
  QLineEdit* field_ = nullptr;
  ActionTextButton* cancel_ = nullptr;
  ActionTextButton* set_ = nullptr;
};

// Shows the sheet (in the user's units) and completes with the entered length
// in metres, or none when cancelled or dismissed.
QCoro::Task<std::optional<double>> showVehicleLengthSheet(const QWidget* context, std::optional<double> storedMetres);

}  // namespace orvane::map
