#pragma once

#include <QLineEdit>
#include <QString>

namespace orvane::common::inline widgets {

// What a masked field shows of `text`: its first six characters (UTF-16
// units) and one "•" for every further one; the text itself when not masked.
QString maskedDisplayText(const QString& text, bool masked);

// A text field that can hide most of its content: while masked and not
// empty it draws maskedDisplayText instead of its text. The text itself
// (text(), editing, signals) is never changed.
class MaskedTextController : public QLineEdit {
 public:
  explicit MaskedTextController(QWidget* parent = nullptr);

  bool masked() const { return masked_; }
  void setMasked(bool masked);

  // The text as the field draws it.
  QString shownText() const { return maskedDisplayText(text(), masked_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool masked_ = false;
};

}  // namespace orvane::common::widgets
