#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::common::inline widgets {


// "credit_data_prefix" followed directly by the source's name ("Data: Open-Meteo").
QString dataCreditLine(const QObject* context, const QString& sourceName);

// A line warning that a card's data looks wrong: an amber warning icon, the
// message (0.72 × base, weight 500) and the underlined "card_data_anomaly_report"
// link, which opens the feedback form through the feedback hook.
class WarningWithFeedbackLink : public QWidget {
 public:
  explicit WarningWithFeedbackLink(QString message, QWidget* parent = nullptr);
  QLabel* textLabel() const { return text_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString message_;
  QLabel* text_;
};

// The parameters of a card's data-status footer.
struct DataStatusFooterParams {
  QString sourceName{};
  QString cardTitle{};
  std::optional<std::set<std::string>> sources{};  // network-log sources; none: all
  std::optional<base::DateTime> dataTime{};    // shows the saved-data badge when given
  // A request log of the card's own in place of the network log: the number
  // of its calls, and where it tells of changes. Both or neither.
  std::function<int()> callCount{};
  platform::Listenable* callLog = nullptr;
  // What a tap on the counts opens; none: the network statistics through the
  // cards port.
  std::function<void(QWidget* footer)> onTap{};
};

// The footer of a data card: the saved-data badge when the data's time is
// given; then the credit line, and a tap area with the number of network
// fetches of the sources (or the calls of the card's own request log), the
// number of issues and a status dot in the colour of the worst issue level.
// Follows the issue log and that request log; the tap area opens the card's
// network statistics (or what `onTap` opens).
class DataStatusFooter : public QWidget {
 public:
  DataStatusFooter(IssueLog& log, DataStatusFooterParams params, QWidget* parent = nullptr);
  ~DataStatusFooter() override;

  // The counts as shown: network fetches of the sources (or the calls of the
  // own request log), and issues.
  int fetchCount() const;
  int issueCount() const;
  // The status dot's colour: that of the worst issue level.
  QColor statusDotColor() const;
  // Where a tap opens the statistics, in the footer's coordinates.
  QRectF tapArea() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double rowTop() const;

  IssueLog& log_;
  DataStatusFooterParams params_;
  QWidget* badge_ = nullptr;
  platform::ListenerHandle logListener_;
  platform::ListenerHandle networkListener_;
};

}  // namespace orvane::common::widgets
