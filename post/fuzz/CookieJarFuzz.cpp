#include "post/CookieJar.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using brikon::CookieJar;
using brikon::CookieScope;

const std::array<CookieScope, 4> Scopes{{
    {"scores.example.org", "/editare_mesaje.php"},
    {"www.scores.example.org", "/brikon/post.php"},
    {"127.0.0.1", "/"},
    {"example.org", ""},
}};

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// What the next request may carry, whatever the site sent: nothing that could
// end a line of its head, no more than the jar keeps.
void CheckHeader(const std::string& header) {
    Check(header.size() <= CookieJar::HeaderLimit);
    Check(std::none_of(header.begin(), header.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7F;
    }));
    // Neither names nor values hold ";", so the pairs can be counted.
    std::size_t pairs = header.empty() ? 0 : 1;
    for (std::size_t at = header.find("; "); at != std::string::npos; at = header.find("; ", at + 2)) {
        ++pairs;
    }
    Check(pairs <= CookieJar::CountLimit);
}

}  // namespace

// The first byte picks where the cookies come from and how far the clock moves
// between them; the rest are Set-Cookie values, one a line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const CookieScope& from = Scopes[data[0] % Scopes.size()];
    const auto step = std::chrono::seconds((data[0] >> 2) * 600);
    std::string_view lines(reinterpret_cast<const char*>(data + 1), size - 1);

    CookieJar jar;
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 57));
    for (std::size_t index = 0; !lines.empty(); ++index) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        jar.Remember(line, from, now);
        now += step;
        CheckHeader(jar.HeaderFor(Scopes[index % Scopes.size()], now));
    }
    for (const CookieScope& to : Scopes) {
        CheckHeader(jar.HeaderFor(to, now));
    }
    // Whatever date a site writes is read without overflow; UBSan watches.
    (void)brikon::ParseCookieDate(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
