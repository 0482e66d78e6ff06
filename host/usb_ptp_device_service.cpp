#include "host/usb_ptp_device_service.h"

#include <libusb.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/ptp_container.h"
#include "platform/core/log.h"

namespace orvane::host {

namespace {

constexpr std::uint8_t kStillImageClass = 6;
constexpr std::uint8_t kStillImageSubclass = 1;
constexpr std::uint8_t kPtpProtocol = 1;
// Transfers wait this long at a time, so that closing or unplugging is
// noticed between waits; a command itself has no time limit.
constexpr unsigned kTransferSliceMs = 1000;
constexpr std::size_t kBulkReadChunk = 512 * 1024;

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

std::string usbError(const char* what, int code) {
  return std::string(what) + " failed: " + libusb_error_name(code);
}

// libusb's context, ended when the last device that came from it is gone.
struct UsbContext {
  libusb_context* context = nullptr;
  ~UsbContext() {
    if (context != nullptr) libusb_exit(context);
  }
};

// The still-image interface of a device and its pipes.
struct StillImageInterface {
  int interfaceNumber = -1;
  int altSetting = 0;
  std::uint8_t bulkIn = 0;
  std::uint8_t bulkOut = 0;
  std::uint8_t interruptIn = 0;
  std::uint16_t bulkOutPacketSize = 512;
};

std::optional<StillImageInterface> findStillImageInterface(libusb_device* device) {
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(device, &config) != LIBUSB_SUCCESS &&
      libusb_get_config_descriptor(device, 0, &config) != LIBUSB_SUCCESS) {
    return std::nullopt;
  }
  std::optional<StillImageInterface> found;
  for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
    const libusb_interface& interface = config->interface[i];
    for (int a = 0; a < interface.num_altsetting && !found; ++a) {
      const libusb_interface_descriptor& setting = interface.altsetting[a];
      if (setting.bInterfaceClass != kStillImageClass || setting.bInterfaceSubClass != kStillImageSubclass ||
          setting.bInterfaceProtocol != kPtpProtocol) {
        continue;
      }
      StillImageInterface pipes;
      pipes.interfaceNumber = setting.bInterfaceNumber;
      pipes.altSetting = setting.bAlternateSetting;
      for (int e = 0; e < setting.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
        const int kind = endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
        const bool in = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
        if (kind == LIBUSB_TRANSFER_TYPE_BULK && in) pipes.bulkIn = endpoint.bEndpointAddress;
        if (kind == LIBUSB_TRANSFER_TYPE_BULK && !in) {
          pipes.bulkOut = endpoint.bEndpointAddress;
          if (endpoint.wMaxPacketSize > 0) pipes.bulkOutPacketSize = endpoint.wMaxPacketSize;
        }
        if (kind == LIBUSB_TRANSFER_TYPE_INTERRUPT && in) pipes.interruptIn = endpoint.bEndpointAddress;
      }
      if (pipes.bulkIn != 0 && pipes.bulkOut != 0 && pipes.interruptIn != 0) found = pipes;
    }
  }
  libusb_free_config_descriptor(config);
  return found;
}

// Bus and port path ("1-2.4"): where the device sits while plugged in.
std::string portPath(libusb_device* device) {
  std::uint8_t ports[8];
  const int count = libusb_get_port_numbers(device, ports, sizeof ports);
  std::string path = std::to_string(libusb_get_bus_number(device)) + "-";
  for (int i = 0; i < count; ++i) path += (i > 0 ? "." : "") + std::to_string(ports[i]);
  return path;
}

// Identifies a device among those plugged in now; the address changes when a
// device comes back, so a re-plugged one counts as new.
std::string deviceKey(libusb_device* device) {
  return portPath(device) + "@" + std::to_string(libusb_get_device_address(device));
}

