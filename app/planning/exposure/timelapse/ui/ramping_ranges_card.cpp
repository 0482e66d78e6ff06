/*
 * Shows the ramping limits as a header plus one of two bodies, chosen in the constructor by
 * editorOpen: the caller's editor, or three summary rows. A click on the header travels from
 * ToggleRow to the caller's onToggle and changes nothing in the card itself, so the owner has to
 * build a new card with editorOpen flipped. header_ and action_ are set before the two bodies
 * part, so their accessors work in both states.
 */
#include "planning/exposure/timelapse/ui/ramping_ranges_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The header row: the whole row is the toggle.
class ToggleRow : public QWidget {
 public:
  ToggleRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The click counts on release and only inside the row, so dragging off before letting go
    // cancels it. The labels on the row leave mouse events unhandled, so clicks on them arrive
    // here too.
    if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

RangeSummaryRow::RangeSummaryRow(const std::string& label, const std::string& value, bool lastRow, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("rangeSummaryRow"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, lastRow ? 0 : 7);
  label_ = new QLabel(qs(label), this);
  label_->setFixedWidth(76);
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  value_ = new QLabel(qs(value), this);
  value_->setFont(theme.font(1.0, 500));
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  value_->setWordWrap(true);
  row->addWidget(label_);
  row->addWidget(value_, 1);
}

// Both texts are read back from the labels, so there is no second copy to keep in step.
QString RangeSummaryRow::label() const { return label_->text(); }
QString RangeSummaryRow::value() const { return value_->text(); }

RampingRangesCard::RampingRangesCard(RampingRangesCardInputs inputs, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("rampingRangesCard"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  // The id selector keeps the background and border to the card; a bare rule would pass on to the
  // child widgets and frame the labels too. It depends on the object name set above.
  setStyleSheet(QStringLiteral("#rampingRangesCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(colors.surface.name(), colors.border.name()));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(8);

  header_ = new ToggleRow(inputs.onToggle, this);
  header_->setObjectName(QStringLiteral("rampingRangesHeader"));
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(platform::ui::materialIcon("tune"), header_);
  icon->setFont(platform::ui::materialIconFont(theme.textSize(1.2)));
  auto* title = new QLabel(qs(texts.adaptiveTlRampingRanges()), header_);
  title->setFont(theme.font(1.0, 600));
  action_ = new QLabel(qs(inputs.editorOpen ? texts.actionDone() : texts.adaptiveTlAdjust()), header_);
  action_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.accent.name()));
  auto* arrow = new QLabel(platform::ui::materialIcon(inputs.editorOpen ? "expand_more" : "chevron_right"), header_);
  arrow->setFont(platform::ui::materialIconFont(theme.textSize(1.2)));
  arrow->setStyleSheet(QStringLiteral("color: %1;").arg(colors.accent.name()));
  headerRow->addWidget(icon);
  headerRow->addWidget(title, 1);
  headerRow->addWidget(action_);
  headerRow->addWidget(arrow);
  column->addWidget(header_);

  if (inputs.editorOpen) {
    if (inputs.buildEditor) {
      // A builder may return null, which leaves the space below the header empty. Adding the
      // editor to the layout makes it a child of the card, so it is destroyed with the card.
      if (QWidget* editor = inputs.buildEditor(this)) column->addWidget(editor);
    }
    return;
  }
  // The rows keep their own gaps.
  auto* rows = new QVBoxLayout;
  // Without an explicit value this layout would inherit the column's spacing of 8, and the gaps
  // between rows would be 7 + 8 = 15 instead of 7.
  rows->setSpacing(0);
  rows->addWidget(new RangeSummaryRow(texts.adaptiveTlRangeShutter(),
                                      shutterRangeSummary(texts, inputs.values, inputs.intervalSeconds), false, this));
  rows->addWidget(new RangeSummaryRow(texts.textAperture(), apertureRangeSummary(texts, inputs.values), false, this));
  rows->addWidget(new RangeSummaryRow(texts.adaptiveTlRangeIso(), isoRangeSummary(texts, inputs.values), true, this));
  column->addLayout(rows);
}

QString RampingRangesCard::headerActionText() const { return action_->text(); }

}  // namespace orvane::planning
