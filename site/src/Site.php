<?php
// Everything a page of the site needs, loaded once.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/Windows1252.php';
require_once __DIR__ . '/Entry.php';
require_once __DIR__ . '/DataFolder.php';
require_once __DIR__ . '/ScoreBook.php';
require_once __DIR__ . '/ScorePost.php';
require_once __DIR__ . '/Page.php';

/** @return list<Entry>|null null when the score book cannot be read; the reason goes to the log */
function bestScores(int $limit): ?array
{
    try {
        return (new ScoreBook(dataFolder()))->best($limit);
    } catch (\Throwable $failure) {
        error_log('Brikon site: cannot read the scores: ' . $failure->getMessage());
        return null;
    }
}
