<?php
// Sends game posts all at once, each exactly as the game sends it, and reports what came back:
//   php bench/site/post-load.php PORT POSTS NAME_PREFIX
// Prints the answers by status, then the median and 99th percentile of the time from connecting to
// the whole answer.

declare(strict_types=1);

[$port, $posts, $prefix] = [(int) ($argv[1] ?? 0), (int) ($argv[2] ?? 500), $argv[3] ?? 'load-'];
if ($port <= 0 || $posts <= 0) {
    fwrite(STDERR, "usage: php bench/site/post-load.php PORT POSTS NAME_PREFIX\n");
    exit(2);
}

function gameRequest(int $port, string $name): string
{
    $boundary = '--------' . date('mdyHis') . '123';
    $body = '';
    foreach (['scor' => (string) random_int(0, 65535), 'nume' => $name, 'mesaj' => "load test\r\nsecond line", 'insert' => 'insert'] as $field => $value) {
        $body .= "--{$boundary}\r\nContent-Disposition: form-data; name=\"{$field}\"\r\n\r\n{$value}\r\n";
    }
    $body .= "--{$boundary}--\r\n";
    return "POST /editare_mesaje.php HTTP/1.0\r\nConnection: keep-alive\r\n"
        . "Content-Type: multipart/form-data; boundary={$boundary}\r\nContent-Length: " . strlen($body) . "\r\n"
        . "Host: 127.0.0.1:{$port}\r\nAccept: text/html, */*\r\nAccept-Encoding: identity\r\n"
        . "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n" . $body;
}

// Whether the bytes hold a whole answer; a server that keeps the connection open says its length.
function complete(string $answer): bool
{
    $headEnd = strpos($answer, "\r\n\r\n");
    if ($headEnd === false || preg_match('/\r\ncontent-length:\s*(\d+)/i', substr($answer, 0, $headEnd), $length) !== 1) {
        return false;
    }
    return strlen($answer) - $headEnd - 4 >= (int) $length[1];
}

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
    $clients[$i] = ['socket' => $socket, 'out' => gameRequest($port, $prefix . $i), 'in' => '', 'start' => hrtime(true), 'end' => 0];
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
            if ($chunk === '' || $chunk === false || complete($clients[$i]['in'])) {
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
printf("posts sent: %d, all at once, in %.0f ms\n", $posts, (hrtime(true) - $started) / 1e6);
foreach ($statuses as $status => $count) {
    printf("  %4d answered %s\n", $count, $status);
}
printf("time per post: median %.0f ms, 99th percentile %.0f ms, slowest %.0f ms\n", $at(0.5), $at(0.99), $times === [] ? 0 : end($times));
