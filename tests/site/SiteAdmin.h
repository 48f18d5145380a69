#pragma once

#include "tests/site/Command.h"

#include <string>

namespace brikon {

// Runs scripts/site-admin with these settings in its environment.
CommandRun SiteAdmin(const Environment& settings, const std::string& arguments);

// The line of the operator's list (site-admin list) for the entry of that name, "" when it is not
// there; and how many entries of that name the list holds.
std::string ListedLine(const std::string& list, const std::string& name);
int TimesListed(const std::string& list, const std::string& name);
// The ID of the entry of that name in the operator's list, 0 when it is not there.
int ListedId(const std::string& list, const std::string& name);

// The same request with one more header line, as a proxy or a forger would send it.
std::string WithHeader(std::string request, const std::string& header);

}  // namespace brikon
