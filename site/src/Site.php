<?php
// Everything a page of the site and the operator's command need, loaded once.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/Windows1252.php';
require_once __DIR__ . '/Entry.php';
require_once __DIR__ . '/DataFolder.php';
require_once __DIR__ . '/TrustedProxies.php';
require_once __DIR__ . '/Settings.php';
require_once __DIR__ . '/Database.php';
require_once __DIR__ . '/ScoreCounts.php';
require_once __DIR__ . '/Schema.php';
require_once __DIR__ . '/ScorePost.php';
require_once __DIR__ . '/ScoreBook.php';
require_once __DIR__ . '/Page.php';

/**
 * @template T
 * @param callable(ScoreBook): T $read
 * @return T|null null when the score book cannot be read; the reason goes to the log
 */
function readScoreBook(callable $read): mixed
{
    try {
        return $read(ScoreBook::open(Settings::load()));
    } catch (\Throwable $failure) {
        error_log('Brikon site: cannot read the scores: ' . $failure->getMessage());
        return null;
    }
}
