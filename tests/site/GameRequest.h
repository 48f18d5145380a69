#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brikon {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The four fields the game sends, in its order; texts are Windows-1252 bytes.
FormFields GameFields(const std::string& score, const std::string& name, const std::string& message);

// The whole request as the game's HTTP client sends it: HTTP/1.0, a multipart/form-data body
// with a clock-made boundary and no per-part headers but Content-Disposition.
std::string GameRequest(std::uint16_t port, const FormFields& fields);

// Any POST to the score address with the given content type and body.
std::string PostRequest(std::uint16_t port, const std::string& contentType, const std::string& body);

std::string GetRequest(std::uint16_t port, const std::string& path);

}  // namespace brikon
