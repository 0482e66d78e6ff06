/*
 * Builds one submission's row in its constructor: icon, title, status and time, and for a rejected
 * submission or one with changes requested a toggle and, when expanded, the reason. The expanded
 * flag is read only during construction. A tap therefore changes nothing in the card itself: it
 * calls onToggle, and a card built with the other value shows the result.
 */
#include "community/feedback/ui/submission_review_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "community/feedback/core/review_reasons.h"
#include "community/feedback/ui/model_icon_thumb.h"
#include "community/feedback/ui/model_review_sheet.h"
#include "community/feedback/ui/submission_texts.h"
#include "platform/ui/material_icons.h"

namespace orvane::community {

namespace {

// How a status is drawn. The key is kept untranslated because the lookup needs a widget, which
// statusLook does not have. Both pointers refer to string literals and stay valid.
struct StatusLook {
  const char* icon;
  QColor colour;
  const char* key;
};

// Three statuses are matched by their text. Any other, "pending" among them, gets the dimmed look
// at the end, so an unknown status reads as pending.
StatusLook statusLook(const std::string& status) {
  const auto& palette = common::currentPalette();
  if (status == "approved") return {"check_circle", common::toQColor(palette.statusGood), "msub_filter_approved"};
  if (status == "rejected") return {"cancel", common::toQColor(palette.statusBad), "msub_filter_rejected"};
  if (status == "changes_requested") return {"info", common::toQColor(palette.statusCaution), "mreview_changes"};
  return {"schedule", common::toQColor(palette.dimText), "msub_pending"};
}

// Sets the object name only when one is given. The colour is written as #rrggbb, without its
// alpha.
QLabel* coloured(const QString& text, const QColor& colour, const QString& objectName = {}) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  if (!objectName.isEmpty()) label->setObjectName(objectName);
  return label;
}

}  // namespace

// The one test behind the toggle, the reason box and the reaction to taps, which keeps the three
// in step.
bool SubmissionReviewCard::needsReason(const ModelSubmission& submission) {
  return submission.status == "rejected" || submission.status == "changes_requested";
}

