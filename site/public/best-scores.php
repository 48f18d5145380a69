<?php
// The best-scores page, served as /best-brikon-game-score.html: the address the game opens after a
// successful post. Its first page also shows the newest entries, so that a player finds the score
// just sent whatever its place; ?page=N goes through the whole book, each page found from the
// counts of ScoreCounts at the cost of the first.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

const ENTRIES_PER_PAGE = 50;
const LATEST_SHOWN = 10;
// Far enough to hold any book; keeps the offset inside what both databases take.
const LAST_PAGE = 100000000;

$pageText = $_GET['page'] ?? '1';
if (!is_string($pageText) || preg_match('/^[1-9][0-9]{0,8}$/D', $pageText) !== 1 || (int) $pageText > LAST_PAGE) {
    sendPlainError(404, 'no such page of best scores');
    return;
}
$page = (int) $pageText;
$firstRank = ($page - 1) * ENTRIES_PER_PAGE + 1;

$shown = readScoreBook(static fn (ScoreBook $book): array => [
    $book->ranked($firstRank, ENTRIES_PER_PAGE),
    $page === 1 ? $book->latest(LATEST_SHOWN) : [],
]);
if ($shown === null) {
    sendPlainError(503, 'the best scores cannot be read just now, please try again');
    return;
}
[[$entries, $more], $latest] = $shown;
if ($entries === [] && $page > 1) {
    // Known from the counts alone: no entry was read to find this out.
    sendPlainError(404, 'no such page of best scores: the book ends before it');
    return;
}

pageStart($page === 1 ? 'Best scores - Brikon' : "Best scores, page {$page} - Brikon");
if ($latest !== []) {
    echo '<section class="card"><h2>Just in</h2>', "\n";
    renderScoreTable($latest);
    echo "</section>\n";
}
echo '<section class="card"><h1>Best scores', $page === 1 ? '' : ", page {$page}", '</h1>', "\n";
renderScoreTable($entries, $firstRank);
echo '<nav class="pages">';
if ($page > 1) {
    echo '<a rel="prev" href="', BEST_SCORES_PATH, $page === 2 ? '' : '?page=' . ($page - 1), '">Higher scores</a>';
}
if ($more) {
    echo '<a rel="next" href="', BEST_SCORES_PATH, '?page=', $page + 1, '">Lower scores</a>';
}
echo "</nav>\n</section>\n";
pageEnd();
