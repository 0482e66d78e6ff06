#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace orvane::weather {

// One label-value row of a card, 7 px above and below: the label dim at the
// base size, the value (weight 600, right-aligned, wrapping) in its colour or
// the theme's text colour. With both an info title and an info text an
// outlined info icon follows the label and opens the explanation sheet.
// The value stands under the label when the row is narrow for the texts
// (cardInfoRowStacks), else beside it, 12 px after the label.
class CardInfoRow : public QWidget {
 public:
  CardInfoRow(QString label, QString value, std::optional<QColor> valueColour = std::nullopt,
              std::optional<QString> infoTitle = std::nullopt, std::optional<QString> infoText = std::nullopt,
              QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  // True while the value stands under the label (at the current width).
  bool stacked() const;
  // The info icon, or null when the row has no explanation.
  QWidget* infoButton() const { return infoButton_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout(int width);

  QString label_;
  QString value_;
  bool stacked_ = false;
  QWidget* labelLine_ = nullptr;
  QWidget* valueText_ = nullptr;
  QWidget* infoButton_ = nullptr;
};

// Whether a card row of `width` px stacks its value under its label, by the
// texts' lengths in characters: width below 360 and a value above 12; a label
// above 18 with a value above 22; or a value above 42.
bool cardInfoRowStacks(double width, int labelLength, int valueLength);

}  // namespace orvane::weather