// Stores the outcome of needsReason because the submission is only a reference and is not kept,
// while mouseReleaseEvent needs the answer later.
SubmissionReviewCard::SubmissionReviewCard(const ModelSubmission& submission, bool expanded,
                                           std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), needsReason_(needsReason(submission)), onToggle_(std::move(onToggle)) {
  setObjectName(QString::fromStdString(submission.markerId));
  const auto& palette = common::currentPalette();
  const QColor dim = common::toQColor(palette.dimText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 0);
  auto* header = new QHBoxLayout;
  auto* iconBox = new QFrame;
  iconBox->setObjectName("submissionIconBox");
  // Selected by object name, so the fill and the rounding stay on the box and do not reach the
  // thumbnail inside.
  iconBox->setStyleSheet(QStringLiteral("QFrame#submissionIconBox { background: %1; border-radius: 10px; }")
                             .arg(common::toQColor(palette.surfaceAlt).name()));
  auto* iconLayout = new QVBoxLayout(iconBox);
  iconLayout->setContentsMargins(4, 4, 4, 4);
  iconLayout->addWidget(new ModelIconThumb(submission.iconId));
  header->addWidget(iconBox, 0, Qt::AlignTop);

  auto* details = new QVBoxLayout;
  details->setSpacing(2);
  // A submission without a name shows a general title instead of an empty line.
  auto* title = new QLabel(submission.name.empty() ? common::viewMessage(this, "mreview_my_submissions")
                                                   : QString::fromStdString(submission.name));
  title->setObjectName("submissionTitle");
  QFont bold = title->font();
  bold.setWeight(QFont::DemiBold);
  title->setFont(bold);
  details->addWidget(title);
  const StatusLook look = statusLook(submission.status);
  auto* statusRow = new QHBoxLayout;
  auto* glyph = coloured(platform::ui::materialIcon(look.icon), look.colour);
  // The label's text is a glyph of the icon font, so it needs that font to be drawn as an icon.
  glyph->setFont(platform::ui::materialIconFont(16));
  statusRow->addWidget(glyph);
  statusRow->addWidget(coloured(common::viewMessage(this, look.key), look.colour, "submissionStatus"));
  const auto shown = submission.displayTime();
  // When no time is known, the text says which one is lacking: the submission time while the
  // submission is pending, the review time afterwards.
  const QString time = shown ? submissionTimeText(*shown)
                             : common::viewMessage(this, submission.isPending() ? "msub_submission_time_unknown"
                                                                                : "msub_review_time_unknown");
  statusRow->addWidget(coloured(QStringLiteral("· ") + time, dim, "submissionTime"));
  statusRow->addStretch();
  details->addLayout(statusRow);
  // Says what the time above stands for. A pending submission always gets the submitted caption,
  // even if showsModifiedTime() holds; an approved one has a caption only when it does.
  if (submission.isPending() || submission.showsModifiedTime()) {
    auto* caption = coloured(
        common::viewMessage(this, submission.isPending() ? "msub_submitted_time" : "udl_sort_modified"), dim,
        "submissionTimeCaption");
    QFont small = caption->font();
    scaleFont(small, 0.85);
    caption->setFont(small);
    details->addWidget(caption);
  }
  header->addLayout(details, 1);
  if (needsReason_) {
    toggle_ = new QToolButton;
    toggle_->setObjectName("submissionReasonToggle");
    toggle_->setToolTip(common::viewMessage(this, "msub_reason"));
    toggle_->setFont(platform::ui::materialIconFont(22));
    toggle_->setText(platform::ui::materialIcon(expanded ? "keyboard_arrow_down" : "chevron_left"));
    toggle_->setAutoRaise(true);
    // The button accepts its own left clicks, so they do not travel on to mouseReleaseEvent and
    // one click toggles once.
    connect(toggle_, &QToolButton::clicked, this, [this] {
      if (onToggle_) onToggle_();
    });
    header->addWidget(toggle_, 0, Qt::AlignTop);
  }
  layout->addLayout(header);

  // The expanded flag alone is not enough: for a submission that needs no reason it is ignored.
  if (expanded && needsReason_) {
    auto* box = new QFrame;
    box->setObjectName("submissionReasonBox");
    // The order matters: "border: none" clears all four sides first, then the left line is added.
    // The other way round the line would be lost.
    box->setStyleSheet(QStringLiteral("QFrame#submissionReasonBox { border: none; border-left: 2px solid %1; }")
                           .arg(common::toQColor(palette.border).name()));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 2, 0, 2);
    auto* heading = coloured(common::viewMessage(this, "msub_reason"), dim);
    QFont small = heading->font();
    scaleFont(small, 0.85);
    heading->setFont(small);
    column->addWidget(heading);
    // The presence test comes first, so an absent code is never dereferenced. A code that is not
    // recognised counts as unknown, and the free text is shown in its place.
    const bool known = submission.reasonCode && isReviewReasonCode(*submission.reasonCode);
    auto* reason = new QLabel(known ? reviewReasonLabel(this, *submission.reasonCode)
                                    : QString::fromStdString(submission.reason));
    reason->setObjectName("submissionReason");
    reason->setWordWrap(true);
    reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(reason);
    // The note only accompanies a recognised code; beside a free text reason it is left out.
    if (known && !submission.reasonNote.empty()) {
      auto* note = coloured(QString::fromStdString(submission.reasonNote), dim, "submissionReasonNote");
      note->setWordWrap(true);
      note->setTextInteractionFlags(Qt::TextSelectableByMouse);
      column->addWidget(note);
    }
    // Sets the reason in from the left. With a thumbnail kSize wide, the icon box measures kSize +
    // 8 including its margins of 4, so the reason starts at least 8 beyond its right edge.
    auto* indent = new QHBoxLayout;
    indent->addSpacing(ModelIconThumb::kSize + 16);
    indent->addWidget(box, 1);
    layout->addLayout(indent);
  }
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(common::toQColor(common::faintBorder()).name()));
  layout->addWidget(divider);
}

void SubmissionReviewCard::mouseReleaseEvent(QMouseEvent* event) {
  // Only a submission with a reason reacts to a tap on its header.
  if (needsReason_ && event->button() == Qt::LeftButton && onToggle_) onToggle_();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::community
