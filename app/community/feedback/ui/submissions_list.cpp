/*
 * Builds the widget tree for a user's earlier submissions from a snapshot of inputs.
 * submissionsList picks one of four states and returns as soon as that state is laid out; only the
 * last one makes rows, each put together by submissionRow from an avatar, labels and badges. Taps
 * go through TapRow, which holds a plain callback and so needs no signals. Nothing here keeps or
 * refreshes state, so changed inputs take another call and a new widget.
 */
#include "community/feedback/ui/submissions_list.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "community/feedback/core/feedback_type.h"
#include "community/feedback/core/submission_summary.h"
#include "community/feedback/ui/chat_timeline_view.h"

namespace orvane::community {
namespace {

// An unset theme colour is an invalid QColor, so the literal fallback steps in for it.
QColor orDefault(const QColor& colour, const char* fallback) { return colour.isValid() ? colour : QColor(fallback); }

// The half-transparent grey shows on light and dark backgrounds alike. The line has no parent
// until a layout takes it in.
QWidget* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setStyleSheet("color: rgba(128,128,128,70);");
  return line;
}

// The radius of 20 is half the fixed side of 40, which turns the square label into a circle.
QLabel* roundAvatar(const FeedbackFormConfig& config, const QString& symbol) {
  auto* label = new QLabel(symbol);
  label->setFixedSize(40, 40);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QString("background: %1; border-radius: 20px; font-size: 18px;")
                           .arg(orDefault(config.colors.surfaceAlt, "#e3e3e3").name()));
  return label;
}

// The kind's initial stands for its icon.
QString kindSymbol(const QString& label) { return label.isEmpty() ? QString("?") : label.left(1).toUpper(); }

// A tappable row that calls `onTap` (none: it does not react).
class TapRow : public QWidget {
 public:
  // The hand cursor appears only with a callback, so a row that does not react does not look
  // clickable either.
  explicit TapRow(std::function<void()> onTap) : onTap_(std::move(onTap)) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that was pressed, even when the pointer has left it.
    // Testing the position lets the user cancel a tap by dragging off the row before letting go.
    if (onTap_ && rect().contains(mapFromGlobal(QCursor::pos()))) onTap_();
    QWidget::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onTap_;
};

// The row is returned without a parent; the caller's layout takes ownership. Object names end in
// the post's id, so the widgets of a single post can be found among many rows.
QWidget* submissionRow(const FeedbackFormConfig& config, const FeedbackPost& post, const QString& label, int unread,
                       std::function<void()> onTap) {
  auto* row = new TapRow(std::move(onTap));
  row->setObjectName(QString::fromStdString("feedback-conversation-" + post.objectId));
  auto* line = new QHBoxLayout(row);
  line->addWidget(roundAvatar(config, kindSymbol(label)));
  auto* column = new QVBoxLayout;
  auto* title = new QHBoxLayout;
  auto* kind = new QLabel(label);
  kind->setStyleSheet("font-weight: bold;");
  // With the Ignored policy a long label does not widen the row; it gets the space that badge and
  // date leave over, and never less than 40 pixels.
  kind->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  kind->setMinimumWidth(40);
  title->addWidget(kind, 1);
  if (post.isPublic) {
    QWidget* badge = publicBadge(config);
    badge->setObjectName(QString::fromStdString("feedback-public-" + post.objectId));
    title->addWidget(badge);
  }
  // A post without an activity time simply has no date label.
  if (const auto time = submissionActivityTime(post)) {
    auto* date = new QLabel(submissionDateText(*time));
    date->setObjectName("feedback-conversation-date");
    date->setStyleSheet(QString("color: %1; font-size: 11px;").arg(orDefault(config.colors.dimText, "#777").name()));
    title->addWidget(date);
  }
  column->addLayout(title);
  auto* preview = new QHBoxLayout;
  auto* text = new QLabel(QString::fromStdString(submissionPreviewText(post)));
  text->setObjectName("feedback-conversation-preview");
  // As with the kind label, a long preview is cut at the row's edge instead of forcing the list to
  // scroll sideways.
  text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text->setStyleSheet(unread > 0 ? QString("font-weight: 600; color: %1;").arg(orDefault(config.colors.text, "#111").name())
                                 : QString("color: %1;").arg(orDefault(config.colors.dimText, "#777").name()));
  preview->addWidget(text, 1);
  if (unread > 0) {
    QWidget* badge = unreadCountBadge(unread);
    badge->setObjectName(QString::fromStdString("feedback-unread-" + post.objectId));
    preview->addWidget(badge);
  }
  column->addLayout(preview);
  line->addLayout(column, 1);
  return row;
}

}  // namespace

