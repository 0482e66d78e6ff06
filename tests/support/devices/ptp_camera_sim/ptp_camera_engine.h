#pragma once

#include <QByteArray>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/devices/fault_switches.h"
#include "support/devices/ptp_camera_sim/sim_jpeg_frames.h"

namespace orvane::testing::devices {

// One operation as the camera received it, whatever the link.
struct PtpSimOperation {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;
  std::optional<QByteArray> dataOut;  // the host's data phase, when it sent one
};

// The camera's answer: a response code with its parameters, and the data
// phase it sends to the host, when there is one.
struct PtpSimReply {
  std::uint16_t response = 0;
  std::vector<std::uint32_t> parameters;
  std::optional<QByteArray> dataIn;
};

// An event the camera sends on its own.
struct PtpSimEvent {
  std::uint16_t code = 0;
  std::vector<std::uint32_t> parameters;
};

// One device property of the body.
struct PtpSimProperty {
  std::uint16_t dataType = 0x0004;
  bool writable = true;
  std::int64_t factoryDefault = 0;
  std::int64_t current = 0;
  std::vector<std::int64_t> enumeration;
  std::optional<std::array<std::int64_t, 3>> range;  // minimum, maximum, step
};

// One object on the card (or held for the host).
struct PtpSimObject {
  std::uint16_t format = 0x3801;
  std::string fileName;
  std::string captureDate;
  QByteArray bytes;
  QSize imageSize;
};

struct PtpSimIdentity {
  std::string manufacturer = "Orvane Test Optics";
  std::string model = "PTP Test Body";
  std::string version = "1.0";
  std::string serialNumber = "SIM0001";
  std::string friendlyName;  // the PTP/IP responder's name; the model when empty
};

// The faults a test switches on. Busy and the wrong transaction id are the
// camera's; the stall and the dropped link pass through `link` and hit the
// next reply on whichever link carries it.
struct PtpSimFaults {
  // How the next reply with a data phase sends PTP/IP Data packets without
  // end.
  enum class EndlessData {
    off,
    withoutStart,     // no StartData, no EndData, no response
    beyondAnnounced,  // its StartData and data, then more Data past the length announced
  };

  int busyOperations = 0;     // the next N operations answer DeviceBusy, with no effect
  int refusedInits = 0;       // the next N PTP/IP Init Command Requests get Init Fail
  bool wrongTransactionId = false;  // the next reply carries the request's id plus one
  EndlessData endlessData = EndlessData::off;
  // The length the StartData of the next reply with a data phase announces,
  // whatever the data it then sends.
  std::optional<std::uint64_t> announcedDataLength;
  FaultSwitches link;
};

class PtpCameraEngine;

// What makes one make's body: its identity and properties, the operations
// it answers beyond (or instead of) the standard ones, and how it announces
// changes. Generic answers the standard set; the vendor bodies derive from it.
class PtpCameraPersonality {
 public:
  virtual ~PtpCameraPersonality() = default;
  // The word the control channel and the executable take ("generic",
  // "canon", "fuji", "sony").
  virtual std::string make() const = 0;
  // Fills the body's identity, properties and first objects.
  virtual void setUp(PtpCameraEngine& camera) = 0;
  // Answers one operation of an open session (or GetDeviceInfo and
  // OpenSession before one).
  virtual PtpSimReply answer(PtpCameraEngine& camera, const PtpSimOperation& operation) = 0;
  // A property changed on the body (a write from the host or a change made
  // on the camera): the make announces it its own way.
  virtual void propertyChanged(PtpCameraEngine& camera, std::uint16_t code) = 0;
  // The shutter was released on the body (by the host or the photographer).
  virtual void captured(PtpCameraEngine& camera) = 0;
  // Control commands of this make; none when the words are not one.
  virtual std::optional<std::string> control(PtpCameraEngine& camera, const std::vector<std::string>& words) = 0;
};

// A simulated PTP camera, independent of the link that carries it: its
// properties with their descriptors, its objects, its session and the
// events it sends. The PTP/IP server and the USB host channel both feed it
// operations. Everything runs on one Qt loop.
class PtpCameraEngine {
 public:
  using EventSink = std::function<void(const PtpSimEvent&)>;

  explicit PtpCameraEngine(std::unique_ptr<PtpCameraPersonality> personality);
  // The personality for `make`; none for an unknown word.
  static std::unique_ptr<PtpCameraPersonality> personalityFor(const std::string& make);

