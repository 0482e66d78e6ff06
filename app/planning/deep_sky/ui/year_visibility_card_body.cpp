/*
 * Builds the card from small widgets that are filled once in their constructors and have no
 * setters, so a changed state needs a new body. The body puts the title in a tappable frame, then
 * adds either a status line or the content with chart and summary, depending on whether it was
 * given a year.
 */
#include "planning/deep_sky/ui/year_visibility_card_body.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/ui/hours_per_night_chart.h"
#include "planning/deep_sky/ui/ink_frame.h"
#include "planning/deep_sky/ui/themed_icon.h"
#include "planning/deep_sky/ui/year_visibility_texts.h"

namespace orvane::planning {

namespace {

// These two are passed as functions, not colours, so the widgets that take them can look the
// colour up in the theme current at that time.
QColor accent(const platform::ui::ThemeColors& colors) { return colors.accent; }
QColor dim(const platform::ui::ThemeColors& colors) { return colors.dimText; }

}  // namespace

YearVisibilityCardTitle::YearVisibilityCardTitle(int year, QWidget* parent)
    : QWidget(parent),
      title_(common::viewMessage(parent ? parent : this, "annual_visibility_title",
                                 {{"year", std::to_string(year)}})) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new ThemedIcon("calendar_month", 18, accent), 0, Qt::AlignVCenter);
  // The text has the row's only stretch, so it takes the spare width and pushes the chevron to the
  // end edge.
  row->addWidget(new common::ThemedText(title_, {.weight = 700, .maxLines = 2}), 1, Qt::AlignVCenter);
  row->addWidget(new ThemedIcon(chevronTowardsEnd(parent ? parent : this), 20, dim), 0, Qt::AlignVCenter);
}

YearVisibilityStatusText::YearVisibilityStatusText(bool failed, QWidget* parent)
    : QWidget(parent),
      text_(common::viewMessage(parent ? parent : this,
                                failed ? "annual_visibility_failed" : "annual_visibility_calculating")) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 4);
  column->addWidget(new common::ThemedText(text_, {.sizeFactor = 0.85, .color = dim}));
}

YearVisibilityCardContent::YearVisibilityCardContent(YearVisibilityPtr visibility, QWidget* parent)
    : QWidget(parent), chart_(new HoursPerNightChart(true, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  chart_->setVisibility(visibility);
  column->addWidget(chart_);
  // The summary stays empty for a null year; the body below does not build this widget in that
  // case.
  if (visibility) summary_ = yearVisibilitySummaryLine(this, *visibility);
  column->addWidget(new common::ThemedText(summary_, {.sizeFactor = 0.85, .color = dim}));
}

YearVisibilityCardBody::YearVisibilityCardBody(YearVisibilityPtr visibility, int year, bool failed,
                                               std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  frame_ = new InkFrame(std::move(onOpen), {.framed = true, .radius = 12, .padding = {12, 10, 12, 10}}, this);
  frame_->setObjectName(QStringLiteral("yearVisibilityCard"));
  outer->addWidget(frame_);
  QVBoxLayout* column = frame_->column();
  column->setSpacing(8);
  column->addWidget(new YearVisibilityCardTitle(year, this));
  // Returning here leaves content_ null, which is why chart() and summary() test it and give null
  // and an empty string while the status line shows.
  if (!visibility) {
    column->addWidget(new YearVisibilityStatusText(failed, this));
    return;
  }
  // The pointer is moved from here, so a later use of the year in this constructor would have to
  // come before this line.
  content_ = new YearVisibilityCardContent(std::move(visibility), this);
  column->addWidget(content_);
}

HoursPerNightChart* YearVisibilityCardBody::chart() const { return content_ ? content_->chart() : nullptr; }

QString YearVisibilityCardBody::summary() const { return content_ ? content_->summary() : QString(); }

}  // namespace orvane::planning
