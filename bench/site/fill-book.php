<?php
// Fills the score book of the site's settings (the environment, as for scripts/site-admin) with
// ENTRIES made-up entries, in one statement on the database's side:
//   php bench/site/fill-book.php ENTRIES

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../../site/src/Site.php';

$entries = (int) ($argv[1] ?? 0);
if ($entries <= 0) {
    fwrite(STDERR, "usage: php bench/site/fill-book.php ENTRIES\n");
    exit(2);
}
$db = Database::open(Settings::load());
Schema::migrate($db);
$fill = $db->driver === Database::SQLITE
    ? 'WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :entries)'
      . " INSERT INTO scores (score, name, message, posted_at, sender) SELECT abs(random()) % 65536,"
      . " 'filler ' || i, 'a made-up entry', '2026-01-01T00:00:00Z', '10.0.0.' || (i % 250) FROM n"
    : "INSERT INTO scores (score, name, message, posted_at, sender) SELECT floor(random() * 65536)::int,"
      . " 'filler ' || i, 'a made-up entry', '2026-01-01T00:00:00Z', '10.0.0.' || (i % 250)"
      . ' FROM generate_series(1, :entries) AS i';
if ($db->driver === Database::POSTGRESQL) {
    // The site's time limit for one statement is for pages and posts, not for this.
    $db->pdo->exec('SET statement_timeout = 0');
}
$started = hrtime(true);
$db->inWrite(static function () use ($db, $fill, $entries): void {
    $insert = $db->pdo->prepare($fill);
    $insert->bindValue(':entries', $entries, \PDO::PARAM_INT);
    $insert->execute();
});
// Counted once at the end, as an operator's bulk load would be.
ScoreCounts::recount($db);
$db->pdo->exec($db->driver === Database::SQLITE ? 'ANALYZE' : 'VACUUM ANALYZE scores, score_counts, score_blocks');
printf("%d entries added in %.1f s\n", $entries, (hrtime(true) - $started) / 1e9);
