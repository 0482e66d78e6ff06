#pragma once

#include <QString>
#include <QWidget>

namespace orvane::common::inline widgets {

// The header of a section of the calendar's event list: dim text at 0.85 ×
// base size, weight 600, padded 18 left, top and right and 8 below, full
// width; when filled, on the theme's background so that it covers the rows
// scrolled behind it.
class SectionHeaderLabel : public QWidget {
 public:
  SectionHeaderLabel(QString text, bool filled, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(QString text);
  bool filled() const { return filled_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool filled_;
};

}  // namespace orvane::common::widgets
