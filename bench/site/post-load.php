<?php
// Sends game posts all at once, each exactly as the game sends it, and reports what came back:
//   php bench/site/post-load.php PORT POSTS NAME_PREFIX [PATH]
// Prints the answers by status, the posts answered 200 a second, then the median and 99th
// percentile of the time from connecting to the whole answer. PATH is the site's post address
// unless another is given (the bare insert of bench/site/run).

declare(strict_types=1);

[$port, $posts, $prefix, $path] = [(int) ($argv[1] ?? 0), (int) ($argv[2] ?? 500), $argv[3] ?? 'load-', $argv[4] ?? '/editare_mesaje.php'];
if ($port <= 0 || $posts <= 0) {
    fwrite(STDERR, "usage: php bench/site/post-load.php PORT POSTS NAME_PREFIX [PATH]\n");
    exit(2);
}

require_once __DIR__ . '/GamePost.php';

$clients = [];
$started = hrtime(true);
for ($i = 0; $i < $posts; ++$i) {
    $socket = stream_socket_client("tcp://127.0.0.1:{$port}", $errno, $error, 30,
        STREAM_CLIENT_CONNECT | STREAM_CLIENT_ASYNC_CONNECT);
    if ($socket === false) {
        fwrite(STDERR, "cannot connect: {$error}\n");
        exit(1);
    }
    stream_set_blocking($socket, false);
    $clients[$i] = ['socket' => $socket, 'out' => gameRequest($port, $path, $prefix . $i), 'in' => '', 'start' => hrtime(true), 'end' => 0];
}

$open = $clients;
$deadline = hrtime(true) + 120 * 1_000_000_000;
while ($open !== [] && hrtime(true) < $deadline) {
    $read = array_column($open, 'socket');
    $write = array_column(array_filter($open, static fn ($c) => $c['out'] !== ''), 'socket');
    $except = null;
    if (stream_select($read, $write, $except, 1) === false) {
        break;
    }
    foreach ($open as $i => $client) {
        if ($client['out'] !== '' && in_array($client['socket'], $write, true)) {
            $sent = @fwrite($client['socket'], $client['out']);
            $clients[$i]['out'] = $open[$i]['out'] = $sent === false ? '' : substr($client['out'], $sent);
        }
        if (in_array($client['socket'], $read, true)) {
            $chunk = @fread($client['socket'], 65536);
            $clients[$i]['in'] .= (string) $chunk;
            if ($chunk === '' || $chunk === false || completeAnswer($clients[$i]['in'])) {
                $clients[$i]['end'] = hrtime(true);
                fclose($client['socket']);
                unset($open[$i]);
            } else {
                $open[$i]['in'] = $clients[$i]['in'];
            }
        }
    }
}

$statuses = [];
$times = [];
foreach ($clients as $client) {
    $status = preg_match('~^HTTP/\S+ (\d{3}[^\r\n]*)~', $client['in'], $line) === 1 ? $line[1] : 'no answer';
    $statuses[$status] = ($statuses[$status] ?? 0) + 1;
    if ($client['end'] > 0) {
        $times[] = ($client['end'] - $client['start']) / 1e6;
    }
}
sort($times);
$at = static fn (float $share): float => $times === [] ? 0.0 : $times[min(count($times) - 1, (int) floor($share * count($times)))];
$elapsed = (hrtime(true) - $started) / 1e9;
printf("posts sent: %d, all at once, to %s, in %.0f ms\n", $posts, $path, $elapsed * 1000);
foreach ($statuses as $status => $count) {
    printf("  %4d answered %s\n", $count, $status);
}
$accepted = count(array_filter($clients, static fn ($c) => str_starts_with($c['in'], 'HTTP/1.1 200') || str_starts_with($c['in'], 'HTTP/1.0 200')));
printf("throughput: %.0f posts a second; time per post: median %.0f ms, 99th percentile %.0f ms, slowest %.0f ms\n",
    $accepted / $elapsed, $at(0.5), $at(0.99), $times === [] ? 0 : end($times));
