#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/text_controller.h"

class QLabel;

namespace orvane::common::inline widgets {
class NumberField;
}

namespace orvane::map {

// The small views the selection sheets share for notes, cards of label and
// value rows, and numeric fields with a reset button, in the palette's
// surface, border and text colours.

// A note: 11.5 points, line height 1.3, in the secondary text colour.
class SheetNote : public QWidget {
 public:
  SheetNote(QString text, Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);
  QLabel* label() const { return label_; }

 private:
  QLabel* label_;
};

// A card: surface colour, 1-point border, corners of 12, padded 12 left and
// right and 8 top and bottom, its rows stacked at full width (taken).
class SheetCard : public QWidget {
 public:
  SheetCard(std::vector<QWidget*> rows, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A row of a label (112 wide, 12 points, secondary) and its value (13
// points, weight 600); an empty value reads "Not set".
class LabelValueRow : public QWidget {
 public:
  LabelValueRow(QString label, QString value, QWidget* parent = nullptr);
  QString valueText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QLabel* value_;
  bool empty_ = false;
};

struct LabelValuePair {
  QString label;
  QString value;
};

// A label (11 points, secondary) and 2 below it its value (14 points, weight
// 700, at most 2 lines with an ellipsis).
class StackedLabelValue : public QWidget {
 public:
  StackedLabelValue(QString label, QString value, QWidget* parent = nullptr);
  // The value as shown (cut to two lines).
  QString shownValue() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitValue();

  QString value_;
  QLabel* valueLabel_;
};

// One StackedLabelValue per pair, of equal width, 10 apart, padded 4 above and below.
class LabelValueGrid : public QWidget {
 public:
  LabelValueGrid(const std::vector<LabelValuePair>& pairs, QWidget* parent = nullptr);
};

// A dense one-line number field on the caller's text: the label and unit
// (12 points, secondary), only "-", digits and "." can be typed, every change
// runs `onChanged`, and a reset button (restart icon, "Reset") at its end.
class ResettableNumberField : public QWidget {
 public:
  struct Options {
    std::shared_ptr<platform::ui::TextController> controller;
    QString label;
    std::function<void()> onReset{};
    std::function<void(const QString& text)> onChanged{};
    QString unit;
    bool readOnly = false;
  };

  explicit ResettableNumberField(Options options, QWidget* parent = nullptr);
  QLineEdit* edit() const { return edit_; }
  QWidget* resetButton() const { return reset_; }

 private:
  Options options_;
  QLineEdit* edit_ = nullptr;
  QWidget* reset_ = nullptr;
  QString lastText_;
};

// A number field and a compact reset button: the field starts from the
// value, selects its text on focus and, on losing it, reads the text (empty
// or unreadable: the value), clamps it, writes it back through the formatter
// (whole numbers without one) and reports a value that differs.
class ResettableValueRow : public QWidget {
 public:
  struct Options {
    QString label;
    double value = 0;
    std::function<void(double)> onChanged{};
    std::function<void()> onReset{};
    QString unit;
    double min = 0;
    double max = 0;
    double step = 1;
    std::optional<double> dragScale{};
    std::function<QString(double)> formatter{};
  };

  explicit ResettableValueRow(Options options, QWidget* parent = nullptr);
  common::NumberField* field() const { return field_; }
  QWidget* resetButton() const { return reset_; }
  // A new value from the sheet.
  void setValue(double value);

 private:
  Options options_;
  common::NumberField* field_ = nullptr;
  QWidget* reset_ = nullptr;
};

}  // namespace orvane::map
