/*
 * Builds and paints one tappable target: a button holds a row, and the row holds the icon, the
 * name and a chevron. The row and the icon let mouse events through, so press and release reach
 * the button, which tracks the pressed state and runs the tap callback. The row keeps the full
 * name and cuts it anew to fit the label whenever its size changes.
 */
#include "viewfinder/calibration/ui/calibration_target_views.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr int kNameLines = 2;

}  // namespace

CalibrationTargetIcon::CalibrationTargetIcon(CalibrationTargetKind kind, std::uint32_t colour, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(colour) {
  setFixedSize(kBox, kBox);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

int CalibrationTargetIcon::glyphSize() const { return kind_ == CalibrationTargetKind::planet ? 13 : 21; }

const char* CalibrationTargetIcon::iconName() const {
  switch (kind_) {
    case CalibrationTargetKind::sun:
      return "wb_sunny";
    case CalibrationTargetKind::moon:
      return "brightness_2";
    case CalibrationTargetKind::planet:
      return "brightness_1";
    case CalibrationTargetKind::star:
      return "star";
  }
  // Reached only by a value outside the enumerators; the switch itself covers the four kinds.
  return "star";
}

void CalibrationTargetIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The colour is read as ARGB, so its alpha byte takes effect too.
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), iconName(), QColor::fromRgba(colour_), glyphSize());
}

CalibrationTargetRow::CalibrationTargetRow(const CalibrationTarget& target, QWidget* parent)
    : QWidget(parent), fullName_(QString::fromStdString(target.name)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const Theme& theme = Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 6, 0);
  row->setSpacing(8);
  icon_ = new CalibrationTargetIcon(target.kind, target.colour, this);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("calibrationTargetName"));
  name_->setFont(theme.font(1.15, 600));
  name_->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().text.name()));
  // An ignored width hint keeps a long name from widening the row; the label takes whatever the
  // icon and chevron leave, and the text is cut to that.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The label may show a shortened name, so the tooltip carries the whole one.
  name_->setToolTip(fullName_);
  row->addWidget(name_, 1, Qt::AlignVCenter);
  auto* chevron = new QLabel(this);
  chevron->setPixmap(platform::ui::materialIconPixmap("chevron_right", theme.colors().dimText, 20, devicePixelRatioF()));
  row->addWidget(chevron, 0, Qt::AlignVCenter);
  elideName();
}

void CalibrationTargetRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideName();
}

void CalibrationTargetRow::elideName() {
  // Two lines at most: the text laid out at the label's width, the second
  // line cut with an ellipsis when more would follow.
  const int width = std::max(1, name_->width());
  const QFontMetrics metrics(name_->font());
  QTextLayout layout(fullName_, name_->font());
  layout.beginLayout();
  QStringList lines;
  for (int i = 0; i < kNameLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The index just past this line's last character. On the last allowed line, an end short of
    // the name's length means text is left over. If line two of a 30-character name covers 12 to
    // 22, then 22 < 30, and everything from 12 on is passed to the elision; passing only the
    // line's own text, which fits, would give no ellipsis.
    const int end = line.textStart() + line.textLength();
    if (i == kNameLines - 1 && end < fullName_.size()) {
      lines << metrics.elidedText(fullName_.mid(line.textStart()), Qt::ElideRight, width);
    } else {
      // Trimming drops the space left at the wrap point.
      lines << fullName_.mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  // The breaks are put in explicitly, as the label has no word wrap of its own.
  name_->setText(lines.join(QLatin1Char('\n')));
}

CalibrationTargetButton::CalibrationTargetButton(const CalibrationTarget& target, std::function<void()> onTap,
                                                 QWidget* parent)
    : QWidget(parent), target_(target), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("calibrationTargetButton"));
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  row_ = new CalibrationTargetRow(target_, this);
  layout->addWidget(row_);
}

void CalibrationTargetButton::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath surface;
  // The half-pixel inset keeps the 1 px border, which is centred on the path, inside the widget:
  // at 48 px high the path runs from 0.5 to 47.5.
  surface.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(surface, pressed_ ? colors.accentSoft : colors.surfaceAlt);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(surface);
}

void CalibrationTargetButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void CalibrationTargetButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Qt sends the release to the widget that took the press, even when the pointer has left it, so
  // sliding off before letting go cancels the tap.
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  update();
  // Runs last, after the pressed state is reset, because the callback may close the sheet this
  // button stands in; no member is used after it.
  if (tapped && onTap_) onTap_();
}

}  // namespace orvane::viewfinder
