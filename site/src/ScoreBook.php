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

    public function __construct(private readonly Database $db)
    {
    }

    public static function open(Settings $settings): self
    {
        $db = Database::open($settings);
        Schema::migrate($db);
        return new self($db);
    }

    // Refuses the post when its sender has used up its posts of the last minute; a limit of 0 is none.
    public function add(Entry $entry, int $postsPerMinute): void
    {
        $this->db->inWrite(function () use ($entry, $postsPerMinute): void {
            if ($postsPerMinute > 0) {
                $this->checkPostLimit($entry, $postsPerMinute);
            }
            $insert = $this->db->pdo->prepare(
                'INSERT INTO scores (score, name, message, posted_at, sender)'
                . ' VALUES (:score, :name, :message, :postedAt, :sender)'
            );
            $insert->bindValue(':score', $entry->score, PDO::PARAM_INT);
            $insert->bindValue(':name', $entry->name);
            $insert->bindValue(':message', $entry->message);
            $insert->bindValue(':postedAt', $entry->postedAt);
            $insert->bindValue(':sender', $entry->sender);
            $insert->execute();
        });
    }

    private function checkPostLimit(Entry $entry, int $postsPerMinute): void
    {
        if ($this->db->driver === Database::POSTGRESQL) {
            // One sender's posts queue up here, so that a burst cannot slip past the count.
            $lock = $this->db->pdo->prepare('SELECT pg_advisory_xact_lock(hashtext(:sender))');
            $lock->execute([':sender' => $entry->sender]);
        }
        $since = (new \DateTimeImmutable($entry->postedAt))
            ->modify('-' . self::POST_WINDOW_SECONDS . ' seconds')->format('Y-m-d\TH:i:s\Z');
        $count = $this->db->pdo->prepare('SELECT count(*) FROM scores WHERE sender = :sender AND posted_at > :since');
        $count->execute([':sender' => $entry->sender, ':since' => $since]);
        if ((int) $count->fetchColumn() >= $postsPerMinute) {
            throw new RefusedPost(429, "too many posts from your address (at most {$postsPerMinute} a minute), please wait a minute");
        }
    }

    /** @return array{list<Entry>, bool} the entries from the given rank on, and whether more follow */
    public function ranked(int $firstRank, int $count): array
    {
        // The entries skipped on the way to a deep page are counted in the index alone; only the
        // page's own are read from the table.
        $select = $this->db->pdo->prepare(
            'SELECT ' . self::SHOWN_COLUMNS . ' FROM scores WHERE id IN ('
            . 'SELECT id FROM scores WHERE hidden = 0 ORDER BY score DESC, id LIMIT :limit OFFSET :offset)'
            . ' ORDER BY score DESC, id'
        );
        $select->bindValue(':limit', $count + 1, PDO::PARAM_INT);
        $select->bindValue(':offset', $firstRank - 1, PDO::PARAM_INT);
        $select->execute();
        $entries = array_map(Entry::fromRow(...), $select->fetchAll());
        $more = count($entries) > $count;
        return [array_slice($entries, 0, $count), $more];
    }

    /** @return list<Entry> the newest shown entries, newest first */
    public function latest(int $count): array
    {
        $select = $this->db->pdo->prepare(
            'SELECT ' . self::SHOWN_COLUMNS . ' FROM scores WHERE hidden = 0 ORDER BY id DESC LIMIT :limit'
        );
        $select->bindValue(':limit', $count, PDO::PARAM_INT);
        $select->execute();
        return array_map(Entry::fromRow(...), $select->fetchAll());
    }

    /** @return list<Entry> every entry, hidden ones too, newest first, with its sender */
    public function forOperator(int $count): array
    {
        $select = $this->db->pdo->prepare(
            'SELECT ' . self::SHOWN_COLUMNS . ', sender, hidden FROM scores ORDER BY id DESC LIMIT :limit'
        );
        $select->bindValue(':limit', $count, PDO::PARAM_INT);
        $select->execute();
        return array_map(Entry::fromRow(...), $select->fetchAll());
    }

    /** @return bool whether there was such an entry */
    public function setHidden(int $id, bool $hidden): bool
    {
        $update = $this->db->pdo->prepare('UPDATE scores SET hidden = :hidden WHERE id = :id');
        $update->bindValue(':hidden', $hidden ? 1 : 0, PDO::PARAM_INT);
        $update->bindValue(':id', $id, PDO::PARAM_INT);
        $update->execute();
        return $update->rowCount() > 0;
    }

    /** @return bool whether there was such an entry */
    public function delete(int $id): bool
    {
        $delete = $this->db->pdo->prepare('DELETE FROM scores WHERE id = :id');
        $delete->bindValue(':id', $id, PDO::PARAM_INT);
        $delete->execute();
        return $delete->rowCount() > 0;
    }
}
