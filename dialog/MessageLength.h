#pragma once

#include <cstddef>
#include <string_view>

namespace brikon {

// The message goes out with CR LF line breaks, so its limit counts each break
// as the two characters the site receives. A break is whatever an edit makes
// one of: CR LF, a lone CR or LF, the Unicode line and paragraph separators,
// and the block marks of Qt's text documents.
std::size_t MessageLength(std::u16string_view text);

// How many leading UTF-16 units of `text` fit in `room` places as
// MessageLength counts them; a surrogate pair or a CR LF goes whole or not at all.
std::size_t FittingLength(std::u16string_view text, std::size_t room);

}  // namespace brikon
