#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::community {

// The label of a reviewer reason code in the language of `context`; the
// "other" label for "other" and any unknown text.
QString reviewReasonLabel(const QObject* context, std::string_view code);

// The sheet in which staff record a review decision for one submission:
// approve, or reject with a reason code and a note ("other" needs a note).
// Saving sends the decision; on success the sheet pops its route with true
// (approved) or false (rejected); on failure it says "mreview_changed" and
// stays open and editable.
class ModelReviewSheet : public QWidget {
 public:
  static constexpr int kNoteLimit = 3000;

  // `texts`: where the sheet's texts are looked up (its opener; the sheet
  // itself has no localisation above it until it is shown).
  ModelReviewSheet(std::string markerId, std::string submissionId, const QObject* texts, QWidget* parent = nullptr);

  const std::string& result() const { return result_; }
  const std::string& reasonCode() const { return reasonCode_; }
  bool submitting() const { return submitting_; }
  bool showsNoteError() const { return showNoteError_; }

  QCoro::Task<> submit();

 private:
  void rebuild();
  void setResult(std::string result);
  void setReasonCode(std::string code);

  std::string markerId_;
  std::string submissionId_;
  const QObject* texts_;
  std::string result_ = "approved";
  std::string reasonCode_ = "unverified";
  bool submitting_ = false;
  bool showNoteError_ = false;
  QComboBox* resultChoice_ = nullptr;
  QLabel* guidance_ = nullptr;
  QLabel* reasonLabel_ = nullptr;
  QComboBox* reasonChoice_ = nullptr;
  QLabel* noteLabel_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QPushButton* clearNote_ = nullptr;
  QLabel* noteError_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* save_ = nullptr;
};

// Shows the sheet over `context` as a modal bottom sheet: true after a saved
// approval, false after a saved rejection, none when cancelled.
QCoro::Task<std::optional<bool>> showModelReviewSheet(const QWidget* context, std::string markerId,
                                                      std::string submissionId);

}  // namespace orvane::community
