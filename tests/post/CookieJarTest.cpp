/*
 * Checks which Set-Cookie values CookieJar keeps, which it sends back, and how ParseCookieDate
 * reads the dates in them. Remember takes a value with the scope it came from and the time, and
 * HeaderFor builds the Cookie header for a scope at a later time; both get the clock as an
 * argument, so expiry is tested without waiting. The first table covers single rules such as path,
 * domain and lifetime. The tests after the date table push the jar to its limits: bytes that could
 * break a header line, the number of cookies and the header's size.
 */
#include "post/CookieJar.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// 2026-12-16 08:00:00 UTC.
constexpr TimePoint Now{std::chrono::sys_days(std::chrono::year(2026) / 12 / 16) + 8h};

// Its folder, /brikon, is the path a cookie gets when it names none, which is why a plain a=1
// returns to /brikon/other.php but not to /elsewhere/x.php.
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
    {"an Expires in 1601 deletes", {"a=1", "a=2; Expires=Mon, 01 Jan 1601 00:00:00 GMT"}, Site, ""},
    {"an Expires before the clock's nanoseconds reach deletes",
     {"a=1", "a=2; Expires=Fri, 01 Jan 1650 00:00:00 GMT"},
     Site,
     ""},
    {"an Expires in 9999 keeps", {"a=1; Expires=Fri, 31 Dec 9999 23:59:59 GMT"}, Site, "a=1"},
    {"a year of eleven digits is no date", {"a=1; Expires=Wed, 21 Oct 20260000000 07:28:00 GMT"}, Site, "a=1"},
    {"a bare CR refuses the cookie whole and keeps the one before",
     {"a=1", "a=b\rX-Forwarded-For: 6.6.6.6", "c\r=1"},
     Site,
     "a=1"},
    {"a tab inside a value is kept", {"a=b\tc"}, Site, "a=b\tc"},
    {"a name and value of 4,096 bytes are kept",
     {"a=" + std::string(CookieJar::CookieLimit - 1, 'v')},
     Site,
     "a=" + std::string(CookieJar::CookieLimit - 1, 'v')},
    {"a name and value of 4,097 bytes are refused", {"a=" + std::string(CookieJar::CookieLimit, 'v')}, Site, ""},
    {"a path longer than an attribute may be is passed over",
     {"a=1; Path=/" + std::string(CookieJar::AttributeLimit, 'p')},
     Site,
     "a=1"},
};

class CookieJarRules : public ::testing::TestWithParam<JarCase> {};

TEST_P(CookieJarRules, SendsBackWhatTheRulesAllow) {
    CookieJar jar;
    // The order matters, as a later value can replace or delete an earlier one: a=1 followed by
    // a=2; Max-Age=0 leaves an empty header. All arrive from Site, whatever scope the header is
    // then asked for.
    for (const std::string& value : GetParam().SetCookies) {
        jar.Remember(value, Site, Now);
    }
    EXPECT_EQ(jar.HeaderFor(GetParam().To, Now + 1s), GetParam().Header);
}

INSTANTIATE_TEST_SUITE_P(Rules, CookieJarRules, ::testing::ValuesIn(JarCases), test::CaseName{});

// A cookie is gone at the very moment it expires, not just after it: a lasts through second 59 and
// is missing at second 60. Now is 08:00, so the Expires of 08:30 falls exactly on Now + 30min.
TEST(CookieJar, ACookieLeavesWhenItsTimeIsUp) {
    CookieJar jar;
    jar.Remember("a=1; Max-Age=60", Site, Now);
    jar.Remember("b=2; Expires=Wed, 16 Dec 2026 08:30:00 GMT", Site, Now);
    EXPECT_EQ(jar.HeaderFor(Site, Now + 59s), "a=1; b=2");
    EXPECT_EQ(jar.HeaderFor(Site, Now + 60s), "b=2");
    EXPECT_EQ(jar.HeaderFor(Site, Now + 30min), "");
}

using Seconds = std::chrono::sys_seconds;

// Moment counts whole seconds because a system_clock that counts 64-bit nanoseconds reaches only
// from about 1677 to 2262, while the rows go from 1601 to 9999. An empty Moment expects the text
// to be refused.
struct DateCase {
    const char* Description{};
    const char* Text{};
    std::optional<Seconds> Moment{};
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.Description << " (" << c.Text << ")";
}

constexpr Seconds October21{std::chrono::sys_days(std::chrono::year(2015) / 10 / 21) + 7h + 28min};

