/*
 * Builds the scrolling message list of a conversation. The ChatTimeline constructor walks the
 * items that layOutTimeline makes of the messages and adds a row, a date chip or a gap for each. A
 * row wraps a ChatBubble, which paints its own outline and gets its content from messageBody:
 * text, then thumbnails, then file chips. Context menus and long presses on a bubble meet in
 * longPress, while a click on a thumbnail opens the gallery on the navigator.
 */
#include "community/feedback/ui/chat_timeline_view.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/text_trim.h"
#include "community/feedback/core/chat_attachments.h"
#include "community/feedback/ui/attachment_gallery.h"
#include "community/feedback/ui/linkified_message_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/files/picture_file_names.h"

namespace orvane::community {
namespace {

// The shortest press, in milliseconds, that counts as long; the sizes after it are pixels.
constexpr int kLongPressMs = 500;
constexpr int kThumbWidth = 148;
constexpr int kThumbHeight = 108;
constexpr int kAvatar = 32;
constexpr int kTextWidth = 300;

// Moves a time into the device's time zone, so that dates and clock times follow the reader's own
// day.
QDateTime localTime(const base::DateTime& time) {
  return QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch()).toLocalTime();
}

QColor orDefault(const QColor& colour, const char* fallback) { return colour.isValid() ? colour : QColor(fallback); }

QLabel* avatar(const FeedbackFormConfig& config, const ChatTimelineMessage& message) {
  QString symbol = "O";  // the team's mark
  if (!message.staff) {
    const QString name = QString::fromStdString(message.authorName).trimmed();
    if (!name.isEmpty()) {
      // Takes the first character as a reader sees it. An emoji or a letter with a combining
      // accent can span several QChars, and left(1) could cut it in half. The name "anna" gives
      // "A"; a blank name keeps the "O".
      QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
      const qsizetype end = graphemes.toNextBoundary();
      symbol = name.left(end > 0 ? end : 1).toUpper();
    }
  }
  auto* label = new QLabel(symbol);
  label->setObjectName(message.staff || message.authorName.empty() ? "feedback-team-avatar" : "feedback-initial-avatar");
  label->setFixedSize(kAvatar, kAvatar);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QString("background: %1; color: %2; border-radius: %3px; font-weight: bold;")
                           .arg(orDefault(config.colors.surfaceAlt, "#ddd").name(),
                                orDefault(config.colors.text, "#222").name())
                           .arg(kAvatar / 2));
  return label;
}

// A thumbnail of an image attachment, or the broken-image tile.
QWidget* thumbnail(const FeedbackFormConfig& config, const std::vector<FeedbackAttachment>& images, std::size_t index) {
  auto* button = new QToolButton;
  button->setObjectName(QString("feedback-attachment-thumb-%1").arg(index));
  button->setFixedSize(kThumbWidth, kThumbHeight);
  button->setAutoRaise(true);
  QPixmap pixmap;
  if (images[index].bytes) pixmap.loadFromData(QByteArray::fromStdString(*images[index].bytes));
  // Missing bytes and bytes that cannot be decoded both end here, since either leaves the pixmap
  // null.
  if (pixmap.isNull()) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_MessageBoxWarning));  // broken image
    button->setIconSize(QSize(32, 32));
    button->setProperty("broken", true);
    button->setStyleSheet(QString("background: %1; border-radius: 10px;").arg(orDefault(config.colors.surfaceAlt, "#ddd").name()));
  } else {
    // Scales to cover the whole thumbnail, then centres it and lets the clip cut the rest. A 400 x
    // 400 picture becomes 148 x 148 and is drawn at y = (108 - 148) / 2 = -20, losing 20 px at the
    // top and at the bottom.
    const QPixmap cover = pixmap.scaled(kThumbWidth, kThumbHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap rounded(kThumbWidth, kThumbHeight);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(0, 0, kThumbWidth, kThumbHeight, 10, 10);
    painter.setClipPath(clip);
    painter.drawPixmap((kThumbWidth - cover.width()) / 2, (kThumbHeight - cover.height()) / 2, cover);
    // Painting has to end before the pixmap is handed to the icon; the painter would otherwise
    // stay active on it until the end of the block.
    painter.end();
    button->setIcon(rounded);
    button->setIconSize(rounded.size());
  }
  // The list is captured by value because the reference points to a local of messageBody, which is
  // gone by the time of a click.
  QObject::connect(button, &QToolButton::clicked, button, [button, images, index] {
    // The coroutine gets its data as parameters, which are copied into its frame. Captures would
    // belong to the temporary lambda object, which does not live as long as the open gallery. The
    // QPointer shows whether the button still exists.
    platform::runDetached([](QPointer<QToolButton> from, std::vector<FeedbackAttachment> shown, int at) -> QCoro::Task<> {
      if (!from) co_return;
      platform::ui::Navigator* navigator = platform::ui::Navigator::of(from);
      if (!navigator) {
        platform::logLine("feedback gallery: no navigator to open it on");
        co_return;
      }
      co_await navigator->push(std::make_unique<platform::ui::PageRoute>(new AttachmentGallery(std::move(shown), at)));
    }(button, images, static_cast<int>(index)));
  });
  return button;
}

