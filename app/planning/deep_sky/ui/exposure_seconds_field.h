#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "common/widgets/controls/themed_text.h"

class QLineEdit;

namespace orvane::planning {

// The seconds an exposure entry reads as: a finite number from 0.001 to
// 86400, a comma taken for the decimal point; none otherwise.
std::optional<double> parseExposureSeconds(const QString& text);

// The length of one exposure in seconds: a labelled numeric entry that hands
// every valid number to `onValid` and reports every other text to
// `onRejected`, showing "Enter a valid number within the allowed range."
// under the entry while its text is rejected.
class ExposureSecondsField : public QWidget {
 public:
  // `messagesFrom` is the view whose language the error text takes.
  ExposureSecondsField(const QObject* messagesFrom, const QString& label, std::function<void(double)> onValid,
                       std::function<void()> onRejected, std::optional<double> initialSeconds,
                       QWidget* parent = nullptr);

  QLineEdit* entry() const { return entry_; }
  bool invalid() const { return invalid_; }

 private:
  void textChanged(const QString& text);

  std::function<void(double)> onValid_;
  std::function<void()> onRejected_;
  QLineEdit* entry_ = nullptr;
  common::ThemedText* error_ = nullptr;
  bool invalid_ = false;
};

}  // namespace orvane::planning
