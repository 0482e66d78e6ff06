#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/widgets/controls/fitted_label.h"

class QAbstractButton;
class QHBoxLayout;

namespace orvane::home {

class MenuTapArea;

// What one row of the home menu shows and does.
struct HomeMenuEntryDescription {
  std::string icon{};                 // a Material icon name
  QWidget* leading = nullptr;         // shown instead of the icon (the row takes it)
  std::optional<common::ThemeRole> iconColour{};  // "text" unless told
  QString title{};
  std::function<void()> onTap{};
  int badgeCount = 0;
  std::optional<QString> subtitle{};
  bool enabled = true;
  std::string anchorId{};             // the feature-locator id, empty for none
  QWidget* trailing = nullptr;        // at the row's end, outside the tap area (the row takes it)
};

// One row of the home menu: the leading slot, the title (and subtitle) as
// squeezing labels, the count badge when the count is above 0; the row is
// one tap area left of the trailing view. Disabled rows are drawn in
// "dimText" and do nothing. A row with an anchor id stands for its feature.
class HomeMenuEntry : public QWidget {
 public:
  explicit HomeMenuEntry(HomeMenuEntryDescription description, QWidget* parent = nullptr);

  const HomeMenuEntryDescription& description() const { return description_; }
  QAbstractButton* tapArea() const;
  common::FittedLabel* titleLabel() const { return title_; }
  // The badge, or nullptr without one.
  QWidget* badge() const { return badge_; }
  // Shows `count` in the badge, none for 0.
  void setBadgeCount(int count);
  // The x where the text column begins, for the divider below.
  int textStart() const;

 private:
  HomeMenuEntryDescription description_;
  MenuTapArea* tap_ = nullptr;
  common::FittedLabel* title_ = nullptr;
  QWidget* badge_ = nullptr;
  QWidget* leadingSlot_ = nullptr;
  QHBoxLayout* content_ = nullptr;
};

// The red pill with a count, in white.
class HomeMenuCountBadge : public QWidget {
 public:
  explicit HomeMenuCountBadge(int count, QWidget* parent = nullptr);
  QString text() const { return QString::number(count_); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
};

// The rows of a section in a card, a thin divider between each two that
// starts where the text begins.
class HomeMenuEntryList : public QWidget {
 public:
  explicit HomeMenuEntryList(std::vector<QWidget*> entries, QWidget* parent = nullptr);
  const std::vector<QWidget*>& entries() const { return entries_; }
  // Replaces the rows (a list that follows a notifier rebuilds them).
  void setEntries(std::vector<QWidget*> entries);
  int dividerCount() const { return dividers_; }

 private:
  QWidget* card_ = nullptr;
  std::vector<QWidget*> entries_;
  int dividers_ = 0;
};

// The community row's trailing button: add-comment icon, tooltip
// "community_ask_post" in the messages above `context`.
QAbstractButton* buildAskCommunityButton(const QWidget* context, std::function<void()> onPressed);
// The alignment row's trailing button: the server-plans glyph, tooltip "udl_server_plans".
QAbstractButton* buildServerPlansButton(const QWidget* context, std::function<void()> onTap);
// A round icon button of the menu in "accent" with a tooltip.
QAbstractButton* buildMenuIconButton(const std::string& icon, const QString& tooltip, std::function<void()> onPressed,
                                     QWidget* parent = nullptr);

}  // namespace orvane::home
