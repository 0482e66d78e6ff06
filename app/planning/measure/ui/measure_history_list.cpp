/*
 * Lays out saved measurements as clickable rows, with a notice when there are none or when the
 * needed photo picker is unavailable, and an optional button for loading a photo. The widgets are
 * built once, in the constructors, from the given sessions and callbacks. Nothing here changes the
 * history itself: opening, deleting and photo loading go out through the callbacks, so a changed
 * history needs a new list.
 */
#include "planning/measure/ui/measure_history_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QLabel* dimLine(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  label->setFont(theme.font(0.85));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  label->setPalette(palette);
  return label;
}

// Labels draw their text with WindowText and tool buttons with ButtonText, so setting both lets
// one helper serve the icon, the title and the delete button.
void colour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

}  // namespace

MeasureHistoryRow::MeasureHistoryRow(const MeasureSession& session, const MeasureHistorySubtitle& subtitle,
                                     std::function<void()> open, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), open_(std::move(open)) {
  setObjectName(QString::fromStdString("history." + session.id));
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 6, 0, 6);
  row->setSpacing(0);

  auto* icon = new QLabel(platform::ui::materialIcon("straighten"), this);
  icon->setFont(platform::ui::materialIconFont(theme.textSize() + 4));
  colour(icon, theme.colors().dimText);
  row->addWidget(icon);
  row->addSpacing(12);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* title = new QLabel(titleOf(this, session), this);
  title->setObjectName("historyTitle");
  title->setFont(theme.font(1.0, 700));
  title->setWordWrap(true);
  colour(title, theme.colors().text);
  const QString dateTime = dateTimeOf(this, session);
  // The caller's subtitle wins when it returns a text. Without a function, or when it returns
  // none, the line is made of the count of measured lines, a dot and the date with the time.
  std::optional<QString> built = subtitle ? subtitle(session, dateTime) : std::nullopt;
  if (!built) {
    built = viewMessage(this, "measure_history_count", {{"count", measuredLineCount(session)}}) +
            QStringLiteral("  ·  ") + dateTime;
  }
  QLabel* subtitleLabel = dimLine(*built, this, "historySubtitle");
  // At most two lines each; the rest is cut.
  title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2);
  // The limit comes from the label's font metrics, so the font must be set before this: with a
  // line spacing of 18 pixels the label stops at 36.
  subtitleLabel->setMaximumHeight(subtitleLabel->fontMetrics().lineSpacing() * 2);
  texts->addWidget(title);
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);

  auto* close = new QToolButton(this);
  close->setObjectName("deleteSession");
  close->setAutoRaise(true);
  close->setText(platform::ui::materialIcon("close"));
  close->setFont(platform::ui::materialIconFont(theme.textSize() + 2));
  close->setToolTip(viewMessage(this, "action_delete"));
  colour(close, theme.colors().dimText);
  // The button handles its own left click, so deleting does not also open the row through
  // mouseReleaseEvent().
  connect(close, &QToolButton::clicked, this, [remove = std::move(remove)] {
    if (remove) remove();
  });
  row->addWidget(close);
}

// An empty name counts as no name, but a label is used whenever it is present, even when empty. A
// session with an empty name and the label Roof is titled Roof.
QString MeasureHistoryRow::titleOf(const QWidget* view, const MeasureSession& session) {
  if (session.name && !session.name->empty()) return QString::fromStdString(*session.name);
  if (session.label) return QString::fromStdString(*session.label);
  return viewMessage(view, "measure_history_untitled");
}

QString MeasureHistoryRow::dateTimeOf(const QWidget* view, const MeasureSession& session) {
  const common::FormatContext context = common::viewFormatContext(view);
  const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(session.timeMs);
  return QString::fromStdString(common::formatDisplayDate(context, time) + " " +
                                common::formatClockTime(context, time));
}

// A press that is dragged out of the row and released elsewhere opens nothing, since the release
// position must lie inside.
void MeasureHistoryRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && open_) open_();
  QWidget::mouseReleaseEvent(event);
}

MeasureHistoryList::MeasureHistoryList(MeasureHistoryListParams params, QWidget* parent) : QWidget(parent) {
  setObjectName("measureHistoryList");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // When a photo is needed and no picker is available, the notice is the whole list: the sessions
  // and the load button are left out.
  if (params.needsPhoto && !params.photoPickerAvailable) {
    column->addWidget(dimLine(viewMessage(this, "measure_photo_unavailable"), this, "photoUnavailable"));
    return;
  }
  if (params.sessions.empty()) {
    column->addWidget(dimLine(viewMessage(this, "measure_history_empty"), this, "historyEmpty"));
    column->addSpacing(12);
  }
  // The parameter object ends with the constructor, so each row's callbacks hold their own copies
  // of the function and the session.
  for (const MeasureSession& session : params.sessions) {
    column->addWidget(new MeasureHistoryRow(
        session, params.subtitle, [open = params.open, session] { if (open) open(session); },
        [remove = params.remove, session] { if (remove) remove(session); }, this));
  }
  // An empty loadPhoto ends the build here, so the click handler below can call it without a
  // check.
  if (!params.loadPhoto) return;
  column->addSpacing(4);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* load = new QPushButton(viewMessage(this, "measure_load_photo"), this);
  const int iconSize = static_cast<int>(theme.textSize() + 4);
  load->setIcon(QIcon(platform::ui::materialIconPixmap("add_photo_alternate", theme.colors().accent, iconSize,
                                                       devicePixelRatioF())));
  load->setIconSize(QSize(iconSize, iconSize));
  load->setObjectName("loadPhoto");
  load->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  load->setFont(theme.font(1.0));
  // The border colour is written with its alpha, which a plain name() would drop.
  load->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 14px; color: %2; padding: 8px; }")
                          .arg(theme.colors().accentBorder.name(QColor::HexArgb), theme.colors().accent.name()));
  connect(load, &QPushButton::clicked, this, [loadPhoto = std::move(params.loadPhoto)] { loadPhoto(); });
  column->addWidget(load);
}

}  // namespace orvane::planning
