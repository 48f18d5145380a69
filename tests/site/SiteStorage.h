#pragma once

#include "tests/site/Command.h"

#include <ostream>
#include <string>

namespace brikon {

// Where a site under test keeps its score book.
enum class SiteStorage { SQLite, PostgreSQL };

std::string StorageName(SiteStorage storage);
void PrintTo(SiteStorage storage, std::ostream* out);

// The settings that give a site a fresh, empty score book of that kind: none for SQLite (the file
// in the site's data folder), a new database of the test program's PostgreSQL server otherwise.
Environment FreshScoreBook(SiteStorage storage);

}  // namespace brikon
