#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <set>
#include <string>

#include "common/net/issue_log.h"
#include "common/net/network_log.h"
#include "common/net/network_log_counts.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::weather {

// The API activity of a data card: a header with the card's title, a
// description, the call figures as four tiles, the calls by source, the
// recent calls newest first and the card's issues. It counts the entries of
// the application's network log whose source is in `sources` (all without a
// set) and rebuilds its content whenever that log or the card's issue log
// changes. It writes nothing.
class ApiActivitySheet : public QWidget {
 public:
  // `owner` is the view whose issue log is shown (the card's footer); once
  // it is gone, so may be the log, and the sheet stops reading it.
  ApiActivitySheet(common::IssueLog& issues, QString title, common::NetworkSources sources,
                   const QWidget* owner = nullptr, QWidget* parent = nullptr);
  ~ApiActivitySheet() override;

  // The texts as shown (tests): tile values in order, the source chips, the
  // recent call rows' trailing texts.
  QStringList tileValues() const;
  QStringList sourceChips() const;
  QStringList recentCallDetails() const;
  QString description() const;

  // As tall as its content, within its maximum height (the body scrolls).
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  common::IssueLog& issues_;
  QPointer<const QWidget> owner_;
  bool hasOwner_ = false;
  QString title_;
  QStringList tileValues_;
  QStringList sourceChips_;
  QStringList recentCallDetails_;
  common::NetworkSources sources_;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  bool dirty_ = true;
  platform::ListenerHandle issueListener_;
  platform::ListenerHandle networkListener_;
};

// The row of one network-log entry: the "cached" icon and "network_status_cache"
// for a saved copy, else the error-outline or check-circle-outline icon with
// the elapsed milliseconds; its text is the source, " · " and the note.
QWidget* networkLogRow(const QWidget* context, const common::NetworkLogEntry& entry);

// Shows the sheet of a card from `context` (its footer) in the application's
// bottom sheet, at most 80 % of the window's height; completes when it closes,
// which it does by itself when `context` goes.
QCoro::Task<> openApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title,
                                   common::NetworkSources sources);

}  // namespace orvane::weather
