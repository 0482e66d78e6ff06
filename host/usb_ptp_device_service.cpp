#include "host/usb_ptp_device_service.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/ptp_container.h"
#include "host/usb_ptp_transaction.h"
#include "platform/core/log.h"
#include "platform/services/usb/usb_context.h"
#include "platform/services/usb/usb_descriptors.h"
#include "platform/services/usb/usb_device.h"
#include "platform/services/usb/usb_device_handle.h"
#include "platform/services/usb/usb_error.h"
#include "platform/services/usb/usb_hotplug_watch.h"

namespace orvane::host {

namespace {

using platform::UsbContext;
using platform::UsbDevice;
using platform::UsbDeviceHandle;
using platform::UsbError;
using platform::UsbErrorKind;
using platform::UsbInterfacePipes;

// Transfers wait this long at a time, so that closing or unplugging is
// noticed between waits; a command itself has no time limit.
constexpr std::chrono::milliseconds kTransferSlice{1000};
constexpr std::chrono::milliseconds kEventSlice{500};

void log(const std::string& text) { platform::logLine("[usb-ptp] " + text); }

// The application object that the USB threads post to. It is set on the main
// thread when browsing starts and cleared under the same lock as the
// application object begins to go away, so a thread never posts to one that
// is being destroyed (the bridge may outlive it, up to static destruction).
std::mutex postMutex;
QCoreApplication* postTarget = nullptr;

void stopPosting() {
  std::lock_guard lock(postMutex);
  postTarget = nullptr;
}

// Main thread.
void startPosting() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  std::lock_guard lock(postMutex);
  if (postTarget == app) return;
  postTarget = app;
  qAddPostRoutine(stopPosting);
}

void onMainThread(std::function<void()> fn) {
  std::lock_guard lock(postMutex);
  if (postTarget == nullptr) return;
  QMetaObject::invokeMethod(postTarget, std::move(fn), Qt::QueuedConnection);
}

std::optional<UsbInterfacePipes> findStillImagePipes(const UsbDevice& device) {
  return platform::findInterfacePipes(device.interfaces(), platform::kStillImageInterface);
}

// The still-image interface's bulk pipes on an open device.
class HandlePipes : public UsbPtpPipes {
 public:
  HandlePipes(UsbDeviceHandle& handle, const UsbInterfacePipes& pipes) : handle_(handle), pipes_(pipes) {}

  platform::UsbTransfer readIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeLimit) override {
    return handle_.bulkIn(pipes_.bulkIn, buffer, timeLimit);
  }
  platform::UsbTransfer writeOut(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeLimit) override {
    return handle_.bulkOut(pipes_.bulkOut, bytes, timeLimit);
  }
  std::uint16_t outPacketSize() const override { return pipes_.bulkOutPacketSize; }
  void clearInHalt() override { handle_.clearHalt(pipes_.bulkIn); }
  void clearOutHalt() override { handle_.clearHalt(pipes_.bulkOut); }

 private:
  UsbDeviceHandle& handle_;
  const UsbInterfacePipes& pipes_;
};

}  // namespace

// One camera on a USB port. Its requests run one after another on its own
// worker thread; events are read on a second thread while a session is open.
class UsbPtpCamera : public PtpCameraDevice, public std::enable_shared_from_this<UsbPtpCamera> {
 public:
  UsbPtpCamera(UsbDevice device, UsbInterfacePipes pipes, std::string name, std::string uuid)
      : device_(std::move(device)), pipes_(pipes), name_(std::move(name)), uuid_(std::move(uuid)) {}

