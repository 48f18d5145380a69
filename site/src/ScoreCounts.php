<?php
// The shown entries counted per score (65,536 rows at most, scores being 16-bit) and per block of
// 64 scores (1,024 rows). A rank is found by adding up at most 1,024 block counts and 64 score
// counts, whatever its depth, so every page of the best scores costs about what the first costs,
// and a page past the end is known to be empty before any entry is read.
//
// A post does not touch the counts: that would be two more row updates in every post's
// transaction, which cost a third of what PostgreSQL spends on a post. The counts hold the entries
// up to a mark (counted_up_to); a page read adds the few entries past the mark itself, and every
// BATCH-th post folds them in, all at once. Hiding, showing and deleting an entry below the mark
// change the counts in the same transaction, by triggers, whoever makes them.

declare(strict_types=1);

namespace Brikon;

use PDO;

final class ScoreCounts
{
    // 64 scores a block, as the schema divides: a rank is found in about 1,100 small rows (under a
    // millisecond; 16 a block took 4).
    private const BLOCK = 64;
    // Posts past the mark before one folds them in: a page read adds up fewer than this many entries
    // of its own (a quarter of a millisecond), and a fold, about 5 ms, holds posts back that long
    // once in this many.
    public const BATCH = 256;

    private const SEED_COUNTS = 'INSERT INTO score_counts (score, entries)'
        . ' SELECT n.score, (SELECT count(*) FROM scores WHERE hidden = 0 AND scores.score = n.score) FROM n';
    private const SEED_BLOCKS = 'INSERT INTO score_blocks (block, entries)'
        . ' SELECT score / 64, sum(entries) FROM score_counts GROUP BY score / 64';

    public const SQLITE_SCHEMA = [
        'CREATE TABLE score_counts (score INTEGER PRIMARY KEY, entries INTEGER NOT NULL)',
        'CREATE TABLE score_blocks (block INTEGER PRIMARY KEY, entries INTEGER NOT NULL)',
        'WITH RECURSIVE n(score) AS (SELECT 0 UNION ALL SELECT score + 1 FROM n WHERE score < 65535) '
        . self::SEED_COUNTS,
        self::SEED_BLOCKS,
        'CREATE TRIGGER scores_count_insert AFTER INSERT ON scores WHEN NEW.hidden = 0 BEGIN'
        . ' UPDATE score_counts SET entries = entries + 1 WHERE score = NEW.score;'
        . ' UPDATE score_blocks SET entries = entries + 1 WHERE block = NEW.score / 64; END',
        'CREATE TRIGGER scores_count_delete AFTER DELETE ON scores WHEN OLD.hidden = 0 BEGIN'
        . ' UPDATE score_counts SET entries = entries - 1 WHERE score = OLD.score;'
        . ' UPDATE score_blocks SET entries = entries - 1 WHERE block = OLD.score / 64; END',
        'CREATE TRIGGER scores_count_update_old AFTER UPDATE OF score, hidden ON scores WHEN OLD.hidden = 0 BEGIN'
        . ' UPDATE score_counts SET entries = entries - 1 WHERE score = OLD.score;'
        . ' UPDATE score_blocks SET entries = entries - 1 WHERE block = OLD.score / 64; END',
        'CREATE TRIGGER scores_count_update_new AFTER UPDATE OF score, hidden ON scores WHEN NEW.hidden = 0 BEGIN'
        . ' UPDATE score_counts SET entries = entries + 1 WHERE score = NEW.score;'
        . ' UPDATE score_blocks SET entries = entries + 1 WHERE block = NEW.score / 64; END',
    ];

