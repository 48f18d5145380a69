#include "post/CookieJar.h"

#include "post/HttpText.h"

#include <algorithm>
#include <array>

namespace brikon {

namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

// Every control character but the tab, which a header value may hold; a CR
// or LF among them would end a line of the request's head.
bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u <= 0x1F && u != 0x09) || u == 0x7F;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsControl);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An IP address never stands for a domain of other hosts.
bool IsIpAddress(std::string_view host) {
    return !host.empty() && (host.front() == '[' ||
                             std::all_of(host.begin(), host.end(), [](char c) { return IsDigit(c) || c == '.'; }));
}

bool DomainMatches(std::string_view host, std::string_view domain) {
    if (host == domain) {
        return true;
    }
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.' &&
           !IsIpAddress(host);
}

bool PathMatches(std::string_view requestPath, std::string_view cookiePath) {
    if (requestPath == cookiePath) {
        return true;
    }
    return requestPath.starts_with(cookiePath) && (cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/');
}

// The folder of the address a cookie came from, where it applies unless it names a path.
std::string DefaultPath(std::string_view requestPath) {
    const auto lastSlash = requestPath.rfind('/');
    if (requestPath.empty() || requestPath.front() != '/' || lastSlash == 0) {
        return "/";
    }
    return std::string(requestPath.substr(0, lastSlash));
}

std::optional<std::int64_t> MaxAgeSeconds(std::string_view value) {
    const bool negative = !value.empty() && value.front() == '-';
    const std::string_view digits = negative ? value.substr(1) : value;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    if (negative) {
        return 0;
    }
    // A hundred years is as good as forever, and keeps the arithmetic in range.
    constexpr std::int64_t Longest = 100LL * 366 * 24 * 3600;
    std::int64_t seconds = 0;
    for (const char digit : digits) {
        seconds = std::min(Longest, seconds * 10 + (digit - '0'));
    }
    return seconds;
}

// The number a run of `least` to `most` digits at the start of `token` stands
// for, followed by nothing but non-digits. A longer run is counted, never
// added up, so that no run of digits can overflow.
std::optional<int> LeadingNumber(std::string_view token, std::size_t least, std::size_t most) {
    const auto count = static_cast<std::size_t>(std::find_if_not(token.begin(), token.end(), IsDigit) - token.begin());
    if (count < least || count > most) {
        return std::nullopt;
    }
    int value = 0;
    for (const char digit : token.substr(0, count)) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

bool IsDateDelimiter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == 0x09 || (u >= 0x20 && u <= 0x2F) || (u >= 0x3B && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

struct ClockTime {
    int Hour{0};
    int Minute{0};
    int Second{0};
};

std::optional<ClockTime> ParseClockTime(std::string_view token) {
    ClockTime time;
    std::array<int*, 3> fields{&time.Hour, &time.Minute, &time.Second};
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const auto number = LeadingNumber(token, 1, 2);
        if (!number) {
            return std::nullopt;
        }
        *fields[index] = *number;
        while (!token.empty() && IsDigit(token.front())) {
            token.remove_prefix(1);
        }
        if (index + 1 < fields.size()) {
            if (token.empty() || token.front() != ':') {
                return std::nullopt;
            }
            token.remove_prefix(1);
        }
    }
    return time;
}

constexpr std::array<std::string_view, 12> MonthNames{"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

std::optional<unsigned> MonthOf(std::string_view token) {
    if (token.size() < 3) {
        return std::nullopt;
    }
    const auto found = std::find_if(MonthNames.begin(), MonthNames.end(),
                                    [&](std::string_view name) { return IEquals(token.substr(0, 3), name); });
    if (found == MonthNames.end()) {
        return std::nullopt;
    }
    return static_cast<unsigned>(found - MonthNames.begin() + 1);
}

// The "; " after a pair counts too, so that the kept pairs measure their header and two bytes.
std::size_t PairBytesOf(std::string_view name, std::string_view value) {
    return name.size() + 1 + value.size() + 2;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseCookieDate(std::string_view text) {
    std::optional<ClockTime> time;
    std::optional<int> day;
    std::optional<unsigned> month;
    std::optional<int> year;
    while (!text.empty()) {
        const auto start = std::find_if_not(text.begin(), text.end(), IsDateDelimiter);
        const auto end = std::find_if(start, text.end(), IsDateDelimiter);
        const std::string_view token(start, static_cast<std::size_t>(end - start));
        text.remove_prefix(static_cast<std::size_t>(end - text.begin()));
        if (token.empty()) {
            continue;
        }
        if (!time && (time = ParseClockTime(token))) {
            continue;
        }
        if (!day && (day = LeadingNumber(token, 1, 2))) {
            continue;
        }
        if (!month && (month = MonthOf(token))) {
            continue;
        }
        if (!year) {
            year = LeadingNumber(token, 2, 4);
        }
    }
    if (!time || !day || !month || !year) {
        return std::nullopt;
    }
    if (*year < 70) {
        *year += 2000;
    } else if (*year < 100) {
        *year += 1900;
    }
    // Years of four digits at most reach 9999; seconds since 1970 hold that
    // and 1601 with room to spare, where the system clock's nanoseconds would not.
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (*year < 1601 || !date.ok() || time->Hour > 23 || time->Minute > 59 || time->Second > 59) {
        return std::nullopt;
    }
    return std::chrono::sys_seconds(std::chrono::sys_days(date)) + std::chrono::hours(time->Hour) +
           std::chrono::minutes(time->Minute) + std::chrono::seconds(time->Second);
}

void CookieJar::Remember(std::string_view setCookie, const CookieScope& from, TimePoint now) {
    const Moment second = std::chrono::floor<std::chrono::seconds>(now);
    if (std::optional<Cookie> cookie = Parse(setCookie, from, second)) {
        Store(std::move(*cookie), second);
    }
}

std::optional<CookieJar::Cookie> CookieJar::Parse(std::string_view setCookie, const CookieScope& from,
                                                  Moment now) const {
    const std::string_view pair = setCookie.substr(0, setCookie.find(';'));
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    Cookie cookie;
    cookie.Name = Trim(pair.substr(0, equals));
    cookie.Value = Trim(pair.substr(equals + 1));
    if (cookie.Name.empty() || cookie.Name.size() + cookie.Value.size() > CookieLimit || HasControl(cookie.Name) ||
        HasControl(cookie.Value)) {
        return std::nullopt;
    }
    cookie.Domain = Lowered(from.Host);
    cookie.Path = DefaultPath(from.Path);

    Lifetime lifetime;
    std::string_view attributes = pair.size() < setCookie.size() ? setCookie.substr(pair.size() + 1) : "";
    while (!attributes.empty()) {
        const std::string_view attribute = attributes.substr(0, attributes.find(';'));
        attributes.remove_prefix(std::min(attributes.size(), attribute.size() + 1));
        const auto attributeEquals = attribute.find('=');
        const std::string_view name = Trim(attribute.substr(0, attributeEquals));
        const std::string_view value =
            attributeEquals == std::string_view::npos ? "" : Trim(attribute.substr(attributeEquals + 1));
        if (!Apply(cookie, lifetime, name, value, from)) {
            return std::nullopt;
        }
    }
    cookie.Expires =
        lifetime.MaxAge ? std::optional<Moment>(now + std::chrono::seconds(*lifetime.MaxAge)) : lifetime.Expires;
    return cookie;
}

// False when the attribute refuses the cookie. An attribute whose value makes
// no sense is passed over, as if it were not there.
bool CookieJar::Apply(Cookie& cookie, Lifetime& lifetime, std::string_view name, std::string_view value,
                      const CookieScope& from) {
    if (value.size() > AttributeLimit) {
        return true;
    }
    if (IEquals(name, "expires")) {
        if (const auto date = ParseCookieDate(value)) {
            lifetime.Expires = date;
        }
    } else if (IEquals(name, "max-age")) {
        if (const auto seconds = MaxAgeSeconds(value)) {
            lifetime.MaxAge = seconds;
        }
    } else if (IEquals(name, "domain") && !value.empty()) {
        std::string domain = Lowered(value.front() == '.' ? value.substr(1) : value);
        // A site may not set cookies for hosts that are not its own.
        if (!DomainMatches(cookie.Domain, domain)) {
            return false;
        }
        cookie.HostOnly = false;
        cookie.Domain = std::move(domain);
    } else if (IEquals(name, "path")) {
        cookie.Path = !value.empty() && value.front() == '/' ? std::string(value) : DefaultPath(from.Path);
    } else if (IEquals(name, "secure")) {
        cookie.Secure = true;
    }
    return true;
}

// A cookie that replaces another keeps its place in the header, but counts as
// set now when the oldest are evicted.
void CookieJar::Store(Cookie cookie, Moment now) {
    const auto same = std::find_if(Cookies.begin(), Cookies.end(), [&](const Cookie& kept) {
        return kept.Name == cookie.Name && kept.Domain == cookie.Domain && kept.Path == cookie.Path;
    });
    cookie.Created = same != Cookies.end() ? same->Created : NextCreated++;
    if (same != Cookies.end()) {
        Erase(same);
    }
    if (cookie.Expires && *cookie.Expires <= now) {
        return;
    }
    PairBytes += PairBytesOf(cookie.Name, cookie.Value);
    Cookies.push_back(std::move(cookie));
    Evict(now);
}

std::deque<CookieJar::Cookie>::iterator CookieJar::Erase(std::deque<Cookie>::iterator cookie) {
    PairBytes -= PairBytesOf(cookie->Name, cookie->Value);
    return Cookies.erase(cookie);
}

// Expired cookies go first, then the ones set longest ago. The newest cookie
// always stays: alone it is within every limit.
void CookieJar::Evict(Moment now) {
    const auto overLimit = [this] { return Cookies.size() > CountLimit || PairBytes > HeaderLimit + 2; };
    if (!overLimit()) {
        return;
    }
    for (auto cookie = Cookies.begin(); cookie != Cookies.end();) {
        if (cookie->Expires && *cookie->Expires <= now) {
            cookie = Erase(cookie);
        } else {
            ++cookie;
        }
    }
    while (overLimit()) {
        Erase(Cookies.begin());
    }
}

std::string CookieJar::HeaderFor(const CookieScope& to, TimePoint now) const {
    const Moment second = std::chrono::floor<std::chrono::seconds>(now);
    const std::string host = Lowered(to.Host);
    const std::string path = to.Path.empty() ? "/" : to.Path;
    std::vector<const Cookie*> matching;
    for (const Cookie& cookie : Cookies) {
        const bool hostMatches = cookie.HostOnly ? host == cookie.Domain : DomainMatches(host, cookie.Domain);
        if (hostMatches && PathMatches(path, cookie.Path) && !cookie.Secure &&
            (!cookie.Expires || *cookie.Expires > second)) {
            matching.push_back(&cookie);
        }
    }
    std::stable_sort(matching.begin(), matching.end(), [](const Cookie* a, const Cookie* b) {
        return a->Path.size() != b->Path.size() ? a->Path.size() > b->Path.size() : a->Created < b->Created;
    });
    std::string header;
    for (const Cookie* cookie : matching) {
        if (!header.empty()) {
            header += "; ";
        }
        header.append(cookie->Name).append("=").append(cookie->Value);
    }
    return header;
}

}  // namespace brikon
