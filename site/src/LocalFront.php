<?php
// The door of PHP's built-in server (scripts/site --server php), which cannot guard itself: it drops
// a request whose line arrives in two writes, reserves the whole announced body in memory before
// reading it (a body of many gigabytes ends the process, and the posts it was serving with it), and
// waits forever on a client that stops sending. This door takes each request head whole, refuses
// what PHP's server would die of or could read otherwise than the door did (a second length, a
// line break of another kind), drops clients that stall, and only then hands the request on: its
// head and as much body as it announced, nothing after.
//
// It stays although the site listens on loopback alone, for one player: every web page the player's
// browser opens can send requests to that port, so its clients are no more trusted than the
// internet's, and without the door one such request ends the server that holds the player's posts.
//   php site/src/LocalFront.php LISTEN_ADDRESS:PORT SERVER_ADDRESS:PORT

declare(strict_types=1);

namespace Brikon;

// The largest body handed on is the site's own limit for a post.
require_once __DIR__ . '/ScorePost.php';

// A request head larger than this is refused; the game's is under 300 bytes.
const FRONT_MAX_HEAD = 16384;
// A client has this long to send its whole request head.
const FRONT_HEAD_SECONDS = 10;
// Once handed on, a request is given up when neither side has sent a byte for this long: past the
// time a post may wait for the score book.
const FRONT_IDLE_SECONDS = 30;
// select() cannot watch past 1,024 descriptors; a connection needs two (the client and the server).
const FRONT_MAX_CONNECTIONS = 480;
// A side is read no further while this much waits to be written to the other.
const FRONT_MAX_PENDING = 65536;

final class FrontConnection
{
    public string $head = '';
    /** @var resource|null */
    public $server = null;
    public string $toServer = '';
    public string $toClient = '';
    public bool $closing = false;
    // The bytes of the announced body not yet handed on; what the client sends past them is dropped.
    public int $bodyLeft = 0;

    /** @param resource $client */
    public function __construct(public $client, public float $deadline)
    {
    }
}

final class LocalFront
{
    /** @var array<int, FrontConnection> by the id of the client's socket */
    private array $connections = [];
    /** @var array<int, int> the id of the client's socket by the id of its server socket */
    private array $byServer = [];

    /** @param resource $listener */
    public function __construct(private $listener, private readonly string $serverAddress)
    {
    }

    public function run(): never
    {
        while (true) {
            [$read, $write] = $this->watched();
            $except = null;
            if (@stream_select($read, $write, $except, 1) === false) {
                usleep(10000);
                continue;
            }
            foreach ($read as $socket) {
                $socket === $this->listener ? $this->accept() : $this->readFrom($socket);
            }
            foreach ($write as $socket) {
                $this->writeTo($socket);
            }
            $this->dropStalled();
        }
    }

    /** @return array{list<resource>, list<resource>} */
    private function watched(): array
    {
        $read = count($this->connections) < FRONT_MAX_CONNECTIONS ? [$this->listener] : [];
        $write = [];
        foreach ($this->connections as $connection) {
            if (strlen($connection->toServer) < FRONT_MAX_PENDING) {
                $read[] = $connection->client;
            }
            if ($connection->server !== null) {
                if (strlen($connection->toClient) < FRONT_MAX_PENDING) {
                    $read[] = $connection->server;
                }
                if ($connection->toServer !== '') {
                    $write[] = $connection->server;
                }
            }
            if ($connection->toClient !== '') {
                $write[] = $connection->client;
            }
        }
        return [$read, $write];
    }

    private function accept(): void
    {
        $client = @stream_socket_accept($this->listener, 0);
        if ($client === false) {
            return;
        }
        stream_set_blocking($client, false);
        $this->connections[(int) $client] = new FrontConnection($client, microtime(true) + FRONT_HEAD_SECONDS);
    }

    /** @param resource $socket */
    private function readFrom($socket): void
    {
        $connection = $this->owner($socket);
        if ($connection === null) {
            return;
        }
        $bytes = @fread($socket, 65536);
        $ended = $bytes === false || ($bytes === '' && feof($socket));
        if ($connection->server !== null) {
            $connection->deadline = microtime(true) + FRONT_IDLE_SECONDS;
        }
        if ($socket === $connection->server) {
            $connection->toClient .= (string) $bytes;
            if ($ended) {
                $this->closeServerSide($connection);
            }
            return;
        }
        if ($ended) {
            $this->close($connection);
            return;
        }
        if ($connection->closing) {
            // The rest of a refused request: read and dropped, so that closing does not reset the
            // connection before the client has read why.
            return;
        }
        if ($connection->server !== null) {
            $body = substr($bytes, 0, $connection->bodyLeft);
            $connection->toServer .= $body;
            $connection->bodyLeft -= strlen($body);
            return;
        }
        $connection->head .= $bytes;
        $this->examineHead($connection);
    }

