/*
 * Plays the focuser's side of the link: received bytes collect in a buffer, are cut into frames
 * whose checksum fits, and each frame is recorded and answered at once. Unlocking sets the paired
 * state that the other operations depend on. Travel needs no timer, because the position is
 * computed from the simulator clock whenever it is asked for. Answers leave through one method
 * that builds the frame and applies the switched-in misnumbering.
 */
#include "support/devices/focuser_sim/eaf_focuser_sim.h"

#include <algorithm>
#include <cstdlib>

namespace orvane::testing::devices {

namespace {

// Header (direction, length, sequence, op), four filler bytes, checksum.
constexpr std::size_t kOverhead = 9;
constexpr std::uint8_t kFromFocuser = 1;
constexpr std::uint8_t kOpUnlock = 0;
constexpr std::uint8_t kOpSuccess = 0;
constexpr std::uint8_t kOpRefused = 1;
constexpr std::uint8_t kOpCommand = 2;
constexpr std::uint8_t kOpStatus = 3;
constexpr std::uint8_t kOpWaitForButton = 0x9B;
constexpr std::size_t kStatusSize = 28;

// Keeps only the low eight bits of the sum. Callers pass a count that stops before the checksum
// byte itself.
std::uint8_t sumOf(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(sum);
}

long long bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width) {
  long long value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

bool startsWith(const std::vector<std::uint8_t>& payload, std::initializer_list<std::uint8_t> lead) {
  return payload.size() >= lead.size() && std::equal(lead.begin(), lead.end(), payload.begin());
}

}  // namespace

EafFocuserSim::EafFocuserSim(SimulatorEndpoint& endpoint, SimulatorClock& clock)
    : endpoint_(endpoint), clock_(clock) {
  endpoint_.onReceived([this](const QByteArray& bytes) { receive(bytes); });
}

// The unprompted answer uses sequence 0, as there is no request to echo. A press while no unlock
// is waiting does nothing.
void EafFocuserSim::pressButton() {
  if (!waitingForButton_) return;
  waitingForButton_ = false;
  paired_ = true;
  send(0, kOpSuccess, {});
}

// Interpolates from the start of the travel and stops at the target. From 500 to 200 at 1000 steps
// per second, 250 ms give 250 steps and position 250; from 300 ms on the distance caps it at 200.
long long EafFocuserSim::position() const {
  const long long travelled = (clock_.now() - startedAt_).count() * stepsPerSecond / 1000;
  const long long distance = std::llabs(target_ - from_);
  const long long done = std::min(travelled, distance);
  return target_ >= from_ ? from_ + done : from_ - done;
}

bool EafFocuserSim::moving() const { return position() != target_; }

// Equal ends make the distance zero, so moving() is false however far the clock advances.
void EafFocuserSim::placeAt(long long position) {
  from_ = target_ = position;
  startedAt_ = clock_.now();
}

void EafFocuserSim::receive(const QByteArray& bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  // The application writes exactly four filler bytes; a frame whose sum is
  // wrong is dropped a byte at a time.
  while (pending_.size() >= kOverhead) {
    // The length byte counts the payload only: a 4-byte payload makes a 13-byte frame.
    const std::size_t length = pending_[1] + kOverhead;
    if (pending_.size() < length) return;
    // Dropping a single byte, not the whole supposed frame, lets a real frame that starts inside
    // the bad bytes still be found.
    if (sumOf(pending_, length - 1) != pending_[length - 1]) {
      pending_.erase(pending_.begin());
      continue;
    }
    Request request{pending_[2], pending_[3],
                    std::vector<std::uint8_t>(pending_.begin() + 4, pending_.begin() + 4 + pending_[1])};
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(length));
    // Recorded before handling, so refused requests show up in requests() too.
    requests_.push_back(request);
    handle(request);
  }
}

void EafFocuserSim::handle(const Request& request) {
  // Unlock is handled ahead of the pairing check, since it is the way to become paired. Once
  // paired, a different key is accepted as well.
  if (request.op == kOpUnlock) {
    const std::string key(request.payload.begin(), request.payload.end());
    if (key == knownKey || paired_) {
      paired_ = true;
      send(request.sequence, kOpSuccess, {});
      return;
    }
    waitingForButton_ = true;
    send(request.sequence, kOpWaitForButton, {});
    return;
  }
  if (!paired_) return send(request.sequence, kOpRefused, {});
  if (request.op == kOpStatus && startsWith(request.payload, {0x7E, 0x5A, 0x01})) {
    return send(request.sequence, kOpSuccess, statusPayload());
  }
  if (request.op == kOpCommand) return handleCommand(request);
  send(request.sequence, kOpRefused, {});
}

