/*
 * Draws the message bar of a conversation and reports what the user does through callbacks. The
 * page hands a whole ChatComposerInputs to setInputs, which stores it and brings the widgets in
 * line; clicks call the stored callbacks and leave the shown state alone until the next setInputs.
 * The typed text is the exception: it lives in field_, whose textChanged signal refreshes the send
 * button, the field height and the clear button. The constructor ends with a setInputs on empty
 * inputs, so the widgets must exist by then.
 */
#include "community/feedback/ui/chat_composer.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/text_trim.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"

namespace orvane::community {
namespace {

// Pixel sizes: labels are measured wrapped at kLabelWidth, and a tile is kTileExtra taller than
// its text, which leaves room for the icon above it.
constexpr int kLabelWidth = 72;
constexpr int kMinTileSide = 84;
constexpr int kTileExtra = 60;
constexpr int kButtonSide = 40;
constexpr int kMaxFieldLines = 6;

// An invalid colour counts as not set and gives way to the fallback.
QColor orDefault(const QColor& colour, const char* fallback) { return colour.isValid() ? colour : QColor(fallback); }

QFont smallFont(const FeedbackFormConfig& config, const QWidget* context) {
  QFont font = context->font();
  // Adding 0.5 before the cast rounds to the nearest pixel, so 11.5 becomes 12. The lower bound of
  // 1 is there because Qt refuses a pixel size of zero or less.
  if (config.textSizes.small) font.setPixelSize(std::max(1, static_cast<int>(config.textSizes.small(context) + 0.5)));
  return font;
}

// The text broken into at most two lines of `width`, the second cut with an ellipsis.
QString twoLineText(const QFont& font, const QString& text, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (int n = 0; n < 2; ++n) {
    QTextLine line = layout.createLine();
    // An invalid line means the text is used up, so a short name gives a single line.
    if (!line.isValid()) break;
    // The line's text length is known only after it has a width, so this must come before the text
    // is cut.
    line.setLineWidth(width);
    if (n == 0) {
      lines << text.mid(line.textStart(), line.textLength()).trimmed();
    } else {
      // The second line is given all the remaining text, not just what the layout put there;
      // otherwise nothing would be too long and no ellipsis would appear.
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
    }
  }
  layout.endLayout();
  return lines.join('\n');
}

// A switch: a rounded track, accent-filled when on, with its knob at the on or off end.
class ToggleSwitch : public QAbstractButton {
 public:
  ToggleSwitch(QColor on, QColor off) : on_(std::move(on)), off_(std::move(off)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override { return {40, 24}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.45);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? on_ : off_);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // In the hinted 40 x 24 size the track is 38 x 18 starting at x = 1, so the knob is 14 px
    // wide. It sits at 39 - 14 - 2 = 23 when on and at 1 + 2 = 3 when off.
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  }

 private:
  QColor on_, off_;
};

// Calls onPress when the left button is released inside the row, so dragging off before letting go
// cancels the press. A left click on an enabled button within the row is taken by that button and
// does not arrive here as well.
class PressRow : public QWidget {
 public:
  std::function<void()> onPress;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPress) onPress();
  }
};