constexpr Seconds Midnight(int year, unsigned month, unsigned day) {
    return Seconds{std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day))};
}

class CookieDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CookieDates, ReadsTheFormsSitesSend) {
    EXPECT_EQ(ParseCookieDate(GetParam().Text), GetParam().Moment);
}

// Two-digit years split between 69 and 70: 69 is 2069, 70 is 1970, and 15 is 2015. The year rows
// fix the range at 1601 to 9999, with 1600 and 10000 refused. The 31st of February must fail
// rather than roll over into March. The weekday is not held against the date: 1 January 2300 is a
// Monday, yet the row that says Sat is still read.
INSTANTIATE_TEST_SUITE_P(
    Forms, CookieDates,
    ::testing::Values(DateCase{"the usual form", "Wed, 21 Oct 2015 07:28:00 GMT", October21},
                      DateCase{"two-digit year with dashes", "Wednesday, 21-Oct-15 07:28:00 GMT", October21},
                      DateCase{"the C library's form", "Wed Oct 21 07:28:00 2015", October21},
                      DateCase{"month name in full and one-digit fields", "21 october 2015 7:28:0", October21},
                      DateCase{"the start of 1970", "Thu, 01 Jan 1970 00:00:00 GMT", Midnight(1970, 1, 1)},
                      DateCase{"two-digit year 70 is 1970", "Thu, 01 Jan 70 00:00:00 GMT", Midnight(1970, 1, 1)},
                      DateCase{"two-digit year 69 is 2069", "Tue, 01 Jan 69 00:00:00 GMT", Midnight(2069, 1, 1)},
                      DateCase{"one second into 2000", "Sat, 01 Jan 2000 00:00:01 GMT", Midnight(2000, 1, 1) + 1s},
                      DateCase{"the first day of 1601", "Mon, 01 Jan 1601 00:00:00 GMT", Midnight(1601, 1, 1)},
                      DateCase{"before the clock's nanoseconds reach", "Fri, 01 Jan 1650 12:00:00 GMT",
                               Midnight(1650, 1, 1) + 12h},
                      DateCase{"beyond the clock's nanoseconds", "Sat, 01 Jan 2300 00:00:00 GMT", Midnight(2300, 1, 1)},
                      DateCase{"the last second of 9999", "Fri, 31 Dec 9999 23:59:59 GMT",
                               Midnight(9999, 12, 31) + 23h + 59min + 59s},
                      DateCase{"the 31st of February", "Wed, 31 Feb 2015 07:28:00 GMT", std::nullopt},
                      DateCase{"hour 24", "Wed, 21 Oct 2015 24:00:00 GMT", std::nullopt},
                      DateCase{"no time", "Wed, 21 Oct 2015", std::nullopt},
                      DateCase{"no month", "Wed, 21 Foo 2015 07:28:00 GMT", std::nullopt},
                      DateCase{"1600", "Wed, 21 Oct 1600 07:28:00 GMT", std::nullopt},
                      DateCase{"a year of five digits", "Wed, 21 Oct 10000 07:28:00 GMT", std::nullopt},
                      DateCase{"a year too long for an int", "Wed, 21 Oct 99999999999 07:28:00 GMT", std::nullopt},
                      DateCase{"a day too long for an int", "Wed, 99999999999 Oct 2015 07:28:00 GMT", std::nullopt},
                      DateCase{"an hour too long for an int", "Wed, 21 Oct 2015 99999999999:28:00 GMT", std::nullopt},
                      DateCase{"nothing", "", std::nullopt}),
    test::CaseName());

// Every byte a site may send, in a name and in a value: the ones that could
// break a line of the next request refuse the cookie whole, and none of them
// ever reaches the Cookie header.
TEST(CookieJar, NoControlCharacterEverReachesTheHeader) {
    // Counts in an int, since a char could not reach 256 and the loop would not end.
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        const bool refused = (code <= 0x1F && code != '\t') || code == 0x7F;
        // Puts the byte once inside the value, between a and z, and once inside the name, between
        // n and m, so that trimming blanks at the edges cannot remove it. std::string(1, byte)
        // carries the zero byte too, where a C string would end.
        for (const std::string& setCookie : {"n=a" + std::string(1, byte) + "z", "n" + std::string(1, byte) + "m=v"}) {
            CookieJar jar;
            // Set first to show that a refused cookie leaves the jar's earlier content alone.
            jar.Remember("kept=1", Site, Now);
            jar.Remember(setCookie, Site, Now);
            const std::string header = jar.HeaderFor(Site, Now);
            SCOPED_TRACE("byte " + std::to_string(code) + " in " + (setCookie.starts_with("n=") ? "value" : "name"));
            EXPECT_TRUE(std::none_of(header.begin(), header.end(), [](char c) {
                // Where char is signed, bytes from 0x80 up are negative and would pass for control
                // characters below 0x20 without this cast.
                const auto u = static_cast<unsigned char>(c);
                return (u < 0x20 && u != '\t') || u == 0x7F;
            })) << header;
            // A tab and the bytes 0x20 to 0x7E get no exact check, since some of them change the
            // pair by the syntax: a semicolon, for one, ends the value early.
            if (refused) {
                EXPECT_EQ(header, "kept=1");
            } else if (code >= 0x80) {
                // Text in the site's code page is no control character.
                EXPECT_EQ(header, "kept=1; " + setCookie);
            }
        }
    }
}

