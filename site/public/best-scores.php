<?php
// The best-scores page, served as /best-brikon-game-score.html: the address the game opens after a
// successful post.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

const BEST_SCORES_SHOWN = 100;

$entries = bestScores(BEST_SCORES_SHOWN);
if ($entries === null) {
    sendPlainError(503, 'the best scores cannot be read just now, please try again');
    return;
}
pageStart('Best scores - Brikon');
echo '<section class="card"><h1>Best scores</h1>', "\n";
renderScoreTable($entries);
echo "</section>\n";
pageEnd();
