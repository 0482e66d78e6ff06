#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "base/date_time.h"
#include "common/net/fetch_outcome.h"

class QLabel;

namespace orvane::common::inline widgets {

// Why a card has no fresh value: the service as the card's credit line names
// it ("NOAA SWPC"), why it gave nothing in the user's words, and when the
// answer still on screen was had (none: nothing is kept, so the card shows
// no value computed from this source).
struct SourceFailure {
  QString source{};
  QString reason{};
  std::optional<base::DateTime> keptAnswerAt{};
};

// The user text of a failed fetch's outcome in the messages above `context`.
QString fetchOutcomeText(const QObject* context, FetchOutcome outcome);

// "NOAA SWPC failed — Request timed out", followed by " · last answer 3h ago"
// when an answer is kept (at least one minute old, as the saved-data badge).
QString sourceFailureText(const QObject* context, const SourceFailure& failure,
                          const base::DateTime& now = base::DateTime::now());

// The line a card shows in place of, or above, the values of a source that
// failed: an error icon and sourceFailureText in the bad-status colour at
// 0.72 × base, word-wrapped.
class SourceFailureLine : public QWidget {
 public:
  SourceFailureLine(const SourceFailure& failure, QWidget* parent,
                    const base::DateTime& now = base::DateTime::now());
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* text_ = nullptr;
};

}  // namespace orvane::common::widgets
