/*
 * Lets the user choose which aircraft type a track is drawn and sized as. The sheet function
 * awaits the type table from an optional port, then opens a picker whose search text filters the
 * full entry list into a self-painted scroll area. That list knows only row numbers: row 0 is the
 * unknown choice and row n stands for entry n - 1 of whatever is currently listed. A click is
 * translated back to a type code, written to the track index, and followed by clearing the track's
 * own length before the sheet closes. Because the awaits can outlast the widgets, the coroutines
 * hold guarded pointers and test them after resuming.
 */
#include "map/selection/ui/tracks/aircraft_type_picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/tracks/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

// The length every track without a type of its own is sized by.
constexpr double kDefaultAircraftLength = 39.47;

// The code, then the length; a tilde before the length marks an entry that is not exact.
QString typeSubtitle(const user_data::AircraftSizeEntry& entry) {
  return QString::fromStdString(entry.code + (entry.exact ? " · " : " · ~") + common::formatHeight(entry.length, 1));
}

}  // namespace

AircraftTypeList::AircraftTypeList(const user_data::Track& track, std::function<void(int)> onChoose, QWidget* parent)
    : QAbstractScrollArea(parent),
      type_(track.type),
      sized_(track.type.has_value() || track.length.has_value()),
      onChoose_(std::move(onChoose)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Leaves the viewport unfilled, so the sheet's background shows between the painted texts.
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(kRowHeight);
}

void AircraftTypeList::setEntries(std::vector<user_data::AircraftSizeEntry> entries) {
  entries_ = std::move(entries);
  // A new filter result starts at its top. Every change of entries must also renew the range,
  // since the row count decides how far the list can scroll.
  verticalScrollBar()->setValue(0);
  updateScrollRange();
  viewport()->update();
}

// Compares by type code rather than by position, so the mark stays with its type when filtering
// moves the rows. If the filter hides that type, no row is marked.
bool AircraftTypeList::rowSelected(int row) const {
  if (row == 0) return !sized_;
  return type_ && row - 1 < static_cast<int>(entries_.size()) && entries_[static_cast<std::size_t>(row - 1)].code == *type_;
}

QRect AircraftTypeList::rowRect(int row) const {
  return {0, row * kRowHeight - verticalScrollBar()->value(), viewport()->width(), kRowHeight};
}

void AircraftTypeList::updateScrollRange() {
  verticalScrollBar()->setPageStep(viewport()->height());
  // With 10 entries there are 11 rows, 572 pixels in all; a viewport of 400 gives a maximum of
  // 172. The lower bound of 0 covers lists shorter than the viewport.
  verticalScrollBar()->setRange(0, std::max(0, rowCount() * kRowHeight - viewport()->height()));
}

void AircraftTypeList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

void AircraftTypeList::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  // Only rows touching the viewport are painted. Scrolled by 100 in a viewport of 400, first is
  // 100 / 52 = 1 and last is 500 / 52 = 9; the row count caps last at the end of the list.
  const int first = verticalScrollBar()->value() / kRowHeight;
  const int last = std::min(rowCount() - 1, (verticalScrollBar()->value() + viewport()->height()) / kRowHeight);
  const QFont titleFont = theme.font(14.0 / 16.0);
  const QFont subtitleFont = theme.font(12.0 / 16.0);
  for (int row = first; row <= last; ++row) {
    const QRect box = rowRect(row);
    const bool selected = rowSelected(row);
    QString title;
    QString subtitle;
    if (row == 0) {
      title = selectionText(this, "trk_aircraft_unknown");
      subtitle = selectionText(this, "trk_aircraft_unknown_sub",
                               {{"length", common::formatHeight(kDefaultAircraftLength, 1)}});
    } else {
      const auto& entry = entries_[static_cast<std::size_t>(row - 1)];
      title = QString::fromStdString(entry.name);
      subtitle = typeSubtitle(entry);
    }
    // A marked row gives up 20 more pixels for the check icon. In a viewport 420 wide, box.right()
    // is 419, so the text ends at 379 and the icon spans 383 to 401.
    const int textRight = box.right() - (selected ? 40 : 20);
    painter.setFont(titleFont);
    painter.setPen(selected ? colors.accent : colors.text);
    painter.drawText(QRect(20, box.top() + 7, textRight - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, textRight - 20));
    painter.setFont(subtitleFont);
    painter.setPen(colors.dimText);
    painter.drawText(QRect(20, box.top() + 27, textRight - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(subtitleFont).elidedText(subtitle, Qt::ElideRight, textRight - 20));
    if (selected) {
      platform::ui::paintMaterialIcon(painter, QRectF(box.right() - 36, box.top() + 17, 18, 18), "check",
                                      colors.accent, 18);
    }
  }
}

