/*
 * Lays out a label, an optional info button and a value, either side by side or with the value
 * below. measure works out the rectangles for a width without moving anything; heightForWidth and
 * relayout both go through it, so the height told to the parent matches the placement.
 * cardInfoRowStacks picks the form from the width and the text lengths. Resizes and theme changes
 * end in relayout, which places the children and tells the parent when the form flips.
 */
#include "weather/cards/ui/card_info_row.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr int kRowPadding = 7;
constexpr int kStackGap = 3;
constexpr int kColumnGap = 12;
// The two icon offsets lie inside the button and are part of its size hint, so the layout adds no
// gap of its own between label and button.
constexpr int kIconLeft = 5;
constexpr int kIconTop = 1;

// The outlined info icon after a row's label: 0.85 × base + 3 px, dim.
class InfoIconButton : public QAbstractButton {
 public:
  InfoIconButton(QString title, QString text, QWidget* parent) : QAbstractButton(parent) {
    setObjectName("cardInfoButton");
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this, title = std::move(title), text = std::move(text)] {
      platform::runDetached(common::showInfoSheet(this, text, title));
    });
    platform::ui::Theme::repaintOnChange(this, [this] {
      // The icon grows with the theme's text size, so a theme change can alter the size hint as
      // well as the look.
      updateGeometry();
      update();
    });
  }

  double iconSize() const { return platform::ui::Theme::of(this).textSize(0.85) + 3; }
  QSize sizeHint() const override {
    // If textSize(0.85) gives 11.9, the icon is 14.9 px, the side rounds up to 15 and the hint is
    // 20 × 16.
    const int side = static_cast<int>(std::ceil(iconSize()));
    return {kIconLeft + side, kIconTop + side};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = iconSize();
    platform::ui::paintMaterialIcon(painter, QRectF(kIconLeft, kIconTop, side, side), "info_outline",
                                    platform::ui::Theme::of(this).colors().dimText, side);
  }
};

}  // namespace

bool cardInfoRowStacks(double width, int labelLength, int valueLength) {
  // Lengths are counted in characters, not measured. A value of 13 stacks at width 359 but not at
  // 360; a label of 19 with a value of 23, or a value of 43 alone, stacks at every width.
  return (width < 360 && valueLength > 12) || (labelLength > 18 && valueLength > 22) || valueLength > 42;
}

CardInfoRow::CardInfoRow(QString label, QString value, std::optional<QColor> valueColour,
                         std::optional<QString> infoTitle, std::optional<QString> infoText, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)) {
  setObjectName("cardInfoRow");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* labelText = new common::ThemedText(
      label_, {.color = [](const platform::ui::ThemeColors& colours) { return colours.dimText; }}, this);
  labelText->setObjectName("cardInfoLabel");
  labelLine_ = labelText;
  auto* valueText = new common::ThemedText(
      value_,
      {.weight = 600,
       .color = [valueColour](const platform::ui::ThemeColors& colours) { return valueColour.value_or(colours.text); },
       .alignment = Qt::AlignRight},
      this);
  valueText->setObjectName("cardInfoValue");
  valueText_ = valueText;
  // A title without a text, or the reverse, gives no button, so code that uses infoButton_ has to
  // test it first.
  if (infoTitle && infoText) infoButton_ = new InfoIconButton(*infoTitle, *infoText, this);
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    // A theme change can alter the text sizes while the width stays the same, so no resize event
    // would come to place the children anew.
    relayout(width());
  });
}

namespace {

// The rectangles are in the row's own coordinates, and height includes the padding above and
// below.
struct RowGeometry {
  bool stacked = false;
  QRect label;
  QRect info;
  QRect value;
  int height = 0;
};

RowGeometry measure(int width, const QString& label, const QString& value, QWidget* labelText, QWidget* valueText,
                    QWidget* info) {
  RowGeometry g;
  g.stacked = cardInfoRowStacks(width, static_cast<int>(label.size()), static_cast<int>(value.size()));
  const QSize infoSize = info ? info->sizeHint() : QSize();
  const int labelNatural = labelText->sizeHint().width();
  const int valueNatural = valueText->sizeHint().width();
  if (g.stacked) {
    // The label gives way so that the button still fits beside it; the outer max keeps a very
    // narrow row from producing a negative width.
    const int labelWidth = std::max(0, std::min(labelNatural, width - infoSize.width()));
    const int labelHeight = labelText->heightForWidth(labelWidth);
    g.label = QRect(0, kRowPadding, labelWidth, labelHeight);
    if (info) g.info = QRect(labelWidth, kRowPadding, infoSize.width(), infoSize.height());
    // The value starts below the taller of label and button, so a button higher than a one-line
    // label is not overlapped.
    const int valueTop = kRowPadding + std::max(labelHeight, infoSize.height()) + kStackGap;
    const int valueHeight = valueText->heightForWidth(width);
    g.value = QRect(0, valueTop, width, valueHeight);
    g.height = valueTop + valueHeight + kRowPadding;
    return g;
  }
  // The value keeps its natural width while the label has room, else both share.
  const int free = std::max(0, width - kColumnGap);
  // The value may always use half the free width, and more if label and button leave it. At width
  // 400 free is 388: a label of 100, a button of 20 and a value of 150 all keep their widths. A
  // label of 250 and a value of 300 clash, so the value gets 194 and the label 174.
  const int valueWidth = std::min(valueNatural, std::max(free / 2, free - labelNatural - infoSize.width()));
  const int labelRoom = std::max(0, free - valueWidth - infoSize.width());
  const int labelWidth = std::min(labelNatural, labelRoom);
  const int labelHeight = labelText->heightForWidth(labelWidth);
  const int valueHeight = valueText->heightForWidth(valueWidth);
  g.label = QRect(0, kRowPadding, labelWidth, labelHeight);
  if (info) g.info = QRect(labelWidth, kRowPadding, infoSize.width(), infoSize.height());
  // Set flush with the right edge, so spare width falls between the button and the value.
  g.value = QRect(width - valueWidth, kRowPadding, valueWidth, valueHeight);
  g.height = kRowPadding + std::max({labelHeight, valueHeight, infoSize.height()}) + kRowPadding;
  return g;
}

}  // namespace

bool CardInfoRow::stacked() const {
  // Worked out from the current width; stacked_ only remembers the form of the last relayout.
  return cardInfoRowStacks(width(), static_cast<int>(label_.size()), static_cast<int>(value_.size()));
}

int CardInfoRow::heightForWidth(int width) const {
  return measure(width, label_, value_, labelLine_, valueText_, infoButton_).height;
}

QSize CardInfoRow::sizeHint() const {
  // At 360 or more the narrow-width rule for stacking does not apply. The height is then taken for
  // this same width, so both halves of the hint belong together.
  const int width = std::max(360, labelLine_->sizeHint().width() + kColumnGap + valueText_->sizeHint().width() +
                                      (infoButton_ ? infoButton_->sizeHint().width() : 0));
  return {width, heightForWidth(width)};
}

void CardInfoRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout(event->size().width());
}

void CardInfoRow::relayout(int width) {
  const RowGeometry g = measure(width, label_, value_, labelLine_, valueText_, infoButton_);
  labelLine_->setGeometry(g.label);
  valueText_->setGeometry(g.value);
  if (infoButton_) infoButton_->setGeometry(g.info);
  // The parent is told only when the form flips, so ordinary resizes do not ask for another layout
  // pass.
  if (g.stacked != stacked_) {
    stacked_ = g.stacked;
    updateGeometry();
  }
}

}  // namespace orvane::weather
