/*
 * Checks how a backend reply becomes a CloudUser and how the account level decides who is staff.
 * readCloudUser() finds the user under "result", under "user" or at the top level, accepts other
 * key names, and takes a missing id or token from its two fallback arguments. A reply that still
 * lacks id, name or token ends in an exception. isStaffUser() gets its user through a port, which
 * the last test fills with its own function.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "support/scoped_port_fill.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/cloud_user.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

TEST(CloudUser, IsReadFromTheResultTheUserOrTheReplyItself) {
  struct Case {
    const char* name;
    json reply;
    std::optional<std::string> fallbackId;
    std::optional<std::string> fallbackToken;
    CloudUser user;
  };
  // In "fallbacks" the reply has no id, so "u3" comes from the argument, while its own token "r:3"
  // wins over "r:old". A level may be text or a number and loses its fraction: "31" gives 31, and
  // 39.9 gives 39, not 40.
  const Case cases[] = {
      {"result object", {{"result", {{"objectId", "u1"}, {"username", "ann"}, {"sessionToken", "r:1"}}}},
       std::nullopt, std::nullopt, CloudUser{.objectId = "u1", .username = "ann", .sessionToken = "r:1"}},
      {"user object and other names", {{"user", {{"id", "u2"}, {"name", "bob"}, {"session_token", "r:2"}}}},
       std::nullopt, std::nullopt, CloudUser{.objectId = "u2", .username = "bob", .sessionToken = "r:2"}},
      {"fallbacks", {{"username", "cy"}, {"token", "r:3"}, {"email", "cy@example.org"}}, "u3", "r:old",
       CloudUser{.objectId = "u3", .username = "cy", .email = "cy@example.org", .sessionToken = "r:3"}},
      {"token only by fallback", {{"objectId", "u4"}, {"username", "di"}, {"level", "31"}}, std::nullopt, "r:4",
       CloudUser{.objectId = "u4", .username = "di", .sessionToken = "r:4", .level = 31}},
      {"profile fields",
       {{"objectId", "u5"}, {"username", "ed"}, {"sessionToken", "r:5"}, {"level", 39.9},
        {"receiveAppNews", "Yes "}, {"preferredLanguage", "pt-BR"}},
       std::nullopt, std::nullopt,
       CloudUser{.objectId = "u5", .username = "ed", .sessionToken = "r:5", .level = 39, .receiveAppNews = true,
                 .preferredLanguage = "pt-BR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readCloudUser(c.reply, c.fallbackId, c.fallbackToken), c.user);
  }
}

TEST(CloudUser, NewsConsentIsReadAsAFlag) {
  struct Case {
    json value;
    bool consent;
  };
  // Texts are trimmed and compared without regard to case, so " TRUE" and "Yes " consent. An
  // unclear text or null reads as no consent instead of failing the whole user.
  const Case cases[] = {{true, true},  {false, false}, {2, true},      {0, false},     {"Yes ", true},
                        {" TRUE", true}, {"1", true},    {"no", false},   {"maybe", false}, {nullptr, false}};
  for (const Case& c : cases) {
    const json reply{{"objectId", "u"}, {"username", "n"}, {"sessionToken", "t"}, {"receiveAppNews", c.value}};
    EXPECT_EQ(readCloudUser(reply).receiveAppNews, c.consent) << c.value.dump();
  }
}

TEST(CloudUser, AReplyWithoutIdNameOrTokenIsNoUser) {
  // The first three replies each lack one needed field. The array and the text are no objects at
  // all, and must end in the same exception rather than in a JSON type error.
  for (const json& reply : {json{{"username", "ann"}, {"sessionToken", "t"}}, json{{"objectId", "u"}, {"sessionToken", "t"}},
                            json{{"objectId", "u"}, {"username", "ann"}}, json::array(), json("text")}) {
    try {
      readCloudUser(reply);
      ADD_FAILURE() << reply.dump();
    } catch (const CloudRequestException& error) {
      EXPECT_STREQ(error.what(), "Parse did not return a valid user.");
    }
  }
}

TEST(CloudUser, StaffIsTheTensDigitThree) {
  // The port's function captures this variable by reference, so assigning it below changes the
  // signed-in user; without a value nobody is signed in. It is declared before the port fill and
  // therefore outlives it.
  std::optional<int> level;
  testing::ScopedPortFill<common::BackendUserDataPort> account(
      common::backendUserDataPort, [&](common::BackendUserDataPort& port) {
        port.signedInUser = [&]() -> std::optional<common::SignedInUser> {
          if (!level) return std::nullopt;
          return common::SignedInUser{.objectId = "u", .sessionToken = "t", .level = *level};
        };
      });
  struct Case {
    std::optional<int> level;
    bool staff;
  };
  // The level is divided by 10 toward zero and the non-negative remainder by 10 is compared with
  // 3: 139 gives 13, then 3, while 300 gives 30, then 0. For negative levels -75 gives -7, whose
  // remainder is 3, and -35 gives -3, whose remainder is 7. A plain C++ % would leave -7 and -3.
  for (const Case& c : {Case{std::nullopt, false}, Case{3, false}, Case{300, false}, Case{30, true}, Case{35, true},
                        Case{139, true}, Case{-35, false}, Case{-75, true}, Case{40, false}}) {
    level = c.level;
    EXPECT_EQ(common::isStaffUser(), c.staff) << level.value_or(-1);
  }
}

}  // namespace
}  // namespace orvane::user_data
