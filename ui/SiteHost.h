#pragma once

#include <string_view>

// The value comes from the build setting BRIKON_SITE_HOST, which the CMake target brikon_ui defines for
// whatever links it.
#ifndef BRIKON_SITE_HOST
#error "BRIKON_SITE_HOST is not defined: link the target brikon_ui"
#endif

namespace brikon {

// The game's web site: a host name with an optional ":port", the part of its
// addresses that follows "http://".
inline constexpr std::string_view SiteHost{BRIKON_SITE_HOST};

}  // namespace brikon
