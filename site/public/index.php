<?php
// The game's home page, opened by the link and the "More Games" button beside the well.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

const TOP_SCORES_SHOWN = 5;

$entries = readScoreBook(static fn (ScoreBook $book): array => $book->ranked(1, TOP_SCORES_SHOWN)[0]);
pageStart('The Brikon Game');
?>
<section class="hero">
<div class="well" aria-hidden="true">
<span class="block c0"></span><span class="block c0"></span><span class="block c6"></span><span class="block c6"></span>
<span class="block c3"></span><span class="block c1"></span><span class="block c1"></span><span class="block c4"></span>
</div>
<div>
<h1>The Brikon Game</h1>
<p class="lead">Falling blocks, seven shapes, one well ten cells wide. Fill a row and watch it blink away;
every ten rows the blocks fall faster.</p>
<p><a class="button" href="<?= BEST_SCORES_PATH ?>">Best scores</a></p>
</div>
</section>
<section class="card">
<h2>How to play</h2>
<table class="keys">
<tr><th><kbd>&larr;</kbd> <kbd>&rarr;</kbd></th><td>move the piece sideways</td></tr>
<tr><th><kbd>&uarr;</kbd></th><td>rotate it</td></tr>
<tr><th><kbd>&darr;</kbd></th><td>push it down</td></tr>
<tr><th><kbd>Enter</kbd></th><td>start a new game</td></tr>
<tr><th><kbd>Esc</kbd></th><td>pause (click Resume to go on)</td></tr>
</table>
<p>When the well is full, send your score with your name and a few words: it lands on the best-scores page.</p>
</section>
<section class="card">
<h2>Top <?= TOP_SCORES_SHOWN ?></h2>
<?php
if ($entries === null) {
    echo "<p class=\"empty\">The scores cannot be read just now.</p>\n";
} else {
    renderScoreTable($entries, 1);
}
?>
</section>
<?php
pageEnd();