// One pending attachment: the image cropped to fill, or the document look.
class PendingAttachmentTile : public QWidget {
 public:
  PendingAttachmentTile(const FeedbackFormConfig& config, const FeedbackPendingAttachment& attachment, int side,
                        QFont labelFont, QWidget* parent = nullptr)
      : QWidget(parent), config_(config), name_(QString::fromStdString(attachment->name)), font_(std::move(labelFont)) {
    setFixedSize(side, side);
    // Searching backwards from position 0 is a prefix test: "image/png" passes, "application/pdf"
    // does not. Bytes that cannot be decoded leave image_ null, and the tile then takes the
    // document look.
    if (attachment->mediaType.rfind("image/", 0) == 0 && attachment->bytes) {
      image_ = QImage::fromData(reinterpret_cast<const uchar*>(attachment->bytes->data()),
                                static_cast<int>(attachment->bytes->size()));
    }
    setAccessibleName(name_);
    setProperty("showsImage", showsImage());
  }
  // Whether the tile shows the picture (false: the document look).
  bool showsImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(frame, orDefault(config_.colors.surfaceAlt, "#eeeeee"));
    if (showsImage()) {
      // Scales the picture until it covers the tile and centres it. A 200 x 100 image in an 84 px
      // tile becomes 168 x 84 and starts at x = -42, so the clip cuts 42 px from either side.
      const QSize cover = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
      const QRect target((width() - cover.width()) / 2, (height() - cover.height()) / 2, cover.width(), cover.height());
      painter.setClipPath(frame);
      painter.drawImage(target, image_);
      // The border is stroked along the same path, so with the clip still on its outer half would
      // be lost.
      painter.setClipping(false);
    } else {
      const QColor ink = orDefault(config_.colors.dimText, "#666666");
      platform::ui::paintMaterialIcon(painter, QRectF(0, 10, width(), 30), "description", ink, 28);
      painter.setFont(font_);
      painter.setPen(orDefault(config_.colors.text, "#222222"));
      // In an 84 px tile the text gets 72 x 36 px below the icon, with 4 px left at the bottom; 72
      // is also the width the labels are measured with.
      const QRect box(6, 44, width() - 12, height() - 48);
      painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, twoLineText(font_, name_, box.width()));
    }
    painter.setPen(orDefault(config_.colors.border, "#cccccc"));
    painter.drawPath(frame);
  }

 private:
  FeedbackFormConfig config_;
  QString name_;
  QFont font_;
  QImage image_;
};

// The icon is a glyph of the icon font set as the button's text. It therefore takes the text
// colour, which refreshSendButton uses to grey it.
QToolButton* roundIconButton(const char* id, const char* icon, const QString& tooltip) {
  auto* button = new QToolButton;
  button->setObjectName(id);
  button->setToolTip(tooltip);
  button->setFixedSize(kButtonSide, kButtonSide);
  button->setFont(platform::ui::materialIconFont(22));
  button->setText(platform::ui::materialIcon(icon));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A button and the small progress ring that stands in for it.
QStackedWidget* withProgressRing(QToolButton* button, const QColor& colour) {
  // Index 0 is the button and index 1 the ring; setInputs switches by these numbers. Both share
  // one fixed size, so swapping them moves nothing around them.
  auto* stack = new QStackedWidget;
  stack->setFixedSize(kButtonSide, kButtonSide);
  stack->addWidget(button);
  auto* ringHost = new QWidget;
  auto* ringLayout = new QHBoxLayout(ringHost);
  ringLayout->setContentsMargins(0, 0, 0, 0);
  ringLayout->addWidget(new common::LoadingSpinner(20, 2.5, colour), 0, Qt::AlignCenter);
  stack->addWidget(ringHost);
  return stack;
}

}  // namespace

int pendingAttachmentTileSide(const QFont& small, const QStringList& labels) {
  const QFontMetrics metrics(small);
  const int twoLines = metrics.boundingRect(QRect(0, 0, kLabelWidth, 10000), Qt::TextWordWrap, "M\nM").height();
  int tallest = twoLines;
  for (const QString& label : labels) {
    const int wrapped = metrics.boundingRect(QRect(0, 0, kLabelWidth, 10000), Qt::TextWordWrap, label).height();
    tallest = std::max(tallest, std::min(wrapped, twoLines));
  }
  // Two lines of 30 px give 30 + 60 = 90; two lines of 20 px give 80, which is raised to 84.
  return std::max(tallest + kTileExtra, kMinTileSide);
}

