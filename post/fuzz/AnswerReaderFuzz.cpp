#include "post/AnswerReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// The reader must hold no more than one head, one line and the cookies of at most six heads.
constexpr std::size_t MaxHeldCookieBytes = (brikon::AnswerReader::InterimLimit + 1) * brikon::AnswerReader::HeadLimit;

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void CheckConsistent(const brikon::AnswerReader& reader) {
    Check(reader.StatusLine().size() <= brikon::AnswerReader::HeadLimit);
    std::size_t cookieBytes = 0;
    for (const auto& cookie : reader.SetCookies()) {
        cookieBytes += cookie.size();
    }
    Check(cookieBytes <= MaxHeldCookieBytes);
    const bool refused = reader.Verdict() == brikon::AnswerVerdict::Refused;
    Check(!refused || reader.FailureText() == reader.StatusLine());
    Check(reader.FailureText().empty() ==
          (reader.Verdict() == brikon::AnswerVerdict::Reading || reader.Verdict() == brikon::AnswerVerdict::Accepted ||
           (refused && reader.StatusLine().empty())));
}

}  // namespace

// The first byte picks the size of the pieces the answer arrives in and
// whether the server closes afterwards; the rest is the answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t pieceSize = (data[0] & 0x7F) + 1;
    const bool serverCloses = (data[0] & 0x80) != 0;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);

    brikon::AnswerReader reader;
    for (std::size_t at = 0; at < answer.size(); at += pieceSize) {
        reader.Feed(answer.substr(at, pieceSize));
        CheckConsistent(reader);
    }
    if (serverCloses) {
        reader.FeedEnd();
        Check(reader.Finished());
    }
    CheckConsistent(reader);
    return 0;
}
