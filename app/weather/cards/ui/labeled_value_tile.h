#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvane::weather {

// A tile of one value: padded 9 by 8, corner radius 8, surfaceAlt fill with a
// 1 px border line; a small dim label (0.72 × base size, one line, elided),
// 3 px, and the value in its colour at 1.15 × base size, weight 800.
class LabeledValueTile : public QWidget {
 public:
  LabeledValueTile(QString label, QString value, QColor valueColour, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
  QColor valueColour_;
};

// "—" centred, dim, base size, padded 24: the placeholder of a value that is
// not there.
class EmDashPlaceholder : public QWidget {
 public:
  explicit EmDashPlaceholder(QWidget* parent = nullptr);
};

}  // namespace orvane::weather