ChatComposer::ChatComposer(FeedbackFormConfig config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  setObjectName("feedback-chat-composer");
  const FeedbackFormTexts& t = config_.texts;
  const FeedbackFormColors& c = config_.colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, orDefault(c.surface, "#ffffff"));
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 6, 10, 8);
  column->setSpacing(6);
  column->addStretch(1);  // a taller bar keeps its rows together at the bottom
  // Maximum keeps a surrounding layout from stretching the bar beyond its size hint.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  auto* toggle = new PressRow;
  // The local pointer keeps the PressRow type, since onPress cannot be reached through the QWidget
  // pointer in toggle_.
  toggle_ = toggle;
  toggle_->setObjectName("feedback-chat-public");
  toggle_->setCursor(Qt::PointingHandCursor);
  auto* toggleRow = new QHBoxLayout(toggle_);
  toggleRow->setContentsMargins(4, 0, 4, 0);
  toggleIcon_ = new QLabel;
  toggleIcon_->setFont(platform::ui::materialIconFont(20));
  toggleText_ = new QLabel;
  toggleText_->setWordWrap(true);
  toggleText_->setMaximumHeight(toggleText_->fontMetrics().lineSpacing() * 2 + 2);
  toggleSwitch_ = new ToggleSwitch(orDefault(c.accent, "#2f7bf6"), orDefault(c.border, "#9e9e9e"));
  toggleSwitch_->setObjectName("feedback-chat-public-switch");
  toggleRow->addWidget(toggleIcon_);
  toggleRow->addWidget(toggleText_, 1);
  toggleRow->addWidget(toggleSwitch_);
  toggle->onPress = [this] {
    // Asks for the opposite of the value last given by the page and changes nothing here.
    if (toggle_->isEnabled() && inputs_.onPublicChanged) inputs_.onPublicChanged(!inputs_.isPublic);
  };
  // A checkable button has already flipped itself when clicked arrives, so it is first put back.
  // With a private message the switch jumps on, returns to off, and the page is asked for true.
  // setChecked does not emit clicked, so this cannot call itself.
  connect(toggleSwitch_, &QAbstractButton::clicked, this, [this] {
    toggleSwitch_->setChecked(inputs_.isPublic);  // the page decides; the next inputs show it
    if (inputs_.onPublicChanged) inputs_.onPublicChanged(!inputs_.isPublic);
  });
  column->addWidget(toggle_);

  auto* stripScroll = new QScrollArea;
  stripScroll->setObjectName("feedback-chat-pending");
  stripScroll->setFrameShape(QFrame::NoFrame);
  stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lets the scroll area resize the body as tiles come and go.
  stripScroll->setWidgetResizable(true);
  auto* stripBody = new QWidget;
  stripRow_ = new QHBoxLayout(stripBody);
  stripRow_->setContentsMargins(0, 0, 0, 0);
  stripRow_->setSpacing(8);
  stripScroll->setWidget(stripBody);
  strip_ = stripScroll;
  column->addWidget(strip_);

  auto* inputRow = new QHBoxLayout;
  inputRow->setSpacing(8);
  auto* field = new QWidget;
  field->setObjectName("feedback-chat-field");
  field->setStyleSheet(QString("#feedback-chat-field { background: %1; border: 1px solid %2; border-radius: 20px; }")
                           .arg(orDefault(c.surfaceAlt, "#f1f1f1").name(), orDefault(c.border, "#cccccc").name()));
  field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* fieldRow = new QHBoxLayout(field);
  fieldRow->setContentsMargins(4, 2, 4, 2);
  fieldRow->setSpacing(2);
  addButton_ = roundIconButton("feedback-chat-add", "add", t.attachmentsLabel);
  addButton_->setAutoRaise(true);
  add_ = withProgressRing(addButton_, orDefault(c.accent, "#2f7bf6"));
  connect(addButton_, &QToolButton::clicked, this, [this] {
    if (!inputs_.busy && !inputs_.picking && inputs_.onAdd) inputs_.onAdd();
  });
  field_ = new QPlainTextEdit;
  field_->setObjectName("feedback-chat-input");
  field_->setFrameShape(QFrame::NoFrame);
  field_->setStyleSheet("background: transparent;");
  field_->setTabChangesFocus(true);
  field_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  clear_ = new QToolButton;
  clear_->setObjectName("clearTextButton");
  clear_->setAutoRaise(true);
  clear_->setFont(platform::ui::materialIconFont(16));
  clear_->setText(platform::ui::materialIcon("close"));
  // Without focus of its own, the button leaves the cursor in the text field when clicked.
  clear_->setFocusPolicy(Qt::NoFocus);
  connect(clear_, &QToolButton::clicked, field_, [this] {
    if (field_->isEnabled()) field_->clear();
  });
  fieldRow->addWidget(add_, 0, Qt::AlignBottom);
  fieldRow->addWidget(field_, 1);
  fieldRow->addWidget(clear_, 0, Qt::AlignBottom);
  inputRow->addWidget(field, 1);
  sendButton_ = roundIconButton("feedback-chat-send", "arrow_upward", t.send);
  send_ = withProgressRing(sendButton_, orDefault(c.accent, "#2f7bf6"));
  connect(sendButton_, &QToolButton::clicked, this, [this] {
    if (!inputs_.busy && inputs_.onSend) inputs_.onSend();
  });
  inputRow->addWidget(send_, 0, Qt::AlignBottom);
  column->addLayout(inputRow);
  // Runs for typed and programmatic changes alike, so text set through textField() also updates
  // the buttons and the height.
  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    refreshSendButton();
    fitFieldHeight();
    clear_->setVisible(!field_->toPlainText().isEmpty());
  });

  error_ = new QLabel;
  error_->setObjectName("feedback-chat-error");
  error_->setWordWrap(true);
  error_->setStyleSheet(QString("color: %1;").arg(orDefault(c.bad, "#c62828").name()));
  column->addWidget(error_);

  // No text change has been signalled yet, so the first height is set by hand. The empty inputs
  // then hide the public row, the strip, the add button and the error line.
  fitFieldHeight();
  setInputs({});
}