  ~UsbPtpCamera() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    stopEvents();
    handle_.reset();
  }

  std::string name() const override { return name_; }
  std::string uuidString() const override { return uuid_; }
  void setDelegate(std::weak_ptr<PtpCameraDelegate> delegate) override { delegate_ = std::move(delegate); }

  void requestOpenSession() override {
    enqueue([this] {
      std::optional<std::string> error = openSession();
      toDelegate([error](PtpCameraDelegate& delegate, PtpCameraDevice& camera) {
        delegate.didOpenSession(camera, error);
      });
    });
  }

  void requestCloseSession() override {
    enqueue([this] {
      std::optional<std::string> error = closeSession();
      toDelegate([error](PtpCameraDelegate& delegate, PtpCameraDevice& camera) {
        delegate.didCloseSession(camera, error);
      });
    });
  }

  void requestSendPtpCommand(PtpBytes command, std::optional<PtpBytes> outData, std::weak_ptr<PtpCommandTarget> target,
                             std::int64_t context) override {
    enqueue([this, command = std::move(command), outData = std::move(outData), target, context]() mutable {
      std::optional<PtpBytes> inData;
      std::optional<PtpBytes> response;
      std::optional<std::string> error = transact(command, outData, inData, response);
      onMainThread([self = weak_from_this(), target, command = std::move(command), inData = std::move(inData),
                    response = std::move(response), error, context]() mutable {
        const auto camera = self.lock();
        const auto receiver = target.lock();
        if (camera && receiver) {
          receiver->didSendPtpCommand(*camera, std::move(command), std::move(inData), std::move(response), error, context);
        }
      });
    });
  }

  // The device left the bus: requests fail from now on. Main thread.
  void markGone() {
    gone_ = true;
    if (const auto delegate = delegate_.lock()) delegate->didRemoveDevice(*this);
  }

 private:
  void enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
  }

  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  bool stopped() const {
    std::lock_guard lock(mutex_);
    return stopping_ || gone_;
  }

  void toDelegate(std::function<void(PtpCameraDelegate&, PtpCameraDevice&)> callback) {
    onMainThread([self = weak_from_this(), callback = std::move(callback)] {
      const auto camera = self.lock();
      if (!camera) return;
      if (const auto delegate = camera->delegate_.lock()) callback(*delegate, *camera);
    });
  }

  std::optional<std::string> openSession() {
    if (!handle_) {
      try {
        UsbDeviceHandle handle = device_.open();
        handle.claimInterface(pipes_.interfaceNumber);
        if (pipes_.alternateSetting != 0) handle.setAlternateSetting(pipes_.interfaceNumber, pipes_.alternateSetting);
        handle_ = std::move(handle);
      } catch (const UsbError& error) {
        return std::string(error.what());
      }
    }
    std::optional<PtpBytes> inData;
    std::optional<PtpBytes> response;
    const PtpBytes open = makePtpContainer(PtpContainerType::command, kPtpOpenSession, 0, {1});
    if (std::optional<std::string> error = transact(open, std::nullopt, inData, response)) {
      handle_.reset();
      return error;
    }
    const auto header = readPtpContainerHeader(*response);
    if (header->code != kPtpResponseOk && header->code != kPtpSessionAlreadyOpen) {
      handle_.reset();
      char code[8];
      std::snprintf(code, sizeof code, "0x%04X", header->code);
      return std::string("the camera answered OpenSession with ") + code;
    }
    startEvents();
    return std::nullopt;
  }

  std::optional<std::string> closeSession() {
    std::optional<std::string> error;
    if (handle_) {
      std::optional<PtpBytes> inData;
      std::optional<PtpBytes> response;
      const PtpBytes close = makePtpContainer(PtpContainerType::command, kPtpCloseSession, lastTransaction_ + 1);
      error = transact(close, std::nullopt, inData, response);
    }
    stopEvents();
    handle_.reset();
    return error;
  }

  // One transaction: command, data-out when given, then data-in (if the
  // camera sends one) and the response, each container as received.
  std::optional<std::string> transact(const PtpBytes& command, const std::optional<PtpBytes>& outData,
                                      std::optional<PtpBytes>& inData, std::optional<PtpBytes>& response) {
    if (!handle_) return std::string("no session is open with the camera");
    if (const auto header = readPtpContainerHeader(command)) lastTransaction_ = header->transactionId;
    HandlePipes pipes(*handle_, pipes_);
    UsbPtpTransaction transaction(pipes, "PTP bulk-in of " + uuid_, [this] { return stopped(); }, kTransferSlice);
    if (std::optional<std::string> error = transaction.run(command, outData)) return error;
    inData = std::move(transaction.inData());
    response = std::move(transaction.response());
    return std::nullopt;
  }

  void startEvents() {
    stopEvents();
    eventsRunning_ = true;
    events_ = std::thread([this] { readEvents(); });
  }

  void stopEvents() {
    eventsRunning_ = false;
    if (events_.joinable()) events_.join();
  }

  // Reads the next bytes of the event pipe; false ends the events of this
  // session. A stalled event pipe is cleared and read on, unless it stalls
  // again at once.
  bool readEventBytes(std::span<std::uint8_t> buffer, std::size_t& transferred, bool& stalledBefore) {
    try {
      transferred = handle_->interruptIn(pipes_.interruptIn, buffer, kEventSlice).transferred;
      stalledBefore = false;
      return true;
    } catch (const UsbError& error) {
      if (error.kind() == UsbErrorKind::disconnected) return false;
      log(error.what());
      if (error.kind() != UsbErrorKind::stalled || stalledBefore) return false;
    }
    try {
      handle_->clearHalt(pipes_.interruptIn);
    } catch (const UsbError& error) {
      log(error.what());
      return false;
    }
    stalledBefore = true;
    transferred = 0;
    return true;
  }

  void readEvents() {
    PtpContainerReader reader("PTP interrupt-in of " + uuid_, kPtpEventContainerMaxSize);
    std::uint8_t buffer[64];
    bool stalledBefore = false;
    while (eventsRunning_ && !stopped()) {
      std::size_t transferred = 0;
      if (!readEventBytes(buffer, transferred, stalledBefore)) return;
      try {
        if (transferred > 0) reader.append({buffer, transferred});
        while (std::optional<PtpBytes> event = reader.take()) {
          toDelegate([event = std::move(*event)](PtpCameraDelegate& delegate, PtpCameraDevice& camera) {
            delegate.didReceivePtpEvent(camera, event);
          });
        }
      } catch (const PtpContainerError& error) {
        // A garbled event is lost; the next one starts afresh.
        log(error.what());
        reader = PtpContainerReader("PTP interrupt-in of " + uuid_, kPtpEventContainerMaxSize);
      }
    }
  }

  UsbDevice device_;
  UsbInterfacePipes pipes_;
  std::string name_;
  std::string uuid_;
  std::weak_ptr<PtpCameraDelegate> delegate_;  // main thread

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::atomic<bool> gone_ = false;
  std::thread worker_;

  // Used by the worker thread only (and the destructor after joining it);
  // the event thread only reads handle_ while it runs.
  std::optional<UsbDeviceHandle> handle_;
  std::uint32_t lastTransaction_ = 0;
  std::atomic<bool> eventsRunning_ = false;
  std::thread events_;
};

