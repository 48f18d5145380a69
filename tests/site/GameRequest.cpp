/*
 * Builds the raw HTTP requests that the site tests send. GameFields gives the form's fields,
 * GameRequest encodes fields as multipart form data, and PostRequest puts the request line and
 * headers in front of a body.
 */
#include "tests/site/GameRequest.h"

namespace brikon {

namespace {

constexpr const char* Boundary = "--------121425171805123";

}  // namespace

FormFields GameFields(const std::string& score, const std::string& name, const std::string& message) {
    return {{"scor", score}, {"nume", name}, {"mesaj", message}, {"insert", "insert"}};
}

std::string GameRequest(std::uint16_t port, const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // A delimiter line is two dashes and the boundary, which itself begins with eight, so ten
        // dashes stand in the body.
        body += std::string("--") + Boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    // Two more dashes after the boundary mark the end of the form.
    body += std::string("--") + Boundary + "--\r\n";
    return PostRequest(port, std::string("multipart/form-data; boundary=") + Boundary, body);
}

std::string PostRequest(std::uint16_t port, const std::string& contentType, const std::string& body) {
    // Content-Length is the body's size in bytes, which the server needs to know where the post
    // ends.
    return "POST /editare_mesaje.php HTTP/1.0\r\n"
           "Connection: keep-alive\r\n"
           "Content-Type: " +
           contentType +
           "\r\n"
           "Content-Length: " +
           std::to_string(body.size()) +
           "\r\n"
           "Host: 127.0.0.1:" +
           std::to_string(port) +
           "\r\n"
           "Accept: text/html, */*\r\n"
           "Accept-Encoding: identity\r\n"
           "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
           "\r\n" +
           body;
}

std::string GetRequest(std::uint16_t port, const std::string& path) {
    // The path goes out exactly as given, so a test can send one with ".." or percent escapes in
    // it.
    return "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
}

}  // namespace brikon
