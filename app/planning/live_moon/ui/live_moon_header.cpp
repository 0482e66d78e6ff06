/*
 * Shows the title row of the page together with a small self-painted label that tells where lunar
 * north lies. Each new snapshot passes through the header to that label, which stores the rotation
 * and a ready-made text, then asks for a new layout and a repaint. The rest of the row is fixed at
 * construction.
 */
#include "planning/live_moon/ui/live_moon_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "planning/live_moon/core/live_moon_readouts.h"
#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// Side of the square the arrow is drawn in. The size hint and the painting both build on it, so
// the text offset stays the same in the two.
constexpr double kArrowSize = 16;

}  // namespace

LunarNorthLabel::LunarNorthLabel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonLunarNorth"));
}

// The two angles serve different ends: rotation only turns the arrow, while positionAngle only
// appears in the text. Until the first call the arrow points straight up and the text is empty.
void LunarNorthLabel::setAngles(double rotation, double positionAngle) {
  rotation_ = rotation;
  text_ = QString::fromStdString(common::appLocalizationsOf(this)->message("live_moon_lunar_north") + "  PA " +
                                 formatSignedOneDecimal(positionAngle) + "°");
  // The text may have become wider or narrower, for example when an angle goes from 9.9 to 10.0,
  // so the row has to ask for the size hint again. The repaint is requested as well, since a new
  // rotation can come with an unchanged text.
  updateGeometry();
  update();
}

// Arrow, a gap of 4, then the text: a text 100 wide asks for 120. The font must match the one set
// in paintEvent, or the text would be cut or leave a gap. The height does not go below 20.
QSize LunarNorthLabel::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.85));
  return {static_cast<int>(kArrowSize) + 4 + metrics.horizontalAdvance(text_), std::max(20, metrics.height())};
}

void LunarNorthLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  painter.save();
  // Moves the origin to the centre of the arrow's square, 8 from the left at half height, so that
  // the rotation turns the arrow in place. The square is then given from -8 to 8 around it.
  painter.translate(kArrowSize / 2, height() / 2.0);
  painter.rotate(rotation_);  // clockwise on screen, as lunar north is seen
  platform::ui::paintMaterialIcon(painter, QRectF(-kArrowSize / 2, -kArrowSize / 2, kArrowSize, kArrowSize),
                                  "arrow_upward", liveMoonColour(), kArrowSize);
  // Undoes the shift and the rotation; otherwise the text would be turned along with the arrow.
  painter.restore();
  painter.setFont(theme.font(0.85));
  painter.setPen(theme.colors().dimText);
  painter.drawText(QRectF(kArrowSize + 4, 0, width() - kArrowSize - 4, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text_);
}

LiveMoonHeader::LiveMoonHeader(QWidget* parent) : QWidget(parent), north_(new LunarNorthLabel(this)) {
  setObjectName(QStringLiteral("liveMoonHeader"));
  const auto cards = common::appLocalizationsOf(parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* icon = liveMoonLabel(platform::ui::materialIcon("nightlight_round"), platform::ui::materialIconFont(22),
                             liveMoonColour(), this);
  row->addWidget(icon);
  const QString title = QString::fromStdString(cards->message("title_live_moon"));
  auto* titleLabel = liveMoonLabel(title, theme.font(1.15, 700), theme.colors().text, this);
  titleLabel->setObjectName(QStringLiteral("liveMoonTitle"));
  // The title takes all the spare width, which pushes the north label and the info button to the
  // right end.
  row->addWidget(titleLabel, 1);
  row->addWidget(north_);
  row->addWidget(common::buildInfoButton(QString::fromStdString(cards->message("message_about_live_moon")), title, this));
}

// The only part of the header that depends on the snapshot is the north label, so this can be
// called for every frame without rebuilding the row.
void LiveMoonHeader::setSnapshot(const LiveMoonSnapshot& snapshot) {
  north_->setAngles(snapshot.orientation.rotation, snapshot.libration.axisPositionAngle);
}

}  // namespace orvane::planning
