<?php
// /health, for balancers and monitors: whether this node reaches its score book. One trivial query
// on the connection a post would use: no entry is read, no table made, and no limit applies.

declare(strict_types=1);

namespace Brikon;

require_once __DIR__ . '/../src/Site.php';

header('Cache-Control: no-store');
try {
    Database::open(Settings::load())->pdo->query('SELECT 1')->fetchColumn();
} catch (\Throwable $failure) {
    error_log('Brikon site: the health check cannot reach the scores: ' . $failure->getMessage());
    sendPlainError(503, 'the score book does not answer');
    return;
}
sendCommonHeaders('text/plain; charset=utf-8');
echo "ok\n";
