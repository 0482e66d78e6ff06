/*
 * Shows a group's tools as cards in a stack, one at a time, and lets the user rearrange them. The
 * ids in order_ and the widgets in stack_ run in parallel, so an index into one is an index into
 * the other; placeCards sets up this match and must run after a change of order_. Cards are
 * created once and kept in cards_, while a card's page is built when the card is first shown.
 * Turning and moving both end in showCard, and follow then brings the buttons and the position
 * text into line.
 */
#include "home/front_page/ui/tool_group_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/tool_card_entry.h"
#include "home/front_page/tool_group_order.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr const char* kPagerRouteName = "SatelliteCardFullscreen";

QToolButton* iconButton(const char* icon, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(platform::ui::materialIcon(icon));
  button->setFont(platform::ui::materialIconFont(22));
  button->setAutoRaise(true);
  button->setFixedSize(40, 40);
  return button;
}

// The tool's page in its card frame, built when the card is first shown.
class ToolGroupCard : public QWidget {
 public:
  // The header gets its height and font here but no text, since the title is read from the
  // messages found once the card is shown.
  ToolGroupCard(const ToolCardEntry& entry, int headerHeight, QWidget* parent) : QWidget(parent), entry_(entry) {
    setObjectName(QString::fromStdString("card." + entry.id));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    header_ = new QLabel(this);
    header_->setObjectName("cardHeader");
    header_->setFixedHeight(headerHeight);
    header_->setContentsMargins(16, 0, 16, 0);
    header_->setFont(platform::ui::Theme::of(this).font(1.3, 700));
    layout_->addWidget(header_);
  }

 protected:
  bool event(QEvent* event) override {
    // A card gets a Show event again whenever the user turns back to it; without built_ it would
    // gain a second page below the first.
    if (event->type() == QEvent::Show && !built_) build();
    return QWidget::event(event);
  }

 private:
  void build() {
    built_ = true;
    // The title is taken from the messages in force when the card is shown.
    header_->setText(QString::fromStdString(entry_.title(*common::appLocalizationsOf(this))));
    // An entry without a page function, or whose function returns null, leaves a card with its
    // header alone. As built_ is already set, the page is not asked for again.
    QWidget* body = entry_.page ? entry_.page() : nullptr;
    if (body == nullptr) return;
    // A page taller than the pager scrolls rather than having its rows squeezed
    // onto each other; a shorter one stands at the top.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("cardScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // The column takes the viewport's width, so the page is laid out to fit across and scrolls
    // vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QWidget(scroll);
    column->setAutoFillBackground(false);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(body);
    columnLayout->addStretch(1);
    scroll->setWidget(column);
    layout_->addWidget(scroll, 1);
  }

  const ToolCardEntry& entry_;
  QVBoxLayout* layout_ = nullptr;
  QLabel* header_ = nullptr;
  bool built_ = false;
};

}  // namespace

// The header grows with the text size: for a base size of 14 it is 1.3 * 1.5 * 14 + 24 = 51.3,
// rounded to 51.
int ToolGroupPager::cardHeaderHeight(double baseFontSize) {
  return static_cast<int>(std::lround(1.3 * 1.5 * baseFontSize + 24));
}

