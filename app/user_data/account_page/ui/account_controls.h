#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <functional>
#include <string>

#include "user_data/account_page/account_page_config.h"

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::user_data {

// The account pages' text: the theme's family at `pixels` logical pixels.
QFont accountFont(const QWidget* themed, double pixels, int weight = 400);
// A word-wrapping label in that font and `color`.
QLabel* accountLabel(const QString& text, const QWidget* themed, double pixels, const QColor& color,
                     int weight = 400);

// The filled accent button of a form or sheet, full width and at least 48
// high. While busy it shows a small spinner in place of its label and ignores
// taps; otherwise a tap runs `onPressed`.
class PrimaryActionButton : public QAbstractButton {
 public:
  PrimaryActionButton(const AccountPalette& palette, QString label, std::function<void()> onPressed,
                      QWidget* parent = nullptr);

  bool busy() const { return busy_; }
  void setBusy(bool busy);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AccountPalette palette_;
  QLabel* label_;
  common::LoadingSpinner* spinner_;
  bool busy_ = false;
};

// A full-width bordered row with an icon and a label: the account page's
// actions. A destructive row draws both in the error colour. A busy row
// ignores taps.
class AccountMenuRow : public QAbstractButton {
 public:
  AccountMenuRow(const AccountPalette& palette, std::string icon, QString label, bool destructive,
                 std::function<void()> onTap, QWidget* parent = nullptr);

  bool busy() const { return busy_; }
  void setBusy(bool busy);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AccountPalette palette_;
  bool destructive_;
  QLabel* icon_;
  QLabel* label_;
  bool busy_ = false;
};

// A bottom sheet's title: 20 pixels, primary text, weight 800.
QLabel* sheetTitle(const AccountPalette& palette, const QString& text, const QWidget* themed);

// A text in a box tinted with `color` (a notice of success or warning).
QWidget* noticeBox(const AccountPalette& palette, const QString& text, const QColor& color, const QWidget* themed);

// A label above its selectable value, in a card-filled box.
QWidget* labeledValueBox(const AccountPalette& palette, const QString& label, const QString& value,
                         const QWidget* themed);

// The divider before the other sign-in providers and their section, built
// with `enabled`; nothing when the configuration has no such section.
QWidget* extraSectionDivider(const AccountPageConfig& config, bool enabled);

}  // namespace orvane::user_data
