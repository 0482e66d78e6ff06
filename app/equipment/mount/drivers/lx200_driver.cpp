/*
 * Speaks LX200 text commands over a line transport. Queries and commands go through ask(), which
 * picks the framer for the expected reply and turns silence into empty text, so the callers test
 * for emptiness instead of catching. readModel() sets zwoAm_, which status decoding and
 * capabilities() depend on, so it belongs before them. setTrackingRate() feeds rateLearner_, which
 * full status reads use to interpret the rate reply.
 */
#include "equipment/mount/drivers/lx200_driver.h"

#include <charconv>

#include "base/text_trim.h"
#include "equipment/mount/core/mount_errors.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::equipment {
namespace {

constexpr auto kZwoCommandGap = std::chrono::milliseconds(30);

QCoro::Task<> pause(std::chrono::milliseconds gap) {
  if (gap.count() > 0) co_await platform::delay(gap);
}

std::optional<double> parseNumber(std::string text) {
  // Must come before the trimmed view is taken, since the view points into this string.
  std::erase(text, '#');
  const std::string_view trimmed = base::trimmedText(text);
  double value = 0.0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The whole text has to be a number: "0.50#" gives 0.5, while "0.5x" gives none. std::from_chars
  // also rejects a leading plus sign.
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return std::nullopt;
  return value;
}

const char* trackingRateCommand(MountTrackingRate rate) {
  switch (rate) {
    case MountTrackingRate::sidereal:
      return ":TQ#";
    case MountTrackingRate::lunar:
      return ":TL#";
    case MountTrackingRate::solar:
      return ":TS#";
    case MountTrackingRate::custom:
      return ":TM#";
  }
  // A value that matches no case gets the same command as sidereal.
  return ":TQ#";
}

}  // namespace

Lx200Driver::Lx200Driver(std::shared_ptr<MountLineTransport> transport, std::chrono::milliseconds timeout)
    : transport_(std::move(transport)), timeout_(timeout) {}

QCoro::Task<std::string> Lx200Driver::ask(std::string command, Reply reply) {
  // The framers are const and shared by all calls, so an exchange creates none of its own.
  static const auto kNone = std::make_shared<const NoReplyFramer>();
  static const auto kDigit = std::make_shared<const Lx200FlagReplyFramer>();
  static const auto kTerminated = std::make_shared<const TerminatedReplyFramer>();
  std::shared_ptr<const MountReplyFramer> framer = kTerminated;
  if (reply == Reply::none) framer = kNone;
  if (reply == Reply::digit) framer = kDigit;
  // Copied before the command is moved away below; the transport logs the exchange under this
  // label.
  const std::string label = command;
  try {
    // Only a missing reply is absorbed. Other failures, such as a closed link, pass through to the
    // caller.
    co_return co_await transport_->exchange(std::move(command), std::move(framer), label, timeout_);
  } catch (const MountNoReplyError&) {
  }
  co_return std::string();
}

QCoro::Task<> Lx200Driver::prepare() { co_return; }

QCoro::Task<MountModelInfo> Lx200Driver::readModel() {
  MountModelInfo model;
  model.product = co_await ask(":GVP#", Reply::terminated);
  model.version = co_await ask(":GVN#", Reply::terminated);
  if (model.version.empty()) model.version = co_await ask(":GV#", Reply::terminated);
  zwoAm_ = isZwoAmModel(model);
  // The gap is only ever lowered: 100 ms becomes 30, while 20 ms stays 20.
  if (zwoAm_ && transport_->commandGap() > kZwoCommandGap) transport_->setCommandGap(kZwoCommandGap);
  co_return model;
}

QCoro::Task<std::optional<double>> Lx200Driver::readGuideRate() {
  co_return parseNumber(co_await ask(":Ggr#", Reply::terminated));
}

QCoro::Task<MountStatus> Lx200Driver::readStatus(bool fullRead, std::chrono::milliseconds commandGap,
                                                 MountStatus previous) {
  const std::string statusReply = co_await ask(":GU#", Reply::terminated);
  co_await pause(commandGap);
  const std::string trackingReply = co_await ask(":GAT#", Reply::digit);
  const std::string letters = lx200StatusLetters(statusReply);
  MountStatus status = previous;
  // The light read sends two queries instead of four and overwrites a field only when its reply
  // came, so one lost reply does not blank what `previous` knew. The rate and pier side are
  // carried over unchanged.
  if (!fullRead) {
    status.alignment = lx200Alignment(letters, zwoAm_, previous.pierSide);
    status.slewing = lx200Slewing(letters, zwoAm_, previous.slewing);
    if (!letters.empty()) status.atHome = letters.find('H') != std::string::npos;
    if (!trackingReply.empty()) status.tracking = trackingReply.front() == '1';
    if (!statusReply.empty()) status.rawStatus = statusReply;
    co_return status;
  }
  co_await pause(commandGap);
  const std::string rateReply = co_await ask(":GT#", Reply::digit);
  co_await pause(commandGap);
  const std::string pierReply = co_await ask(":Gm#", Reply::digit);
  // Any other answer, silence included, leaves the previous pier side in place, even in a full
  // read. This must precede the alignment, which takes the pier side as input.
  if (pierReply == "E" || pierReply == "W") status.pierSide = pierReply;
  status.alignment = lx200Alignment(letters, zwoAm_, status.pierSide);
  // Unlike the light read, a full read passes no earlier slewing value, and below it resets the
  // home and tracking fields to none when their replies are missing.
  status.slewing = lx200Slewing(letters, zwoAm_, std::nullopt);
  status.atHome = letters.empty() ? std::nullopt : std::optional<bool>(letters.find('H') != std::string::npos);
  status.tracking = trackingReply.empty() ? std::nullopt : std::optional<bool>(trackingReply.front() == '1');
  status.trackingRate = rateLearner_.rateOf(rateReply);
  status.rawStatus = statusReply;
  co_return status;
}

QCoro::Task<> Lx200Driver::home() { co_await ask(":hC#", Reply::none); }

QCoro::Task<> Lx200Driver::setTrackingRate(MountTrackingRate rate) {
  // This command has no reply, so the rate is queried right afterwards; the answer is paired with
  // the requested rate for later status reads.
  co_await ask(trackingRateCommand(rate), Reply::none);
  const std::string answer = co_await ask(":GT#", Reply::digit);
  if (rateLearner_.learn(answer, rate)) {
    platform::logLine("mount: rate query answers \"" + std::string(base::trimmedText(answer)) + "\" for " +
                      mountTrackingRateName(rate));
  }
}

QCoro::Task<> Lx200Driver::stop() { co_await ask(":Q#", Reply::none); }

// Until readModel() has recognised a ZWO AM mount, this reports the general values: switching to
// alt-az allowed and 1440 times sidereal instead of 840.
MountCapabilities Lx200Driver::capabilities() const {
  return {.variableRate = true,
          .nativePulseGuide = true,
          .canGoTo = true,
          .canSync = true,
          .canHome = true,
          .canSetHome = true,
          .canSwitchToAltAz = !zwoAm_,
          .hasGuideRate = true,
          .hasTrackingRates = true,
          .maxSlewRateIndex = 9,
          .maxSlewRateTimesSidereal = zwoAm_ ? 840.0 : 1440.0};
}

bool Lx200Driver::isLinkClosed() const { return transport_->closed(); }

QCoro::Task<> Lx200Driver::close() { co_await transport_->close(); }

}  // namespace orvane::equipment
