/*
 * Builds a column of tappable track rows, or a single note when there are no tracks. Each row
 * works out once, in its constructor, whether its track can be placed in time, and its subtitle,
 * enabled state, cursor and colours follow from that. Rows paint themselves from the theme at each
 * repaint. A click runs the row's callback, which the list has bound to a copy of that row's
 * track. The selection is fixed at construction, so showing another one takes a new list.
 */
#include "planning/alignment/ui/track_picker_list.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::planning {

namespace {

constexpr int kRowHeight = 56;
constexpr int kInset = 16;
constexpr double kSelectedTint = 0.14;

QString kindIcon(user_data::TrackKind kind) {
  switch (kind) {
    case user_data::TrackKind::flight: return QStringLiteral("flight");
    case user_data::TrackKind::rocket: return QStringLiteral("rocket_launch");
    case user_data::TrackKind::trail: return QStringLiteral("route");
  }
  // Reached only by a value outside the cases above. With no default in the switch, a compiler can
  // still warn when a new kind lacks its case.
  return QStringLiteral("flight");
}

}  // namespace

TrackPickerRow::TrackPickerRow(const user_data::Track& track, const QWidget* messagesFrom, bool selected,
                               std::function<void()> onPick, QWidget* parent)
    : QAbstractButton(parent),
      trackId_(track.id),
      usable_(!user_data::trackLacksTimePlacement(track)),
      selected_(selected),
      icon_(kindIcon(track.kind)) {
  setObjectName(QStringLiteral("trackPickerRow"));
  // The title is kept as the button's own text, which title() and paintEvent read back.
  setText(QString::fromStdString(track.title));
  // A track that cannot be placed in time shows the reason instead of its own subtitle. A usable
  // track without a subtitle gets an empty string, which paintEvent lays out as a single line.
  subtitle_ = usable_ ? QString::fromStdString(track.subtitle.value_or(""))
                      : alignText(messagesFrom, "align_track_needs_time");
  setFixedHeight(kRowHeight);
  setEnabled(usable_);  // only usable rows react to taps
  setCursor(usable_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  connect(this, &QAbstractButton::clicked, this, [onPick = std::move(onPick)] {
    if (onPick) onPick();
  });
}

QSize TrackPickerRow::sizeHint() const { return {320, kRowHeight}; }

void TrackPickerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  // Both tints are translucent and painted before the icon and texts, which stay on top. A
  // selected row that is held down gets both.
  if (selected_) painter.fillRect(rect(), platform::ui::withAlpha(colours.accent, kSelectedTint));
  if (isDown()) painter.fillRect(rect(), platform::ui::withAlpha(colours.text, 0.06));
  const QColor grey = colours.dimText;
  platform::ui::paintMaterialIcon(painter, QRectF(kInset, (height() - 24) / 2.0, 24, 24), icon_.toStdString(),
                                  usable_ ? colours.accent : grey, 24);
  // The text starts after the inset, the 24 icon and a gap of 20, at 60. A selected row gives up
  // 28 more on the right for the 22 check mark and a gap of 6: at width 320 the text ends at 276
  // and the mark starts at 282.
  const int left = kInset + 24 + 20;
  const int right = width() - kInset - (selected_ ? 28 : 0);
  const QFont titleFont = theme.font(1.0, 500);
  const QFont smallFont = theme.font(0.8);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics smallMetrics(smallFont);
  const int smallHeight = subtitle_.isEmpty() ? 0 : smallMetrics.height();
  // Centres the title and subtitle as one block. With heights of 20 and 16 the title starts at (56
  // - 20 - 16) / 2 = 10; without a subtitle it starts at 18.
  int y = (height() - titleMetrics.height() - smallHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(usable_ ? colours.text : grey);
  // Elided to the same width as its rectangle, so a long title ends in an ellipsis before the
  // check mark.
  painter.drawText(QRect(left, y, right - left, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(text(), Qt::ElideRight, right - left));
  y += titleMetrics.height();
  if (!subtitle_.isEmpty()) {
    painter.setFont(smallFont);
    painter.setPen(grey);
    painter.drawText(QRect(left, y, right - left, smallHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     smallMetrics.elidedText(subtitle_, Qt::ElideRight, right - left));
  }
  if (selected_) {
    platform::ui::paintMaterialIcon(painter, QRectF(width() - kInset - 22, (height() - 22) / 2.0, 22, 22), "check",
                                    colours.accent, 22);
  }
}

TrackPickerList::TrackPickerList(const std::vector<user_data::Track>& tracks,
                                 const std::optional<std::string>& currentId, const QWidget* messagesFrom,
                                 std::function<void(const user_data::Track&)> onPick, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("trackPickerList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (tracks.empty()) {
    // note_ is filled only on this path, and the early return leaves rows_ empty, so callers find
    // either a note or rows.
    note_ = alignText(messagesFrom, "align_track_none");
    QLabel* note = buildSheetCentredNote(note_, this);
    note->setContentsMargins(24, 24, 24, 24);
    column->addWidget(note);
    return;
  }
  for (const user_data::Track& track : tracks) {
    // Without a current id, or with one that matches no track, no row is selected. The click
    // handler copies the track because the caller's vector may be gone by then, and copies onPick
    // because moving it would leave the later rows without a callback.
    auto* row = new TrackPickerRow(track, messagesFrom, currentId && *currentId == track.id,
                                   [onPick, track] {
                                     if (onPick) onPick(track);
                                   },
                                   this);
    column->addWidget(row);
    // The list keeps plain pointers for lookup; the rows belong to this widget as their Qt parent.
    rows_.push_back(row);
  }
}

}  // namespace orvane::planning
