#include "common/widgets/controls/tool_page_title.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

ToolPageTitle::ToolPageTitle(QString title, std::optional<double> fontSize, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), fontSize_(fontSize) {
  setObjectName(QStringLiteral("toolPageTitle"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  Theme::repaintOnChange(this);
}

void ToolPageTitle::setTitle(QString title) {
  if (title_ == title) return;
  title_ = std::move(title);
  update();
}

void ToolPageTitle::setCentred(bool centred) {
  centred_ = centred;
  update();
}

QFont ToolPageTitle::titleFont() const {
  QFont font = Theme::of(this).font(kTitleFactor, 700);
  if (!fontSize_) return font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(*fontSize_))));
  const double room = width();
  const double natural = QFontMetricsF(font).horizontalAdvance(title_);
  if (natural > room && room > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(*fontSize_ * room / natural))));
  }
  return font;
}

void ToolPageTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont font = titleFont();
  painter.setFont(font);
  painter.setPen(Theme::of(this).colors().text);
  const Qt::Alignment horizontal = centred_ && !fontSize_ ? Qt::AlignHCenter : Qt::AlignLeft;
  painter.drawText(rect(), horizontal | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(title_, Qt::ElideRight, width()));
}

}  // namespace orvane::common::widgets