void EafFocuserSim::handleCommand(const Request& request) {
  const std::vector<std::uint8_t>& p = request.payload;
  // Accepted commands answer their command byte and 0.
  if (startsWith(p, {0x7E, 0x5A, 0x03, 0x01, 0x00}) && p.size() == 9) {
    const long long target = bigEndian(p, 5, 4);
    // A target out of range still gets the success op; the second payload byte, 1, marks the
    // rejection. The travel under way goes on unchanged.
    if (target > maxStep) return send(request.sequence, kOpSuccess, {0x03, 0x01});
    // Must run before target_ and startedAt_ change, because position() reads both. A move from 0
    // to 1000 redirected to 100 after 400 ms at 1000 steps per second thus turns round at 400
    // instead of jumping.
    from_ = position();
    target_ = target;
    startedAt_ = clock_.now();
    return send(request.sequence, kOpSuccess, {0x03, 0x00});
  }
  // The settings write carries the position in bytes 5 to 8, the flags in byte 12 and the largest
  // step in bytes 13 and 14, where EA 60 reads as 60000. Setting the position also ends any
  // travel.
  if (startsWith(p, {0x7E, 0x5A, 0x03, 0x00, 0x00}) && p.size() == 15 && p[9] == 0x01) {
    placeAt(bigEndian(p, 5, 4));
    flags = p[12];
    maxStep = static_cast<int>(bigEndian(p, 13, 2));
    return send(request.sequence, kOpSuccess, {0x03, 0x00});
  }
  if (startsWith(p, {0x7E, 0x5A, 0x20}) && p.size() == 4) {
    ledOn = p[3] != 0;
    return send(request.sequence, kOpSuccess, {0x20, 0x00});
  }
  if (startsWith(p, {0x7E, 0x5A, 0x02, 0x1F}) && p.size() == 4) {
    return send(request.sequence, kOpSuccess, {0x1F, static_cast<std::uint8_t>(ledOn ? 1 : 0)});
  }
  if (startsWith(p, {0x7E, 0x5A, 0x02, 0x04}) && p.size() == 4) {
    // The name from offset 5, padded as the focuser pads it.
    std::vector<std::uint8_t> reply{0x04, 0x00, 0x00, 0x00, 0x00, ' '};
    reply.insert(reply.end(), name.begin(), name.end());
    reply.insert(reply.end(), {' ', 0x00, 0x00});
    return send(request.sequence, kOpSuccess, reply);
  }
  send(request.sequence, kOpRefused, {});
}

std::vector<std::uint8_t> EafFocuserSim::statusPayload() const {
  // The buffer is at least 28 bytes long, so the fixed offsets below stay inside it even when
  // statusBytes is smaller; the resize at the end then cuts the answer to the wanted length.
  std::vector<std::uint8_t> payload(std::max(kStatusSize, statusBytes), 0);
  const auto at = static_cast<std::uint32_t>(position());
  payload[0] = 0x01;
  payload[1] = moving() ? 1 : 0;
  // Most significant byte first: position 1000 is written as 00 00 03 E8.
  for (int i = 0; i < 4; ++i) payload[2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(at >> (24 - 8 * i));
  payload[8] = static_cast<std::uint8_t>(flags);
  payload[10] = static_cast<std::uint8_t>(maxStep >> 8);
  payload[11] = static_cast<std::uint8_t>(maxStep);
  payload.resize(statusBytes);
  return payload;
}

void EafFocuserSim::send(std::uint8_t sequence, std::uint8_t op, const std::vector<std::uint8_t>& payload) {
  // Changed before the checksum is taken, so the frame is valid except for its number. Sequence
  // 255 wraps to 0.
  if (misnumberNext_) {
    misnumberNext_ = false;
    sequence = static_cast<std::uint8_t>(sequence + 1);
  }
  std::vector<std::uint8_t> frame{kFromFocuser, static_cast<std::uint8_t>(payload.size()), sequence, op};
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.insert(frame.end(), static_cast<std::size_t>(fillerBytes), 0);
  frame.push_back(sumOf(frame, frame.size()));
  endpoint_.answer(QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size())));
}

}  // namespace orvane::testing::devices
