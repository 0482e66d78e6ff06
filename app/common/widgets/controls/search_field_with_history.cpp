#include "common/widgets/controls/search_field_with_history.h"

#include <algorithm>

#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringListModel>
#include <QToolButton>

#include "common/lists/core/search_history.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

SearchFieldWithHistory::SearchFieldWithHistory(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName("searchFieldWithHistory");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  field_ = new QLineEdit(this);
  field_->setObjectName("searchField");
  field_->setPlaceholderText(options_.hint);
  field_->addAction(platform::ui::materialQIcon("search", theme.colors().dimText, 18), QLineEdit::LeadingPosition);
  row->addWidget(field_, 1);
  clear_ = new QToolButton(this);
  clear_->setObjectName("searchClear");
  clear_->setIcon(platform::ui::materialQIcon("close", theme.colors().dimText, 18));
  clear_->setToolTip(options_.clearTooltip);
  clear_->setAutoRaise(true);
  clear_->setVisible(false);
  row->addWidget(clear_);

  historyModel_ = new QStringListModel(this);
  QStringList entries;
  for (const std::string& entry : history()) entries << QString::fromStdString(entry);
  historyModel_->setStringList(entries);
  auto* completer = new QCompleter(historyModel_, this);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  field_->setCompleter(completer);

  delay_.setSingleShot(true);
  delay_.setInterval(options_.delayMs);
  connect(&delay_, &QTimer::timeout, this, [this] {
    if (options_.onChanged) options_.onChanged(field_->text());
  });
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    clear_->setVisible(!text.isEmpty());
    delay_.start();
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] { remember(); });
  connect(field_, &QLineEdit::editingFinished, this, [this] { remember(); });
  connect(clear_, &QToolButton::clicked, this, [this] {
    field_->clear();
    clear_->setVisible(false);
    delay_.stop();
    if (options_.onChanged) options_.onChanged(QString());
  });
}

void SearchFieldWithHistory::setText(const QString& text) {
  field_->setText(text);
  clear_->setVisible(!text.isEmpty());
}

std::vector<std::string> SearchFieldWithHistory::history() const {
  if (options_.historyKey.empty()) return {};
  return platform::Preferences::instance().getStringList(options_.historyKey).value_or(std::vector<std::string>{});
}

void SearchFieldWithHistory::remember() {
  const std::string text = field_->text().trimmed().toStdString();
  if (text.empty() || options_.historyKey.empty()) return;
  const std::vector<std::string> entries = commitSearchHistory(history(), text);
  platform::Preferences::instance().setStringList(options_.historyKey, entries);
  QStringList shown;
  for (const std::string& entry : entries) shown << QString::fromStdString(entry);
  historyModel_->setStringList(shown);
}

}  // namespace orvane::common::widgets