// The browsing side: the USB context, the thread that follows plugging in
// and out, and the cameras found. The thread queues what it saw; the main
// thread turns it into cameras and callbacks.
struct UsbPtpDeviceService::Browser : std::enable_shared_from_this<UsbPtpDeviceService::Browser> {
  struct Arrival {
    std::string key;
    // Dropped with the arrival, even unapplied (the application object gone
    // with it still queued), and its context with it.
    UsbDevice device;
    UsbInterfacePipes pipes;
    std::string name;
    std::string uuid;
  };

  std::shared_ptr<UsbContext> context;
  std::weak_ptr<PtpDeviceBrowserDelegate> delegate;  // main thread
  bool browsing = false;                              // main thread
  std::map<std::string, std::shared_ptr<UsbPtpCamera>> cameras;  // main thread

  std::thread thread;
  std::atomic<bool> stopping = false;
  std::unique_ptr<platform::UsbHotplugWatch> hotplug;
  std::mutex mutex;
  std::vector<UsbDevice> arrived;  // probed on the thread
  std::vector<std::string> left;
  std::set<std::string> seen;  // the thread's own view, for rescans

  ~Browser() {
    stopping = true;
    if (thread.joinable()) thread.join();
    hotplug.reset();
  }

  void onHotplug(const UsbDevice& device, bool arrivedNow) {
    std::lock_guard lock(mutex);
    if (arrivedNow) {
      arrived.push_back(device);
    } else {
      left.push_back(device.location().key());
    }
  }

  bool start() {
    try {
      context = UsbContext::open();
    } catch (const UsbError& error) {
      log(error.what());
      return false;
    }
    if (UsbContext::hasHotplug()) {
      try {
        // The devices already plugged in arrive through the same callback.
        hotplug = std::make_unique<platform::UsbHotplugWatch>(
            context, [this](const UsbDevice& device, bool arrivedNow) { onHotplug(device, arrivedNow); });
      } catch (const UsbError& error) {
        log(std::string(error.what()) + "; rescanning every second instead");
      }
    }
    thread = std::thread([this] { run(); });
    return true;
  }

