#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::map {

class CardHintText;
class EnableHintArrow;

// A round action chip of a provider card: the icon alone, and for 1 s after
// each tap the icon with its label (the width change eased over 140 ms).
// Without an action it is disabled: dim, and taps do nothing. Highlighted,
// an arrow under it points at it.
class CardActionChip : public QWidget {
 public:
  static constexpr int kLabelShownMs = 1000;
  static constexpr int kWidthChangeMs = 140;

  CardActionChip(QString icon, QString label, std::function<void()> action, bool highlighted = false,
                 QWidget* parent = nullptr);
  ~CardActionChip() override;

  // The card passes new fields on each rebuild; the label flag and timer stay.
  void setFields(QString icon, QString label, std::function<void()> action, bool highlighted);
  bool isActionEnabled() const { return static_cast<bool>(action_); }
  bool labelShown() const { return labelShown_; }
  const QString& icon() const { return icon_; }
  const QString& label() const { return label_; }
  bool highlighted() const { return highlighted_; }
  // The pill, for taps in tests.
  QWidget* pill() const { return pill_; }

 private:
  class Pill;
  void tapped();

  QString icon_;
  QString label_;
  std::function<void()> action_;
  bool highlighted_ = false;
  bool labelShown_ = false;
  QTimer labelTimer_;
  std::unique_ptr<platform::ui::Animation> widthAnimation_;
  platform::ListenerHandle animationListener_;
  QWidget* pill_;
  EnableHintArrow* arrow_;
};

// The chips under a provider's key field, wrapping: Check, Apply to all (only
// with that action), Copy, Info; with the info highlight the Info chip is
// highlighted and a hint to tap it follows the row.
class CredentialKeyRow : public QWidget {
 public:
  struct Fields {
    std::function<void()> copyAction{};
    std::function<void()> applyToAllAction{};  // none: no Apply to all chip
    bool checking = false;
    std::function<void()> checkAction{};  // none: the Check chip is disabled
    std::function<void()> infoAction{};
    bool infoHighlight = false;
  };

  explicit CredentialKeyRow(QWidget* parent = nullptr);
  void setFields(Fields fields);

  CardActionChip* checkChip() const { return check_; }
  CardActionChip* applyToAllChip() const { return applyToAll_; }
  CardActionChip* copyChip() const { return copy_; }
  CardActionChip* infoChip() const { return info_; }
  CardHintText* getKeyHint() const { return hint_; }
  // The chips shown, in order.
  std::vector<CardActionChip*> visibleChips() const;

 private:
  CardActionChip* check_;
  CardActionChip* applyToAll_;
  CardActionChip* copy_;
  CardActionChip* info_;
  CardHintText* hint_;
};

}  // namespace orvane::map
