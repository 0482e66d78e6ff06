#pragma once

#include <QWidget>
#include <memory>

#include "common/l10n/app_localizations.h"

namespace orvane::planning {

// The frame of the Astro tab's night lists (stars, constellations): a rounded
// card around a column that the card fills from its state, laid out once per
// turn of the loop however many notifications came, and again on new
// messages. At least 560 wide: hosts that centre their sections give it that
// room.
class NightListCard : public QWidget {
 public:
  // Whether a layout is waiting for the next turn of the loop.
  bool layoutPending() const { return layoutPending_; }
  QSize sizeHint() const override;

 protected:
  // `objectName` names the card, `contentName` its column.
  NightListCard(const char* objectName, const char* contentName, QWidget* parent);

  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  // Lays out at the next turn of the loop, never inside a row's click.
  void scheduleLayout();
  // Fills the column; called once the card sits under the app's messages.
  virtual void layOut(bool newMessages) = 0;
  // Lays out now when the card sits under the app's messages.
  void layOutNow();

  QWidget* content() const { return content_; }
  // None before the card first sat under the app's messages.
  const std::shared_ptr<const common::AppLocalizations>& messages() const { return messages_; }

 private:
  QWidget* content_ = nullptr;
  std::shared_ptr<const common::AppLocalizations> messages_;
  bool layoutPending_ = false;
};

}  // namespace orvane::planning
