#pragma once

#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace orvane::planning {

class NightExposureSettings;

// The seconds a single-exposure entry reads as: a number from 0.001 to 86400,
// a comma taken for the decimal point; none otherwise.
std::optional<double> parseExposureSeconds(const QString& text);

// "Single Exposure (Seconds)" with a seconds field prefilled with the current
// value, Cancel and OK; OK is enabled only while the entry reads (Return does
// what OK does then) and answers the seconds.
class SingleExposureDialog : public QWidget {
 public:
  SingleExposureDialog(const QWidget* messagesFrom, double currentSeconds, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void answer(std::optional<double> seconds);

  QLineEdit* field_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the dialog; the seconds, or none when cancelled or dismissed.
QCoro::Task<std::optional<double>> showSingleExposureDialog(const QWidget* context, double currentSeconds);

// Edits the settings' single exposure through the dialog; cancelling changes
// nothing. The settings must outlive the dialog (the page that owns them
// holds it).
QCoro::Task<> editSingleExposure(const QWidget* context, NightExposureSettings& settings);

}  // namespace orvane::planning
