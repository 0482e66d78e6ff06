#pragma once

#include <QString>
#include <QWidget>

namespace orvane::map {

// A compact note under a marker sheet's header (the author of an online
// marker): one line of text at size 11 in the secondary text colour,
// centred, with an ellipsis; exactly its line height plus 4 tall.
class CompactNoteLine : public QWidget {
 public:
  explicit CompactNoteLine(QString text, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont noteFont() const;
  QString text_;
};

}  // namespace orvane::map