bool ChatComposer::canSend() const {
  return !inputs_.attachments.empty() || !base::trimmedText(field_->toPlainText().toStdString()).empty();
}

void ChatComposer::setInputs(ChatComposerInputs inputs) {
  // Must be worked out before inputs_ is overwritten, as it compares old with new. Busy counts
  // because it decides whether tiles have a remove button. The row is empty only before the first
  // rebuild, since a rebuild always leaves a stretch in it. An update of just the hint or the
  // error keeps the tiles.
  const bool stripChanged = inputs.attachments != inputs_.attachments || inputs.fixedCount != inputs_.fixedCount ||
                            inputs.busy != inputs_.busy || stripRow_->count() == 0;
  inputs_ = std::move(inputs);
  const bool enabled = !inputs_.busy;
  toggle_->setVisible(inputs_.showPublicToggle);
  toggle_->setEnabled(enabled);
  // Comes after toggle_ is enabled or disabled, because refreshToggle copies that state to the
  // switch.
  refreshToggle();
  if (stripChanged) rebuildStrip();
  strip_->setVisible(!inputs_.attachments.empty());
  strip_->setEnabled(enabled);

  add_->setVisible(static_cast<bool>(inputs_.onAdd));
  add_->setCurrentIndex(inputs_.picking ? 1 : 0);
  addButton_->setEnabled(enabled && !inputs_.picking);
  field_->setPlaceholderText(inputs_.hint);
  // The typed text is left untouched here; sending only locks it.
  field_->setEnabled(enabled);
  clear_->setEnabled(enabled);
  clear_->setVisible(!field_->toPlainText().isEmpty());
  send_->setCurrentIndex(inputs_.busy ? 1 : 0);
  sendButton_->setEnabled(enabled);
  refreshSendButton();
  error_->setText(inputs_.errorText.value_or(QString()));
  // Visibility follows the presence of a value, not its length, so an empty error string still
  // shows the line.
  error_->setVisible(inputs_.errorText.has_value());
}

void ChatComposer::refreshToggle() {
  toggleIcon_->setText(platform::ui::materialIcon(inputs_.isPublic ? "public" : "lock"));
  toggleText_->setText(inputs_.isPublic ? config_.texts.publicChoice : config_.texts.privateChoice);
  toggleSwitch_->setChecked(inputs_.isPublic);
  toggleSwitch_->setEnabled(toggle_->isEnabled());
}