// The form is chosen by comparing with the current time at the moment of the call, so a row that
// stays on screen past midnight keeps its old text until it is built again.
QString submissionDateText(const base::DateTime& time) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch()).toLocalTime();
  const QLocale locale;
  switch (submissionDateForm(time, base::DateTime::now())) {
    case SubmissionDateForm::clockTime: return chatClockText(time);
    case SubmissionDateForm::monthDay: {
      QString format = locale.dateFormat(QLocale::ShortFormat);
      // Removes the year from the locale's short date pattern together with the separators next to
      // it: "M/d/yy" becomes "M/d", "dd.MM.yy" becomes "dd.MM", and "yyyy/M/d" becomes "M/d". The
      // order of day and month thus stays that of the locale.
      format.remove(QRegularExpression("[,./\\s-]*y+[./\\s-]*[年]?"));
      return local.toString(format.trimmed());
    }
    case SubmissionDateForm::fullDate: break;
  }
  return locale.toString(local.date(), QLocale::ShortFormat);
}

QWidget* unreadCountBadge(int count) {
  auto* badge = new QLabel(QString::fromStdString(unreadBadgeText(count)));
  badge->setAlignment(Qt::AlignCenter);
  // The minimum width keeps a single digit from shrinking the pill to a sliver.
  badge->setMinimumWidth(20);
  badge->setStyleSheet("background: #e53935; color: white; border-radius: 9px; padding: 1px 6px; font-size: 11px;");
  return badge;
}

QWidget* publicBadge(const FeedbackFormConfig& config) {
  auto* badge = new QLabel(config.texts.publicBadge);
  badge->setStyleSheet(QString("background: %1; border-radius: 8px; padding: 1px 6px; font-size: 11px;")
                           .arg(orDefault(config.colors.surfaceAlt, "#e8eefc").name()));
  return badge;
}

// The order of the checks is the priority: loading hides an error, and an error hides any posts
// passed with it. The result has no parent, so the caller must place it or delete it.
QWidget* submissionsList(const FeedbackFormConfig& config, SubmissionsListInputs inputs) {
  auto* list = new QWidget;
  list->setObjectName("feedback-submissions");
  auto* column = new QVBoxLayout(list);
  if (inputs.loading) {
    auto* ring = new QProgressBar;
    ring->setObjectName("feedback-submissions-loading");
    // An empty range from 0 to 0 makes Qt show a busy animation instead of a percentage.
    ring->setRange(0, 0);
    ring->setMaximumWidth(120);
    column->addStretch();
    column->addWidget(ring, 0, Qt::AlignCenter);
    column->addStretch();
    return list;
  }
  if (inputs.errorText) {
    auto* error = new QLabel(*inputs.errorText);
    error->setObjectName("feedback-submissions-error");
    error->setWordWrap(true);
    error->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addWidget(error);
    column->addStretch();
    return list;
  }
  if (inputs.posts.empty()) {
    // Without `onNew` the entry still shows but does not react to taps.
    auto* entry = new TapRow(inputs.onNew);
    entry->setObjectName("feedback-conversation-new");
    auto* line = new QHBoxLayout(entry);
    line->addWidget(roundAvatar(config, "+"));
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(config.texts.newConversation);
    title->setStyleSheet("font-weight: bold;");
    auto* subtitle = new QLabel(config.texts.intro);
    subtitle->setWordWrap(true);
    // Limits the intro to about two lines: with a line spacing of 16 the height is at most 34
    // pixels, and further lines are cut off.
    subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    line->addWidget(new QLabel("\u203A"));
    column->addWidget(entry);
    column->addWidget(divider());
    column->addStretch();
    return list;
  }
  auto* area = new QScrollArea;
  // Lets the rows take the width of the viewport, which the labels with an Ignored policy depend
  // on for their size.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto* rows = new QWidget;
  auto* rowColumn = new QVBoxLayout(rows);
  for (std::size_t i = 0; i < inputs.posts.size(); ++i) {
    const FeedbackPost& post = inputs.posts[i];
    const auto found = inputs.unreadByPost.find(post.objectId);
    const int unread = found == inputs.unreadByPost.end() ? 0 : found->second;
    // Without a label function the raw type code is shown.
    const QString label = inputs.kindLabel ? inputs.kindLabel(post.type) : QString::fromStdString(post.type);
    const auto open = inputs.onOpen;
    if (i > 0) rowColumn->addWidget(divider());
    // The callback owns copies of `open` and `post`, because `inputs` is gone once this function
    // returns while the rows live on. When `open` is empty, an empty function is passed instead of
    // a lambda around it: TapRow would take that lambda for a working callback, and calling the
    // empty function inside would throw.
    rowColumn->addWidget(submissionRow(config, post, label, unread, open ? std::function<void()>([open, post] { open(post); })
                                                                         : std::function<void()>()));
  }
  // Keeps a few rows together at the top instead of spreading them over the height.
  rowColumn->addStretch();
  area->setWidget(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(area);
  return list;
}

}  // namespace orvane::community
