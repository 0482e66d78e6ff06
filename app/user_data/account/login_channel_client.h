#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "user_data/account/login_channel.h"

namespace orvane::user_data {

class AccountService;

// The backend's login channels as the device that wants to sign in uses
// them: open one, poll it, rotate its nonce. Replies arrive on the UI loop;
// failures are the account requests' (CloudRequestException, HttpError).
class LoginChannelClient {
 public:
  virtual ~LoginChannelClient() = default;

  virtual QCoro::Task<LoginChannel> createLoginChannel() = 0;
  // Where the channel stands; an approval with a session token has signed
  // that session in before this answers.
  virtual QCoro::Task<LoginChannelStatus> pollLoginChannel(std::string channelId, std::string claimKey) = 0;
  virtual QCoro::Task<LoginChannelRotation> rotateLoginChannel(std::string channelId, std::string claimKey) = 0;
};

// The channels of the account service's backend: the cloud functions
// "orvaneCreateLoginChannel", "orvanePollLoginChannel" and
// "orvaneRotateLoginChannel", sent without a session. Creation names this
// device (claim protocol 1, platform, installation, hardware, display name,
// application version and build number).
class AccountLoginChannelClient : public LoginChannelClient {
 public:
  explicit AccountLoginChannelClient(AccountService& account) : account_(account) {}

  QCoro::Task<LoginChannel> createLoginChannel() override;
  QCoro::Task<LoginChannelStatus> pollLoginChannel(std::string channelId, std::string claimKey) override;
  QCoro::Task<LoginChannelRotation> rotateLoginChannel(std::string channelId, std::string claimKey) override;

 private:
  AccountService& account_;
};

// The channels of the application's account service, made on first use.
LoginChannelClient& applicationLoginChannelClient();

}  // namespace orvane::user_data
