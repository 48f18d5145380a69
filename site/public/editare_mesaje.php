<?php
// Where the game posts a score at the end of a game. The game takes any answer but a 2xx without a
// Location header as a failure and shows only its status line, so success is a plain 200 page,
// never a redirect, and every refusal says why in that line.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

try {
    $entry = ScorePost::read($_SERVER, $_POST, time());
    $settings = Settings::load();
    ScoreBook::open($settings)->add($entry, $settings->postsPerMinute);
} catch (RefusedPost $refused) {
    sendPlainError($refused->status, $refused->getMessage());
    return;
} catch (\Throwable $failure) {
    error_log('Brikon site: cannot store a score: ' . $failure->getMessage());
    sendPlainError(503, isBusy($failure)
        ? 'the score book is busy, please try again in a moment'
        : 'the score could not be stored just now, please try again later');
    return;
}

pageStart('Score received - Brikon');
echo '<section class="card"><h1>Thank you, ', escapeHtml($entry->name), '!</h1>',
    '<p>Your score of <strong>', $entry->score, '</strong> is in the book.</p>',
    '<p><a class="button" href="', BEST_SCORES_PATH, '">See the best scores</a></p></section>', "\n";
pageEnd();
