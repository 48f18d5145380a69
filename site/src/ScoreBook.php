<?php
// The entries of the best-scores page: highest score first, equal scores in their order of
// arrival, hidden entries never shown. Every order read here has its index (see Schema).

declare(strict_types=1);

namespace Brikon;

use PDO;

final class ScoreBook
{
    private const SHOWN_COLUMNS = 'id, score, name, message, posted_at';
    private const POST_WINDOW_SECONDS = 60;
    private const VALUES = ' VALUES (:score, :name, :message, :postedAt, :sender)';

    public function __construct(private readonly Database $db)
    {
    }

    // SQLite looks at the schema version in its own file, at no cost. A PostgreSQL request would
    // pay a round trip for it, so there a post's statement reads the version itself (see
    // addOnPostgres), and a read brings the tables up to date when it finds something missing (see
    // withTables).
    public static function open(Settings $settings): self
    {
        $db = Database::open($settings);
        if ($db->driver === Database::SQLITE) {
            Schema::migrate($db);
        }
        return new self($db);
    }

    /** @template T @param callable(): T $work @return T */
    private function withTables(callable $work): mixed
    {
        try {
            return $work();
        } catch (\PDOException $failure) {
            if (!isMissingTable($failure)) {
                throw $failure;
            }
            // Brought up to date here or, meanwhile, by another request: either way once more.
            $this->db->rollBack();
            Schema::migrate($this->db);
            return $work();
        }
    }

    // Refuses the post when its sender has used up its posts of the last minute; a limit of 0 is none.
    public function add(Entry $entry, int $postsPerMinute): void
    {
        if ($this->db->driver === Database::POSTGRESQL) {
            $uncounted = $this->addOnPostgres($entry, $postsPerMinute);
        } else {
            $uncounted = $this->db->inWrite(function () use ($entry, $postsPerMinute): ?int {
                if ($postsPerMinute > 0
                    && $this->postsSince($entry->sender, self::windowStart($entry), $postsPerMinute) >= $postsPerMinute) {
                    return null;
                }
                return (int) $this->insert($entry, self::VALUES)[0];
            });
        }
        if ($uncounted === null) {
            throw new RefusedPost(429, "too many posts from your address (at most {$postsPerMinute} a minute), please wait a minute");
        }
        if ($uncounted >= ScoreCounts::BATCH) {
            $this->catchUpCounts();
        }
    }

    // One statement, its own transaction; without a limit a plain insert, cheaper than the call. The
    // statement reads the schema version in the same round trip and does nothing on a book older
    // than this site (whose brikon_add_score would answer otherwise, or not at all): the book is
    // then brought up to date and the post made again.
    private function addOnPostgres(Entry $entry, int $postsPerMinute): ?int
    {
        $onThisSchema = ' FROM schema_version WHERE version = ' . Schema::latestVersion();
        $add = fn (): array|false => $postsPerMinute <= 0
            ? $this->insert($entry, ' SELECT :score, :name, :message, :postedAt, :sender' . $onThisSchema)
            : $this->addInOneStatement($entry, self::windowStart($entry), $postsPerMinute, $onThisSchema);
        $row = $this->withTables($add);
        if ($row === false) {
            Schema::migrate($this->db);
            $row = $this->withTables($add);
        }
        if ($row === false) {
            throw new \RuntimeException('the score book is at schema version ' . Schema::version($this->db)
                . ', not the ' . Schema::latestVersion() . ' this site writes');
        }
        return $row[0] === null ? null : (int) $row[0];
    }

    // The post is stored whatever happens here: a fold that fails is left to the next post.
    private function catchUpCounts(): void
    {
        try {
            ScoreCounts::catchUp($this->db);
        } catch (\Throwable $failure) {
            error_log('Brikon site: the best-scores counts were not brought up to date: ' . $failure->getMessage());
        }
    }

    // Counts every shown entry again; for entries loaded by other means than the site.
    public function recount(): void
    {
        ScoreCounts::recount($this->db);
    }

    // The time from which the sender's posts count against the limit.
    private static function windowStart(Entry $entry): string
    {
        return gmdate(Entry::POSTED_AT_FORMAT, (int) strtotime($entry->postedAt) - self::POST_WINDOW_SECONDS);
    }

    /**
     * @return array{int|null}|false how far the book has run past the counted mark, null when the post
     *   is refused; false, and nothing done, on a book of another schema version
     */
    private function addInOneStatement(Entry $entry, string $since, int $postsPerMinute, string $onThisSchema): array|false
    {
        $add = $this->db->pdo->prepare(
            'SELECT brikon_add_score(:score, :name, :message, :postedAt, :sender, :since, :allowed)' . $onThisSchema
        );
        self::bindEntry($add, $entry);
        $add->bindValue(':since', $since);
        $add->bindValue(':allowed', $postsPerMinute, PDO::PARAM_INT);
        $add->execute();
        return $add->fetch(PDO::FETCH_NUM);
    }

