<?php
// Opens CONNECTIONS connections that each send half a request head and stall, then sends one game
// post and tells how long its answer took, and how many of the stalled connections the server had
// closed by then and a while later:
//   php bench/site/slow-clients.php PORT [CONNECTIONS]

declare(strict_types=1);

require_once __DIR__ . '/GamePost.php';

[$port, $count] = [(int) ($argv[1] ?? 0), (int) ($argv[2] ?? 300)];
if ($port <= 0 || $count <= 0) {
    fwrite(STDERR, "usage: php bench/site/slow-clients.php PORT [CONNECTIONS]\n");
    exit(2);
}

$stalled = [];
for ($i = 0; $i < $count; ++$i) {
    $socket = @stream_socket_client("tcp://127.0.0.1:{$port}", $errno, $error, 10);
    if ($socket === false) {
        fwrite(STDERR, "connection {$i}: {$error}\n");
        break;
    }
    fwrite($socket, "GET /best-brikon-game-score.html HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: sl");
    stream_set_blocking($socket, false);
    $stalled[] = $socket;
}

// Closed by the server: readable, and nothing (or an error answer) to read but the end.
$closed = static function () use (&$stalled): int {
    $gone = 0;
    foreach ($stalled as $socket) {
        $read = [$socket];
        $write = $except = null;
        if (stream_select($read, $write, $except, 0) > 0) {
            fread($socket, 4096);
            $gone += feof($socket) ? 1 : 0;
        }
    }
    return $gone;
};

printf("%d connections hold half a request head\n", count($stalled));
[$status, $seconds] = timedGamePost($port, '/editare_mesaje.php', 'slow-clients', 60);
printf("a game post beside them: %s in %.2f s; %d of the stalled connections closed by then\n",
    $status, $seconds, $closed());
sleep(12);
printf("12 s later the server has closed %d of them\n", $closed());