void AircraftTypeList::mouseReleaseEvent(QMouseEvent* event) {
  // The inverse of rowRect: a click at y 30 with the list scrolled by 100 is 130 / 52, row 2.
  // Clicks below the last row are dropped by the check that follows.
  const int row = (event->position().toPoint().y() + verticalScrollBar()->value()) / kRowHeight;
  if (row >= 0 && row < rowCount() && onChoose_) onChoose_(row);
}

AircraftTypePicker::AircraftTypePicker(user_data::Track track, std::vector<user_data::AircraftTypeRow> rows,
                                       QWidget* parent)
    : QWidget(parent), track_(std::move(track)), all_(user_data::buildAircraftSizeEntries(rows)) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QVBoxLayout;
  header->setContentsMargins(20, 16, 20, 4);
  header->setSpacing(4);
  auto* title = new QLabel(selectionText(this, "trk_aircraft_type_title"), this);
  title->setFont(theme.font(17.0 / 16.0, 600));
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  header->addWidget(title);
  auto* body = new QLabel(selectionText(this, "trk_aircraft_type_body", {{"title", track_.title}}), this);
  body->setObjectName(QStringLiteral("aircraftTypeBody"));
  body->setWordWrap(true);
  body->setFont(theme.font(13.0 / 16.0));
  body->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  header->addWidget(body);
  column->addLayout(header);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("aircraftTypeSearch"));
  search_->setPlaceholderText(selectionText(this, "trk_aircraft_search_hint"));
  search_->addAction(platform::ui::materialQIcon("search", colors.dimText, 20), QLineEdit::LeadingPosition);
  auto* searchRow = new QVBoxLayout;
  searchRow->setContentsMargins(16, 8, 16, 8);
  searchRow->addWidget(search_);
  column->addLayout(searchRow);
  QPointer<AircraftTypePicker> self(this);
  list_ = new AircraftTypeList(track_, [self](int row) {
    if (!self) return;
    std::optional<std::string> code;
    // The row refers to the list's filtered entries, not to all_. Row 0 leaves the code empty,
    // which stores no type.
    if (row > 0) code = self->list_->entries()[static_cast<std::size_t>(row - 1)].code;
    // The click handler cannot await, so the coroutine runs on its own after the handler returns.
    platform::runDetached(self->pickAircraftType(std::move(code)));
  }, this);
  list_->setEntries(all_);
  column->addWidget(list_, 1);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Filtering starts from the full set each time, so deleting characters brings rows back.
    list_->setEntries(user_data::filterAircraftEntries(all_, text.toStdString()));
  });
}

// Asks for 70 percent of the window's height. Without a parent the picker is its own window, and
// 800 stands in: 560 pixels.
QSize AircraftTypePicker::sizeHint() const {
  const QWidget* top = window();
  const int height = top && top != this ? top->height() : 800;
  return {420, static_cast<int>(height * 0.7)};
}

QCoro::Task<> AircraftTypePicker::pickAircraftType(std::optional<std::string> code) {
  QPointer<AircraftTypePicker> self(this);
  // Copied before the first await, because the picker and its track_ may be gone when the
  // coroutine resumes; nothing below reads a member.
  const std::string id = track_.id;
  auto typing = user_data::trackIndex().setAircraftType(id, std::move(code));
  co_await std::move(typing);
  // A length of the track's own would otherwise remain beside the new type, so it is cleared for
  // the unknown choice too.
  auto clearing = user_data::trackIndex().setVehicleLength(id, std::nullopt);
  co_await std::move(clearing);
  if (self) common::closeSheetOrPop(self);
}

QCoro::Task<> showAircraftTypeSheet(const QWidget* context, user_data::Track track) {
  QPointer<const QWidget> view(context);
  std::vector<user_data::AircraftTypeRow> rows;
  // The port is optional and its function may be empty even when it is filled, so both are tested;
  // otherwise rows stays empty and the sheet still opens.
  if (trackAircraftTypesPort.filled() && trackAircraftTypesPort.get().loadAircraftTypes) {
    auto loading = trackAircraftTypesPort.get().loadAircraftTypes();
    rows = co_await std::move(loading);
  } else {
    platform::logLine("[tracks] the aircraft type table is not available; only Unknown is offered");
  }
  // The context may have been destroyed while the table loaded. From here on only the guarded
  // pointer is used, not the raw parameter.
  if (!view) co_return;
  // Built under the context, so that its texts come from the context's
  // messages; the sheet's route takes it over.
  QWidget* parent = const_cast<QWidget*>(view.data());
  auto showing = common::showAdaptiveSheet(view, [track = std::move(track), rows = std::move(rows), parent] {
    auto* picker = new AircraftTypePicker(track, rows, parent);
    if (parent) picker->setMinimumHeight(static_cast<int>(parent->window()->height() * 0.7));
    return picker;
  });
  co_await std::move(showing);
}

}  // namespace orvane::map
