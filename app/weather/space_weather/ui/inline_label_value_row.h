#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

namespace orvane::weather {

// A label and its value in one run of text: the label and ": " in the dim
// text colour (weight 600), then the trimmed value in the text colour
// (weight 700), both at 0.85 of the base size. The text wraps to two lines
// and ends with an ellipsis when it needs more.
class InlineLabelValueRow : public QWidget {
 public:
  InlineLabelValueRow(QString label, const std::optional<std::string>& value, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  // The lines as drawn in `width`: at most two, the second cut with "…".
  QStringList shownLines(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
};

}  // namespace orvane::weather
