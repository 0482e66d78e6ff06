/*
 * Turns a navigator record into the state of the stepper pill. The record is kept, because
 * refreshTexts rebuilds the whole state from it, both when a new record arrives and when the
 * message callback runs.
 */
#include "planning/ephemeris/ui/result_navigator_header.h"

#include <QToolButton>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/l10n/texts_reader.h"

namespace orvane::planning {
namespace {

// The message of `key` from the catalogues above `view`, filled with
// `arguments`; the key itself when no catalogue has it.
QString messageAbove(const QWidget* view, const std::string& key, const common::l10n::MessageArguments& arguments = {}) {
  const auto* scope = common::l10n::LocalizationScope::nearest(view);
  if (scope != nullptr) {
    // The first catalogue wins when both hold the key. A missing key shows as std::out_of_range,
    // so the exception is the normal way on to the next one.
    for (const auto& messages : {scope->viviz(), scope->cards()}) {
      if (!messages) continue;
      try {
        return QString::fromStdString(arguments.empty() ? messages->message(key) : messages->formatMessage(key, arguments));
      } catch (const std::out_of_range&) {
        // not in this catalogue: try the next
      }
    }
  }
  return QString::fromStdString(key);
}

}  // namespace

// The pill starts with an empty state, and refreshTexts fills it once record_ is set.
ResultNavigatorHeader::ResultNavigatorHeader(ResultNavigatorRecord record, QWidget* parent)
    : ResultStepperPill({}, parent), record_(std::move(record)) {
  setObjectName(QStringLiteral("resultNavigatorHeader"));
  refreshTexts();
  common::readTextsUnderMessages(this, [this] { refreshTexts(); });
}

void ResultNavigatorHeader::setRecord(ResultNavigatorRecord record) {
  record_ = std::move(record);
  refreshTexts();
}

void ResultNavigatorHeader::refreshTexts() {
  // A ready position text takes precedence; otherwise the count is put into the message of
  // countKey.
  const QString label = record_.positionText
                            ? QString::fromStdString(*record_.positionText)
                            : messageAbove(this, record_.countKey, {{record_.countArgument, std::int64_t{record_.count}}});
  // Labels, enabled flags and callbacks are replaced together, so the buttons act on the same
  // record that the texts describe.
  setState({.label = label,
            .previousTooltip = messageAbove(this, record_.previousTooltipKey),
            .nextTooltip = messageAbove(this, record_.nextTooltipKey),
            .canGoPrevious = record_.previousEnabled,
            .canGoNext = record_.nextEnabled,
            .onPrevious = record_.onPrevious,
            .onNext = record_.onNext,
            .onLabelTap = record_.onToggleLevel});
}

}  // namespace orvane::planning