    /**
     * @param string $source the values of the entry: VALUES, or a SELECT that finds no row on a book of
     *   another schema version
     * @return array{int}|false how far the book has run past the counted mark, this entry included;
     *   false when nothing was stored
     */
    private function insert(Entry $entry, string $source): array|false
    {
        $insert = $this->db->pdo->prepare('INSERT INTO scores (score, name, message, posted_at, sender)'
            . $source . ' RETURNING id - (SELECT last_id FROM counted_up_to)');
        self::bindEntry($insert, $entry);
        $insert->execute();
        return $insert->fetch(PDO::FETCH_NUM);
    }

    private static function bindEntry(\PDOStatement $statement, Entry $entry): void
    {
        $statement->bindValue(':score', $entry->score, PDO::PARAM_INT);
        $statement->bindValue(':name', $entry->name);
        $statement->bindValue(':message', $entry->message);
        $statement->bindValue(':postedAt', $entry->postedAt);
        $statement->bindValue(':sender', $entry->sender);
    }

    // Counts no further than the limit, however many posts an address has made.
    private function postsSince(string $sender, string $since, int $limit): int
    {
        $count = $this->db->pdo->prepare('SELECT count(*) FROM (SELECT 1 FROM scores'
            . ' WHERE sender = :sender AND posted_at > :since LIMIT :limit) AS recent');
        $count->bindValue(':sender', $sender);
        $count->bindValue(':since', $since);
        $count->bindValue(':limit', $limit, PDO::PARAM_INT);
        $count->execute();
        return (int) $count->fetchColumn();
    }

    /**
     * @return array{list<Entry>, bool} the entries from the given rank on, and whether more follow;
     *   none, without reading an entry, when the rank is past the end of the book
     */
    public function ranked(int $firstRank, int $count): array
    {
        return $this->withTables(fn (): array => $this->db->inSnapshot(function () use ($firstRank, $count): array {
            $place = ScoreCounts::locate($this->db->pdo, $firstRank);
            if ($place === null) {
                return [[], false];
            }
            [$score, $above] = $place;
            $entries = $this->fromScoreDown($score, $firstRank - $above - 1, $count + 1);
            return [array_slice($entries, 0, $count), count($entries) > $count];
        }));
    }

    /**
     * @return list<Entry> in rank order: the entries of one score after the first $skip of them,
     *   then those of the lower scores, $count in all
     */
    private function fromScoreDown(int $score, int $skip, int $count): array
    {
        $select = $this->db->pdo->prepare(
            'SELECT ' . self::SHOWN_COLUMNS . ' FROM (SELECT ' . self::SHOWN_COLUMNS . ' FROM scores'
            . ' WHERE hidden = 0 AND score = :score ORDER BY id LIMIT :hereCount OFFSET :skip) AS this_score'
            . ' UNION ALL SELECT ' . self::SHOWN_COLUMNS . ' FROM (SELECT ' . self::SHOWN_COLUMNS . ' FROM scores'
            . ' WHERE hidden = 0 AND score < :below ORDER BY score DESC, id LIMIT :lowerCount) AS lower_scores'
            . ' ORDER BY score DESC, id'
        );
        $select->bindValue(':score', $score, PDO::PARAM_INT);
        $select->bindValue(':hereCount', $count, PDO::PARAM_INT);
        $select->bindValue(':skip', $skip, PDO::PARAM_INT);
        $select->bindValue(':below', $score, PDO::PARAM_INT);
        $select->bindValue(':lowerCount', $count, PDO::PARAM_INT);
        $select->execute();
        return array_slice(array_map(Entry::fromRow(...), $select->fetchAll()), 0, $count);
    }

    /** @return list<Entry> the newest shown entries, newest first */
    public function latest(int $count): array
    {
        return $this->listed('WHERE hidden = 0 ORDER BY id DESC', self::SHOWN_COLUMNS, $count);
    }

    /** @return list<Entry> every entry, hidden ones too, newest first, with its sender */
    public function forOperator(int $count): array
    {
        return $this->listed('ORDER BY id DESC', self::SHOWN_COLUMNS . ', sender, hidden', $count);
    }

    /** @return list<Entry> */
    private function listed(string $order, string $columns, int $count): array
    {
        return $this->withTables(function () use ($order, $columns, $count): array {
            $select = $this->db->pdo->prepare("SELECT {$columns} FROM scores {$order} LIMIT :limit");
            $select->bindValue(':limit', $count, PDO::PARAM_INT);
            $select->execute();
            return array_map(Entry::fromRow(...), $select->fetchAll());
        });
    }

    /** @return bool whether there was such an entry */
    public function setHidden(int $id, bool $hidden): bool
    {
        return $this->changed('UPDATE scores SET hidden = :hidden WHERE id = :id', [':hidden' => $hidden ? 1 : 0, ':id' => $id]);
    }

    /** @return bool whether there was such an entry */
    public function delete(int $id): bool
    {
        return $this->changed('DELETE FROM scores WHERE id = :id', [':id' => $id]);
    }

    /** @param array<string, int> $values @return bool whether a row was changed */
    private function changed(string $statement, array $values): bool
    {
        return $this->withTables(function () use ($statement, $values): bool {
            $change = $this->db->pdo->prepare($statement);
            foreach ($values as $name => $value) {
                $change->bindValue($name, $value, PDO::PARAM_INT);
            }
            $change->execute();
            return $change->rowCount() > 0;
        });
    }
}
