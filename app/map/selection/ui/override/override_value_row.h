#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace orvane::map {

// A number row of the override sheet: the label, the number's text field
// with its unit, and a reset button. The typed text is read when the field
// loses focus or Return is pressed: an empty or unreadable text gives the
// row's value back, a number is clamped to the row's range, written back with
// the formatter and, when it differs, reported.
class OverrideValueRow : public QWidget {
 public:
  struct Setup {
    QString label;
    QString unit;
    double minimum = -1e9;
    double maximum = 1e9;
    std::function<QString(double)> format;
    std::function<void(double)> onChange;
    std::function<void()> onReset;
  };
  OverrideValueRow(const char* identifier, Setup setup, QWidget* parent = nullptr);

  // Shows `value` unless the user is typing in the field.
  void setValue(double value);
  double value() const { return value_; }
  QLineEdit* field() const { return field_; }
  QToolButton* resetButton() const { return reset_; }
  void setEnabledRow(bool enabled);

 private:
  void commit();

  Setup setup_;
  double value_ = 0;
  QLineEdit* field_ = nullptr;
  QToolButton* reset_ = nullptr;
};

// The reset button of the sheet's rows: a restart icon with the tooltip "Reset".
QToolButton* makeOverrideResetButton(QWidget* parent, std::function<void()> onReset);

// A text of the sheet in the secondary colour at 11.5 points, wrapped.
QLabel* makeOverrideNote(const QString& text, Qt::Alignment alignment, QWidget* parent);

}  // namespace orvane::map
