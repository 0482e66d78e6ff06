#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>

#include "user_data/account_page/account_page_config.h"

class QAbstractButton;
class QVBoxLayout;

namespace orvane::user_data {

// The content of the account pages' bottom sheets: padded on the page's
// background, with a close button at the top right corner that closes the
// sheet. Views add their parts to content().
class AccountSheetFrame : public QWidget {
 public:
  explicit AccountSheetFrame(const AccountPalette& palette, QWidget* parent = nullptr);

  QVBoxLayout* content() const { return content_; }
  QAbstractButton* closeButton() const { return close_; }

 private:
  QVBoxLayout* content_;
  QAbstractButton* close_;
};

// Shows `builder`'s frame as a modal bottom sheet from `context`, as tall as
// its content needs; completes with the result it closes with.
QCoro::Task<nlohmann::json> showAccountSheet(const QWidget* context, const AccountPalette& palette,
                                             std::function<QWidget*()> builder);

}  // namespace orvane::user_data
