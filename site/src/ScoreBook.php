<?php
// The entries of the best-scores page, in one SQLite file. Several server workers write at once:
// WAL lets readers go on during a write, and the busy timeout makes a writer wait its turn instead
// of failing.

declare(strict_types=1);

namespace Brikon;

use PDO;

final class ScoreBook
{
    private const BUSY_TIMEOUT_MS = 5000;
    private const FILE_NAME = 'scores.sqlite';

    private PDO $db;

    public function __construct(string $folder)
    {
        if (!is_dir($folder) && !@mkdir($folder, 0700, true) && !is_dir($folder)) {
            throw new \RuntimeException("cannot create the data folder {$folder}");
        }
        $this->db = new PDO('sqlite:' . $folder . '/' . self::FILE_NAME, null, null, [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
            PDO::ATTR_TIMEOUT => intdiv(self::BUSY_TIMEOUT_MS, 1000),
        ]);
        $this->db->exec('PRAGMA busy_timeout = ' . self::BUSY_TIMEOUT_MS);
        $this->db->exec('PRAGMA journal_mode = WAL');
        $this->db->exec('PRAGMA synchronous = NORMAL');
        $this->db->exec(
            'CREATE TABLE IF NOT EXISTS scores ('
            . ' id INTEGER PRIMARY KEY,'
            . ' score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 65535),'
            . ' name TEXT NOT NULL,'
            . ' message TEXT NOT NULL,'
            . ' posted_at TEXT NOT NULL)'
        );
        $this->db->exec('CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, id)');
    }

    public function add(Entry $entry): void
    {
        $insert = $this->db->prepare(
            'INSERT INTO scores (score, name, message, posted_at) VALUES (:score, :name, :message, :postedAt)'
        );
        $insert->bindValue(':score', $entry->score, PDO::PARAM_INT);
        $insert->bindValue(':name', $entry->name, PDO::PARAM_STR);
        $insert->bindValue(':message', $entry->message, PDO::PARAM_STR);
        $insert->bindValue(':postedAt', $entry->postedAt, PDO::PARAM_STR);
        $insert->execute();
    }

    /** @return list<Entry> highest score first; equal scores in the order they arrived */
    public function best(int $limit): array
    {
        $select = $this->db->prepare(
            'SELECT score, name, message, posted_at FROM scores ORDER BY score DESC, id LIMIT :limit'
        );
        $select->bindValue(':limit', $limit, PDO::PARAM_INT);
        $select->execute();
        $entries = [];
        foreach ($select as $row) {
            $entries[] = new Entry((int) $row['score'], $row['name'], $row['message'], $row['posted_at']);
        }
        return $entries;
    }
}
