/*
 * Shows an ascent track's heading as one row: an arrow turned to the azimuth, the degrees in words
 * and a confidence badge. The arrow and the badge paint themselves and read their colours from the
 * theme at each paint, while the heading label's font and colour are set once in the constructor.
 * The azimuth and confidence are also taken only there, so changed values need a new widget.
 */
#include "aerospace/rockets/ui/trajectory_heading_readout.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// The horizontal padding is used both in the size hint and in painting; if the two differed, a
// badge at its hinted width would elide its label or leave a gap.
constexpr double kBadgePadX = 6, kBadgePadY = 2;

// The navigation arrow in the accent colour, turned clockwise about its centre.
class HeadingArrow : public QWidget {
 public:
  HeadingArrow(double rotation, QWidget* parent) : QWidget(parent), rotation_(rotation) { setFixedSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the rotation, otherwise the icon would swing about the
    // top left corner. The icon's rectangle from -10 to 10 then covers the fixed 20 by 20 widget.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(rotation_);  // Qt turns clockwise on screen for positive angles
    platform::ui::paintMaterialIcon(painter, QRectF(-10, -10, 20, 20), "navigation",
                                    platform::ui::Theme::of(this).colors().accent, 18);
  }

 private:
  double rotation_;
};

}  // namespace

TrajectoryConfidenceBadge::TrajectoryConfidenceBadge(QString label, QWidget* parent)
    : QWidget(parent), label_(std::move(label)) {
  // Set before any measuring, because the size hint and the elision both use font().
  setFont(platform::ui::Theme::of(parent ? parent : this).font(0.72, 600));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TrajectoryConfidenceBadge::sizeHint() const {
  const QFontMetricsF metrics(font());
  // Rounded up so the label still fits: a text 50.3 wide needs 62.3 with its padding and gets 63,
  // where 62 would elide it.
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(label_) + 2 * kBadgePadX)),
               static_cast<int>(std::ceil(metrics.height() + 2 * kBadgePadY)));
}

// At the minimum width of 24, 12 pixels remain for text after the padding; the height does not
// shrink.
QSize TrajectoryConfidenceBadge::minimumSizeHint() const { return QSize(24, sizeHint().height()); }

void TrajectoryConfidenceBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colours.dimText, 0.16));
  painter.drawRoundedRect(QRectF(rect()), 6, 6);
  painter.setPen(colours.dimText);
  // Only the sides are inset, as vertical centring uses the full height.
  const QRectF box = QRectF(rect()).adjusted(kBadgePadX, 0, -kBadgePadX, 0);
  painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font()).elidedText(label_, Qt::ElideRight, box.width()));
}

TrajectoryHeadingReadout::TrajectoryHeadingReadout(double azimuth, TrajConfidence confidence, QWidget* parent)
    : QWidget(parent), azimuth_(azimuth) {
  QWidget* context = parent ? parent : this;
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const l10n::cards::Messages cards(*common::appLocalizationsOf(context));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(6);
  row->addWidget(new HeadingArrow(azimuth, this));
  // The text rounds to whole degrees while the arrow keeps the exact angle: 92.6 turns the arrow
  // by 92.6 and reads 93.
  heading_ = new QLabel(QString::fromStdString(cards.rocketTrajAzimuth(std::to_string(std::lround(azimuth)))), this);
  heading_->setFont(theme.font(0.85, 700));
  QPalette palette = heading_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  heading_->setPalette(palette);
  row->addWidget(heading_);
  // The confidence labels belong to the application's own messages.
  const std::string label = common::appMessagesOf(context)->message(trajConfidenceMessageKey(confidence));
  badge_ = new TrajectoryConfidenceBadge(QString::fromStdString(label), this);
  // The stretch gives the badge's cell the spare width, and the alignment keeps the badge at its
  // own size on the left of it instead of filling the cell.
  row->addWidget(badge_, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

QString TrajectoryHeadingReadout::headingText() const { return heading_->text(); }

}  // namespace orvane::aerospace
