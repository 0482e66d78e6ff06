#pragma once

#include <QString>
#include <QWidget>

namespace orvane::planning {

// A fact in a small framed box (surface-alt fill, 1-unit border, corners 8,
// padding 9 at the sides and 7 above and below): the label in dim text at
// 0.6 × the base size over the value in bold (700) at 0.85 ×, 2 units apart.
class FactBox : public QWidget {
 public:
  FactBox(QString label, QString value, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
};

}  // namespace orvane::planning
