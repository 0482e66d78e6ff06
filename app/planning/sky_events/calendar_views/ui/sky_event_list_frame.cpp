/*
 * Finds the frame that an enclosing view provides for the sky event list, and builds the icon
 * shown when the list is empty.
 */
#include "planning/sky_events/calendar_views/ui/sky_event_list_frame.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

SkyEventListFrame* findSkyEventListFrame(const QWidget* context) {
  return platform::ui::findScope<SkyEventListFrame>(context);
}

SkyEventListEmptyView::SkyEventListEmptyView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("agenda.empty"));
  auto* column = new QVBoxLayout(this);
  auto* icon = new QLabel(this);
  // The device pixel ratio is passed along so the icon can suit high-density screens.
  icon->setPixmap(platform::ui::materialIconPixmap("event_busy", platform::ui::Theme::of(this).colors().dimText, 40,
                                                   devicePixelRatioF()));
  // Equal stretches above and below keep the icon vertically centred.
  column->addStretch(1);
  column->addWidget(icon, 0, Qt::AlignCenter);
  column->addStretch(1);
}

}  // namespace orvane::planning