    private function examineHead(FrontConnection $connection): void
    {
        $end = strpos($connection->head, "\r\n\r\n");
        if ($end === false) {
            if (strlen($connection->head) > FRONT_MAX_HEAD) {
                $this->refuse($connection, 431, 'the request head is too large');
            }
            return;
        }
        $length = $this->bodyLength($connection, substr($connection->head, 0, $end));
        if ($length === null) {
            return;
        }
        $server = @stream_socket_client('tcp://' . $this->serverAddress, $errno, $error, 5);
        if ($server === false) {
            $this->refuse($connection, 503, 'the site is starting, please try again in a moment');
            return;
        }
        stream_set_blocking($server, false);
        $connection->server = $server;
        $connection->deadline = microtime(true) + FRONT_IDLE_SECONDS;
        $this->byServer[(int) $server] = (int) $connection->client;
        $connection->toServer = substr($connection->head, 0, $end + 4 + $length);
        $connection->bodyLeft = $length - (strlen($connection->toServer) - $end - 4);
        $connection->head = '';
    }

    // The length of the body a head announces (0 without one), or null when the head is refused:
    // each header line is read as PHP's server reads it only when there is one way to read it.
    private function bodyLength(FrontConnection $connection, string $head): ?int
    {
        $lengths = [];
        foreach (array_slice(explode("\r\n", $head), 1) as $line) {
            $colon = strpos($line, ':');
            $name = $colon === false ? '' : strtolower(substr($line, 0, $colon));
            if ($name === '' || strpbrk($line, "\r\n") !== false || strpbrk($name, " \t") !== false) {
                $this->refuse($connection, 400, 'the request holds a header line that is not one');
                return null;
            }
            if ($name === 'transfer-encoding') {
                $this->refuse($connection, 411, 'the post needs a Content-Length');
                return null;
            }
            if ($name === 'content-length') {
                $lengths[] = trim(substr($line, $colon + 1), " \t");
            }
        }
        if (count($lengths) > 1 || ($lengths !== [] && !ctype_digit($lengths[0]))) {
            $this->refuse($connection, 400, 'the request needs one Content-Length, a number');
            return null;
        }
        if ($lengths !== [] && (strlen(ltrim($lengths[0], '0')) > 9 || (int) $lengths[0] > ScorePost::MAX_BODY_BYTES)) {
            $this->refuse($connection, 413, 'the post is larger than ' . ScorePost::MAX_BODY_BYTES . ' bytes');
            return null;
        }
        return $lengths === [] ? 0 : (int) $lengths[0];
    }

    private function refuse(FrontConnection $connection, int $status, string $reason): void
    {
        $phrase = ucfirst($reason);
        $body = $reason . "\n";
        $connection->toClient = "HTTP/1.0 {$status} {$phrase}\r\nContent-Type: text/plain; charset=utf-8\r\n"
            . "X-Content-Type-Options: nosniff\r\nContent-Length: " . strlen($body) . "\r\nConnection: close\r\n\r\n" . $body;
        $connection->closing = true;
        $connection->head = '';
    }

    /** @param resource $socket */
    private function writeTo($socket): void
    {
        $connection = $this->owner($socket);
        if ($connection === null) {
            return;
        }
        $toServer = $socket === $connection->server;
        $pending = $toServer ? $connection->toServer : $connection->toClient;
        $written = @fwrite($socket, $pending);
        if ($written === false) {
            $this->close($connection);
            return;
        }
        if ($toServer) {
            $connection->toServer = substr($pending, $written);
        } else {
            $connection->toClient = substr($pending, $written);
            if ($connection->toClient === '' && $connection->closing && $connection->server === null) {
                stream_socket_shutdown($connection->client, STREAM_SHUT_WR);
                $connection->deadline = min($connection->deadline, microtime(true) + 2);
            }
        }
    }

    // The server has answered in full: the client gets the rest of the answer, then the end.
    private function closeServerSide(FrontConnection $connection): void
    {
        unset($this->byServer[(int) $connection->server]);
        fclose($connection->server);
        $connection->server = null;
        $connection->toServer = '';
        $connection->closing = true;
        if ($connection->toClient === '') {
            stream_socket_shutdown($connection->client, STREAM_SHUT_WR);
            $connection->deadline = min($connection->deadline, microtime(true) + 2);
        }
    }

    private function dropStalled(): void
    {
        $now = microtime(true);
        foreach ($this->connections as $connection) {
            if ($now > $connection->deadline) {
                $this->close($connection);
            }
        }
    }

    /** @param resource $socket */
    private function owner($socket): ?FrontConnection
    {
        $client = $this->byServer[(int) $socket] ?? (int) $socket;
        return $this->connections[$client] ?? null;
    }

    private function close(FrontConnection $connection): void
    {
        if ($connection->server !== null) {
            unset($this->byServer[(int) $connection->server]);
            fclose($connection->server);
        }
        fclose($connection->client);
        unset($this->connections[(int) $connection->client]);
    }
}

[$listen, $server] = [$argv[1] ?? '', $argv[2] ?? ''];
$listener = @stream_socket_server('tcp://' . $listen, $errno, $error);
if ($listener === false || $server === '') {
    fwrite(STDERR, "usage: php site/src/LocalFront.php LISTEN_ADDRESS:PORT SERVER_ADDRESS:PORT ({$error})\n");
    exit(1);
}
stream_set_blocking($listener, false);
(new LocalFront($listener, $server))->run();
