/*
 * Shows a mount's tracking figures as a grid of labels. The constructor first has
 * mountReadoutTable turn the run and the target states into formatted rows, then only lays out
 * what that table holds. Row 0 is the header and column 0 the axis names. The offset column and
 * the message below the grid appear only when the table asks for them, and cell() reads labels
 * back by position.
 */
#include "aerospace/rockets/ui/mount_track_readout.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

QString axisLabel(const l10n::cards::Messages& messages, MountReadoutAxis axis) {
  switch (axis) {
    case MountReadoutAxis::altitude: return QString::fromStdString(messages.mountTrackingAxisAltitude());
    case MountReadoutAxis::azimuth: return QString::fromStdString(messages.mountTrackingAxisAzimuth());
    case MountReadoutAxis::declination: return QString::fromStdString(messages.textDec());
    case MountReadoutAxis::rightAscension: return QString::fromStdString(messages.textRa());
  }
  // Reached only for an axis outside the listed values, which gets an empty label.
  return {};
}

QLabel* textCell(const QString& text, const QColor& colour, const QFont& font, Qt::Alignment alignment,
                 QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  // The baseline flag is added to the horizontal alignment the caller passes, so callers give only
  // left or right.
  label->setAlignment(alignment | Qt::AlignBaseline);
  return label;
}

}  // namespace

MountTrackReadout::MountTrackReadout(const equipment::MountTrackRun& run, const equipment::TrajectoryPoint& state,
                                     const std::optional<equipment::TrajectoryPoint>& otherState, double speed,
                                     QWidget* parent)
    : QWidget(parent), table_(mountReadoutTable(run, state, otherState, speed)) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto cardsCatalogue = common::appLocalizationsOf(this);
  const auto vivizCatalogue = common::appMessagesOf(this);
  const l10n::cards::Messages cards(*cardsCatalogue);
  const l10n::viviz::Messages viviz(*vivizCatalogue);
  const QFont labelFont = theme.font(0.85, 500);
  // Qt 6.4 has no OpenType feature switch; the body font's digits share one
  // width, which gives the tabular figures the values need.
  const QFont valueFont = theme.font(0.85, 600);
  // One colour serves the whole offset column: once the table is marked as diverged, every offset
  // shown turns to the bad-status colour.
  const QColor offsetColour = table_.diverged ? colours.statusBad : colours.text;
  const Qt::Alignment right = Qt::AlignRight;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(4);
  // The label column takes its widest label; the numbers share the rest.
  grid->setColumnStretch(0, 0);
  // The corner above the axis names holds a label with empty text, so cell(0, 0) gives a label and
  // not null.
  grid->addWidget(textCell({}, colours.dimText, labelFont, Qt::AlignLeft, this), 0, 0);
  grid->addWidget(textCell(QString::fromStdString(viviz.textPosition()), colours.dimText, labelFont, right, this), 0, 1);
  grid->addWidget(
      textCell(QString::fromStdString(cards.mountTrackingColumnRate()), colours.dimText, labelFont, right, this), 0, 2);
  if (table_.showsOffsets) {
    grid->addWidget(textCell(QString::fromStdString(cards.mountTrackingColumnOffset()), colours.dimText, labelFont,
                             right, this),
                    0, 3);
  }
  // Data rows start below the header, so a table of two axes fills grid rows 1 and 2.
  int row = 1;
  for (const MountReadoutRow& line : table_.rows) {
    grid->addWidget(textCell(axisLabel(cards, line.axis), colours.dimText, labelFont, Qt::AlignLeft, this), row, 0);
    grid->addWidget(textCell(QString::fromStdString(line.position), colours.text, valueFont, right, this), row, 1);
    grid->addWidget(textCell(QString::fromStdString(line.rate), colours.text, valueFont, right, this), row, 2);
    // A line without an offset leaves its place in the grid empty even when the column is shown,
    // and cell() then returns null there.
    if (table_.showsOffsets && line.offset) {
      grid->addWidget(textCell(QString::fromStdString(*line.offset), offsetColour, valueFont, right, this), row, 3);
    }
    ++row;
  }
  column->addLayout(grid);
  // diverged_ is set only in this branch; otherwise it keeps its null default.
  if (table_.diverged) {
    diverged_ = textCell(QString::fromStdString(cards.mountTrackingHorizonDiverged()), colours.statusBad,
                         theme.font(0.85, 600), Qt::AlignLeft, this);
    diverged_->setWordWrap(true);
    column->addWidget(diverged_);
  }
}

// The grid is found by searching the widget's children, which works because it is the only
// QGridLayout made here. A row or column past the end, or a place with no label, gives null.
// Without the offset column, column 3 is past the end.
QLabel* MountTrackReadout::cell(int row, int column) const {
  auto* grid = findChild<QGridLayout*>();
  if (!grid || row >= grid->rowCount() || column >= grid->columnCount()) return nullptr;
  auto* item = grid->itemAtPosition(row, column);
  return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

}  // namespace orvane::aerospace
