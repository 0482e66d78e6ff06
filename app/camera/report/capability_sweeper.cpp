/*
 * Asks a newly connected camera, one property at a time, for the descriptors the driver does not
 * have yet, and keeps the answers for the camera report. The connection manager starts a sweep
 * through the installed handler and does not wait for it. The sweep ends when the codes run out,
 * the time budget is spent or the camera stays busy too long; even a partial result is attached,
 * provided the connection is still the same.
 */
#include "camera/report/capability_sweeper.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include "camera/camera_driver.h"
#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/ptp/core/ptp_prop_desc.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "camera/ptp/ptp_transport.h"
#include "camera/report/capability_sweep_slot.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {
namespace {

// The answers that may carry a descriptor: some bodies answer a readable
// descriptor with one of these refusals.
bool mayCarryDescriptor(std::uint16_t code) {
  return code == kPtpOk || code == kPtpOperationNotSupported || code == kPtpInvalidStorageId ||
         code == kPtpStoreNotAvailable || code == 0x2018;
}

// Three outcomes: a refusal keeps its code, a parsed descriptor fills the fields, and an entry
// left at its defaults means that no descriptor could be read.
SweepEntry entryOf(const PtpContainer& answer) {
  if (!mayCarryDescriptor(answer.code)) return SweepEntry{.refusalCode = answer.code};
  // An accepted answer without a readable descriptor counts as undecodable.
  if (!answer.data) return SweepEntry{};
  const std::optional<PtpPropDesc> descriptor = parsePtpPropDesc(*answer.data);
  if (!descriptor) return SweepEntry{};
  return SweepEntry{.dataType = descriptor->dataType,
                    .writable = descriptor->getSet == 1,
                    .currentValue = descriptor->current,
                    .acceptedValues = descriptor->enumeration};
}

// The by-value pointer lives in the coroutine's frame and keeps the driver alive across the waits.
// The manager and the clock are plain references and must outlive the sweep.
QCoro::Task<> sweep(std::shared_ptr<CameraDriver> driver, CameraConnectionManager& manager, CameraClock& clock) {
  const std::optional<PtpDeviceInfo> info = rememberedDeviceInfo(*driver);
  const CameraPtpAccess* ptp = driver->ptpAccess();
  const std::shared_ptr<PtpTransport> transport = ptp ? ptp->ptpTransport() : nullptr;
  // Leaving here or at the empty check below attaches nothing, so a sweep already kept for this
  // driver stays.
  if (!info || !transport || !info->supportsOperation(kPtpGetDevicePropDesc)) co_return;
  std::set<std::uint32_t> known;
  for (const auto& [code, value] : ptp->propertyValues()) known.insert(code);
  for (const auto& [code, text] : ptp->stringProperties()) known.insert(code);
  // The ordered set gives the ascending order of requests and asks a code listed twice only once.
  std::set<std::uint16_t> unknown;
  for (std::uint16_t code : info->deviceProperties) {
    if (!known.contains(code)) unknown.insert(code);
  }
  if (unknown.empty()) co_return;

  // Noted before the first wait, so that a reconnection during the sweep shows up as a different
  // number at the end.
  const std::int64_t generation = manager.connectionGeneration();
  const std::int64_t start = clock.nowMicros();
  const auto elapsed = [&] { return std::chrono::microseconds(clock.nowMicros() - start); };
  CapabilitySweep result{.cameraLabel = info->model.empty() ? transport->label() : info->model};
  int busyInARow = 0;
  for (std::uint16_t code : unknown) {
    // Checked only between requests: one begun at 19.9 s is still awaited, so a sweep can run past
    // the budget by the length of one request.
    if (elapsed() >= kCapabilitySweepBudget) {
      result.stopReason = "budget of " + std::to_string(kCapabilitySweepBudget.count()) + "s reached after " +
                          std::to_string(result.codesAsked) + " codes";
      break;
    }
    ++result.codesAsked;
    try {
      const PtpContainer answer = co_await transport->send(kPtpGetDevicePropDesc, {code});
      result.entries[code] = entryOf(answer);
      // Only an unbroken run counts: seven busy answers and then another answer go back to 0,
      // while an eighth busy answer in a row ends the sweep.
      busyInARow = answer.code == kPtpDeviceBusy ? busyInARow + 1 : 0;
    } catch (...) {
      platform::logLine("ridizu[sweep]: " + ptpHex(code) + " threw: " + platform::describeError(std::current_exception()));
      // A request that throws costs only its own code: it is recorded like an unreadable
      // descriptor and the loop goes on.
      result.entries[code] = SweepEntry{};
      busyInARow = 0;
    }
    if (busyInARow >= kCapabilitySweepBusyLimit) {
      result.stopReason = std::to_string(busyInARow) + " consecutive DeviceBusy — the body stopped answering after " +
                          std::to_string(result.codesAsked) + " codes";
      break;
    }
  }
  result.elapsed = elapsed();
  platform::logLine("ridizu[sweep]: " + result.cameraLabel + " — " + capabilitySweepSummary(result));
  // A sweep of a camera that another connection replaced meanwhile is stale.
  if (manager.connectionGeneration() == generation) attachCapabilitySweep(*driver, std::move(result));
}

}  // namespace

QCoro::Task<> sweepCapabilities(std::shared_ptr<CameraDriver> driver, CameraConnectionManager& manager,
                                CameraClock& clock) {
  // The task is run detached, with no caller to receive an error, so whatever escapes the sweep
  // ends here in the log.
  try {
    co_await sweep(std::move(driver), manager, clock);
  } catch (...) {
    platform::logLine("ridizu: capability sweep failed (non-fatal): " +
                      platform::describeError(std::current_exception()));
  }
}

void installCapabilitySweeper(CameraConnectionManager& manager, CameraClock& clock) {
  // The handler holds both by reference, so the clock must live as long as the manager can still
  // call it.
  manager.setCapabilitySweeper([&manager, &clock](const std::shared_ptr<CameraDriver>& driver) {
    platform::runDetached(sweepCapabilities(driver, manager, clock));
  });
}

}  // namespace orvane::camera
