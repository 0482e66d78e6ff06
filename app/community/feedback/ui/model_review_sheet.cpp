/*
 * Lets staff approve or reject one submission and sends the decision. showModelReviewSheet opens
 * the sheet in a modal route; the two choice boxes change the stored result and reason code, and
 * rebuild brings the controls in line with them. submit checks the note, locks the controls and
 * waits for the client. On success it pops the route with a boolean, which showModelReviewSheet
 * hands to its caller; on failure it unlocks the sheet with the entries kept.
 */
#include "community/feedback/ui/model_review_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "community/feedback/core/review_reasons.h"
#include "community/feedback/model_review_client.h"
#include "community/feedback/ui/sheet_panel.h"
#include "community/feedback/ui/submission_texts.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"

namespace orvane::community {

QString reviewReasonLabel(const QObject* context, std::string_view code) {
  return common::viewMessage(context, reviewReasonLabelKey(code));
}

// The texts object is kept as a plain pointer and read again in each rebuild and after a failed
// save, so it has to outlive the sheet.
ModelReviewSheet::ModelReviewSheet(std::string markerId, std::string submissionId, const QObject* texts,
                                   QWidget* parent)
    : QWidget(parent), markerId_(std::move(markerId)), submissionId_(std::move(submissionId)), texts_(texts) {
  setObjectName("modelReviewSheet");
  const auto& palette = common::currentPalette();
  const QString dim = common::toQColor(palette.dimText).name();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(10);
  auto* title = new QLabel(common::viewMessage(texts_, "mreview_title"));
  QFont titleFont = title->font();
  scaleFont(titleFont, 1.25);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  layout->addWidget(title);

  resultChoice_ = new QComboBox;
  resultChoice_->setObjectName("modelReviewResult");
  // The item data carries the code that is stored and sent, so the visible text can be in any
  // language. The first item, which the box shows from the start, has to match the initial
  // result_.
  resultChoice_->addItem(common::viewMessage(texts_, "mreview_approved"), QStringLiteral("approved"));
  resultChoice_->addItem(common::viewMessage(texts_, "mreview_rejected"), QStringLiteral("rejected"));
  // activated comes only from a choice by the user, not from changes made in code. It also comes
  // when the same item is picked again, which clears the note error.
  connect(resultChoice_, &QComboBox::activated, this,
          [this](int index) { setResult(resultChoice_->itemData(index).toString().toStdString()); });
  layout->addWidget(resultChoice_);

  guidance_ = new QLabel(common::viewMessage(texts_, "msub_review_guidance"));
  guidance_->setWordWrap(true);
  guidance_->setStyleSheet(QStringLiteral("color: %1;").arg(dim));
  layout->addWidget(guidance_);
  reasonLabel_ = new QLabel(common::viewMessage(texts_, "msub_reason"));
  layout->addWidget(reasonLabel_);
  reasonChoice_ = new QComboBox;
  reasonChoice_->setObjectName("modelReviewReason");
  // The box shows its first entry without sending a signal, so the first reason in the table and
  // the initial reasonCode_ have to agree; otherwise a reason other than the visible one would be
  // sent.
  for (const ReviewReason& reason : kReviewReasons) {
    // The code is a string view, which need not end in a zero byte, so its length is passed along.
    reasonChoice_->addItem(common::viewMessage(texts_, reason.labelKey),
                           QString::fromUtf8(reason.code.data(), static_cast<qsizetype>(reason.code.size())));
  }
  connect(reasonChoice_, &QComboBox::activated, this,
          [this](int index) { setReasonCode(reasonChoice_->itemData(index).toString().toStdString()); });
  layout->addWidget(reasonChoice_);

  noteLabel_ = new QLabel;
  layout->addWidget(noteLabel_);
  auto* noteRow = new QHBoxLayout;
  note_ = new QPlainTextEdit;
  note_->setObjectName("modelReviewNote");
  const int line = note_->fontMetrics().lineSpacing();
  // Room for three to six lines plus 12 pixels: with a line spacing of 20 the field is 72 to 132
  // pixels high, and longer notes scroll.
  note_->setMinimumHeight(line * 3 + 12);
  note_->setMaximumHeight(line * 6 + 12);
  // The field takes at most kNoteLimit characters: longer input is cut.
  connect(note_, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = note_->toPlainText();
    // Setting the text sends textChanged again, but that second run finds the limit kept and
    // stops: 3005 becomes 3000, then nothing more happens. The cursor is moved because
    // setPlainText puts it at the start, which would break up typing at the end.
    if (text.size() > kNoteLimit) {
      note_->setPlainText(text.left(kNoteLimit));
      note_->moveCursor(QTextCursor::End);
    }
  });
  noteRow->addWidget(note_, 1);
  clearNote_ = new QPushButton(platform::ui::materialIcon("close"));
  clearNote_->setFont(platform::ui::materialIconFont(18));
  clearNote_->setFlat(true);
  clearNote_->setObjectName("modelReviewClearNote");
  connect(clearNote_, &QPushButton::clicked, note_, &QPlainTextEdit::clear);
  noteRow->addWidget(clearNote_, 0, Qt::AlignTop);
  layout->addLayout(noteRow);
  noteError_ = new QLabel(common::viewMessage(texts_, "msub_other_required"));
  noteError_->setObjectName("modelReviewNoteError");
  noteError_->setStyleSheet(QStringLiteral("color: %1;").arg(common::toQColor(palette.statusBad).name()));
  layout->addWidget(noteError_);