QWidget* fileChip(const FeedbackFormConfig& config, const FeedbackAttachment& file, std::size_t index) {
  auto* chip = new QToolButton;
  chip->setObjectName(QString("feedback-attachment-file-%1").arg(index));
  chip->setMaximumWidth(180);
  const QString name = user_data::uploadedFileDisplayName(QString::fromStdString(file.name));
  chip->setIcon(chip->style()->standardIcon(QStyle::SP_FileIcon));
  chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The name is cut at 150 px to leave room for the icon within the chip's 180; the tooltip holds
  // the whole name.
  chip->setText(chip->fontMetrics().elidedText(name, Qt::ElideRight, 150));
  chip->setToolTip(name);
  const auto open = config.openLink;
  // Copies the opener and the address, as config and file are references that may not last until
  // the click. An address must contain "://", so "/files/7" does nothing.
  QObject::connect(chip, &QToolButton::clicked, chip, [open, url = file.url] {
    // Nothing happens for an attachment without a usable address.
    if (!open || url.empty() || url.find("://") == std::string::npos) return;
    open(url);
  });
  return chip;
}

QWidget* messageBody(const FeedbackFormConfig& config, const ChatTimelineMessage& message) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(12, 8, 12, 8);
  if (!message.text.empty()) {
    auto* text = new LinkifiedMessageText(QString::fromStdString(message.text), config);
    text->setObjectName("feedback-message-text");
    // A wrapped label asks for little width; a short text keeps its line, a
    // long one takes the bubble's usual width.
    int widest = 0;
    for (const QString& line : QString::fromStdString(message.text).split('\n')) {
      widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
    }
    // A longest line of 120 px asks for 122; one of 900 px asks for 300 and wraps.
    text->setMinimumWidth(std::min(widest + 2, kTextWidth));
    column->addWidget(text);
  }
  std::vector<FeedbackAttachment> images;
  std::vector<FeedbackAttachment> files;
  // Splits the attachments in their given order. Images and files are then numbered separately, so
  // a file between two images does not shift the index at which the gallery opens.
  for (const FeedbackAttachment& a : message.attachments) (isImageAttachment(a) ? images : files).push_back(a);
  if (!images.empty()) {
    auto* row = new QHBoxLayout;
    for (std::size_t i = 0; i < images.size(); ++i) row->addWidget(thumbnail(config, images, i));
    row->addStretch();
    column->addLayout(row);
  }
  if (!files.empty()) {
    auto* row = new QHBoxLayout;
    for (std::size_t i = 0; i < files.size(); ++i) row->addWidget(fileChip(config, files[i], i));
    row->addStretch();
    column->addLayout(row);
  }
  return body;
}

