/*
 * Shows the Bortle class on one line cut to the label's width. refresh() derives the whole text
 * from the shared SkyglowLayerState and keeps it in full_; resizeEvent only cuts full_ again for
 * the new width.
 */
#include "planning/skyglow/ui/skyglow_bortle_readout.h"

#include <QFontMetrics>

#include "common/l10n/view_message.h"
#include "common/sky/core/bortle_class.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

QString skyglowBortleReadoutText(const QObject* context, std::optional<double> brightness) {
  const QString value = !brightness || *brightness == -1 ? QStringLiteral("--")
                                                         : QString::number(common::bortleClassOf(*brightness));
  return common::viewMessage(context, "label_bortle_scale") + QStringLiteral(": ") + value;
}

SkyglowBortleReadout::SkyglowBortleReadout(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("skyglowBortleReadout"));
  // With an ignored width the length of the text does not hold the row open, so the label can
  // shrink and the ellipsis takes over.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  brightnessListener_ = SkyglowLayerState::instance().brightness.addListener([this] { refresh(); });
  Theme::repaintOnChange(this, [this] { refresh(); });
  refresh();
}

void SkyglowBortleReadout::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
}

void SkyglowBortleReadout::refresh() {
  const Theme& theme = Theme::of(this);
  setFont(theme.font(0.85, 600));
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  setPalette(palette);
  full_ = skyglowBortleReadoutText(this, SkyglowLayerState::instance().brightness.value());
  setToolTip(full_);
  // Must follow setFont, as fontMetrics() measures with the current font. At width 0 the text is
  // set uncut.
  setText(width() > 0 ? fontMetrics().elidedText(full_, Qt::ElideRight, width()) : full_);
}

}  // namespace orvane::planning