ToolGroupPager::ToolGroupPager(home::ToolGroupRequest request, QWidget* parent)
    : QWidget(parent), request_(std::move(request)) {
  setObjectName(QString::fromStdString("toolGroup." + request_.groupId));
  // The cards read the planning positions as the scope above them.
  platform::ui::provideScope(this, &common::PlanningContext::instance().skyBodyPositions());
  order_ = orderToolCards(request_.cardIds, readToolGroupOrder(request_.groupId));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* bar = new QHBoxLayout;
  auto* close = iconButton("close", "closePager", this);
  // The navigator is looked up at the click, because showToolGroupSheet creates the pager without
  // a parent, before it stands in any route.
  connect(close, &QToolButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  bar->addWidget(close);
  auto* title = new QLabel(QString::fromStdString(request_.title), this);
  title->setObjectName("toolGroupTitle");
  title->setFont(platform::ui::Theme::of(this).font(1.1, 700));
  bar->addWidget(title, 1);
  earlier_ = iconButton("keyboard_double_arrow_left", "moveEarlier", this);
  later_ = iconButton("keyboard_double_arrow_right", "moveLater", this);
  previous_ = iconButton("chevron_left", "previousCard", this);
  next_ = iconButton("chevron_right", "nextCard", this);
  position_ = new QLabel(this);
  position_->setObjectName("cardPosition");
  for (QWidget* control : {static_cast<QWidget*>(earlier_), static_cast<QWidget*>(previous_),
                           static_cast<QWidget*>(position_), static_cast<QWidget*>(next_),
                           static_cast<QWidget*>(later_)}) {
    bar->addWidget(control);
  }
  connect(previous_, &QToolButton::clicked, this, [this] { showCard(currentIndex() - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { showCard(currentIndex() + 1); });
  connect(earlier_, &QToolButton::clicked, this, [this] { moveCurrentCard(-1); });
  connect(later_, &QToolButton::clicked, this, [this] { moveCurrentCard(1); });
  layout->addLayout(bar);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_, 1);
  // Adding the first widget to an empty stack already changes the current index and so calls
  // follow. The position label and the four buttons must therefore exist before placeCards runs.
  connect(stack_, &QStackedWidget::currentChanged, this, [this] { follow(); });

  placeCards();
  // placeCards has dropped the ids without an entry, so this also covers a group whose ids are all
  // unknown. The message then takes index 0 of the stack while order_ stays empty, and currentCard
  // gives an empty string.
  if (order_.empty()) {
    // None of the group's tools is offered in this version.
    // Its text comes from the messages above the pager once it is shown.
    empty_ = new QLabel(this);
    empty_->setObjectName("noCards");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    stack_->addWidget(empty_);
  }
  // A chosen tool of another group starts at the first card.
  int initial = 0;
  // With the order a, b, c and c as the chosen card, the pager starts at index 2.
  if (request_.initialCard) {
    const auto found = std::find(order_.begin(), order_.end(), *request_.initialCard);
    if (found != order_.end()) initial = static_cast<int>(found - order_.begin());
  }
  showCard(initial);
}

// Returns the card already made for the id, or makes and remembers a new one; null when the
// catalogue has no entry for the id.
QWidget* ToolGroupPager::cardFor(const std::string& id) {
  for (const auto& [key, card] : cards_) {
    if (key == id) return card;
  }
  const ToolCardEntry* entry = findGroupToolCard(id);
  if (entry == nullptr) return nullptr;
  // The stack is the card's parent from the start, so it still owns the card while placeCards has
  // it out of the page list.
  auto* card = new ToolGroupCard(*entry, cardHeaderHeight(platform::ui::Theme::of(this).baseFontSize()), stack_);
  cards_.emplace_back(id, card);
  return card;
}

void ToolGroupPager::placeCards() {
  // The same card views in the new order: a reorder keeps what each shows.
  while (stack_->count() > 0) stack_->removeWidget(stack_->widget(0));
  std::vector<std::string> shown;
  for (const std::string& id : order_) {
    if (QWidget* card = cardFor(id)) {
      stack_->addWidget(card);
      shown.push_back(id);
    }
  }
  // Ids that gave no card are dropped, or later indices into order_ would point at the wrong page
  // of the stack.
  order_ = std::move(shown);
}

bool ToolGroupPager::event(QEvent* event) {
  if (event->type() == QEvent::Show && empty_ != nullptr) {
    empty_->setText(common::viewMessage(this, "front_page_card_unavailable"));
  }
  return QWidget::event(event);
}

int ToolGroupPager::currentIndex() const { return stack_->currentIndex(); }

std::string ToolGroupPager::currentCard() const {
  const int index = currentIndex();
  // The check covers both an empty stack, whose index is -1, and the message page, which has an
  // index but no id.
  return index >= 0 && index < static_cast<int>(order_.size()) ? order_[static_cast<std::size_t>(index)] : std::string();
}

void ToolGroupPager::showCard(int index) {
  // Steps past either end and the start at 0 in an empty group are ignored here, so callers need
  // not check.
  if (index < 0 || index >= static_cast<int>(order_.size())) return;
  stack_->setCurrentIndex(index);
  // The stack sends no signal when the index is already the current one, so the controls are
  // refreshed directly as well.
  follow();
}

void ToolGroupPager::moveCurrentCard(int direction) {
  const int from = currentIndex();
  const int to = from + direction;
  if (from < 0 || to < 0 || to >= static_cast<int>(order_.size())) return;
  // With a, b, c and b shown, a move by 1 gives a, c, b. Refilling the stack loses the current
  // page, so showCard(2) is needed to keep b in view before the order is stored.
  std::swap(order_[static_cast<std::size_t>(from)], order_[static_cast<std::size_t>(to)]);
  placeCards();
  showCard(to);
  storeToolGroupOrder(request_.groupId, order_);
}

void ToolGroupPager::follow() {
  const int index = currentIndex();
  const int count = static_cast<int>(order_.size());
  // The index counts from 0 and the label from 1: the first of three cards reads "1 / 3", with the
  // previous and earlier buttons disabled.
  position_->setText(count > 0 ? QStringLiteral("%1 / %2").arg(index + 1).arg(count) : QString());
  previous_->setEnabled(index > 0);
  next_->setEnabled(index + 1 < count);
  earlier_->setEnabled(index > 0);
  later_->setEnabled(index + 1 < count);
}

void showToolGroupSheet(const QWidget* context, home::ToolGroupRequest request) {
  if (context == nullptr) return;
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr) return;
  // The pager is created after both checks, so nothing is built when there is no navigator to take
  // it.
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      new ToolGroupPager(std::move(request)), platform::ui::RouteSettings{kPagerRouteName, {}})));
}

}  // namespace orvane::home