std::string readString(libusb_device_handle* handle, std::uint8_t index) {
  if (index == 0) return {};
  unsigned char text[256];
  const int length = libusb_get_string_descriptor_ascii(handle, index, text, sizeof text);
  if (length <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

}  // namespace

// One camera on a USB port. Its requests run one after another on its own
// worker thread; events are read on a second thread while a session is open.
class UsbPtpCamera : public PtpCameraDevice, public std::enable_shared_from_this<UsbPtpCamera> {
 public:
  UsbPtpCamera(std::shared_ptr<UsbContext> context, libusb_device* device, StillImageInterface pipes,
               std::string name, std::string uuid)
      : context_(std::move(context)), device_(libusb_ref_device(device)), pipes_(pipes), name_(std::move(name)),
        uuid_(std::move(uuid)) {}

  ~UsbPtpCamera() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    stopEvents();
    closeHandle();
    libusb_unref_device(device_);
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
    if (handle_ == nullptr) {
      libusb_device_handle* handle = nullptr;
      if (const int result = libusb_open(device_, &handle); result != LIBUSB_SUCCESS) return usbError("open", result);
      libusb_set_auto_detach_kernel_driver(handle, 1);
      if (const int result = libusb_claim_interface(handle, pipes_.interfaceNumber); result != LIBUSB_SUCCESS) {
        libusb_close(handle);
        return usbError("claiming the still-image interface", result);
      }
      if (pipes_.altSetting != 0) libusb_set_interface_alt_setting(handle, pipes_.interfaceNumber, pipes_.altSetting);
      handle_ = handle;
    }
    std::optional<PtpBytes> inData;
    std::optional<PtpBytes> response;
    const PtpBytes open = makePtpContainer(PtpContainerType::command, kPtpOpenSession, 0, {1});
    if (std::optional<std::string> error = transact(open, std::nullopt, inData, response)) {
      closeHandle();
      return error;
    }
    const auto header = readPtpContainerHeader(*response);
    if (header->code != kPtpResponseOk && header->code != kPtpSessionAlreadyOpen) {
      closeHandle();
      char code[8];
      std::snprintf(code, sizeof code, "0x%04X", header->code);
      return std::string("the camera answered OpenSession with ") + code;
    }
    startEvents();
    return std::nullopt;
  }

  std::optional<std::string> closeSession() {
    std::optional<std::string> error;
    if (handle_ != nullptr) {
      std::optional<PtpBytes> inData;
      std::optional<PtpBytes> response;
      const PtpBytes close = makePtpContainer(PtpContainerType::command, kPtpCloseSession, lastTransaction_ + 1);
      error = transact(close, std::nullopt, inData, response);
    }
    stopEvents();
    closeHandle();
    return error;
  }

  // One transaction: command, data-out when given, then data-in (if the
  // camera sends one) and the response, each container as received.
  std::optional<std::string> transact(const PtpBytes& command, const std::optional<PtpBytes>& outData,
                                      std::optional<PtpBytes>& inData, std::optional<PtpBytes>& response) {
    if (handle_ == nullptr) return std::string("no session is open with the camera");
    if (const auto header = readPtpContainerHeader(command)) lastTransaction_ = header->transactionId;
    if (auto error = write(command)) return error;
    if (outData) {
      if (auto error = write(*outData)) return error;
    }
    PtpTransactionReply reply("PTP bulk-in of " + uuid_);
    std::vector<std::uint8_t> chunk(kBulkReadChunk);
    try {
      while (!reply.complete()) {
        int transferred = 0;
        const int result = libusb_bulk_transfer(handle_, pipes_.bulkIn, chunk.data(), static_cast<int>(chunk.size()),
                                                &transferred, kTransferSliceMs);
        if (result != LIBUSB_SUCCESS && result != LIBUSB_ERROR_TIMEOUT) {
          clearStall(result, pipes_.bulkIn);
          return usbError("reading bulk-in", result);
        }
        if (transferred > 0) reply.append({chunk.data(), static_cast<std::size_t>(transferred)});
        // Checked after every transfer, not only idle ones, so a long data
        // phase does not hold up closing or destroying the camera.
        if (!reply.complete() && stopped()) {
          return std::string("the camera was closed during a command");
        }
      }
    } catch (const PtpContainerError& error) {
      return std::string(error.what());
    }
    inData = std::move(reply.inData());
    response = std::move(reply.response());
    return std::nullopt;
  }

  // A camera stalls a pipe to end a transaction it cannot complete; the pipe
  // stays halted until the host clears it, so the next command can pass.
  void clearStall(int result, std::uint8_t endpoint) {
    if (result != LIBUSB_ERROR_PIPE) return;
    if (const int cleared = libusb_clear_halt(handle_, endpoint); cleared != LIBUSB_SUCCESS) {
      log(usbError("clearing a halted pipe", cleared));
    }
  }

  std::optional<std::string> write(const PtpBytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      int transferred = 0;
      const int result = libusb_bulk_transfer(handle_, pipes_.bulkOut, const_cast<std::uint8_t*>(bytes.data() + sent),
                                              static_cast<int>(bytes.size() - sent), &transferred, kTransferSliceMs);
      sent += static_cast<std::size_t>(transferred);
      if (result == LIBUSB_ERROR_TIMEOUT && !stopped()) continue;
      if (result != LIBUSB_SUCCESS) {
        clearStall(result, pipes_.bulkOut);
        return usbError("writing bulk-out", result);
      }
    }
    // A container that fills its last packet is ended by a zero-length one.
    if (!bytes.empty() && bytes.size() % pipes_.bulkOutPacketSize == 0) {
      int transferred = 0;
      libusb_bulk_transfer(handle_, pipes_.bulkOut, nullptr, 0, &transferred, kTransferSliceMs);
    }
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

  void readEvents() {
    PtpContainerReader reader("PTP interrupt-in of " + uuid_, kPtpEventContainerMaxSize);
    std::uint8_t buffer[64];
    bool stalledBefore = false;
    while (eventsRunning_ && !stopped()) {
      int transferred = 0;
      const int result = libusb_interrupt_transfer(handle_, pipes_.interruptIn, buffer, sizeof buffer, &transferred, 500);
      if (result != LIBUSB_SUCCESS && result != LIBUSB_ERROR_TIMEOUT) {
        if (result == LIBUSB_ERROR_NO_DEVICE) return;
        log(usbError("reading interrupt-in", result));
        // A stalled event pipe is cleared and read on, unless it stalls again
        // at once; anything else ends the events of this session.
        if (result == LIBUSB_ERROR_PIPE && !stalledBefore &&
            libusb_clear_halt(handle_, pipes_.interruptIn) == LIBUSB_SUCCESS) {
          stalledBefore = true;
          continue;
        }
        return;
      }
      stalledBefore = false;
      try {
        if (transferred > 0) reader.append({buffer, static_cast<std::size_t>(transferred)});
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

  void closeHandle() {
    if (handle_ == nullptr) return;
    libusb_release_interface(handle_, pipes_.interfaceNumber);
    libusb_close(handle_);
    handle_ = nullptr;
  }

  std::shared_ptr<UsbContext> context_;
  libusb_device* device_;
  StillImageInterface pipes_;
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
  libusb_device_handle* handle_ = nullptr;
  std::uint32_t lastTransaction_ = 0;
  std::atomic<bool> eventsRunning_ = false;
  std::thread events_;
};

// The browsing side: libusb's context, the thread that follows plugging in
// and out, and the cameras found. The thread queues what it saw; the main
// thread turns it into cameras and callbacks.
struct UsbPtpDeviceService::Browser : std::enable_shared_from_this<UsbPtpDeviceService::Browser> {
  struct Arrival {
    std::string key;
    // Its reference is given back when the arrival is dropped, even unapplied
    // (the application object gone with it still queued), and the context
    // lives until then.
    std::shared_ptr<libusb_device> device;
    StillImageInterface pipes;
    std::string name;
    std::string uuid;
  };

  std::shared_ptr<UsbContext> context;
  std::weak_ptr<PtpDeviceBrowserDelegate> delegate;  // main thread
  bool browsing = false;                              // main thread
  std::map<std::string, std::shared_ptr<UsbPtpCamera>> cameras;  // main thread

  std::thread thread;
  std::atomic<bool> stopping = false;
  bool hotplug = false;
  libusb_hotplug_callback_handle hotplugHandle = 0;
  std::mutex mutex;
  std::vector<libusb_device*> arrived;  // referenced; probed on the thread
  std::vector<std::string> left;
  std::set<std::string> seen;  // the thread's own view, for rescans

  ~Browser() {
    stopping = true;
    if (thread.joinable()) thread.join();
    if (hotplug) libusb_hotplug_deregister_callback(context->context, hotplugHandle);
    for (libusb_device* device : arrived) libusb_unref_device(device);
  }

  static int LIBUSB_CALL onHotplug(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* data) {
    auto* self = static_cast<Browser*>(data);
    std::lock_guard lock(self->mutex);
    if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED) {
      self->arrived.push_back(libusb_ref_device(device));
    } else {
      self->left.push_back(deviceKey(device));
    }
    return 0;
  }

  bool start() {
    context = std::make_shared<UsbContext>();
    if (const int result = libusb_init(&context->context); result != LIBUSB_SUCCESS) {
      context->context = nullptr;
      log(usbError("starting libusb", result));
      return false;
    }
    hotplug = libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG) != 0;
    if (hotplug) {
      // The devices already plugged in arrive through the same callback.
      const int result = libusb_hotplug_register_callback(
          context->context,
          static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
          LIBUSB_HOTPLUG_ENUMERATE, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
          &Browser::onHotplug, this, &hotplugHandle);
      if (result != LIBUSB_SUCCESS) {
        log(usbError("registering for hot-plug notices", result) + "; rescanning every second instead");
        hotplug = false;
      }
    }
    thread = std::thread([this] { run(); });
    return true;
  }

  void run() {
    auto lastScan = std::chrono::steady_clock::time_point{};
    while (!stopping) {
      if (hotplug) {
        timeval wait{0, 200000};
        libusb_handle_events_timeout_completed(context->context, &wait, nullptr);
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
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context->context, &list);
    if (count < 0) return;
    std::set<std::string> now;
    std::lock_guard lock(mutex);
    for (ssize_t i = 0; i < count; ++i) {
      const std::string key = deviceKey(list[i]);
      now.insert(key);
      if (!seen.contains(key)) arrived.push_back(libusb_ref_device(list[i]));
    }
    for (const std::string& key : seen) {
      if (!now.contains(key)) left.push_back(key);
    }
    seen = std::move(now);
    libusb_free_device_list(list, 1);
  }

  // Probes what arrived (descriptors, names: USB requests, so not in the
  // hot-plug callback) and hands the changes to the main thread as one batch.
  void settleChanges() {
    std::vector<libusb_device*> devices;
    std::vector<std::string> gone;
    {
      std::lock_guard lock(mutex);
      devices.swap(arrived);
      gone.swap(left);
    }
    if (devices.empty() && gone.empty()) return;
    const std::set<std::string> goneKeys(gone.begin(), gone.end());
    std::vector<Arrival> arrivals;
    for (libusb_device* device : devices) {
      // A device that came and went within one batch is not announced: its
      // removal is applied before the arrivals and would find nothing.
      std::optional<StillImageInterface> pipes =
          goneKeys.contains(deviceKey(device)) ? std::nullopt : findStillImageInterface(device);
      if (!pipes) {
        libusb_unref_device(device);
        continue;
      }
      arrivals.push_back(probe(device, *pipes));
    }
    onMainThread([weak = weak_from_this(), arrivals = std::move(arrivals), gone = std::move(gone)] {
      const auto self = weak.lock();
      if (self) self->apply(arrivals, gone);
    });
  }

  Arrival probe(libusb_device* device, const StillImageInterface& pipes) {
    libusb_device_descriptor descriptor{};
    libusb_get_device_descriptor(device, &descriptor);
    std::string manufacturer;
    std::string product;
    std::string serial;
    libusb_device_handle* handle = nullptr;
    if (libusb_open(device, &handle) == LIBUSB_SUCCESS) {
      manufacturer = readString(handle, descriptor.iManufacturer);
      product = readString(handle, descriptor.iProduct);
      serial = readString(handle, descriptor.iSerialNumber);
      libusb_close(handle);
    }
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04x:%04x", descriptor.idVendor, descriptor.idProduct);
    std::string uuid = "usb-" + portPath(device) + "-" + ids;
    if (!serial.empty()) uuid += "-" + serial;
    std::string name = product.empty() ? manufacturer : product;
    std::shared_ptr<libusb_device> held(device, [usb = context](libusb_device* d) { libusb_unref_device(d); });
    return Arrival{deviceKey(device), std::move(held), pipes, std::move(name), std::move(uuid)};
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
      auto camera =
          std::make_shared<UsbPtpCamera>(context, arrival.device.get(), arrival.pipes, arrival.name, arrival.uuid);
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
  libusb_context* context = nullptr;
  if (libusb_init(&context) != LIBUSB_SUCCESS) return false;
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context, &list);
  bool found = false;
  for (ssize_t i = 0; i < count && !found; ++i) found = findStillImageInterface(list[i]).has_value();
  if (count >= 0) libusb_free_device_list(list, 1);
  libusb_exit(context);
  return found;
}

}  // namespace orvane::host
