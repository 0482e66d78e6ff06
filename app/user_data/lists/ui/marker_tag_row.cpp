/*
 * Builds the row of one tag from its inputs, dimmed and with an extra line when the tag is hidden
 * on the map, and passes clicks on through callbacks. The look is fixed at construction, so a
 * changed state needs a new row.
 */
#include "user_data/lists/ui/marker_tag_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

MarkerTagRow::MarkerTagRow(const QWidget* context, Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("markerTagRow");
  setCursor(Qt::PointingHandCursor);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  const bool shown = inputs_.shownOnMap;
  const QColor ink = shown ? colors.text : colors.dimText;
  const QString inkStyle = QString("color: %1;").arg(ink.name());

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 6, 6);
  row->setSpacing(12);
  auto* icon = new QLabel(this);
  icon->setObjectName("tagIcon");
  icon->setPixmap(platform::ui::materialIconPixmap("sell", ink, 22, devicePixelRatioF()));
  row->addWidget(icon);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto* title = new QLabel(QString::fromStdString(inputs_.tag), this);
  title->setObjectName("tagTitle");
  title->setStyleSheet(inkStyle);
  texts->addWidget(title);
  if (!shown) {
    auto* subtitle = new QLabel(common::viewMessage(context, "udl_hidden_on_map"), this);
    subtitle->setObjectName("tagSubtitle");
    subtitle->setStyleSheet(QString("color: %1;").arg(colors.dimText.name()));
    texts->addWidget(subtitle);
  }
  row->addLayout(texts, 1);

  // Groups the digits by the context's locale: 1234 reads "1,234" in US English.
  const QLocale locale(QString::fromStdString(common::formatContextOf(context).localeName));
  auto* count = new QLabel(locale.toString(inputs_.markerCount), this);
  count->setObjectName("tagCount");
  count->setStyleSheet(shown ? QString() : inkStyle);
  row->addWidget(count);

  auto* eye = new QToolButton(this);
  eye->setObjectName("tagEye");
  eye->setAutoRaise(true);
  eye->setIcon(platform::ui::materialQIcon(shown ? "visibility" : "visibility_off",
                                           shown ? colors.accent : colors.dimText, 22));
  eye->setToolTip(common::viewMessage(context, shown ? "udl_hide_on_map" : "action_show_on_map"));
  // Reports the opposite of the state the row was built with and leaves inputs_ alone. A shown tag
  // reports false, and does so again on a second click until the row is replaced.
  connect(eye, &QToolButton::clicked, this, [this] {
    if (inputs_.onShownOnMapChanged) inputs_.onShownOnMapChanged(!inputs_.shownOnMap);
  });
  eye_ = eye;
  row->addWidget(eye);
}

// A tap counts on release and only inside the row, so dragging out before letting go cancels it.
// The eye button handles its own clicks, which therefore do not open the tag.
void MarkerTagRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && inputs_.onTap) {
    inputs_.onTap();
    // Returns without touching the row again, as the callback may open a page in place of the one
    // that holds it.
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::user_data
