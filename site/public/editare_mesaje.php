<?php
// Where the game posts a score at the end of a game. The game takes any answer but a 2xx without a
// Location header as a failure, so success is a plain 200 page, never a redirect.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

const SQLITE_BUSY = 5;
const SQLITE_LOCKED = 6;

try {
    $entry = ScorePost::read($_SERVER, $_POST, new \DateTimeImmutable());
    (new ScoreBook(dataFolder()))->add($entry);
} catch (RefusedPost $refused) {
    sendPlainError($refused->status, $refused->getMessage());
    return;
} catch (\Throwable $failure) {
    error_log('Brikon site: cannot store a score: ' . $failure->getMessage());
    $busy = $failure instanceof \PDOException
        && in_array($failure->errorInfo[1] ?? null, [SQLITE_BUSY, SQLITE_LOCKED], true);
    sendPlainError($busy ? 503 : 500, 'the score could not be stored, please try again');
    return;
}

pageStart('Score received - Brikon');
echo '<section class="card"><h1>Thank you, ', escapeHtml($entry->name), '!</h1>',
    '<p>Your score of <strong>', $entry->score, '</strong> is in the book.</p>',
    '<p><a class="button" href="', BEST_SCORES_PATH, '">See the best scores</a></p></section>', "\n";
pageEnd();
