/*
 * Builds one row of the review queue wholly in its constructor, from the submission and the busy
 * flag as they are at that moment. Nothing is updated later, so a new status or busy value needs a
 * new card. The status decides which text lines and buttons are made, and the two callbacks are
 * copied into the button handlers.
 */
#include "community/feedback/ui/review_queue_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "community/feedback/ui/model_icon_thumb.h"
#include "community/feedback/ui/model_review_sheet.h"
#include "community/feedback/ui/submission_texts.h"
#include "platform/ui/material_icons.h"

namespace orvane::community {

namespace {

// Returns a label without a parent; it gets one when the layout it joins is attached to the card.
// The colour goes into the style sheet as #rrggbb, so any transparency in it is dropped.
QLabel* textLine(const QString& text, const QColor& colour, bool small = false) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  if (small) {
    QFont font = label->font();
    scaleFont(font, 0.85);
    label->setFont(font);
  }
  return label;
}

}  // namespace

ReviewQueueCard::ReviewQueueCard(const ModelReviewQueueRow& row, bool busy, std::function<void()> onViewOnMap,
                                 std::function<void()> onReview, QWidget* parent)
    : QWidget(parent) {
  const ModelSubmission& submission = row.submission;
  // The marker id in the name lets a single card be found among many.
  setObjectName(QString::fromStdString("reviewQueueCard-" + submission.markerId));
  const auto& palette = common::currentPalette();
  const QColor dim = common::toQColor(palette.dimText);
  auto* layout = new QVBoxLayout(this);
  // No bottom margin, so the divider added last lies on the card's lower edge.
  layout->setContentsMargins(16, 12, 16, 0);
  auto* header = new QHBoxLayout;
  header->addWidget(new ModelIconThumb(submission.iconId), 0, Qt::AlignTop);
  auto* details = new QVBoxLayout;
  details->setSpacing(2);
  auto* name = new QLabel(QString::fromStdString(submission.name));
  QFont bold = name->font();
  bold.setWeight(QFont::DemiBold);
  name->setFont(bold);
  details->addWidget(name);
  details->addWidget(
      textLine(common::viewMessage(this, "madmin_submitter", {{"name", row.authorName}}), dim));
  // Only "pending" and "approved" are matched. Everything else, "changes_requested" included,
  // takes the bad-status colour.
  const QColor statusColour = submission.status == "pending"    ? dim
                              : submission.status == "approved" ? common::toQColor(palette.statusGood)
                                                                : common::toQColor(palette.statusBad);
  QString status = submissionStatusLabel(this, submission.status);
  // Without a display time the line is the status label alone, with no separator left hanging.
  if (const auto shown = submission.displayTime()) status += QStringLiteral(" · ") + submissionTimeText(*shown);
  auto* statusLine = textLine(status, statusColour);
  statusLine->setObjectName("reviewQueueStatus");
  details->addWidget(statusLine);
  if (submission.showsModifiedTime()) details->addWidget(textLine(common::viewMessage(this, "udl_sort_modified"), dim, true));
  if (submission.status == "rejected" || submission.status == "changes_requested") {
    // A reason code takes precedence over the free text, which is used only when there is no code.
    // With both present, just the label of the code appears.
    const QString reason = submission.reasonCode ? reviewReasonLabel(this, *submission.reasonCode)
                                                 : QString::fromStdString(submission.reason);
    details->addWidget(textLine(reason, dim));
  }
  // Depends on the note alone, not on the status, so an approved submission with a note shows it
  // too.
  if (!submission.reasonNote.empty()) details->addWidget(textLine(QString::fromStdString(submission.reasonNote), dim));
  // The stretch gives the text column all the width the thumbnail leaves.
  header->addLayout(details, 1);
  layout->addLayout(header);

  auto* actions = new QHBoxLayout;
  auto* viewOnMap = new QPushButton(platform::ui::materialIcon("map") + QStringLiteral("  ") +
                                    common::viewMessage(this, "madmin_view_map"));
  viewOnMap->setObjectName("reviewQueueViewOnMap");
  viewOnMap->setFlat(true);
  viewOnMap->setEnabled(!busy);
  // The callback is captured by copy because the parameter ends with the constructor. It is tested
  // first, since calling an empty std::function throws.
  connect(viewOnMap, &QPushButton::clicked, this, [onViewOnMap] {
    if (onViewOnMap) onViewOnMap();
  });
  actions->addWidget(viewOnMap);
  // A submission that has been decided gets no review button at all, rather than a disabled one.
  if (submission.isPending()) {
    auto* review = new QPushButton(platform::ui::materialIcon("checklist") + QStringLiteral("  ") +
                                   common::viewMessage(this, "madmin_review"));
    review->setObjectName("reviewQueueReview");
    review->setEnabled(!busy);
    connect(review, &QPushButton::clicked, this, [onReview] {
      if (onReview) onReview();
    });
    actions->addWidget(review);
  }
  // Takes up the spare width, so one button or two stay at the left.
  actions->addStretch();
  layout->addLayout(actions);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(common::toQColor(common::faintBorder()).name()));
  layout->addWidget(divider);
}

}  // namespace orvane::community
