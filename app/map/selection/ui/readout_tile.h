#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace orvane::map {

// A rounded box of one readout: the icon and the label (dimmed, one line,
// cut with an ellipsis) on top, the value below in large bold figures,
// scaled down to fit and aligned to the start.
class ReadoutTile : public QWidget {
 public:
  ReadoutTile(std::string icon, QString label, QString value, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  void setValue(QString value);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QString label_;
  QString value_;
};

}  // namespace orvane::map