QWidget* messageRow(const FeedbackFormConfig& config, const ChatTimelineMessage& message, bool first, bool last,
                    const std::optional<ConversationMessageActions>& actions, std::size_t index) {
  const FeedbackFormTexts& t = config.texts;
  auto* row = new QWidget;
  row->setObjectName(QString("feedback-chat-row-%1").arg(index));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 0, 8, 0);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  // A staff message carries the team's name in place of its writer's.
  const QString author = message.staff ? t.teamName : QString::fromStdString(message.authorName);
  // The name stands once above a group of another person's messages and never above the user's
  // own.
  if (!message.own && first && !author.isEmpty()) {
    auto* label = new QLabel(author);
    label->setObjectName("feedback-chat-author");
    label->setStyleSheet(QString("color: %1; font-size: 11px;").arg(orDefault(config.colors.dimText, "#777").name()));
    column->addWidget(label);
  }
  auto* bubble = new ChatBubble(config, message, first, last, actions);
  bubble->setMaximumWidth(520);
  column->addWidget(bubble, 0, message.own ? Qt::AlignRight : Qt::AlignLeft);
  // The time is passed on only for the last message of a group, whereas the edited mark can appear
  // under any of them. An empty result adds no label.
  const QString meta = QString::fromStdString(messageMetaLine(
      last && message.time ? std::optional<std::string>(chatClockText(*message.time).toStdString()) : std::nullopt,
      message.edited, t.edited.toStdString()));
  if (!meta.isEmpty()) {
    auto* label = new QLabel(meta);
    label->setObjectName("feedback-chat-meta");
    label->setStyleSheet(QString("color: %1; font-size: 11px;").arg(orDefault(config.colors.dimText, "#777").name()));
    column->addWidget(label, 0, message.own ? Qt::AlignRight : Qt::AlignLeft);
  }
  if (message.own) {
    // The free width is shared 18 to 82: of 400 px the column gets 328 and the gap on the left 72.
    // Messages from others have the gap on the right.
    line->addStretch(18);
    line->addLayout(column, 82);
    return row;
  }
  if (first) {
    line->addWidget(avatar(config, message), 0, Qt::AlignTop);
  } else {
    // Later messages of a group have no avatar; a gap as wide as the avatar and its spacing keeps
    // their bubbles in line with the first.
    line->addSpacing(kAvatar + line->spacing());
  }
  line->addLayout(column, 82);
  line->addStretch(18);
  return row;
}

QWidget* dateChip(const FeedbackFormConfig& config, const QString& text) {
  auto* chip = new QLabel(text);
  chip->setObjectName("feedback-chat-date");
  chip->setAlignment(Qt::AlignCenter);
  chip->setStyleSheet(QString("background: %1; color: %2; border-radius: 9px; padding: 2px 10px; font-size: 11px;")
                          .arg(orDefault(config.colors.surfaceAlt, "#e6e6e6").name(),
                               orDefault(config.colors.dimText, "#666").name()));
  return chip;
}

}  // namespace

QString chatDateText(const base::DateTime& time) {
  const QDateTime local = localTime(time);
  const QLocale locale;
  if (local.date().year() == QDate::currentDate().year()) {
    // The locale's long date without its year.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Removes the year with the separators around it: "MMMM d, yyyy" becomes "MMMM d", and
    // "yyyy年M月d日" becomes "M月d日".
    format.remove(QRegularExpression("[,./\\s-]*y+[./\\s-]*[年]?"));
    return local.toString(format.trimmed());
  }
  // A date from another year keeps its year, in the locale's short form.
  return locale.toString(local.date(), QLocale::ShortFormat);
}

QString chatClockText(const base::DateTime& time) {
  // The locale's short time without seconds (some locales keep them there).
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  // "h:mm:ss AP" becomes "h:mm AP"; a format without seconds is left as it is.
  format.remove(QRegularExpression("[:.]ss?"));
  return localTime(time).time().toString(format);
}

