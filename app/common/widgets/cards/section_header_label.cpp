#include "common/widgets/cards/section_header_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSizePolicy>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kSide = 18;
constexpr double kTop = 18;
constexpr double kBottom = 8;

}  // namespace

SectionHeaderLabel::SectionHeaderLabel(QString text, bool filled, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), filled_(filled) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

void SectionHeaderLabel::setText(QString text) {
  if (text == text_) return;
  text_ = std::move(text);
  updateGeometry();
  update();
}

QSize SectionHeaderLabel::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85, 600));
  return {static_cast<int>(std::ceil(2 * kSide + metrics.horizontalAdvance(text_))),
          static_cast<int>(std::ceil(kTop + metrics.height() + kBottom))};
}

void SectionHeaderLabel::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  if (filled_) painter.fillRect(rect(), theme.colors().background);
  painter.setFont(theme.font(0.85, 600));
  painter.setPen(theme.colors().dimText);
  const QRectF textBox(kSide, kTop, width() - 2 * kSide, height() - kTop - kBottom);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QFontMetricsF(painter.font()).elidedText(text_, Qt::ElideRight, textBox.width()));
}

}  // namespace orvane::common::widgets
