<?php
// Copies of the SQLite score book made and put back while the site serves, through SQLite's online
// backup: a copy is always one consistent state of the book. In the book's WAL mode a backup only
// reads, and posts go on meanwhile; a restore writes the whole book, and posts wait for it.
// A PostgreSQL book is copied with pg_dump (site/README.md).

declare(strict_types=1);

namespace Brikon;

const BACKUP_BUSY_MILLISECONDS = 5000;

function sqliteBookFile(Settings $settings): string
{
    if ($settings->dsn !== '') {
        throw new \RuntimeException('the score book is in PostgreSQL: copy it with pg_dump and pg_restore (site/README.md)');
    }
    return $settings->dataFolder . '/' . Database::SQLITE_FILE;
}

function openSqlite(string $file, int $flags): \SQLite3
{
    $db = new \SQLite3($file, $flags);
    $db->enableExceptions(true);
    $db->busyTimeout(BACKUP_BUSY_MILLISECONDS);
    return $db;
}

// The number of entries, or an exception when the file is no score book.
function countEntries(\SQLite3 $db): int
{
    $db->querySingle('SELECT max(version) FROM schema_version');
    return (int) $db->querySingle('SELECT count(*) FROM scores');
}

function backUpSqlite(Settings $settings, string $target): int
{
    $file = sqliteBookFile($settings);
    if (!is_file($file)) {
        throw new \RuntimeException("there is no score book at {$file}; check the settings (--config FILE or BRIKON_SITE_CONFIG)");
    }
    if (file_exists($target)) {
        throw new \RuntimeException("{$target} exists already; a backup is written to a new file");
    }
    $copy = openSqlite($target, SQLITE3_OPEN_READWRITE | SQLITE3_OPEN_CREATE);
    openSqlite($file, SQLITE3_OPEN_READONLY)->backup($copy);
    echo 'Copied ', countEntries($copy), " entries to {$target}.\n";
    return 0;
}

// Everything in the book is replaced by the copy, entries posted since it was made among them.
function restoreSqlite(Settings $settings, string $source): int
{
    $file = sqliteBookFile($settings);
    if (!is_file($source)) {
        throw new \RuntimeException("there is no file {$source}");
    }
    $copy = openSqlite($source, SQLITE3_OPEN_READONLY);
    try {
        $entries = countEntries($copy);
    } catch (\Exception) {
        throw new \RuntimeException("{$source} is no copy of a score book");
    }
    if (!is_dir(dirname($file)) && !@mkdir(dirname($file), 0700, true)) {
        throw new \RuntimeException('cannot create the data folder ' . dirname($file));
    }
    $copy->backup(openSqlite($file, SQLITE3_OPEN_READWRITE | SQLITE3_OPEN_CREATE));
    echo "The score book now holds the {$entries} entries of {$source}.\n";
    return 0;
}
