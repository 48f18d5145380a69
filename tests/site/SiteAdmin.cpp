/*
 * Runs the operator's command and picks entries out of the list it prints, by searching for the
 * name between a space and a colon.
 */
#include "tests/site/SiteAdmin.h"

namespace brikon {

CommandRun SiteAdmin(const Environment& settings, const std::string& arguments) {
    return RunCommand(ShellQuoted(std::string(BRIKON_SOURCE_DIR) + "/scripts/site-admin") + " " + arguments, settings);
}

std::string ListedLine(const std::string& list, const std::string& name) {
    const auto at = list.find(" " + name + ": ");
    if (at == std::string::npos) {
        return {};
    }
    // On the first line rfind gives npos, and npos + 1 wraps to 0, the start of the list.
    const auto lineStart = list.rfind('\n', at) + 1;
    return list.substr(lineStart, list.find('\n', at) - lineStart);
}

int ListedId(const std::string& list, const std::string& name) {
    const std::string line = ListedLine(list, name);
    // stoi reads the leading number and ignores the rest of the line.
    return line.empty() ? 0 : std::stoi(line);
}

int TimesListed(const std::string& list, const std::string& name) {
    int times = 0;
    for (auto at = list.find(" " + name + ": "); at != std::string::npos; at = list.find(" " + name + ": ", at + 1)) {
        ++times;
    }
    return times;
}

std::string WithHeader(std::string request, const std::string& header) {
    // Goes right after the request line, before the headers already there; the request must hold a
    // CRLF.
    return request.insert(request.find("\r\n") + 2, header + "\r\n");
}

}  // namespace brikon
