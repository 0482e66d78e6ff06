/*
 * Builds one row of the folder list or of a folder's plan list from an Inputs value and reports
 * what the user does through its callbacks. The constructor lays out a leading part, the texts,
 * the badges, a count and a menu button, leaving out those that do not apply. The card changes no
 * data itself: menu entries go through report to onAction, while taps and long presses call onOpen
 * or onToggleSelected. Its parts are built once, so a change of state needs a new card.
 */
#include "user_data/lists/ui/plan_list_card.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/items/user_data_items.h"
#include "user_data/lists/ui/digit_badge.h"
#include "user_data/lists/ui/last_opened_badge.h"

namespace orvane::user_data {
namespace {

QColor toneColour(PlanRowDateBadge::Tone tone) {
  const common::ThemePalette& palette = common::currentPalette();
  switch (tone) {
    case PlanRowDateBadge::Tone::today: return common::toQColor(palette.dateToday);
    case PlanRowDateBadge::Tone::past: return common::toQColor(palette.datePast);
    case PlanRowDateBadge::Tone::future: return common::toQColor(palette.dateFuture);
  }
  return {};
}

// Joins with a middle dot: "Lake" and "2 km" become "Lake · 2 km".
QString joined(const std::vector<std::string>& lines) {
  QStringList parts;
  for (const auto& line : lines) parts << QString::fromStdString(line);
  return parts.join(" · ");
}

// A label cut to `lines` lines by its height.
QLabel* wrappedLabel(const QString& text, const QFont& font, int lines, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  // The limit comes from the label's own font, so the font must be set before this line.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines);
  return label;
}

}  // namespace

// Reads inputs_ rather than the parameter, which has been moved from by the time the body runs.
// The build methods return null for parts this row does not show, so their results are tested
// before they are added.
PlanListCard::PlanListCard(const QWidget* context, Inputs inputs, QWidget* parent)
    : QWidget(parent), context_(context), inputs_(std::move(inputs)) {
  setObjectName("planListCard");
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 8);
  row->setSpacing(12);
  row->addWidget(buildLeading());

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  QLabel* title = wrappedLabel(QString::fromStdString(inputs_.title), theme.font(1.0, 600), 4, this);
  title->setObjectName("cardTitle");
  texts->addWidget(title);
  if (!inputs_.subtitleLines.empty()) {
    QLabel* subtitle = wrappedLabel(joined(inputs_.subtitleLines), theme.font(0.85), 2, this);
    subtitle->setObjectName("cardSubtitle");
    texts->addWidget(subtitle);
  }
  if (QWidget* badges = buildBadges()) texts->addWidget(badges);
  row->addLayout(texts, 1);
  if (QWidget* chip = buildCountChip()) row->addWidget(chip);
  if (inputs_.isPlanList && !inputs_.selectionMode) row->addWidget(buildMoreButton());

  longPress_ = new QTimer(this);
  longPress_->setSingleShot(true);
  longPress_->setInterval(kLongPressMs);
  connect(longPress_, &QTimer::timeout, this, [this] {
    // Set before the callback, so that the release that follows the long press is not taken for a
    // tap as well.
    longPressed_ = true;
    if (inputs_.onToggleSelected) inputs_.onToggleSelected();
  });
}

// Picks one of three, in this order: a check box in selection mode, the date badge if there is
// one, otherwise an icon. A row with a date therefore loses its badge while rows are being
// selected.
QWidget* PlanListCard::buildLeading() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context_);
  if (inputs_.selectionMode) {
    auto* mark = new QCheckBox(this);
    mark->setObjectName("selectionMark");
    mark->setChecked(inputs_.highlighted);
    // Listens to clicked, which setChecked does not emit, so filling in the initial state reports
    // no toggle.
    connect(mark, &QCheckBox::clicked, this, [this] {
      if (inputs_.onToggleSelected) inputs_.onToggleSelected();
    });
    return mark;
  }
  if (const auto& badge = inputs_.dateBadge) {
    auto* box = new QWidget(this);
    box->setObjectName("dateBadge");
    // The page gives its dated cards one shared width, which keeps their titles in line.
    box->setFixedWidth(inputs_.leadingWidth);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    const QColor colour = toneColour(badge->tone);
    auto* main = new QLabel(QString::fromStdString(badge->mainText), box);
    main->setObjectName("dateBadgeMain");
    main->setFont(theme.font(1.0, 700));
    main->setAlignment(Qt::AlignCenter);
    main->setStyleSheet(QString("color: %1;").arg(colour.name()));
    lines->addWidget(main);
    if (badge->secondaryText) {
      auto* second = new QLabel(QString::fromStdString(*badge->secondaryText), box);
      second->setObjectName("dateBadgeSecondary");
      // 0.85 × base less one pixel, under the title in dim text.
      second->setFont(theme.font(0.85 - 1.0 / theme.baseFontSize()));
      second->setAlignment(Qt::AlignCenter);
      second->setStyleSheet(QString("color: %1;").arg(theme.colors().dimText.name()));
      lines->addWidget(second);
    }
    return box;
  }
  auto* icon = new QLabel(this);
  icon->setObjectName(inputs_.isPlanList ? "noteIcon" : "folderIcon");
  icon->setPixmap(platform::ui::materialIconPixmap(inputs_.isPlanList ? "event_note" : "folder_open",
                                                   theme.colors().accent, 24, devicePixelRatioF()));
  return icon;
}

