/*
 * Paints the track kinds as rows and closes the sheet with the one tapped. The rows are not child
 * widgets: painting and hit testing both take their boxes from rowRect, so what is drawn and what
 * reacts stay aligned. The sheet stores nothing itself; the chosen value is handed to
 * closeSheetOrPop.
 */
#include "map/selection/ui/tracks/track_kind_sheet.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

#include "common/widgets/dialogs/app_navigation.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using user_data::TrackKind;

struct KindRow {
  TrackKind kind;
  const char* icon;
  const char* label;
};

// The order here is the order on screen. Painting, height and hit testing follow this array, so a
// new row needs only its entry and the array's count raised.
constexpr std::array<KindRow, 3> kRows{{{TrackKind::flight, "flight", "text_airplane"},
                                        {TrackKind::rocket, "rocket_launch", "text_rocket"},
                                        {TrackKind::trail, "hiking", "trk_kind_trail"}}};
constexpr int kTopPadding = 8;

}  // namespace

TrackKindSheet::TrackKindSheet(TrackKind current, QWidget* parent) : QWidget(parent), current_(current) {
  setObjectName("track_kind_sheet");
  setAttribute(Qt::WA_StyledBackground, true);
  setCursor(Qt::PointingHandCursor);
}

// Row 0 starts at y 8, row 1 at 56 and row 2 at 104; sizeHint's height of 160 is these three rows
// plus 8 above and below.
QRect TrackKindSheet::rowRect(int index) const { return {0, kTopPadding + index * kRowHeight, width(), kRowHeight}; }

QSize TrackKindSheet::sizeHint() const { return {360, kTopPadding * 2 + kRowHeight * static_cast<int>(kRows.size())}; }

void TrackKindSheet::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), colors.background);
  for (int i = 0; i < static_cast<int>(kRows.size()); ++i) {
    const KindRow& row = kRows[static_cast<std::size_t>(i)];
    const bool chosen = row.kind == current_;
    const QRect box = rowRect(i);
    platform::ui::paintMaterialIcon(painter, QRectF(box.left() + 16, box.top() + 12, 24, 24), row.icon,
                                    chosen ? colors.accent : colors.dimText, 22);
    QFont font = painter.font();
    font.setWeight(chosen ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(chosen ? colors.accent : colors.text);
    painter.drawText(box.adjusted(56, 0, -56, 0), Qt::AlignVCenter | Qt::AlignLeft, selectionText(this, row.label));
    if (chosen) {
      platform::ui::paintMaterialIcon(painter, QRectF(box.right() - 40, box.top() + 12, 24, 24), "check",
                                      colors.accent, 22);
    }
  }
}

void TrackKindSheet::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < static_cast<int>(kRows.size()); ++i) {
    if (rowRect(i).contains(event->position().toPoint())) {
      // The result is the enum's value, not the row's position, so reordering the rows does not
      // change what a tap means. A release in the padding hits no row and leaves the sheet open.
      common::closeSheetOrPop(this, static_cast<int>(kRows[static_cast<std::size_t>(i)].kind));
      return;
    }
  }
}

}  // namespace orvane::map
