<?php
// A game post exactly as the game sends it, and one such post timed from connecting to the whole
// answer; for the load tools beside this file.

declare(strict_types=1);

function gameRequest(int $port, string $path, string $name): string
{
    $boundary = '--------' . date('mdyHis') . '123';
    $body = '';
    foreach (['scor' => (string) random_int(0, 65535), 'nume' => $name, 'mesaj' => "load test\r\nsecond line", 'insert' => 'insert'] as $field => $value) {
        $body .= "--{$boundary}\r\nContent-Disposition: form-data; name=\"{$field}\"\r\n\r\n{$value}\r\n";
    }
    $body .= "--{$boundary}--\r\n";
    return "POST {$path} HTTP/1.0\r\nConnection: keep-alive\r\n"
        . "Content-Type: multipart/form-data; boundary={$boundary}\r\nContent-Length: " . strlen($body) . "\r\n"
        . "Host: 127.0.0.1:{$port}\r\nAccept: text/html, */*\r\nAccept-Encoding: identity\r\n"
        . "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n" . $body;
}

// Whether the bytes hold a whole answer; a server that keeps the connection open says its length.
function completeAnswer(string $answer): bool
{
    $headEnd = strpos($answer, "\r\n\r\n");
    if ($headEnd === false || preg_match('/\r\ncontent-length:\s*(\d+)/i', substr($answer, 0, $headEnd), $length) !== 1) {
        return false;
    }
    return strlen($answer) - $headEnd - 4 >= (int) $length[1];
}

/** @return array{string, float} the status line (or "no answer") and the seconds it took */
function timedGamePost(int $port, string $path, string $name, int $timeoutSeconds = 30): array
{
    return timedExchange($port, gameRequest($port, $path, $name), $timeoutSeconds);
}

/** @return array{string, float} the status line (or "no answer") and the seconds it took */
function timedExchange(int $port, string $request, int $timeoutSeconds = 30): array
{
    $started = hrtime(true);
    $socket = @stream_socket_client("tcp://127.0.0.1:{$port}", $errno, $error, $timeoutSeconds);
    $answer = '';
    if ($socket !== false) {
        stream_set_timeout($socket, $timeoutSeconds);
        fwrite($socket, $request);
        while (!feof($socket) && !completeAnswer($answer)) {
            $chunk = fread($socket, 65536);
            if ($chunk === false || ($chunk === '' && stream_get_meta_data($socket)['timed_out'])) {
                break;
            }
            $answer .= $chunk;
        }
        fclose($socket);
    }
    $status = preg_match('~^HTTP/\S+ (\d{3})~', $answer, $line) === 1 ? $line[1] : 'no answer';
    return [$status, (hrtime(true) - $started) / 1e9];
}
