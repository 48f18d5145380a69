#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brikon {

// Where a request goes, as far as cookies care: the host without its port,
// and the path of the address.
struct CookieScope {
    std::string Host{};
    std::string Path{};
};

// The cookies one score client collects from the site's answers and sends
// back, by the usual cookie rules for a site reached over plain HTTP: a cookie
// goes back to its host (or its domain) and path until it expires, Secure ones
// never. Small enough to spare the program a network library that it would
// load at every start only for this.
//
// The site is not trusted: a cookie holding a control character is refused,
// so that nothing the site sends can break the head of the next request, and
// the jar keeps no more than browsers do, evicting the cookies set longest ago.
class CookieJar {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::size_t CookieLimit = 4096;      // bytes of one cookie's name and value
    static constexpr std::size_t AttributeLimit = 1024;   // bytes of an attribute's value; a longer one is passed over
    static constexpr std::size_t CountLimit = 50;         // cookies kept
    static constexpr std::size_t HeaderLimit = 8 * 1024;  // bytes of every kept pair, "; " between them

    // Takes the cookie of one Set-Cookie value received from `from`; a value
    // the rules refuse is dropped, one that has expired removes its cookie.
    // Costs time in proportion to the value's length, whatever the jar holds.
    void Remember(std::string_view setCookie, const CookieScope& from, TimePoint now);

    // The Cookie header's value for a request to `to`: "name=value" pairs
    // separated by "; ", longer paths first; empty without matching cookies.
    // Never longer than HeaderLimit.
    std::string HeaderFor(const CookieScope& to, TimePoint now) const;

private:
    using Moment = std::chrono::sys_seconds;

    struct Cookie {
        std::string Name{};
        std::string Value{};
        std::string Domain{};
        bool HostOnly{true};
        std::string Path{};
        std::optional<Moment> Expires{};
        bool Secure{false};
        std::uint64_t Created{0};
    };

    // What the attributes say of how long a cookie lives; Max-Age wins over Expires.
    struct Lifetime {
        std::optional<Moment> Expires{};
        std::optional<std::int64_t> MaxAge{};
    };

    std::optional<Cookie> Parse(std::string_view setCookie, const CookieScope& from, Moment now) const;
    static bool Apply(Cookie& cookie, Lifetime& lifetime, std::string_view name, std::string_view value,
                      const CookieScope& from);
    void Store(Cookie cookie, Moment now);
    std::deque<Cookie>::iterator Erase(std::deque<Cookie>::iterator cookie);
    void Evict(Moment now);

    std::deque<Cookie> Cookies{};  // the one set longest ago first
    std::size_t PairBytes{0};      // of every "name=value" with the "; " after it
    std::uint64_t NextCreated{0};
};

// The second of a cookie's Expires attribute, read as leniently as browsers
// read it ("Wed, 21 Oct 2026 07:28:00 GMT", "Wednesday, 21-Oct-26 07:28:00 GMT",
// ...), for any year from 1601 to 9999; nothing for a date that cannot be a date.
std::optional<std::chrono::sys_seconds> ParseCookieDate(std::string_view text);

}  // namespace brikon
