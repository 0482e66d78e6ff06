#pragma once

#include <QString>
#include <QWidget>

namespace orvane::planning {

// One fact of a sky-target card: the label (dim, 0.6 × base) 2 units above
// the value (text colour, 0.85 × base, bold) in a small framed box
// (surface-alt, 1-unit border, corners 8, padding 9 by 7).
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
