#pragma once

#include <qcoro/qcorotask.h>

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/net/issue_log.h"
#include "common/net/network_log.h"
#include "common/net/network_log_counts.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::weather {

// The sizes of an API activity sheet: its padding and the text scales of the
// heading and the section titles (× the base size).
struct ApiActivityStyle {
  QMargins margins{16, 16, 16, 16};
  double headingScale = 1.1;
  double sectionScale = 0.95;
};

// What an API activity sheet shows of one request log. Each reader is called
// on every rebuild, so it reads the log as it is then.
struct ApiActivityFeed {
  std::function<platform::Listenable&()> log{};  // tells of the log's changes
  // The lines above the tiles (a description, the endpoint in use, a notice),
  // added to `body` with `parent` as their parent; `context` finds the messages.
  std::function<void(const QWidget* context, QVBoxLayout* body, QWidget* parent)> addLead{};
  // The tiles' figures: calls, ok, failed, skipped.
  std::function<std::array<int, 4>()> figures{};
  // Calls per source or endpoint, in the order the names first appear.
  std::function<std::vector<std::pair<std::string, int>>()> callsBySource{};
  // The rows of the recent calls, newest first.
  std::function<std::vector<QWidget*>(const QWidget* context)> recentCalls{};
  ApiActivityStyle style{};
};

// The feed of the application's network log, counting the entries whose
// source is in `sources` (all without a set), under a fixed description.
ApiActivityFeed networkActivityFeed(common::NetworkSources sources);

// The API activity of a data card: a header with the card's title, the
// feed's lead lines, the call figures as four tiles, the calls by source, the
// recent calls newest first and the card's issues. It rebuilds its content
// whenever the feed's log or the card's issue log changes. It writes nothing.
class ApiActivitySheet : public QWidget {
 public:
  // `owner` is the view whose issue log is shown (the card's footer); once
  // it is gone, so may be the log, and the sheet stops reading it.
  ApiActivitySheet(common::IssueLog& issues, QString title, ApiActivityFeed feed, const QWidget* owner = nullptr,
                   QWidget* parent = nullptr);
  // The sheet of the network log's entries of `sources`.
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
  ApiActivityFeed feed_;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  bool dirty_ = true;
  platform::ListenerHandle issueListener_;
  platform::ListenerHandle logListener_;
};

// The row of one network-log entry: the "cached" icon and "network_status_cache"
// for a saved copy, else the error-outline or check-circle-outline icon with
// the elapsed milliseconds; its text is the source, " · " and the note.
QWidget* networkLogRow(const QWidget* context, const common::NetworkLogEntry& entry);

// Shows the sheet of a card from `context` (its footer) in the application's
// bottom sheet, at most 80 % of the window's height; completes when it closes,
// which it does by itself when `context` goes.
QCoro::Task<> openApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title,
                                   ApiActivityFeed feed);
QCoro::Task<> openApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title,
                                   common::NetworkSources sources);

}  // namespace orvane::weather
