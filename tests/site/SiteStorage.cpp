/*
 * Names the two score book storages for test output and gives the settings that start a site on an
 * empty one.
 */
#include "tests/site/SiteStorage.h"

#include "tests/site/ScratchPostgres.h"

namespace brikon {

std::string StorageName(SiteStorage storage) {
    return storage == SiteStorage::SQLite ? "SQLite" : "PostgreSQL";
}

void PrintTo(SiteStorage storage, std::ostream* out) {
    *out << StorageName(storage);
}

Environment FreshScoreBook(SiteStorage storage) {
    return storage == SiteStorage::SQLite ? Environment{} : ScratchPostgres::Shared().NewDatabase();
}

}  // namespace brikon