  void run() {
    auto lastScan = std::chrono::steady_clock::time_point{};
    while (!stopping) {
      if (hotplug) {
        context->handleEvents(std::chrono::milliseconds(200));
      } else {
        if (std::chrono::steady_clock::now() - lastScan >= std::chrono::seconds(1)) {
          rescan();
          lastScan = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      settleChanges();
    }
  }

  void rescan() {
    std::vector<UsbDevice> devices;
    try {
      devices = context->devices();
    } catch (const UsbError& error) {
      log(error.what());
      return;
    }
    std::set<std::string> now;
    std::lock_guard lock(mutex);
    for (UsbDevice& device : devices) {
      const std::string key = device.location().key();
      now.insert(key);
      if (!seen.contains(key)) arrived.push_back(std::move(device));
    }
    for (const std::string& key : seen) {
      if (!now.contains(key)) left.push_back(key);
    }
    seen = std::move(now);
  }

  // Probes what arrived (descriptors, names: USB requests, so not in the
  // hot-plug callback) and hands the changes to the main thread as one batch.
  void settleChanges() {
    std::vector<UsbDevice> devices;
    std::vector<std::string> gone;
    {
      std::lock_guard lock(mutex);
      devices.swap(arrived);
      gone.swap(left);
    }
    if (devices.empty() && gone.empty()) return;
    const std::set<std::string> goneKeys(gone.begin(), gone.end());
    std::vector<Arrival> arrivals;
    for (UsbDevice& device : devices) {
      // A device that came and went within one batch is not announced: its
      // removal is applied before the arrivals and would find nothing.
      const platform::UsbDeviceLocation location = device.location();
      if (goneKeys.contains(location.key())) continue;
      const std::optional<UsbInterfacePipes> pipes = findStillImagePipes(device);
      if (!pipes) continue;
      const platform::UsbDeviceIdentity identity = device.identity();
      arrivals.push_back(Arrival{location.key(), std::move(device), *pipes, identity.displayName(),
                                 platform::usbDeviceUid(location, identity)});
    }
    onMainThread([weak = weak_from_this(), arrivals = std::move(arrivals), gone = std::move(gone)] {
      const auto self = weak.lock();
      if (self) self->apply(arrivals, gone);
    });
  }

  // Main thread.
  void apply(const std::vector<Arrival>& arrivals, const std::vector<std::string>& gone) {
    std::vector<std::shared_ptr<UsbPtpCamera>> removed;
    for (const std::string& key : gone) {
      const auto it = cameras.find(key);
      if (it == cameras.end()) continue;
      removed.push_back(it->second);
      cameras.erase(it);
    }
    std::vector<std::shared_ptr<UsbPtpCamera>> added;
    for (const Arrival& arrival : arrivals) {
      // A device announced twice (hot-plug enumeration can repeat one) stays
      // the camera it is: replacing it would drop what waits on it.
      if (cameras.contains(arrival.key)) continue;
      auto camera = std::make_shared<UsbPtpCamera>(arrival.device, arrival.pipes, arrival.name, arrival.uuid);
      cameras[arrival.key] = camera;
      added.push_back(std::move(camera));
    }
    for (std::size_t i = 0; i < removed.size(); ++i) {
      removed[i]->markGone();
      if (const auto receiver = delegate.lock()) receiver->didRemoveDevice(removed[i], i + 1 < removed.size());
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
      if (const auto receiver = delegate.lock()) receiver->didAddDevice(added[i], i + 1 < added.size());
    }
  }
};

UsbPtpDeviceService::UsbPtpDeviceService() : browser_(std::make_shared<Browser>()) {}

UsbPtpDeviceService::~UsbPtpDeviceService() = default;

void UsbPtpDeviceService::setDelegate(std::weak_ptr<PtpDeviceBrowserDelegate> delegate) {
  browser_->delegate = std::move(delegate);
}

void UsbPtpDeviceService::start() {
  if (browser_->browsing) return;
  startPosting();
  browser_->browsing = browser_->start();
}

bool UsbPtpDeviceService::isBrowsing() const { return browser_->browsing; }

bool UsbPtpDeviceService::stillImageDeviceAttached() {
  try {
    const std::shared_ptr<UsbContext> context = UsbContext::open();
    for (const UsbDevice& device : context->devices()) {
      if (findStillImagePipes(device)) return true;
    }
  } catch (const UsbError& error) {
    log(error.what());
  }
  return false;
}

}  // namespace orvane::host
