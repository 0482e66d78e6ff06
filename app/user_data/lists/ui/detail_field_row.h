#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace orvane::user_data {

// One line of a details sheet: the label, muted, in a box 82 pixels wide,
// and the value as selectable text of at most two lines beside it.
class DetailFieldRow : public QWidget {
 public:
  DetailFieldRow(const QString& label, const QString& value, QWidget* parent = nullptr);

  QLabel* labelView() const { return label_; }
  QLabel* valueView() const { return value_; }

 private:
  QLabel* label_ = nullptr;
  QLabel* value_ = nullptr;
};

}  // namespace orvane::user_data
