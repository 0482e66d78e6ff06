#include "common/widgets/controls/search_field_with_history.h"

#include <chrono>

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/lists/core/search_history.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/preferences.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kButtonIcon = 20;
constexpr int kMenuIcon = 18;

QToolButton* compactButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tooltip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setIconSize(QSize(kButtonIcon, kButtonIcon));
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

SearchFieldWithHistory::SearchFieldWithHistory(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName("searchFieldWithHistory");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  field_ = new QLineEdit(this);
  field_->setObjectName("searchField");
  field_->setPlaceholderText(options_.hint);
  field_->setFont(theme.font());
  field_->addAction(platform::ui::materialQIcon("search", colors.dimText, kMenuIcon), QLineEdit::LeadingPosition);
  if (!options_.ownLook) field_->setStyleSheet(QStringLiteral("QLineEdit#searchField { border-radius: 4px; }"));
  field_->installEventFilter(this);
  row->addWidget(field_, 1);
  const QIcon clearIcon = options_.ownLook ? platform::ui::materialQIcon("close", colors.dimText, kMenuIcon)
                                           : platform::ui::materialQIcon("clear", colors.text, kButtonIcon);
  clear_ = compactButton(this, "searchClear", clearIcon, options_.clearTooltip);
  row->addWidget(clear_);
  historyButton_ = compactButton(this, "searchHistory",
                                 platform::ui::materialQIcon("expand_more", colors.dimText, kButtonIcon),
                                 QString::fromStdString(::orvane::l10n::viviz::Messages(*appMessagesOf(this)).mapSearchRecent()));
  row->addWidget(historyButton_);

  if (!options_.historyKey.empty()) {
    history_ = platform::Preferences::instance().getStringList(options_.historyKey).value_or(std::vector<std::string>{});
  }

  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    pending_ = platform::ui::AnimationClock::current().callAfter(std::chrono::milliseconds(options_.delayMs),
                                                                 [this, text] { report(text); });
  });
  connect(field_, &QLineEdit::textChanged, this, [this] { followText(); });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    const QString text = field_->text();
    report(text);
    remember(text);
  });
  connect(clear_, &QToolButton::clicked, this, [this] {
    // The history menu stays as it is.
    field_->clear();
    report(QString());
  });
  connect(historyButton_, &QToolButton::clicked, this, [this] { toggleHistoryMenu(); });
  followText();
}

SearchFieldWithHistory::~SearchFieldWithHistory() {
  pending_.remove();
  field_->removeEventFilter(this);
}

void SearchFieldWithHistory::setText(const QString& text) { field_->setText(text); }

void SearchFieldWithHistory::followText() {
  clear_->setVisible(!field_->text().isEmpty());
  historyButton_->setVisible(!options_.ownLook || !history_.empty());
  historyButton_->setEnabled(!history_.empty());
}

void SearchFieldWithHistory::report(const QString& text) {
  // Any report now replaces the one waiting for the pause.
  pending_.remove();
  if (options_.onChanged) options_.onChanged(text);
}

void SearchFieldWithHistory::remember(const QString& text) {
  // Case is folded over all of Unicode, not only ASCII: "Ärger" and "ärger" are one search.
  const std::vector<std::string> entries = commitSearchHistory(history_, text.toStdString(), [](const std::string& s) {
    return QString::fromStdString(s).toCaseFolded().toStdString();
  });
  if (entries == history_) return;
  history_ = entries;
  followText();
  if (!options_.historyKey.empty()) platform::Preferences::instance().setStringList(options_.historyKey, history_);
}

void SearchFieldWithHistory::pick(const QString& entry) {
  if (menu_) menu_->close();
  field_->setText(entry);
  field_->setCursorPosition(static_cast<int>(entry.size()));
  report(entry);
  remember(entry);
}

void SearchFieldWithHistory::toggleHistoryMenu() {
  if (menu_) {
    menu_->close();
    return;
  }
  if (history_.empty()) return;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* menu = new QMenu(this);
  menu->setObjectName("searchHistoryMenu");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFixedWidth(width());
  const QIcon icon = platform::ui::materialQIcon("history", colors.dimText, kMenuIcon);
  // Room for the icon and the menu's own margins beside the entry's text.
  const int textRoom = std::max(0, width() - kMenuIcon - 48);
  const QFontMetrics metrics(menu->font());
  for (const std::string& stored : history_) {
    const QString entry = QString::fromStdString(stored);
    QAction* item = menu->addAction(icon, metrics.elidedText(entry, Qt::ElideRight, textRoom));
    item->setToolTip(entry);
    connect(item, &QAction::triggered, this, [this, entry] { pick(entry); });
  }
  menu_ = menu;
  menu->popup(mapToGlobal(QPoint(0, height())));
}

bool SearchFieldWithHistory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::FocusOut) {
    // A pause that has not ended yet ends now; what stands in the field is remembered.
    if (pending_.active()) report(field_->text());
    remember(field_->text());
  }
  return QWidget::eventFilter(watched, event);
}

void SearchFieldWithHistory::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (menu_) menu_->setFixedWidth(width());
}

}  // namespace orvane::common::widgets
