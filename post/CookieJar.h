#pragma once

#include <chrono>
#include <cstdint>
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
class CookieJar {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Takes the cookie of one Set-Cookie value received from `from`; a value
    // the rules refuse is dropped, one that has expired removes its cookie.
    void Remember(std::string_view setCookie, const CookieScope& from, TimePoint now);

    // The Cookie header's value for a request to `to`: "name=value" pairs
    // separated by "; ", longer paths first; empty without matching cookies.
    std::string HeaderFor(const CookieScope& to, TimePoint now) const;

private:
    struct Cookie {
        std::string Name{};
        std::string Value{};
        std::string Domain{};
        bool HostOnly{true};
        std::string Path{};
        std::optional<TimePoint> Expires{};
        bool Secure{false};
        std::uint64_t Created{0};
    };

    std::vector<Cookie> Cookies{};
    std::uint64_t NextCreated{0};
};

// The moment of a cookie's Expires attribute, read as leniently as browsers
// read it ("Wed, 21 Oct 2026 07:28:00 GMT", "Wednesday, 21-Oct-26 07:28:00 GMT",
// ...); nothing for a date that cannot be a date.
std::optional<std::chrono::system_clock::time_point> ParseCookieDate(std::string_view text);

}  // namespace brikon
