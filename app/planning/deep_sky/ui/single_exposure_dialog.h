#pragma once

#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace orvane::planning {

class NightExposureSettings;

class ExposureSecondsField;

// "Single Exposure (Seconds)" with a seconds field prefilled with the current
// value, Cancel and OK. The dialog keeps the last valid entry and forgets it
// on a rejected one; OK is enabled only while it has one (Return does what OK
// does then) and answers it.
class SingleExposureDialog : public QWidget {
 public:
  SingleExposureDialog(const QWidget* messagesFrom, double currentSeconds, QWidget* parent = nullptr);

  QLineEdit* field() const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void answer(std::optional<double> seconds);

  std::optional<double> value_;
  ExposureSecondsField* field_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the dialog; the seconds, or none when cancelled or dismissed.
QCoro::Task<std::optional<double>> singleExposureDialog(const QWidget* context, double currentSeconds);

// Edits the settings' single exposure through the dialog; cancelling changes
// nothing. The settings must outlive the dialog (the page that owns them
// holds it).
QCoro::Task<> openSingleExposureDialog(const QWidget* context, NightExposureSettings& settings);

}  // namespace orvane::planning
