#pragma once

#include "tests/site/Command.h"
#include "tests/site/TempFolder.h"

#include <cstdint>

namespace brikon {

// A PostgreSQL server of the test program's own (tests/site/scratch-postgres) on a free loopback
// port, started on first use and stopped when the program ends. Each site asks it for a fresh,
// empty database.
class ScratchPostgres {
public:
    static ScratchPostgres& Shared();
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    // BRIKON_SITE_DSN, BRIKON_SITE_DB_USER and BRIKON_SITE_DB_PASSWORD of a new database.
    Environment NewDatabase();
    void Stop();

private:
    ScratchPostgres();

    TempFolder Folder{};
    std::uint16_t Port = 0;
    int Databases = 0;
    bool Running = false;
};

}  // namespace brikon
