/*
 * Builds a centred column for a list without rows: an icon, a title and, where there are no
 * tracks, a body text. Everything is set up once in the constructor from the parent's theme and
 * messages, so another kind needs a new widget.
 */
#include "map/selection/ui/tracks/track_list_empty_states.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

TrackListEmptyState::TrackListEmptyState(Kind kind, QWidget* parent) : QWidget(parent) {
  setObjectName(kind == Kind::noTracks ? "trackListEmpty" : "trackListNoMatches");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 0, 40, 0);
  column->setSpacing(0);
  // This stretch of 1 against the closing stretch of 2 leaves a third of the spare height above
  // the content: of 300 spare units, 100 go above and 200 below.
  column->addStretch(1);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap(kind == Kind::noTracks ? "timeline" : "filter_alt_off",
                                                   colors.dimText, 48, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  column->addSpacing(16);
  title_ = new QLabel(common::viewMessage(parent, kind == Kind::noTracks ? "trk_empty_title" : "trk_empty_filtered_title"),
                      this);
  title_->setObjectName("trackListEmptyTitle");
  title_->setFont(theme.font(1.15, 600));
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(title_);
  // How to import is no help when tracks exist but are filtered out, so that kind has no body.
  if (kind == Kind::noTracks) {
    column->addSpacing(8);
    auto* body = new QLabel(common::viewMessage(parent, "trk_empty_body_import"), this);
    body->setObjectName("trackListEmptyBody");
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    body->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
    column->addWidget(body);
  }
  column->addStretch(2);
}

}  // namespace orvane::map
