<?php
// /health, for balancers and monitors: whether this node reaches its score book. One trivial query
// on the connection a post would use: no entry is read, no limit applies, and nothing is made. A
// SQLite data folder that is missing (a mistyped setting, say) is reported, never created with an
// empty book in it; a folder the site may write, before the first post has made the book, is fine.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

/** @return string why the score book cannot be reached, '' when it can */
function unreachableBook(): string
{
    try {
        $settings = Settings::load();
        $folder = $settings->dataFolder;
        if ($settings->dsn === '' && !is_file($folder . '/' . Database::SQLITE_FILE)) {
            return is_dir($folder) && is_writable($folder) ? '' : "the data folder {$folder} is missing or not writable";
        }
        Database::open($settings, create: false)->pdo->query('SELECT 1')->fetchColumn();
        return '';
    } catch (\Throwable $failure) {
        return $failure->getMessage();
    }
}

header('Cache-Control: no-store');
$reason = unreachableBook();
if ($reason !== '') {
    error_log('Brikon site: the health check cannot reach the scores: ' . $reason);
    sendPlainError(503, 'the score book does not answer');
    return;
}
sendCommonHeaders('text/plain; charset=utf-8');
echo "ok\n";
