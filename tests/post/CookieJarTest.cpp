#include "post/CookieJar.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brikon {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// 2026-12-16 08:00:00 UTC.
constexpr TimePoint Now{std::chrono::sys_days(std::chrono::year(2026) / 12 / 16) + 8h};

const CookieScope Site{"scores.example.org", "/brikon/post-score.php"};

struct JarCase {
    const char* Description{nullptr};
    std::vector<std::string> SetCookies{};
    CookieScope To{Site};
    std::string Header{};
};

void PrintTo(const JarCase& c, std::ostream* out) {
    *out << c.Description;
}

// Each case: the Set-Cookie values of one answer from the site's post address,
// then the Cookie header of the next request to `To`, a second later.
const std::vector<JarCase> JarCases{
    {"pairs come back in the order they were set", {"a=1", "b=2"}, Site, "a=1; b=2"},
    {"blanks around name and value are dropped", {"  a = 1  ; Path=/"}, Site, "a=1"},
    {"a value without a name or an equals sign is refused", {"=1", "justtext", "ok=yes"}, Site, "ok=yes"},
    {"the same name and path replaces the value but keeps the place", {"a=1", "b=2", "a=3"}, Site, "a=3; b=2"},
    {"without a path a cookie stays in the folder it came from",
     {"a=1"},
     {"scores.example.org", "/elsewhere/x.php"},
     ""},
    {"the folder's own pages get it", {"a=1"}, {"scores.example.org", "/brikon/other.php"}, "a=1"},
    {"a named path is honoured", {"a=1; Path=/elsewhere", "b=2; Path=/"}, Site, "b=2"},
    {"a path matches only whole segments", {"a=1; Path=/brik"}, Site, ""},
    {"longer paths go first", {"root=1; Path=/", "deep=2; Path=/brikon"}, Site, "deep=2; root=1"},
    {"names are case-sensitive, attributes not", {"A=1; PATH=/", "a=2; path=/"}, Site, "A=1; a=2"},
    {"a cookie for another host is never sent", {"a=1"}, {"other.example.org", "/brikon/x"}, ""},
    {"a host-only cookie stays off the subdomains", {"a=1; Path=/"}, {"www.scores.example.org", "/"}, ""},
    {"a domain cookie reaches the subdomains", {"a=1; Domain=.Example.org; Path=/"}, {"www.example.org", "/"}, "a=1"},
    {"a domain that is not the site's refuses the cookie", {"a=1; Domain=evil.org; Path=/"}, Site, ""},
    {"a domain that only ends like the site's refuses it too", {"a=1; Domain=ample.org; Path=/"}, Site, ""},
    {"host names compare without case", {"a=1; Path=/"}, {"SCORES.Example.ORG", "/"}, "a=1"},
    {"a Secure cookie never goes over plain HTTP", {"a=1; Secure", "b=2"}, Site, "b=2"},
    {"Max-Age in the past deletes", {"a=1", "a=2; Max-Age=0"}, Site, ""},
    {"a negative Max-Age deletes as well", {"a=1", "a=x; Max-Age=-5"}, Site, ""},
    {"a Max-Age still to come keeps it", {"a=1; Max-Age=60"}, Site, "a=1"},
    {"Max-Age wins over Expires", {"a=1; Expires=Thu, 01 Jan 1970 00:00:00 GMT; Max-Age=60"}, Site, "a=1"},
    {"an Expires in the past deletes", {"a=1", "a=2; Expires=Tue, 15 Dec 2026 08:00:00 GMT"}, Site, ""},
    {"an Expires to come keeps it", {"a=1; Expires=Wed, 21 Oct 2027 07:28:00 GMT"}, Site, "a=1"},
    {"an Expires that is not a date is passed over", {"a=1; Expires=soon"}, Site, "a=1"},
    {"a Max-Age that is not a number is passed over", {"a=1; Max-Age=1e3"}, Site, "a=1"},
    {"an expired cookie for another path leaves this one",
     {"a=1; Path=/", "a=2; Path=/brikon; Max-Age=0"},
     Site,
     "a=1"},
};

class CookieJarRules : public ::testing::TestWithParam<JarCase> {};

TEST_P(CookieJarRules, SendsBackWhatTheRulesAllow) {
    CookieJar jar;
    for (const std::string& value : GetParam().SetCookies) {
        jar.Remember(value, Site, Now);
    }
    EXPECT_EQ(jar.HeaderFor(GetParam().To, Now + 1s), GetParam().Header);
}

INSTANTIATE_TEST_SUITE_P(Rules, CookieJarRules, ::testing::ValuesIn(JarCases), test::CaseName{});

TEST(CookieJar, ACookieLeavesWhenItsTimeIsUp) {
    CookieJar jar;
    jar.Remember("a=1; Max-Age=60", Site, Now);
    jar.Remember("b=2; Expires=Wed, 16 Dec 2026 08:30:00 GMT", Site, Now);
    EXPECT_EQ(jar.HeaderFor(Site, Now + 59s), "a=1; b=2");
    EXPECT_EQ(jar.HeaderFor(Site, Now + 60s), "b=2");
    EXPECT_EQ(jar.HeaderFor(Site, Now + 30min), "");
}

struct DateCase {
    const char* Text{nullptr};
    std::optional<TimePoint> Moment{};
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.Text;
}

constexpr TimePoint October21{std::chrono::sys_days(std::chrono::year(2015) / 10 / 21) + 7h + 28min};

class CookieDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CookieDates, ReadsTheFormsSitesSend) {
    EXPECT_EQ(ParseCookieDate(GetParam().Text), GetParam().Moment);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CookieDates,
    ::testing::Values(
        DateCase{"Wed, 21 Oct 2015 07:28:00 GMT", October21}, DateCase{"Wednesday, 21-Oct-15 07:28:00 GMT", October21},
        DateCase{"Wed Oct 21 07:28:00 2015", October21}, DateCase{"21 october 2015 7:28:0", October21},
        DateCase{"Thu, 01 Jan 1970 00:00:00 GMT", TimePoint{}},
        DateCase{"Sat, 01 Jan 2000 00:00:01 GMT", std::chrono::sys_days(std::chrono::year(2000) / 1 / 1) + 1s},
        DateCase{"Fri, 31 Dec 9999 23:59:59 GMT",
                 std::chrono::sys_days(std::chrono::year(2200) / 12 / 31) + 23h + 59min + 59s},
        DateCase{"Wed, 31 Feb 2015 07:28:00 GMT", std::nullopt},
        DateCase{"Wed, 21 Oct 2015 24:00:00 GMT", std::nullopt}, DateCase{"Wed, 21 Oct 2015", std::nullopt},
        DateCase{"Wed, 21 Foo 2015 07:28:00 GMT", std::nullopt},
        DateCase{"Wed, 21 Oct 1600 07:28:00 GMT", std::nullopt}, DateCase{"", std::nullopt}));

}  // namespace
}  // namespace brikon
