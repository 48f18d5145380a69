<?php
// The one PDO connection a request uses: the embedded SQLite file in the data folder unless the
// settings name a PostgreSQL server.

declare(strict_types=1);

namespace Brikon;

use PDO;

final class Database
{
    public const SQLITE = 'sqlite';
    public const POSTGRESQL = 'pgsql';
    public const SQLITE_FILE = 'scores.sqlite';
    // A writer waits this long for another writer before it gives up with "busy".
    private const BUSY_TIMEOUT_SECONDS = 5;

    /** @param string $file the SQLite file, '' for PostgreSQL */
    private function __construct(
        public readonly PDO $pdo,
        public readonly string $driver = self::SQLITE,
        public readonly string $file = '',
    ) {
    }

    public static function open(Settings $settings): self
    {
        $options = [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
            PDO::ATTR_TIMEOUT => self::BUSY_TIMEOUT_SECONDS,
        ];
        if ($settings->dsn === '') {
            return self::openSqlite($settings->dataFolder, $options);
        }
        if (!str_starts_with($settings->dsn, self::POSTGRESQL . ':')) {
            throw new \RuntimeException('BRIKON_SITE_DSN must be a PostgreSQL connection string (pgsql:...)');
        }
        // A server worker keeps its connection from one request to the next: opening one (with its
        // password exchange) costs more than most requests.
        $connect = static fn (): PDO => new PDO(
            $settings->dsn, $settings->user, $settings->password, $options + [PDO::ATTR_PERSISTENT => true]
        );
        $pdo = $connect();
        try {
            return new self(self::startSession($pdo), self::POSTGRESQL);
        } catch (\PDOException) {
            // The kept connection was ended meanwhile (maintenance, a restart of the server): PDO
            // has noticed it now and opens a new one.
            return new self(self::startSession($connect()), self::POSTGRESQL);
        }
    }

    private static function startSession(PDO $pdo): PDO
    {
        if ($pdo->inTransaction()) {
            // Left behind by a request that ended halfway.
            $pdo->rollBack();
        }
        $pdo->exec('SET statement_timeout = ' . self::BUSY_TIMEOUT_SECONDS * 1000);
        return $pdo;
    }

    /** @param array<int, int> $options */
    private static function openSqlite(string $folder, array $options): self
    {
        if (!is_dir($folder) && !@mkdir($folder, 0700, true) && !is_dir($folder)) {
            throw new \RuntimeException("cannot create the data folder {$folder}");
        }
        $file = $folder . '/' . self::SQLITE_FILE;
        $pdo = new PDO('sqlite:' . $file, null, null, $options);
        $pdo->exec('PRAGMA busy_timeout = ' . self::BUSY_TIMEOUT_SECONDS * 1000);
        $pdo->exec('PRAGMA synchronous = NORMAL');
        return new self($pdo, self::SQLITE, $file);
    }

    // Takes the write lock before the first read, so that two SQLite writers queue up instead of
    // one failing at once when it finds its snapshot out of date.
    public function beginWrite(): void
    {
        if ($this->driver === self::SQLITE) {
            $this->pdo->exec('BEGIN IMMEDIATE');
        } else {
            $this->pdo->beginTransaction();
        }
    }

    public function commit(): void
    {
        if ($this->driver === self::SQLITE) {
            $this->pdo->exec('COMMIT');
        } else {
            $this->pdo->commit();
        }
    }

    public function rollBack(): void
    {
        try {
            if ($this->driver === self::SQLITE) {
                $this->pdo->exec('ROLLBACK');
            } elseif ($this->pdo->inTransaction()) {
                $this->pdo->rollBack();
            }
        } catch (\PDOException) {
            // Nothing was begun, or the connection is gone: either way nothing is left half done.
        }
    }

    /** @template T @param callable(): T $work @return T */
    public function inWrite(callable $work): mixed
    {
        $this->beginWrite();
        try {
            $result = $work();
            $this->commit();
            return $result;
        } catch (\Throwable $failure) {
            $this->rollBack();
            throw $failure;
        }
    }
}

// Whether a storage failure is another writer or a full server, which a retry soon may mend.
function isBusy(\Throwable $failure): bool
{
    if (!$failure instanceof \PDOException) {
        return false;
    }
    $sqliteBusyOrLocked = [5, 6];
    if (in_array($failure->errorInfo[1] ?? null, $sqliteBusyOrLocked, true)) {
        return true;
    }
    // PostgreSQL: too many connections, a lock or statement timeout, a conflicting transaction.
    $state = (string) ($failure->errorInfo[0] ?? $failure->getCode());
    return in_array($state, ['53300', '55P03', '57014', '40001', '40P01'], true);
}
