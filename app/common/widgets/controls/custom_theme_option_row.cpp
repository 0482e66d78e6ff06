/*
 * Paints a selectable row for the user's own theme: a colour swatch with an edit badge, two lines
 * of text and a tick. Painting works inwards from both sides, with the swatch at the left and the
 * tick at the right, and the text gets what remains between them. Pressing and releasing drive an
 * animation whose value sets the strength of an overlay. Animation steps, palette revisions and
 * theme changes each lead to a repaint.
 */
#include "common/widgets/controls/custom_theme_option_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/settings/theme_state.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/theme_bridge.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr int kPadLeft = 18;
constexpr int kPadTop = 12;
constexpr int kPadRight = 14;
constexpr int kPadBottom = 12;
constexpr int kSwatchGap = 14;
constexpr int kTickGap = 8;
constexpr int kTitleGap = 3;
constexpr double kSwatchRadius = 12.0;
constexpr double kDisc = 20.0;
constexpr double kBadgeIcon = 10.0;
constexpr double kBadgeMargin = 2.0;
}  // namespace

CustomThemeOptionRow::CustomThemeOptionRow(bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      selected_(selected),
      ink_({std::chrono::milliseconds(200), platform::ui::curves::linear}) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // An empty callback is not connected, since calling an empty std::function throws.
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  connect(this, &QAbstractButton::pressed, this, [this] { ink_.forward(); });
  // Reversing on release fades the overlay from the strength it has reached, so a quick tap does
  // not have to finish fading in.
  connect(this, &QAbstractButton::released, this, [this] { ink_.reverse(); });
  inkListener_ = ink_.addListener([this] { update(); });
  // A saved or edited custom palette changes the swatch.
  paletteListener_ = paletteRevision().addListener([this] { update(); });
  platform::ui::Theme::repaintOnChange(this);
}

QSize CustomThemeOptionRow::sizeHint() const {
  const auto& theme = platform::ui::Theme::of(this);
  const QFontMetricsF title(theme.font(1.15, 600));
  const QFontMetricsF caption(theme.font(0.85));
  const double texts = title.height() + kTitleGap + caption.height();
  // The taller of the swatch and the two text lines sets the height. When the 46 px swatch wins,
  // the row is 12 + 46 + 12 = 70 px high.
  const int content = static_cast<int>(std::ceil(std::max<double>(texts, kSwatch)));
  // The 160 is the width asked for the text, which makes the hint 18 + 46 + 14 + 160 + 8 + 23 + 14
  // = 283 px wide.
  return QSize(kPadLeft + kSwatch + kSwatchGap + 160 + kTickGap + kTick + kPadRight, kPadTop + content + kPadBottom);
}

void CustomThemeOptionRow::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The overlay is painted before everything else so that it lies under the swatch and text; at
  // full strength it is 8% of the text colour.
  if (ink_.value() > 0.0) painter.fillRect(rect(), withOpacity(colors.text, 0.08 * ink_.value()));
  const QRectF content = QRectF(rect()).adjusted(kPadLeft, kPadTop, -kPadRight, -kPadBottom);

  // The swatch: the custom palette's own colours, or the current ones with a plus to make one.
  const QRectF swatch(content.left(), content.center().y() - kSwatch / 2.0, kSwatch, kSwatch);
  const auto& custom = customPalette();
  // Swatch colours are kept apart from the current theme's: a custom palette recolours the swatch,
  // while the badge, text and tick stay in the theme in use.
  const platform::ui::ThemeColors swatchColors = custom ? themeColorsOf(*custom) : colors;
  painter.setPen(QPen(swatchColors.border, 1.0));
  painter.setBrush(swatchColors.background);
  painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), kSwatchRadius, kSwatchRadius);
  if (custom) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(swatchColors.accent);
    painter.drawEllipse(swatch.center(), kDisc / 2.0, kDisc / 2.0);
  } else {
    platform::ui::paintMaterialIcon(painter, swatch, "add", colors.dimText, kDisc);
  }
  // The edit badge over the swatch's bottom-right corner.
  const double badge = kBadgeIcon + 2.0 * kBadgeMargin;
  const QRectF badgeBox(swatch.right() - badge, swatch.bottom() - badge, badge, badge);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawEllipse(badgeBox);
  platform::ui::paintMaterialIcon(painter, badgeBox, "edit", colors.accentInk, kBadgeIcon);

  // Title and description.
  const QRectF tick(content.right() - kTick, content.center().y() - kTick / 2.0, kTick, kTick);
  const double textLeft = swatch.right() + kSwatchGap;
  // At the hinted width of 283 px, the tick starts at 246 and the text at 78, so 246 - 8 - 78 =
  // 160 px are left. A narrower row shrinks the text, not the swatch or tick.
  const double textWidth = tick.left() - kTickGap - textLeft;
  const QFont titleFont = theme.font(1.15, 600);
  const QFont captionFont = theme.font(0.85);
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double captionHeight = QFontMetricsF(captionFont).height();
  // Both lines and their gap are centred as one block, so the pair stays level with the swatch and
  // tick.
  const double top = content.center().y() - (titleHeight + kTitleGap + captionHeight) / 2.0;
  // The font must be set before the text is drawn, because the eliding below measures with the
  // painter's current font. The same holds for the caption.
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  painter.drawText(QRectF(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(viewMessage(this, "theme_custom"), Qt::ElideRight,
                                                    static_cast<int>(textWidth)));
  painter.setFont(captionFont);
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(textLeft, top + titleHeight + kTitleGap, textWidth, captionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(viewMessage(this, "theme_custom_description"), Qt::ElideRight,
                                                    static_cast<int>(textWidth)));

  // The tick keeps its place and size in both states, so the text width does not depend on the
  // selection.
  platform::ui::paintMaterialIcon(painter, tick, selected_ ? "check_circle" : "radio_button_unchecked",
                                  selected_ ? colors.accent : colors.dimText, kTick);
}

}  // namespace orvane::common::widgets