void ChatComposer::refreshSendButton() {
  const FeedbackFormColors& c = config_.colors;
  // Greyed without anything to send, yet it still reacts: the page decides what an empty send does.
  const QColor fill = canSend() ? orDefault(c.accent, "#2f7bf6") : orDefault(c.surfaceAlt, "#e0e0e0");
  const QColor ink = canSend() ? orDefault(c.accentInk, "#ffffff") : orDefault(c.dimText, "#9e9e9e");
  // Half of the 40 px side gives a radius of 20, which makes the button a circle. name() writes
  // colours without their alpha, so a translucent theme colour comes out solid.
  sendButton_->setStyleSheet(
      QString("QToolButton { background: %1; color: %2; border: none; border-radius: %3px; }").arg(fill.name(), ink.name()).arg(kButtonSide / 2));
  sendButton_->setProperty("canSend", canSend());
}

void ChatComposer::rebuildStrip() {
  // takeAt gives up the layout item but not the widget, which still belongs to the strip's body,
  // so both are deleted. For the trailing stretch widget() is null, which delete accepts.
  while (QLayoutItem* item = stripRow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QFont small = smallFont(config_, this);
  QStringList labels{config_.texts.addImage, config_.texts.addFile};
  for (const auto& attachment : inputs_.attachments) labels << QString::fromStdString(attachment->name);
  const int side = pendingAttachmentTileSide(small, labels);
  const bool removable = !inputs_.busy;
  for (std::size_t i = 0; i < inputs_.attachments.size(); ++i) {
    auto* tile = new PendingAttachmentTile(config_, inputs_.attachments[i], side, small);
    tile->setObjectName(QString("feedback-chat-attachment-%1").arg(i));
    // The first fixedCount tiles get no remove button: with 3 attachments and a fixedCount of 2,
    // only tile 2 has one. While a message is being sent none has.
    if (i >= inputs_.fixedCount && removable) {
      auto* remove = new QToolButton(tile);
      remove->setObjectName(QString("feedback-chat-remove-%1").arg(i));
      remove->setFixedSize(22, 22);
      remove->setFont(platform::ui::materialIconFont(14));
      remove->setText(platform::ui::materialIcon("close"));
      remove->setStyleSheet("QToolButton { background: rgba(0,0,0,150); color: white; border: none; border-radius: 11px; }");
      // The button is 22 px wide, so this leaves 4 px at the right edge: in an 84 px tile it spans
      // 58 to 80.
      remove->move(side - 26, 4);
      // The captured position stays right because a change to the attachments makes setInputs
      // rebuild the tiles with new positions.
      connect(remove, &QToolButton::clicked, this, [this, i] {
        if (!inputs_.busy && inputs_.onRemove) inputs_.onRemove(i);
      });
    }
    stripRow_->addWidget(tile);
  }
  // Pushes the tiles to the left and keeps the row's count above zero, which setInputs reads as
  // already built.
  stripRow_->addStretch(1);
  // Room for the sideways bar under the tiles, so it never covers them.
  strip_->setFixedHeight(side + static_cast<QScrollArea*>(strip_)->horizontalScrollBar()->sizeHint().height() + 2);
}

void ChatComposer::fitFieldHeight() {
  // One to six lines, counted as laid out; the field scrolls beyond.
  int lines = 0;
  // A block is one paragraph and may wrap into several lines: paragraphs of 1 and 3 lines make 4.
  // A block not laid out yet reports none and is counted as one.
  for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next()) {
    lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  }
  lines = std::clamp(lines, 1, kMaxFieldLines);
  const int margins = static_cast<int>(field_->document()->documentMargin() * 2) + 4;
  // With a line spacing of 20 and Qt's default document margin of 4, margins is 12: three lines
  // need 72 px, while a single one needs 32 and is raised to 36, just under the height of the
  // buttons.
  field_->setFixedHeight(std::max(kButtonSide - 4, field_->fontMetrics().lineSpacing() * lines + margins));
}

}  // namespace orvane::community
