#include "common/widgets/settings/settings_option.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;

constexpr int kPadLeft = 18;
constexpr int kPadTop = 12;
constexpr int kPadRight = 14;
constexpr int kPadBottom = 12;
constexpr int kCheck = 22;
constexpr int kCheckGap = 12;
constexpr int kLineGap = 3;
constexpr double kLabelFactor = 1.15;
constexpr double kSecondFactor = 0.85;
constexpr double kSecondLineHeight = 1.25;

// The height of `text` wrapped at `width` in `font`, each line `lineHeight`
// times the font's size apart (none: the font's own line spacing).
double wrappedHeight(const QString& text, const QFont& font, double width, std::optional<double> lineHeight) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  const double step = lineHeight ? *lineHeight * font.pixelSize() : metrics.lineSpacing();
  int lines = 0;
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max(1.0, width));
    ++lines;
  }
  layout.endLayout();
  return std::max(1, lines) * step;
}

// Draws `text` wrapped in `box`, lines `step` apart, aligned to the reading start.
void drawWrapped(QPainter& painter, const QString& text, const QFont& font, const QRectF& box, double step,
                 Qt::LayoutDirection direction) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(direction);
  option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max(1.0, box.width()));
    line.setPosition(QPointF(0, y + (step - line.height()) / 2));
    y += step;
  }
  layout.endLayout();
  layout.draw(&painter, box.topLeft());
}

}  // namespace

SettingsOptionRow::SettingsOptionRow(QString label, std::optional<QString> secondLine, bool selected,
                                     std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), label_(std::move(label)), secondLine_(std::move(secondLine)), selected_(selected) {
  setText(label_);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

QSize SettingsOptionRow::sizeHint() const {
  const Theme& theme = Theme::of(this);
  const double labelWidth = QFontMetricsF(theme.font(kLabelFactor, 600)).horizontalAdvance(label_);
  const int width = kPadLeft + static_cast<int>(std::ceil(labelWidth)) + kCheckGap + kCheck + kPadRight;
  return QSize(width, heightForWidth(std::max(width, 320)));
}

QSize SettingsOptionRow::minimumSizeHint() const { return QSize(kPadLeft + kCheckGap + kCheck + kPadRight + 40, 0); }

int SettingsOptionRow::heightForWidth(int width) const {
  const Theme& theme = Theme::of(this);
  const double textWidth = width - kPadLeft - kPadRight - kCheckGap - kCheck;
  double text = wrappedHeight(label_, theme.font(kLabelFactor, 600), textWidth, std::nullopt);
  if (secondLine_) {
    text += kLineGap + wrappedHeight(*secondLine_, theme.font(kSecondFactor), textWidth, kSecondLineHeight);
  }
  return kPadTop + static_cast<int>(std::ceil(std::max<double>(text, kCheck))) + kPadBottom;
}

bool SettingsOptionRow::event(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) update();
  return QAbstractButton::event(event);
}

void SettingsOptionRow::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse()) {
    // Within the rounded corners of the card the row stands in.
    painter.save();
    if (const QWidget* card = parentWidget(); card != nullptr && card->property("cornerRadius").isValid()) {
      const double radius = card->property("cornerRadius").toDouble();
      QPainterPath shape;
      shape.addRoundedRect(QRectF(card->rect()).translated(-pos()), radius, radius);
      painter.setClipPath(shape);
    }
    painter.fillRect(rect(), QColor(colors.text.red(), colors.text.green(), colors.text.blue(), isDown() ? 20 : 10));
    painter.restore();
  }
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const double textWidth = width() - kPadLeft - kPadRight - kCheckGap - kCheck;
  const double textLeft = rtl ? kPadRight + kCheck + kCheckGap : kPadLeft;

  const QFont labelFont = theme.font(kLabelFactor, 600);
  const double labelHeight = wrappedHeight(label_, labelFont, textWidth, std::nullopt);
  const QFont secondFont = theme.font(kSecondFactor);
  const double secondStep = kSecondLineHeight * secondFont.pixelSize();
  const double secondHeight =
      secondLine_ ? wrappedHeight(*secondLine_, secondFont, textWidth, kSecondLineHeight) : 0.0;
  const double textHeight = labelHeight + (secondLine_ ? kLineGap + secondHeight : 0.0);
  const double content = height() - kPadTop - kPadBottom;
  double y = kPadTop + std::max(0.0, (content - textHeight) / 2);

  painter.setPen(colors.text);
  drawWrapped(painter, label_, labelFont, QRectF(textLeft, y, textWidth, labelHeight),
              QFontMetricsF(labelFont).lineSpacing(), layoutDirection());
  if (secondLine_) {
    y += labelHeight + kLineGap;
    painter.setPen(colors.dimText);
    drawWrapped(painter, *secondLine_, secondFont, QRectF(textLeft, y, textWidth, secondHeight), secondStep,
                layoutDirection());
  }
  const double checkLeft = rtl ? kPadRight : width() - kPadRight - kCheck;
  const QRectF check(checkLeft, kPadTop + (content - kCheck) / 2, kCheck, kCheck);
  platform::ui::paintMaterialIcon(painter, check, selected_ ? "check_circle" : "radio_button_unchecked",
                                  selected_ ? colors.accent : colors.dimText, kCheck);
}

}  // namespace orvane::common::widgets
