#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace brikon {

// The three values the game-over dialog reads from its controls; "insert" is fixed.
// The texts are UTF-16, as the dialogs' controls hold them.
struct ScoreFields {
    std::u16string Score{};
    std::u16string Name{};
    std::u16string Message{};  // lines separated by "\n" (as the dialog's edit gives them) or CR LF
};

using BoundaryClock = std::function<std::chrono::system_clock::time_point()>;

struct ScoreRequest {
    std::chrono::system_clock::time_point BoundaryTime{};  // the moment the boundary was made from
    std::string Boundary{};
    std::string Body{};
    std::string Bytes{};  // the whole request as the server receives it: head, then body
};

inline constexpr const char* ScorePostPath = "/editare_mesaje.php";

// "--------" and MMDDYYhhmmss plus milliseconds of the local time `when`.
std::string BoundaryAt(std::chrono::system_clock::time_point when);

// The exact request for one submission. The boundary comes from `when`, or from
// the first later millisecond whose boundary none of the values contains.
// `cookieHeader` is the value of the Cookie header; empty sends none.
ScoreRequest BuildScoreRequest(std::string_view siteHost, const ScoreFields& fields,
                               std::chrono::system_clock::time_point when, const std::string& cookieHeader = {});

}  // namespace brikon
