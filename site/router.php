<?php
// Routes for PHP's built-in server (scripts/site), which would otherwise look for a file named
// best-brikon-game-score.html. nginx and Apache do the same with the files in deploy/.

declare(strict_types=1);

$routes = [
    '/' => 'index.php',
    '/index.php' => 'index.php',
    '/editare_mesaje.php' => 'editare_mesaje.php',
    '/best-brikon-game-score.html' => 'best-scores.php',
    '/health' => 'health.php',
];
$staticFiles = ['/style.css', '/screenshots/game.png', '/screenshots/game-over.png'];

$path = parse_url($_SERVER['REQUEST_URI'] ?? '/', PHP_URL_PATH);
if (is_string($path) && isset($routes[$path])) {
    require __DIR__ . '/public/' . $routes[$path];
    return true;
}
if (is_string($path) && in_array($path, $staticFiles, true)) {
    return false;
}
require_once __DIR__ . '/src/Page.php';
Brikon\sendPlainError(404, 'no such page');
return true;