QWidget* PlanListCard::buildBadges() {
  const bool priorityMark = inputs_.isPlanList && inputs_.priority > 0;
  // Returns null instead of an empty strip, so that a card without badges gets no extra gap under
  // its texts.
  if (!inputs_.isLastOpened && !priorityMark) return nullptr;
  auto* strip = new QWidget(this);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 0);
  row->setSpacing(6);
  if (inputs_.isLastOpened) row->addWidget(new LastOpenedBadge(context_, strip));
  if (priorityMark) {
    auto* mark = new QLabel(QString::number(inputs_.priority), strip);
    mark->setObjectName("priorityMark");
    const platform::ui::Theme& theme = platform::ui::Theme::of(context_);
    mark->setFont(theme.font(0.8, 700));
    mark->setStyleSheet(QString("QLabel#priorityMark { color: %1; background: %2; border-radius: 9px; padding: 0 6px; }")
                            .arg(theme.colors().accentInk.name(), theme.colors().accent.name()));
    row->addWidget(mark);
  }
  row->addStretch(1);
  return strip;
}

QWidget* PlanListCard::buildCountChip() {
  // Plans hold no plans of their own, and the autosave row shows no count.
  if (inputs_.isPlanList || isSessionAutosaveSid(inputs_.sid)) return nullptr;
  std::function<void()> open;
  // An empty function leaves the badge without an action, as in selection mode.
  if (!inputs_.selectionMode && inputs_.onOpenPlans) open = inputs_.onOpenPlans;
  return new DigitBadge(inputs_.planCount, std::move(open), common::viewMessage(context_, "udl_open_shots"), this);
}

std::vector<common::SwipeAction> PlanListCard::swipeActions() const {
  if (inputs_.selectionMode) return {};
  std::vector<common::SwipeAction> actions;
  const auto add = [&](const char* key, const char* icon, PlanRowAction action, bool destructive = false) {
    // The action runs when the entry is chosen, through this card, so the card has to live as long
    // as the entries are in use.
    actions.push_back({common::viewMessage(context_, key), icon, [this, action] { report(action); }, destructive});
  };
  if (!inputs_.isPlanList) {
    add("action_rename", "drive_file_rename_outline", PlanRowAction::rename);
    add("label_ar_share", "ios_share", PlanRowAction::share);
  } else {
    add("action_reminder", "notifications_none", PlanRowAction::reminder);
  }
  add("action_delete", "delete_outline", PlanRowAction::remove, true);
  return actions;
}

QWidget* PlanListCard::buildMoreButton() {
  auto* more = new QToolButton(this);
  more->setObjectName("planRowMore");
  more->setAutoRaise(true);
  more->setToolTip(common::viewMessage(context_, "action_more"));
  more->setIcon(QIcon(platform::ui::materialIconPixmap("more_vert", platform::ui::Theme::of(context_).colors().text,
                                                       20, devicePixelRatioF())));
  connect(more, &QToolButton::clicked, this, [this, more] {
    // Opens the menu at the button's lower left corner, in screen coordinates.
    common::showSwipeActionMenu(this, moreActions(), more->mapToGlobal(QPoint(0, more->height())));
  });
  return more;
}

std::vector<common::SwipeAction> PlanListCard::moreActions() const {
  std::vector<common::SwipeAction> actions;
  const auto add = [&](const char* key, const char* icon, PlanRowAction action, bool destructive = false) {
    actions.push_back({common::viewMessage(context_, key), icon, [this, action] { report(action); }, destructive});
  };
  add("label_ar_share", "ios_share", PlanRowAction::share);
  add("action_rename", "drive_file_rename_outline", PlanRowAction::rename);
  add("action_reminder", "notifications_none", PlanRowAction::reminder);
  add("plan_priority", "star", PlanRowAction::priority);
  add("action_overwrite", "update", PlanRowAction::overwrite);
  add("action_delete", "delete_outline", PlanRowAction::remove, true);
  return actions;
}

// The single way from menu entries to the page; without a handler the choice is dropped.
void PlanListCard::report(PlanRowAction action) const {
  if (inputs_.onAction) inputs_.onAction(action);
}

// A left press starts the long-press timer and forgets the outcome of the press before. The
// matching release decides whether it was a tap.
void PlanListCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  longPressed_ = false;
  longPress_->start();
}

void PlanListCard::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only if the press began on this card.
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  // A release before 500 ms stops the timer, so a short tap cannot turn into a long press later.
  longPress_->stop();
  // Both a finished long press and a release outside the card end here without a tap.
  if (longPressed_ || !rect().contains(event->position().toPoint())) return;
  // In selection mode a tap ticks or unticks the row instead of opening it.
  const auto& tap = inputs_.selectionMode ? inputs_.onToggleSelected : inputs_.onOpen;
  if (tap) tap();
}

void PlanListCard::contextMenuEvent(QContextMenuEvent* event) {
  common::showSwipeActionMenu(this, swipeActions(), event->globalPos());
}

}  // namespace orvane::user_data
