<?php
// Game posts one after another, first alone, then while CLIENTS clients read the deepest page of the
// best scores in a loop; prints the median time of a post in both cases and what the readers got:
//   php bench/site/read-flood.php PORT PAGE [CLIENTS [POSTS]]
// (run with "readers" after the arguments it is the readers' loop, for SECONDS seconds)

declare(strict_types=1);

require_once __DIR__ . '/GamePost.php';

[$port, $page, $clients, $posts] = [(int) ($argv[1] ?? 0), (int) ($argv[2] ?? 1), (int) ($argv[3] ?? 32), (int) ($argv[4] ?? 40)];
if ($port <= 0 || $page <= 0 || $clients <= 0 || $posts <= 0) {
    fwrite(STDERR, "usage: php bench/site/read-flood.php PORT PAGE [CLIENTS [POSTS]]\n");
    exit(2);
}

// CLIENTS connections at once, each asking for the page again as soon as it has its answer.
function readLoop(int $port, int $page, int $clients, float $seconds): void
{
    $request = "GET /best-brikon-game-score.html?page={$page} HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    $open = static function () use ($port, $request) {
        $socket = @stream_socket_client("tcp://127.0.0.1:{$port}", $errno, $error, 5);
        if ($socket !== false) {
            fwrite($socket, $request);
            stream_set_blocking($socket, false);
        }
        return ['socket' => $socket, 'in' => ''];
    };
    $readers = array_map(static fn () => $open(), range(1, $clients));
    $statuses = [];
    $end = microtime(true) + $seconds;
    while (microtime(true) < $end) {
        $read = array_values(array_filter(array_column($readers, 'socket')));
        $write = $except = null;
        if ($read === [] || stream_select($read, $write, $except, 0, 200000) === false) {
            $readers = array_map(static fn ($r) => $r['socket'] === false ? $open() : $r, $readers);
            continue;
        }
        foreach ($readers as $i => $reader) {
            if ($reader['socket'] === false || !in_array($reader['socket'], $read, true)) {
                continue;
            }
            $chunk = fread($reader['socket'], 65536);
            $readers[$i]['in'] .= (string) $chunk;
            if ($chunk === '' || $chunk === false) {
                $status = substr($readers[$i]['in'], 9, 3) ?: 'none';
                $statuses[$status] = ($statuses[$status] ?? 0) + 1;
                fclose($reader['socket']);
                $readers[$i] = $open();
            }
        }
    }
    ksort($statuses);
    echo json_encode($statuses), "\n";
}

/** @return float the median milliseconds of POSTS posts sent one after another */
function medianPost(int $port, int $posts, string $prefix): float
{
    $times = [];
    for ($i = 0; $i < $posts; ++$i) {
        [$status, $seconds] = timedGamePost($port, '/editare_mesaje.php', $prefix . $i);
        $times[] = $status === '200' ? $seconds * 1000 : INF;
    }
    sort($times);
    return $times[intdiv(count($times), 2)];
}

if (($argv[5] ?? '') === 'readers') {
    readLoop($port, $page, $clients, (float) ($argv[6] ?? 10));
    exit(0);
}

// A few posts first, so that neither figure pays for starting workers or connections.
medianPost($port, 5, 'warm-up-');
$alone = medianPost($port, $posts, 'alone-');
$seconds = 30;
// The readers stand for other machines: on this one they run at a lower priority, so that their own
// work does not count as the site's (NICE=0 in the environment to run them as the posts run).
$nice = (string) (getenv('NICE') === false ? 10 : (int) getenv('NICE'));
$readers = proc_open(['nice', '-n', $nice, PHP_BINARY, __FILE__, (string) $port, (string) $page, (string) $clients, (string) $posts, 'readers', (string) $seconds],
    [1 => ['pipe', 'w']], $pipes);
sleep(2);
$started = microtime(true);
$flooded = medianPost($port, $posts, 'flooded-');
$took = microtime(true) - $started;
$reads = json_decode((string) stream_get_contents($pipes[1]), true) ?: [];
proc_close($readers);
printf("game posts one after another, median: alone %.1f ms; while %d clients (at nice %s) read page %d in a loop %.1f ms (%.1fx)\n",
    $alone, $clients, $nice, $page, $flooded, $flooded / $alone);
printf("the readers' answers in %d s, by status: %s%s\n", $seconds, json_encode($reads),
    $took > $seconds - 2 ? ' (the posts outlasted the readers: the figure is low)' : '');
