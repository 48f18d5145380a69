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

    /** @param bool $create whether a missing SQLite book (and its data folder) is made */
    public static function open(Settings $settings, bool $create = true): self
    {
        $options = [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
            PDO::ATTR_TIMEOUT => self::BUSY_TIMEOUT_SECONDS,
        ];
        if ($settings->dsn === '') {
            return self::openSqlite($settings->dataFolder, $options, $create);
        }
        if (!str_starts_with($settings->dsn, self::POSTGRESQL . ':')) {
            throw new \RuntimeException('BRIKON_SITE_DSN must be a PostgreSQL connection string (pgsql:...)');
        }
        // A server worker keeps its connection from one request to the next: opening one (with its
        // password exchange) costs more than most requests. Not so under Apache's prefork, whose
        // hundreds of processes (kept for slow clients, see deploy/apache.conf) would hold more
        // connections than PostgreSQL takes.
        $persistent = PHP_SAPI !== 'apache2handler';
        // Set once when the connection is made rather than by a statement on every request. JIT
        // compiling is for long reports: on the site's small statements it costs 100 times their run.
        $sessionSettings = ['statement_timeout' => self::BUSY_TIMEOUT_SECONDS * 1000, 'jit' => 'off'];
        $dsn = $settings->dsn;
        $settingsInDsn = !str_contains(strtolower($dsn), 'options=');
        if ($settingsInDsn) {
            $commandLine = implode(' ', array_map(static fn (string $name, int|string $value): string => "-c {$name}={$value}",
                array_keys($sessionSettings), $sessionSettings));
            $dsn .= ";options='{$commandLine}'";
        }
        $connect = static fn (): PDO => new PDO($dsn, $settings->user, $settings->password, $options + [
            PDO::ATTR_PERSISTENT => $persistent,
            // Each statement with its values in one round trip, instead of one to prepare it first.
            PDO::PGSQL_ATTR_DISABLE_PREPARES => true,
        ]);
        $toSet = $settingsInDsn ? [] : $sessionSettings;
        $pdo = $connect();
        try {
            return new self(self::startSession($pdo, $toSet, $persistent), self::POSTGRESQL);
        } catch (\PDOException) {
            // The kept connection was ended meanwhile (maintenance, a restart of the server): PDO
            // has noticed it now and opens a new one.
            return new self(self::startSession($connect(), $toSet, $persistent), self::POSTGRESQL);
        }
    }

    /** @param array<string, int|string> $toSet */
    private static function startSession(PDO $pdo, array $toSet, bool $kept): PDO
    {
        if ($kept) {
            self::checkStillOpen($pdo);
        }
        if ($pdo->inTransaction()) {
            // Left behind by a request that ended halfway.
            $pdo->rollBack();
        }
        foreach ($toSet as $name => $value) {
            $pdo->exec("SET {$name} = {$value}");
        }
        return $pdo;
    }

    // A kept connection that the server ended meanwhile looks alive until it is used. Reading what
    // the server sent on it, without sending anything, finds the end at the cost of two system calls
    // instead of a round trip: the first read takes the server's farewell message, the second meets
    // the closed connection and throws. An open connection has nothing to read: both return at once.
    private static function checkStillOpen(PDO $pdo): void
    {
        for ($read = 0; $read < 2; ++$read) {
            $pdo->pgsqlGetNotify(PDO::FETCH_ASSOC, 0);
        }
    }

    /** @param array<int, int> $options */
    private static function openSqlite(string $folder, array $options, bool $create): self
    {
        if (!$create && !is_dir($folder)) {
            throw new \RuntimeException("there is no data folder {$folder}");
        }
        if (!is_dir($folder) && !@mkdir($folder, 0700, true) && !is_dir($folder)) {
            throw new \RuntimeException("cannot create the data folder {$folder}");
        }
        $file = $folder . '/' . self::SQLITE_FILE;
        if (!$create) {
            $options[PDO::SQLITE_ATTR_OPEN_FLAGS] = PDO::SQLITE_OPEN_READWRITE;
        }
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

    /**
     * Reads in one snapshot, so that the counts and the entries read after them agree even while
     * posts come in.
     * @template T @param callable(): T $work @return T
     */
    public function inSnapshot(callable $work): mixed
    {
        $this->pdo->exec($this->driver === self::SQLITE ? 'BEGIN' : 'BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY');
        return $this->finish($work);
    }

    /** @template T @param callable(): T $work @return T */
    public function inWrite(callable $work): mixed
    {
        $this->beginWrite();
        return $this->finish($work);
    }

    /**
     * Runs the work inside the transaction just begun: committed when it returns, rolled back when
     * it throws.
     * @template T @param callable(): T $work @return T
     */
    private function finish(callable $work): mixed
    {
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

// Whether a statement failed for a table, column or function a later schema step brings.
function isMissingTable(\PDOException $failure): bool
{
    $state = (string) ($failure->errorInfo[0] ?? $failure->getCode());
    if (in_array($state, ['42P01', '42703', '42883'], true)) {
        return true;
    }
    return $state === 'HY000' && preg_match('/no such (table|column|function)/', $failure->getMessage()) === 1;
}