  auto* actions = new QHBoxLayout;
  actions->addStretch();
  cancel_ = new QPushButton(common::viewMessage(texts_, "action_cancel"));
  cancel_->setObjectName("modelReviewCancel");
  cancel_->setFlat(true);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // Popped without a value, the route gives no boolean, which showModelReviewSheet reports as no
    // decision.
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  save_ = new QPushButton(common::viewMessage(texts_, "action_save"));
  save_->setObjectName("modelReviewSave");
  save_->setDefault(true);
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(submit()); });
  actions->addWidget(cancel_);
  actions->addWidget(save_);
  layout->addLayout(actions);
  // The sheet is sized once, when it opens: it keeps the room of its fullest
  // form (a rejection with the note error) so that switching never clips it.
  showNoteError_ = true;
  result_ = "rejected";
  rebuild();
  setMinimumHeight(layout->sizeHint().height() + noteError_->sizeHint().height());
  // Back to the starting state after measuring. These values have to match the first item of the
  // result box, which was not touched meanwhile.
  result_ = "approved";
  showNoteError_ = false;
  rebuild();
}

// Derives what is visible, worded and enabled from result_, reasonCode_, showNoteError_ and
// submitting_, so a change to any of them needs a call to this to be seen.
void ModelReviewSheet::rebuild() {
  const bool rejected = result_ == "rejected";
  guidance_->setVisible(rejected);
  reasonLabel_->setVisible(rejected);
  reasonChoice_->setVisible(rejected);
  // The note is marked as required only for a rejection with "other". A code of "other" left over
  // from before a switch to approval does not count.
  noteLabel_->setText(common::viewMessage(
      texts_, rejected && reasonCode_ == "other" ? std::string_view("msub_reason_other") : "msub_notes_optional"));
  noteError_->setVisible(showNoteError_);
  // Cancel is locked with the rest, so the sheet cannot be closed by its own button while a save
  // is under way.
  for (QWidget* control : std::initializer_list<QWidget*>{resultChoice_, reasonChoice_, note_, clearNote_, cancel_,
                                                          save_}) {
    control->setEnabled(!submitting_);
  }
}

void ModelReviewSheet::setResult(std::string result) {
  result_ = std::move(result);
  // The error was about the former choice; the next save checks the note anew.
  showNoteError_ = false;
  rebuild();
}

void ModelReviewSheet::setReasonCode(std::string code) {
  reasonCode_ = std::move(code);
  showNoteError_ = false;
  rebuild();
}

// Runs from the Save button with nobody waiting for it, so a failed save is reported here and not
// passed on.
QCoro::Task<> ModelReviewSheet::submit() {
  // A second call during a save ends here, whether it comes from the button or from other code, so
  // one decision is not sent twice.
  if (submitting_) co_return;
  const bool rejected = result_ == "rejected";
  const std::string note = trimmedNote(note_->toPlainText().toStdString());
  // The one combination that needs a note. It ends before the controls are locked and before
  // anything is sent.
  if (rejected && reasonCode_ == "other" && note.empty()) {
    showNoteError_ = true;
    rebuild();
    co_return;
  }
  submitting_ = true;
  rebuild();
  // The sheet may be deleted while the client is awaited. After the wait this pointer is tested
  // before any member is touched.
  QPointer<ModelReviewSheet> self(this);
  // The reason text is put together in the language of the opener. The code and the note go along
  // separately for a rejection only; an approval passes neither.
  const std::string reason =
      reviewReasonText(rejected, reviewReasonLabel(texts_, reasonCode_).toStdString(), note);
  const bool approved = result_ == "approved";
  try {
    co_await modelReviewClient().reviewSubmittedModel(markerId_, submissionId_, result_, reason,
                                                      rejected ? std::optional(reasonCode_) : std::nullopt,
                                                      rejected ? std::optional(note) : std::nullopt);
    if (!self) co_return;
    submitting_ = false;
    if (auto* navigator = platform::ui::Navigator::of(this)) {
      // Popping may be the end of this sheet, so nothing of it is used afterwards. Without a
      // navigator the code goes on to the rebuild below, which unlocks the controls.
      navigator->pop(approved);
      co_return;
    }
  } catch (const std::exception&) {
    if (!self) co_return;
    common::showSnackMessage(this, common::viewMessage(texts_, "mreview_changed"));
    submitting_ = false;
  }
  // Reached after a failed save or when there was no route to pop; the result, the reason and the
  // note are still there for another try.
  rebuild();
}

QCoro::Task<std::optional<bool>> showModelReviewSheet(const QWidget* context, std::string markerId,
                                                      std::string submissionId) {
  // The sheet closes only by its own buttons, so a save in flight is never
  // cut off by a tap beside it.
  const nlohmann::json answer = co_await common::showAppModalSheet(
      [markerId, submissionId, context] {
        // The sheet has its own margins of 20, so the panel adds none.
        return new SheetPanel(new ModelReviewSheet(markerId, submissionId, context), QMargins(0, 0, 0, 0));
      },
      context, {.routeName = "ModelReviewSheet", .enableDrag = false, .dismissible = false});
  // The type is tested, not the truth value: false is a real answer, a saved rejection.
  if (!answer.is_boolean()) co_return std::nullopt;
  co_return answer.get<bool>();
}

}  // namespace orvane::community