  // Answers one operation: logs it, applies the busy fault, checks the
  // session and hands it to the personality.
  PtpSimReply handle(const PtpSimOperation& operation);
  // Runs one control line and answers "ok ..." or "error <what was wrong>".
  // Numbers take "0x" for hexadecimal. Every body takes:
  //   busy N              the next N operations answer DeviceBusy
  //   refuse-init N       the next N PTP/IP Init Command Requests get Init Fail
  //   stall / release     hold every reply from now on / send the held ones
  //   drop                the next reply drops the link instead
  //   wrong-txid          the next reply carries the request's id plus one
  //   endless-data bare|beyond  the next reply with data sends PTP/IP Data
  //                       packets without end: with no StartData, or past the
  //                       length its StartData announced
  //   oversize-reply N    the next reply with data announces N bytes in its
  //                       StartData and sends its own data
  //   prop CODE VALUE     the photographer changes a setting on the body
  //   enum CODE V,V,..    new allowed values ("-" for none)
  //   writable CODE 0|1   whether the host may set the property now
  //   remove-prop CODE    the body no longer has the property
  //   value CODE          answers "ok <current value>"
  //   capture             the shutter is released on the body
  //   event CODE [P..]    sends a raw event
  //   liveview W H        live-view frame size (1024 680 unless set)
  //   still-size W H      still size (640 426 unless set)
  //   object BYTES        adds an object of that size; answers "ok <handle>"
  //   model TEXT          the model the body reports
  //   ops                 answers "ok" and the codes received, in order
  //   frames              answers "ok <live-view frames served>"
  // and the words of its make (see the personality).
  std::string control(const std::string& line);

  // Events reach every sink added (one per link).
  int addEventSink(EventSink sink);
  // The link that holds stalled replies writes them when the stall ends.
  void setReleaseHandler(std::function<void(std::vector<QByteArray>)> handler) { releaseHandler_ = std::move(handler); }
  void removeEventSink(int id);
  void emitEvent(const PtpSimEvent& event);

  PtpCameraPersonality& personality() { return *personality_; }
  PtpSimIdentity& identity() { return identity_; }
  const PtpSimIdentity& identity() const { return identity_; }
  PtpSimFaults& faults() { return faults_; }
  SimJpegFrames& frames() { return frames_; }

  // Properties.
  std::map<std::uint16_t, PtpSimProperty>& properties() { return properties_; }
  PtpSimProperty* property(std::uint16_t code);
  // Sets the current value as the camera would (no check) and lets the
  // personality announce it.
  void changeProperty(std::uint16_t code, std::int64_t value);
  // The property's descriptor dataset (GetDevicePropDesc).
  QByteArray propertyDescriptor(std::uint16_t code) const;

  // Objects.
  std::map<std::uint32_t, PtpSimObject>& objects() { return objects_; }
  std::uint32_t addObject(PtpSimObject object);
  // A new JPEG still as a body writes it: a numbered file name and the
  // capture time.
  PtpSimObject makeStill(std::uint16_t format = 0x3801, const std::string& extension = "JPG");
  // The ObjectInfo dataset of an object.
  static QByteArray objectInfo(const PtpSimObject& object);
  int stillCount() const { return stills_; }

  bool sessionOpen() const { return sessionOpen_; }
  void setSessionOpen(bool open) { sessionOpen_ = open; }
  // Every operation received so far, in order.
  const std::vector<PtpSimOperation>& received() const { return received_; }

  // The DeviceInfo dataset from the identity and the lists given.
  QByteArray deviceInfo(std::uint32_t vendorExtensionId, std::uint16_t vendorExtensionVersion,
                        const std::string& vendorExtensionDescription, const std::vector<std::uint16_t>& operations,
                        const std::vector<std::uint16_t>& events) const;

 private:
  std::unique_ptr<PtpCameraPersonality> personality_;
  PtpSimIdentity identity_;
  PtpSimFaults faults_;
  SimJpegFrames frames_;
  std::map<std::uint16_t, PtpSimProperty> properties_;
  std::map<std::uint32_t, PtpSimObject> objects_;
  std::uint32_t nextHandle_ = 1;
  int stills_ = 0;
  bool sessionOpen_ = false;
  std::vector<PtpSimOperation> received_;
  std::map<int, EventSink> sinks_;
  std::function<void(std::vector<QByteArray>)> releaseHandler_;
  int nextSink_ = 0;
};

}  // namespace orvane::testing::devices
