/*
 * Draws the selectable chips of a form row and lays them out beside a caption of fixed width. A
 * chip paints from one animation value between 0 and 1, which blends its outline, fill and text
 * colours, and a listener on that value requests the repaints. A tap only reports the choice
 * outwards: no chip selects itself, so the look follows once the owner calls setValue on the row,
 * which hands the new state to the chips.
 */
#include "weather/tides/ui/tide_choice_chip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/widgets/controls/view_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr double kPadX = 12;
constexpr double kPadY = 6;

// Blends each channel linearly, alpha included: t = 0 gives a, t = 1 gives b, and 0.25 between a
// red of 0.2 and 0.6 gives 0.3.
QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont chipFont(const QWidget* chip, bool selected) {
  return platform::ui::Theme::of(chip).font(0.85, selected ? 700 : 600);
}

}  // namespace

TideChoiceChip::TideChoiceChip(QString text, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), selected_(selected), look_({std::chrono::milliseconds(200)}) {
  setText(std::move(text));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // The start state is set directly, so a new chip shows its final look without easing in.
  look_.setValue(selected ? 1 : 0);
  repaint_ = look_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

void TideChoiceChip::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // A hidden chip jumps to the end value, since the ease could not be seen.
  if (isVisible()) {
    selected ? look_.forward() : look_.reverse();
  } else {
    look_.setValue(selected ? 1 : 0);
  }
  updateGeometry();
}

QSize TideChoiceChip::sizeHint() const {
  // Measured bold, so that selecting a chip does not move its neighbours.
  const QFontMetricsF metrics(chipFont(this, true));
  // Rounded up so the text keeps its full width: a bold advance of 40.3 plus 12 on both sides is
  // 64.3, which becomes 65.
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * kPadX)),
               static_cast<int>(std::ceil(metrics.height() + 2 * kPadY)));
}

void TideChoiceChip::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const double t = look_.value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel of inset keeps the 1-pixel outline, which is drawn centred on the path, inside
  // the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  QColor fill = colors.accent;
  fill.setAlphaF(static_cast<float>(t));
  painter.setPen(QPen(mix(colors.border, colors.accent, t), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  painter.setPen(mix(colors.text, colors.accentInk, t));
  painter.setFont(chipFont(this, selected_));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

QLabel* buildTideRowTitle(const QString& title, int width, QWidget* parent) {
  auto* label = new QLabel(title, parent);
  const common::TextStyle style = common::captionTextStyle(parent);
  label->setFont(style.font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.color);
  label->setPalette(palette);
  label->setFixedWidth(width);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

int tideRowTitleWidth(const QWidget* context, const std::vector<QString>& titles) {
  const QFontMetricsF metrics(common::captionTextStyle(context).font);
  double widest = 0;
  for (const QString& title : titles) widest = std::max(widest, metrics.horizontalAdvance(title));
  // A widest title of 71.2 gives 72 + 12 = 84; with no titles only the gap of 12 remains.
  return static_cast<int>(std::ceil(widest)) + 12;
}

TideChoiceRow::TideChoiceRow(const QString& title, int titleWidth, std::vector<TideChoice> choices, int value,
                             std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent), choices_(std::move(choices)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  title_ = buildTideRowTitle(title, titleWidth, this);
  row->addWidget(title_, 0, Qt::AlignTop);
  auto* chipBox = new QWidget(this);
  auto* wrap = new common::WrapLayout(chipBox, 6, 6);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (const TideChoice& choice : choices_) {
    auto* chip = new TideChoiceChip(choice.label, choice.value == value,
                                    [onSelect, v = choice.value] {
                                      if (onSelect) onSelect(v);
                                    },
                                    chipBox);
    wrap->addWidget(chip);
    // chips_ stays parallel to choices_: setValue pairs them by index, so neither may be reordered
    // or extended alone.
    chips_.push_back(chip);
  }
  row->addWidget(chipBox, 1);
}

void TideChoiceRow::setValue(int value) {
  // This does not call onSelect, so a handler may call setValue without looping. If several
  // choices share the value, each of their chips is selected.
  for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(choices_[i].value == value);
}

}  // namespace orvane::weather
