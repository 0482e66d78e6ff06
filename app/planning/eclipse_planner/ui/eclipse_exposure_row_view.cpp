#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/context/engine_date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The shares of the row's width: phase, EV, shutter, aperture, ISO.
constexpr int kColumnStretch[] = {5, 2, 3, 3, 2};

QLabel* cell(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(alignment);
  return label;
}

void addCells(QHBoxLayout* line, const std::vector<QWidget*>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) line->addWidget(cells[i], kColumnStretch[i]);
}

}  // namespace

EclipseExposureTableHeader::EclipseExposureTableHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseExposureTableHeader"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(18, 4, 18, 4);
  std::vector<QWidget*> cells = {cell(common::viewMessage(this, "text_phase"), this, Qt::AlignLeft | Qt::AlignVCenter),
                                 cell(QStringLiteral("EV"), this), cell(common::viewMessage(this, "text_shutter"), this),
                                 cell(common::viewMessage(this, "text_aperture"), this),
                                 cell(common::viewMessage(this, "text_iso"), this)};
  for (QWidget* c : cells) {
    c->setFont(theme.font(0.72, 700));
    c->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  }
  addCells(line, cells);
}

EclipseExposureRowView::EclipseExposureRowView(const Inputs& inputs, QWidget* parent)
    : QWidget(parent), current_(inputs.current) {
  setObjectName(QStringLiteral("eclipseExposureRow"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  const auto& row = inputs.row;
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(18, 6, 18, 6);
  if (inputs.disc) {
    inputs.disc->setParent(this);
    line->addWidget(inputs.disc);
  }
  auto* phase = new QWidget(this);
  auto* phaseColumn = new QVBoxLayout(phase);
  phaseColumn->setContentsMargins(0, 0, 0, 0);
  phaseColumn->setSpacing(0);
  label_ = new QLabel(QString::fromStdString(row.label.value_or("")), phase);
  label_->setWordWrap(true);
  label_->setFont(theme.font(0.85, 700));
  auto* time = new QLabel(
      QString::fromStdString(common::formatTimeWithSeconds(common::formatContextOf(parent != nullptr ? parent : this),
                                                           common::displayClockAt(base::ZonedDateTime(row.time)))),
      phase);
  time->setFont(theme.font(0.72));
  time->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  phaseColumn->addWidget(label_);
  phaseColumn->addWidget(time);
  auto* ev = cell(QString::fromStdString(common::formatNumberTrimmed(std::round(row.ev * 10) / 10)), this);
  shutter_ = cell(QString::fromStdString(common::formatExposureTime(row.exposure.shutterSeconds)), this);
  aperture_ = cell(QStringLiteral("f/") + QString::fromStdString(common::formatNumberTrimmed(row.exposure.fNumber)), this);
  iso_ = cell(QString::number(row.exposure.iso), this);
  const QColor ink = inputs.changes.belowHorizon ? colors.dimText : (inputs.current ? colors.accent : colors.text);
  for (QLabel* c : {label_, ev, shutter_, aperture_, iso_}) c->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
  ev->setFont(theme.font(0.85));
  shutter_->setFont(theme.font(0.85, inputs.changes.shutterChanged ? 800 : 400));
  aperture_->setFont(theme.font(0.85, inputs.changes.apertureChanged ? 800 : 400));
  iso_->setFont(theme.font(0.85, inputs.changes.isoChanged ? 800 : 400));
  addCells(line, {phase, ev, shutter_, aperture_, iso_});
  if (inputs.current) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#eclipseExposureRow { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(colors.accentSoft.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
  }
}

QString EclipseExposureRowView::labelText() const { return label_->text(); }
QString EclipseExposureRowView::shutterText() const { return shutter_->text(); }
QString EclipseExposureRowView::apertureText() const { return aperture_->text(); }
QString EclipseExposureRowView::isoText() const { return iso_->text(); }

}  // namespace orvane::planning
