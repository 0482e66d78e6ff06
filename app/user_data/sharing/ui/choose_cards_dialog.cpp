/*
 * Lets the user tick the cards to share and reports the choice through a callback. The set chosen_
 * is the single source of truth: taps change it through tapAll() or tapChoice(), and refresh()
 * then redraws the check marks and the share button from it. The button passes result() to the
 * callback and leaves closing the sheet to the receiver.
 */
#include "user_data/sharing/ui/choose_cards_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// A row with a check box and its label, bold when checked.
class CardChoiceRow : public QAbstractButton {
 public:
  // Checkable only so that the row can carry the state that refresh() sets.
  CardChoiceRow(QString label, QWidget* parent) : QAbstractButton(parent) {
    setText(std::move(label));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return {240, 46}; }

 protected:
  // Keeps a click from toggling the row by itself, as QAbstractButton would. The click handler
  // changes chosen_ and refresh() sets the mark, so row and set cannot drift apart.
  void nextCheckState() override {}
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const platform::ui::ThemeColors& colors = theme.colors();
    // Centred vertically: in a row 46 high the 22 pixel box starts at 12.
    const QRectF box(12, (height() - 22) / 2.0, 22, 22);
    platform::ui::paintMaterialIcon(painter, box, isChecked() ? "check_box" : "check_box_outline_blank",
                                    isChecked() ? colors.accent : colors.dimText, 22);
    painter.setPen(colors.text);
    painter.setFont(theme.font(1.0, isChecked() ? 700 : 600));
    // Text starts at 46, which is 12 of margin, 22 of box and 12 of gap; taking 58 off the width
    // leaves 12 free on the right.
    painter.drawText(QRectF(46, 0, width() - 58, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
};

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  const QColor colour = platform::ui::withAlpha(platform::ui::Theme::of(parent).colors().border, 0.65);
  line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(colourCss(colour)));
  return line;
}

}  // namespace

ChooseCardsDialog::ChooseCardsDialog(std::vector<SharePageChoice> choices, std::function<void(CardChoiceResult)> onDone,
                                     const QWidget* messagesFrom, QWidget* parent)
    : QWidget(parent), choices_(std::move(choices)), messagesFrom_(messagesFrom), onDone_(std::move(onDone)) {
  setObjectName(QStringLiteral("chooseCardsDialog"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(messagesFrom);
  const platform::ui::ThemeColors& colors = theme.colors();
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.background);
  setPalette(palette);
  if (const QScreen* screen = messagesFrom ? messagesFrom->screen() : nullptr) {
    // At most 78 percent of the usable screen height, so 780 of 1000; a longer list scrolls while
    // the title and the button stay in view.
    setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * 0.78));
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);
  auto* title = new QLabel(common::viewMessage(messagesFrom, "share_choose_cards"), this);
  title->setObjectName(QStringLiteral("chooseCardsTitle"));
  title->setFont(theme.font(1.15, 700));
  title->setContentsMargins(20, 8, 20, 12);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(colors.text)));
  column->addWidget(title);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 6, 0, 8);
  rows->setSpacing(0);
  auto* all = new CardChoiceRow(common::viewMessage(messagesFrom, "share_all_cards"), list);
  connect(all, &QAbstractButton::clicked, this, [this] { tapAll(); });
  // The row for all cards must come first: refresh() takes rows_[0] for it and rows_[i + 1] for
  // choice i.
  rows_.push_back(all);
  rows->addWidget(all);
  for (const SharePageChoice& choice : choices_) {
    rows->addWidget(divider(list));
    auto* row = new CardChoiceRow(choice.label, list);
    // The id is copied into the handler, which runs long after the loop's reference has ended.
    connect(row, &QAbstractButton::clicked, this, [this, id = choice.id] { tapChoice(id); });
    rows_.push_back(row);
    rows->addWidget(row);
  }
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  share_ = new QPushButton(this);
  share_->setObjectName(QStringLiteral("chooseCardsShare"));
  share_->setFont(theme.font(1.15, 700));
  share_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:15px;"
                                       "padding:14px;margin:0 20px;}QPushButton:disabled{background:%3;color:%4;}")
                            .arg(colourCss(colors.accent), colourCss(colors.accentInk), colourCss(colors.off),
                                 colourCss(colors.dimText)));
  connect(share_, &QPushButton::clicked, this, [this] {
    if (onDone_) onDone_(result());
  });
  column->addWidget(share_);
  // Needs the rows and share_ to exist, so it comes last; it gives the button its first text and
  // state.
  refresh();
}

// No value when everything is checked, else the checked ids in the order of the choices, whatever
// order they were tapped in.
CardChoiceResult ChooseCardsDialog::result() const {
  if (allChecked()) return std::nullopt;
  std::vector<std::string> ids;
  for (const SharePageChoice& choice : choices_) {
    if (chosen_.contains(choice.id)) ids.push_back(choice.id);
  }
  return ids;
}

// From a partial choice, such as 2 of 3, a tap checks all; only when all are checked does it clear
// them.
void ChooseCardsDialog::tapAll() {
  const bool wasAll = allChecked();
  chosen_.clear();
  if (!wasAll) {
    for (const SharePageChoice& choice : choices_) chosen_.insert(choice.id);
  }
  refresh();
}

void ChooseCardsDialog::tapChoice(const std::string& id) {
  // erase() returns how many ids it removed, so 0 means the card was not chosen and is added now.
  if (!chosen_.erase(id)) chosen_.insert(id);
  refresh();
}

// Must follow every change of chosen_. An empty choice disables the button, so the callback is not
// reached with an empty list; otherwise the text carries the number of chosen cards.
void ChooseCardsDialog::refresh() {
  rows_[0]->setChecked(allChecked());
  for (std::size_t i = 0; i < choices_.size(); ++i) rows_[i + 1]->setChecked(chosen_.contains(choices_[i].id));
  const QString label = common::viewMessage(messagesFrom_, "label_ar_share");
  if (chosen_.empty()) {
    share_->setText(label);
    share_->setEnabled(false);
  } else {
    share_->setText(common::viewMessage(
        messagesFrom_, "share_action_count", {{"label", label.toStdString()}, {"count", static_cast<std::int64_t>(chosen_.size())}}));
    share_->setEnabled(true);
  }
}

}  // namespace orvane::user_data
