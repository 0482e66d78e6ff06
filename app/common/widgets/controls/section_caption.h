#pragma once

#include <QString>
#include <QWidget>

namespace orvane::common::inline widgets {

// The small caption between panel sections: the text at 0.85 × the base font
// size in the theme's dim text colour, with 8 pixels of space above.
class SectionCaption : public QWidget {
 public:
  explicit SectionCaption(QString text, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace orvane::common::widgets
