<?php
// The floor a game post is measured against (bench/site/run serves it from the posts' own PHP-FPM
// pool): the four fields of the post, as PHP parsed them, in one PDO INSERT into a table of just
// those fields, with a connection kept as the site keeps its own. No checks, no limit, no counts.

declare(strict_types=1);

$settings = parse_ini_file((string) getenv('BRIKON_SITE_CONFIG'), false, INI_SCANNER_RAW);
$dataFolder = (string) getenv('BRIKON_SITE_DATA');
$pdo = ($settings['dsn'] ?? '') === ''
    ? new PDO('sqlite:' . $dataFolder . '/floor.sqlite', null, null, [PDO::ATTR_TIMEOUT => 5])
    : new PDO($settings['dsn'], $settings['db_user'], $settings['db_password'], [PDO::ATTR_PERSISTENT => true]);
$pdo->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);
if ($pdo->getAttribute(PDO::ATTR_DRIVER_NAME) === 'sqlite') {
    // As durable as the site's own SQLite book, no more.
    $pdo->exec('PRAGMA synchronous = NORMAL');
}
$insert = $pdo->prepare('INSERT INTO floor_scores (score, name, message, posted_at) VALUES (?, ?, ?, ?)');
$insert->execute([(int) ($_POST['scor'] ?? 0), (string) ($_POST['nume'] ?? ''), (string) ($_POST['mesaj'] ?? ''), gmdate('Y-m-d\TH:i:s\Z')]);
header('Content-Type: text/html; charset=utf-8');
echo "stored\n";
