/*
 * Turns the visibility of a spot into a colour and builds the legend that explains those colours.
 * The clear and partial rows ask the colour function for sample fractions, so they follow any
 * change to its formula, while the blocked row uses a fixed red. Texts, fonts and colours are read
 * once, during construction. The switch starts from the value passed in and hands later changes to
 * the setter.
 */
#include "planning/alignment/ui/spot_color_legend.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kDot = 14;
constexpr double kRing = 1.5;

class LegendDot : public QWidget {
 public:
  LegendDot(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) { setFixedSize(kDot, kDot); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, kRing));
    painter.setBrush(colour_);
    // The pen is centred on the outline, so half its width, 0.75 px, is taken off each side to
    // keep the ring inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));
  }

 private:
  QColor colour_;
};

}  // namespace

// A fraction of 1 gives hue 144, a green; 0.25 gives 58.5, a yellow; a value just above 0 gives
// about 30, an orange. At 0 the hue drops straight to 0, so a blocked spot stands apart from a
// barely visible one.
QColor alignmentQualityColor(double visibleFraction) {
  // A fraction that is not a number counts as visible, as "not above 0" does
  // not hold for it.
  const bool visible = std::isnan(visibleFraction) || visibleFraction > 0;
  // std::clamp would hand a NaN back unchanged and spoil the hue. Taken as 0 here but still
  // visible, it ends up at hue 30.
  const double clamped = std::isnan(visibleFraction) ? 0.0 : std::clamp(visibleFraction, 0.0, 1.0);
  const double hue = visible ? 30.0 + 114.0 * clamped : 0.0;
  // The hue is passed as a share of the full circle, so 144 degrees becomes 0.4.
  return QColor::fromHsvF(static_cast<float>(hue / 360.0), 1.0F, 1.0F, 1.0F);
}

// Slightly softer than the pure red that a fraction of 0 gives above.
QColor alignmentBlockedColor() { return QColor(229, 57, 53); }

SpotColorLegendRow::SpotColorLegendRow(const QColor& colour, const QString& text, QWidget* parent)
    : QWidget(parent), colour_(colour) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(10);
  row->addWidget(new LegendDot(colour, this), 0, Qt::AlignVCenter);
  auto* label = new QLabel(text, this);
  label->setObjectName(QStringLiteral("legendText"));
  label->setWordWrap(true);
  row->addWidget(label, 1);
}

// Finds the label by the object name set in the constructor; the two names must stay the same, as
// the result is used directly.
QString SpotColorLegendRow::text() const { return findChild<QLabel*>(QStringLiteral("legendText"))->text(); }

SpotColorLegend::SpotColorLegend(bool autoShowDisabled, std::function<void(bool)> setAutoShowDisabled,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("spotColorLegend"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 12);
  column->setSpacing(6);
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  // The colour goes in with its alpha, so a translucent border colour stays translucent.
  divider->setStyleSheet(QStringLiteral("background:%1;").arg(colors.border.name(QColor::HexArgb)));
  column->addWidget(divider);
  auto* title = new QLabel(alignText(this, "align_results_legend_title"), this);
  title->setFont(theme.font(1.0, 600));
  column->addWidget(title);
  // The order here is also the order of rows(), which callers may rely on.
  const std::pair<QColor, const char*> rows[] = {{alignmentQualityColor(1.0), "align_results_legend_clear"},
                                                 {alignmentQualityColor(0.25), "align_results_legend_partial"},
                                                 {alignmentBlockedColor(), "align_results_legend_blocked"}};
  for (const auto& [colour, key] : rows) {
    rows_.push_back(new SpotColorLegendRow(colour, alignText(this, key), this));
    column->addWidget(rows_.back());
  }
  auto* note = new QLabel(alignText(this, "align_results_legend_obstruction_note"), this);
  note->setWordWrap(true);
  note->setFont(theme.font(0.85));
  note->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  column->addWidget(note);
  switch_ = new QCheckBox(alignText(this, "align_results_disable_auto_show"), this);
  // Set before the signal is connected, so showing the stored value does not call the setter.
  switch_->setChecked(autoShowDisabled);
  connect(switch_, &QCheckBox::toggled, this, [setAutoShowDisabled = std::move(setAutoShowDisabled)](bool checked) {
    if (setAutoShowDisabled) setAutoShowDisabled(checked);
  });
  column->addWidget(switch_);
}

}  // namespace orvane::planning