ChatBubble::ChatBubble(const FeedbackFormConfig& config, ChatTimelineMessage message, bool isFirstInGroup,
                       bool isLastInGroup, std::optional<ConversationMessageActions> actions, QWidget* parent)
    : QWidget(parent), config_(config), message_(std::move(message)), actions_(std::move(actions)) {
  setObjectName("feedback-chat-bubble");
  // The order is top left, top right, bottom left, bottom right, as paintEvent unpacks it. The
  // small radius of 6 marks the side where a group's bubbles meet: the right for own messages, the
  // left for others. An own message that is first in its group gets 18, 18, 18, 6, and a later one
  // 18, 6, 18, 6.
  if (message_.own) {
    radii_ = {18, isFirstInGroup ? 18 : 6, 18, 6};
  } else {
    radii_ = {6, 18, isLastInGroup ? 18 : 6, 18};
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Uses the members, because the message parameter has been moved from by now.
  layout->addWidget(messageBody(config_, message_));
  // Keeps the bubble from growing wider than its content asks for.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void ChatBubble::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const auto [tl, tr, bl, br] = radii_;
  QPainterPath path;
  // Runs clockwise from the end of the top left corner. In each curve the corner point itself is
  // the control point, so a larger radius starts the bend further from it.
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
  path.lineTo(r.right(), r.bottom() - br);
  path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
  path.lineTo(r.left() + bl, r.bottom());
  path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
  path.lineTo(r.left(), r.top() + tl);
  path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
  QColor fill = message_.own ? orDefault(config_.colors.accent, "#2f7bf6") : orDefault(config_.colors.surface, "#f1f1f1");
  // An alpha of 60 out of 255 tints the own bubble with about a quarter of the accent colour, so
  // the text on it stays readable.
  if (message_.own) fill.setAlpha(60);
  painter.fillPath(path, fill);
}

// An editable message with actions opens them. Otherwise the text is copied, unless it is blank,
// so holding a bubble with nothing but images does nothing in that case.
void ChatBubble::longPress() {
  if (message_.editable && actions_) {
    platform::runDetached(runMessageAction(this, *actions_, config_, message_));
  } else if (!base::trimmedText(message_.text).empty()) {
    copyMessageText(this, config_, message_);
  }
}

void ChatBubble::contextMenuEvent(QContextMenuEvent* event) {
  longPress();
  // Accepting the event keeps it from travelling on to the parent widgets.
  event->accept();
}

void ChatBubble::mousePressEvent(QMouseEvent* event) {
  pressedAt_ = QDateTime::currentMSecsSinceEpoch();
  QWidget::mousePressEvent(event);
}

void ChatBubble::mouseReleaseEvent(QMouseEvent* event) {
  // The time is judged on release, so nothing happens while the button is still down. A press of
  // 620 ms counts as long and one of 300 ms does not; a negative pressedAt_ means that no press is
  // pending.
  const bool held = pressedAt_ >= 0 && QDateTime::currentMSecsSinceEpoch() - pressedAt_ >= kLongPressMs;
  // Cleared before longPress runs, so a release without a new press cannot count as held.
  pressedAt_ = -1;
  if (held) longPress();  // a plain tap does nothing on the bubble
  QWidget::mouseReleaseEvent(event);
}

ChatTimeline::ChatTimeline(const FeedbackFormConfig& config, std::vector<ChatTimelineMessage> messages,
                           std::optional<ConversationMessageActions> actions, std::vector<QWidget*> welcome,
                           QWidget* parent)
    : QScrollArea(parent) {
  setObjectName("feedback-chat-timeline");
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  // With no spacing of its own the column gets its gaps from the items below: 3 px within a group
  // and 12 between groups.
  column->setSpacing(0);
  if (messages.empty()) {
    // An empty conversation opens with the intro as if the team had written it. It stands alone,
    // so it is both first and last in its group, and without actions a long press can only copy
    // it.
    const ChatTimelineMessage intro{.staff = true, .text = config.texts.intro.toStdString()};
    column->addWidget(messageRow(config, intro, true, true, std::nullopt, 0));
    for (QWidget* start : welcome) {
      auto* indented = new QHBoxLayout;
      // The left margin of 32 + 16 = 48 px moves the welcome widgets past the avatar column.
      indented->setContentsMargins(kAvatar + 16, 8, 8, 0);
      indented->addWidget(start);
      column->addLayout(indented);
    }
  }
  for (const ChatTimelineItem& item : layOutTimeline(messages)) {
    switch (item.kind) {
      case ChatTimelineItem::Kind::dateChip:
        column->addSpacing(10);
        // The time is read without a check, so a date chip item must point to a message that has
        // one.
        column->addWidget(dateChip(config, chatDateText(*messages[item.index].time)), 0, Qt::AlignHCenter);
        column->addSpacing(6);
        break;
      case ChatTimelineItem::Kind::space: column->addSpacing(3); break;
      case ChatTimelineItem::Kind::groupSpace: column->addSpacing(12); break;
      case ChatTimelineItem::Kind::message:
        // The row is named after the message's position in the list, not the item's, so chips and
        // gaps do not shift the numbers.
        column->addWidget(messageRow(config, messages[item.index], item.isFirstInGroup, item.isLastInGroup, actions,
                                     item.index));
        break;
    }
  }
  // Takes up the spare height, so a short conversation stays at the top without its rows being
  // spread out.
  column->addStretch(1);
  setWidget(list);
}

}  // namespace orvane::community