    public const POSTGRESQL_SCHEMA = [
        'CREATE TABLE score_counts (score INTEGER PRIMARY KEY, entries INTEGER NOT NULL)',
        'CREATE TABLE score_blocks (block INTEGER PRIMARY KEY, entries INTEGER NOT NULL)',
        'WITH n(score) AS (SELECT generate_series(0, 65535)) ' . self::SEED_COUNTS,
        self::SEED_BLOCKS,
        'CREATE FUNCTION brikon_count_scores() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN
            IF TG_OP <> \'INSERT\' THEN
                IF OLD.hidden = 0 THEN
                    UPDATE score_counts SET entries = entries - 1 WHERE score = OLD.score;
                    UPDATE score_blocks SET entries = entries - 1 WHERE block = OLD.score / 64;
                END IF;
            END IF;
            IF TG_OP <> \'DELETE\' THEN
                IF NEW.hidden = 0 THEN
                    UPDATE score_counts SET entries = entries + 1 WHERE score = NEW.score;
                    UPDATE score_blocks SET entries = entries + 1 WHERE block = NEW.score / 64;
                END IF;
            END IF;
            RETURN NULL;
        END $$',
        'CREATE TRIGGER scores_counted AFTER INSERT OR DELETE OR UPDATE OF score, hidden ON scores'
        . ' FOR EACH ROW EXECUTE FUNCTION brikon_count_scores()',
        // brikon_add_score came here too; step 4 makes it anew.
    ];

    // Step 4: posts leave the counts alone (see the top of this file). The insert trigger goes, and
    // the others change the counts only for entries below the mark.
    public const SQLITE_BATCHED = [
        'CREATE TABLE counted_up_to (last_id INTEGER NOT NULL)',
        'INSERT INTO counted_up_to (last_id) SELECT coalesce(max(id), 0) FROM scores',
        'DROP TRIGGER scores_count_insert',
        'DROP TRIGGER scores_count_delete',
        'DROP TRIGGER scores_count_update_old',
        'DROP TRIGGER scores_count_update_new',
        // SQLite gives the highest ID again once its entry is deleted: such an entry lands below
        // the mark, where no fold would find it, so it is counted at once.
        'CREATE TRIGGER scores_count_insert AFTER INSERT ON scores'
        . ' WHEN NEW.hidden = 0 AND NEW.id <= (SELECT last_id FROM counted_up_to) BEGIN'
        . ' UPDATE score_counts SET entries = entries + 1 WHERE score = NEW.score;'
        . ' UPDATE score_blocks SET entries = entries + 1 WHERE block = NEW.score / 64; END',
        'CREATE TRIGGER scores_count_delete AFTER DELETE ON scores'
        . ' WHEN OLD.hidden = 0 AND OLD.id <= (SELECT last_id FROM counted_up_to) BEGIN'
        . ' UPDATE score_counts SET entries = entries - 1 WHERE score = OLD.score;'
        . ' UPDATE score_blocks SET entries = entries - 1 WHERE block = OLD.score / 64; END',
        'CREATE TRIGGER scores_count_update_old AFTER UPDATE OF score, hidden ON scores'
        . ' WHEN OLD.hidden = 0 AND OLD.id <= (SELECT last_id FROM counted_up_to) BEGIN'
        . ' UPDATE score_counts SET entries = entries - 1 WHERE score = OLD.score;'
        . ' UPDATE score_blocks SET entries = entries - 1 WHERE block = OLD.score / 64; END',
        'CREATE TRIGGER scores_count_update_new AFTER UPDATE OF score, hidden ON scores'
        . ' WHEN NEW.hidden = 0 AND NEW.id <= (SELECT last_id FROM counted_up_to) BEGIN'
        . ' UPDATE score_counts SET entries = entries + 1 WHERE score = NEW.score;'
        . ' UPDATE score_blocks SET entries = entries + 1 WHERE block = NEW.score / 64; END',
    ];