std::string CookieOf(std::size_t index, std::size_t valueBytes = 1) {
    return "c" + std::to_string(index) + "=" + std::string(valueBytes, 'v');
}

// The <= stores one cookie more than CountLimit, c0 to c50, so c0 has to go. All are set at the
// same Now, so their age must come from the order of the calls and not from the clock.
TEST(CookieJar, KeepsFiftyCookiesAndEvictsTheOneSetLongestAgo) {
    CookieJar jar;
    for (std::size_t index = 0; index <= CookieJar::CountLimit; ++index) {
        jar.Remember(CookieOf(index), Site, Now);
    }
    const std::string header = jar.HeaderFor(Site, Now);
    EXPECT_EQ(header.find("c0="), std::string::npos);
    EXPECT_TRUE(header.starts_with("c1=v; c2=v;")) << header;
    EXPECT_TRUE(header.ends_with("; c50=v")) << header;
}

TEST(CookieJar, ACookieSetAgainIsTheNewestYetKeepsItsPlace) {
    CookieJar jar;
    for (std::size_t index = 0; index < CookieJar::CountLimit; ++index) {
        jar.Remember(CookieOf(index), Site, Now);
    }
    // Setting c0 again makes it the newest for eviction but leaves it first in the header. The
    // next new cookie therefore pushes out c1, now the one set longest ago, and the header goes
    // from c0 straight to c2.
    jar.Remember("c0=again", Site, Now);
    jar.Remember("new=1", Site, Now);
    const std::string header = jar.HeaderFor(Site, Now);
    EXPECT_TRUE(header.starts_with("c0=again; c2=v;")) << header;
    EXPECT_TRUE(header.ends_with("; new=1")) << header;
}

TEST(CookieJar, ExpiredCookiesAreEvictedBeforeLiveOnes) {
    CookieJar jar;
    jar.Remember("c0=v", Site, Now);
    jar.Remember("brief=1; Max-Age=10", Site, Now);
    // Starts at 2 because brief takes the second place; with c0 and c2 to c49 the jar is exactly
    // full. At 20 seconds brief is 10 seconds past its end, so it makes room for new although c0
    // was set earlier.
    for (std::size_t index = 2; index < CookieJar::CountLimit; ++index) {
        jar.Remember(CookieOf(index), Site, Now);
    }
    jar.Remember("new=1", Site, Now + 20s);
    const std::string header = jar.HeaderFor(Site, Now + 20s);
    EXPECT_TRUE(header.starts_with("c0=v; c2=v;")) << header;
    EXPECT_TRUE(header.ends_with("; new=1")) << header;
}

TEST(CookieJar, TheHeaderStaysWithin8KiB) {
    // Two pairs of 4,095 bytes and the "; " between them fill the header exactly.
    const std::size_t fill = (CookieJar::HeaderLimit - 2) / 2 - 3;
    CookieJar jar;
    jar.Remember(CookieOf(1, fill), Site, Now);
    jar.Remember(CookieOf(2, fill), Site, Now);
    // With fill at 4092, c1= and its value make 4095 bytes, and 4095 + 2 + 4095 is 8192.
    EXPECT_EQ(jar.HeaderFor(Site, Now).size(), CookieJar::HeaderLimit);

    // Another "; c=1" would take the header to 8197 bytes. The pair set longest ago is left out
    // whole rather than cut, which leaves 4095 + 5 = 4100 bytes.
    jar.Remember("c=1", Site, Now);
    EXPECT_EQ(jar.HeaderFor(Site, Now), CookieOf(2, fill) + "; c=1");
}

}  // namespace
}  // namespace brikon
