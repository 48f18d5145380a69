<?php
// The shown entries counted per score (65,536 rows at most, scores being 16-bit) and per block of
// 64 scores (1,024 rows). A rank is found by adding up at most 1,024 block counts and 64 score
// counts, whatever its depth, so every page of the best scores costs about what the first costs,
// and a page past the end is known to be empty before any entry is read. Triggers keep the counts
// in step with every insert, hide, unhide and delete, in the same transaction, whoever makes them.

declare(strict_types=1);

namespace Brikon;

use PDO;

final class ScoreCounts
{
    // 64 scores a block, as the schema's triggers divide: a rank is found in about 1,100 small rows
    // (under a millisecond; 16 a block took 4), and posts of different scores seldom wait for the
    // same block's row.
    private const BLOCK = 64;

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
        // A post in one statement and one round trip, its own transaction: the limit of its sender
        // (queued on a lock per sender, so that a burst cannot slip past the count) and the insert.
        'CREATE FUNCTION brikon_add_score(new_score integer, new_name text, new_message text,
            new_posted_at text, new_sender text, window_start text, posts_allowed integer)
            RETURNS boolean LANGUAGE plpgsql AS $$
        BEGIN
            IF posts_allowed > 0 THEN
                PERFORM pg_advisory_xact_lock(hashtext(new_sender));
                IF (SELECT count(*) FROM (SELECT 1 FROM scores WHERE sender = new_sender
                        AND posted_at > window_start LIMIT posts_allowed) AS recent) >= posts_allowed THEN
                    RETURN false;
                END IF;
            END IF;
            INSERT INTO scores (score, name, message, posted_at, sender)
                VALUES (new_score, new_name, new_message, new_posted_at, new_sender);
            RETURN true;
        END $$',
    ];

    // The score holding a rank, and how many shown entries rank above that score; no row past the end.
    private const LOCATE = 'WITH wanted(place) AS (SELECT CAST(:place AS BIGINT)),'
        . ' blocks AS (SELECT block, entries, sum(entries) OVER (ORDER BY block DESC) - entries AS above'
        . ' FROM score_blocks),'
        . ' found AS (SELECT block, above FROM blocks, wanted WHERE above < place AND above + entries >= place),'
        . ' counts AS (SELECT c.score, c.entries, found.above + sum(c.entries) OVER (ORDER BY c.score DESC)'
        . ' - c.entries AS above FROM score_counts AS c JOIN found'
        . ' ON c.score BETWEEN found.block * ' . self::BLOCK . ' AND found.block * ' . self::BLOCK . ' + ' . (self::BLOCK - 1) . ')'
        . ' SELECT score, above FROM counts, wanted WHERE above < place AND above + entries >= place';

    // Counts every score again from the entries; for a bulk load that bypassed the triggers.
    public static function recount(PDO $pdo): void
    {
        $pdo->exec('UPDATE score_counts SET entries ='
            . ' (SELECT count(*) FROM scores WHERE hidden = 0 AND scores.score = score_counts.score)');
        $pdo->exec('UPDATE score_blocks SET entries = (SELECT sum(entries) FROM score_counts'
            . ' WHERE score BETWEEN score_blocks.block * ' . self::BLOCK
            . ' AND score_blocks.block * ' . self::BLOCK . ' + ' . (self::BLOCK - 1) . ')');
    }

    /** @return array{int, int}|null the score of the entry at that rank and how many shown entries rank above its score */
    public static function locate(PDO $pdo, int $rank): ?array
    {
        $locate = $pdo->prepare(self::LOCATE);
        $locate->bindValue(':place', $rank, PDO::PARAM_INT);
        $locate->execute();
        $row = $locate->fetch();
        return $row === false ? null : [(int) $row['score'], (int) $row['above']];
    }
}