    // IDs come from the identity's sequence, which never goes back, so a new entry is always past
    // the mark.
    public const POSTGRESQL_BATCHED = [
        'CREATE TABLE counted_up_to (last_id BIGINT NOT NULL)',
        'INSERT INTO counted_up_to (last_id) SELECT coalesce(max(id), 0) FROM scores',
        'DROP TRIGGER scores_counted ON scores',
        'CREATE OR REPLACE FUNCTION brikon_count_scores() RETURNS trigger LANGUAGE plpgsql AS $$
        DECLARE
            counted BIGINT := (SELECT last_id FROM counted_up_to);
        BEGIN
            IF OLD.hidden = 0 AND OLD.id <= counted THEN
                UPDATE score_counts SET entries = entries - 1 WHERE score = OLD.score;
                UPDATE score_blocks SET entries = entries - 1 WHERE block = OLD.score / 64;
            END IF;
            IF TG_OP = \'UPDATE\' AND NEW.hidden = 0 AND NEW.id <= counted THEN
                UPDATE score_counts SET entries = entries + 1 WHERE score = NEW.score;
                UPDATE score_blocks SET entries = entries + 1 WHERE block = NEW.score / 64;
            END IF;
            RETURN NULL;
        END $$',
        'CREATE TRIGGER scores_counted AFTER DELETE OR UPDATE OF score, hidden ON scores'
        . ' FOR EACH ROW EXECUTE FUNCTION brikon_count_scores()',
        // A post in one statement and one round trip, its own transaction: the limit of its sender
        // (queued on a lock per sender, so that a burst cannot slip past the count) and the insert.
        // It tells how far the book has run past the mark, NULL when the post is refused (a book made
        // by an earlier version has one that answered true or false).
        'DROP FUNCTION IF EXISTS brikon_add_score(integer, text, text, text, text, text, integer)',
        'CREATE FUNCTION brikon_add_score(new_score integer, new_name text, new_message text,
            new_posted_at text, new_sender text, window_start text, posts_allowed integer)
            RETURNS bigint LANGUAGE plpgsql AS $$
        DECLARE
            added BIGINT;
        BEGIN
            IF posts_allowed > 0 THEN
                PERFORM pg_advisory_xact_lock(hashtext(new_sender));
                IF (SELECT count(*) FROM (SELECT 1 FROM scores WHERE sender = new_sender
                        AND posted_at > window_start LIMIT posts_allowed) AS recent) >= posts_allowed THEN
                    RETURN NULL;
                END IF;
            END IF;
            INSERT INTO scores (score, name, message, posted_at, sender)
                VALUES (new_score, new_name, new_message, new_posted_at, new_sender) RETURNING id INTO added;
            RETURN added - (SELECT last_id FROM counted_up_to);
        END $$',
    ];

    // Shown entries past the mark, per score, found by their IDs: "+hidden" keeps SQLite off the
    // ranked index, which starts with hidden and would have it look among all the shown entries.
    // Integers throughout, as the counts' columns are: PostgreSQL would add bigger ones up as decimals.
    private const RECENT = 'SELECT score, CAST(count(*) AS INTEGER) AS entries FROM scores'
        . ' WHERE +hidden = 0 AND id > :counted GROUP BY score';

    private const IN_FOUND_BLOCK = ' BETWEEN found.block * ' . self::BLOCK
        . ' AND found.block * ' . self::BLOCK . ' + ' . (self::BLOCK - 1);

    // The score holding a rank, and how many shown entries rank above that score; no row past the end.
    // The entries past the mark are added to the counts as rows of their own (UNION ALL, then a sum
    // per block or score), not joined to them: SQLite would walk them again for every count row.
    // "found CROSS JOIN" makes SQLite read the found block's 64 counts by their key, not all of them.
    private const LOCATE = 'WITH wanted(place) AS (SELECT CAST(:place AS BIGINT)),'
        . ' recent AS (' . self::RECENT . '),'
        . ' blocks AS (SELECT block, CAST(sum(entries) AS INTEGER) AS entries FROM (SELECT block, entries'
        . ' FROM score_blocks UNION ALL SELECT score / ' . self::BLOCK . ', entries FROM recent) AS parts'
        . ' GROUP BY block),'
        . ' ranked_blocks AS (SELECT block, entries, sum(entries) OVER (ORDER BY block DESC) - entries AS above'
        . ' FROM blocks),'
        . ' found AS (SELECT block, above FROM ranked_blocks, wanted WHERE above < place AND above + entries >= place),'
        . ' counts AS (SELECT score, CAST(sum(entries) AS INTEGER) AS entries FROM (SELECT c.score, c.entries'
        . ' FROM found CROSS JOIN score_counts AS c WHERE c.score' . self::IN_FOUND_BLOCK
        . ' UNION ALL SELECT r.score, r.entries FROM found CROSS JOIN recent AS r WHERE r.score' . self::IN_FOUND_BLOCK
        . ') AS parts GROUP BY score),'
        . ' ranked_counts AS (SELECT score, entries, found.above + sum(entries) OVER (ORDER BY score DESC)'
        . ' - entries AS above FROM counts, found)'
        . ' SELECT score, above FROM ranked_counts, wanted WHERE above < place AND above + entries >= place';

    // Adds the shown entries between the marks to their counts.
    private const FOLD = [
        'UPDATE score_counts SET entries = score_counts.entries + recent.entries FROM (SELECT score,'
        . ' count(*) AS entries FROM scores WHERE +hidden = 0 AND id > :counted AND id <= :last GROUP BY score)'
        . ' AS recent WHERE score_counts.score = recent.score',
        'UPDATE score_blocks SET entries = score_blocks.entries + recent.entries FROM (SELECT score / '
        . self::BLOCK . ' AS block, count(*) AS entries FROM scores WHERE +hidden = 0 AND id > :counted'
        . ' AND id <= :last GROUP BY score / ' . self::BLOCK . ') AS recent WHERE score_blocks.block = recent.block',
        'UPDATE counted_up_to SET last_id = :last',
    ];

    /** @return array{int, int}|null the score of the entry at that rank and how many shown entries rank above its score */
    public static function locate(PDO $pdo, int $rank): ?array
    {
        // The mark read first, in the same snapshot, so that PostgreSQL plans the walk past it
        // knowing how short it is.
        $counted = (int) $pdo->query('SELECT last_id FROM counted_up_to')->fetchColumn();
        $locate = $pdo->prepare(self::LOCATE);
        $locate->bindValue(':place', $rank, PDO::PARAM_INT);
        $locate->bindValue(':counted', $counted, PDO::PARAM_INT);
        $locate->execute();
        $row = $locate->fetch();
        return $row === false ? null : [(int) $row['score'], (int) $row['above']];
    }

    // Folds the entries past the mark into the counts, in a write transaction of its own.
    public static function catchUp(Database $db): void
    {
        $db->inWrite(static function () use ($db): void {
            // One fold at a time on PostgreSQL; the posts that find one under way leave it the work.
            if ($db->driver === Database::POSTGRESQL
                && !(bool) $db->pdo->query("SELECT pg_try_advisory_xact_lock(hashtext('brikon counts'))")->fetchColumn()) {
                return;
            }
            self::holdBackPosts($db);
            self::fold($db->pdo);
        });
    }

    // Waits for the posts in flight and holds new ones back until the transaction ends, so that
    // every entry up to the highest ID is there to be counted. SQLite's write transaction already
    // excludes every other writer.
    private static function holdBackPosts(Database $db): void
    {
        if ($db->driver === Database::POSTGRESQL) {
            $db->pdo->exec('LOCK TABLE scores IN SHARE ROW EXCLUSIVE MODE');
        }
    }

    private static function fold(PDO $pdo): void
    {
        $counted = (int) $pdo->query('SELECT last_id FROM counted_up_to')->fetchColumn();
        $last = (int) $pdo->query('SELECT coalesce(max(id), 0) FROM scores')->fetchColumn();
        if ($last <= $counted) {
            return;
        }
        foreach (self::FOLD as $statement) {
            $fold = $pdo->prepare($statement);
            if (str_contains($statement, ':counted')) {
                $fold->bindValue(':counted', $counted, PDO::PARAM_INT);
            }
            $fold->bindValue(':last', $last, PDO::PARAM_INT);
            $fold->execute();
        }
    }

    // Counts every score again from all the entries; for a bulk load that bypassed the site.
    public static function recount(Database $db): void
    {
        $db->inWrite(static function () use ($db): void {
            $pdo = $db->pdo;
            self::holdBackPosts($db);
            $pdo->exec('UPDATE score_counts SET entries ='
                . ' (SELECT count(*) FROM scores WHERE hidden = 0 AND scores.score = score_counts.score)');
            $pdo->exec('UPDATE score_blocks SET entries = (SELECT sum(entries) FROM score_counts'
                . ' WHERE score BETWEEN score_blocks.block * ' . self::BLOCK
                . ' AND score_blocks.block * ' . self::BLOCK . ' + ' . (self::BLOCK - 1) . ')');
            $pdo->exec('UPDATE counted_up_to SET last_id = (SELECT coalesce(max(id), 0) FROM scores)');
        });
    }
}
