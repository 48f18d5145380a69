<?php
// The frame every page shares, and the one way stored text reaches HTML: escaped.

declare(strict_types=1);

namespace Brikon;

const BEST_SCORES_PATH = '/best-brikon-game-score.html';

function escapeHtml(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
}

function sendCommonHeaders(string $contentType): void
{
    header_remove('X-Powered-By');
    header('Content-Type: ' . $contentType);
    header('X-Content-Type-Options: nosniff');
    header("Content-Security-Policy: default-src 'none'; style-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    header('Referrer-Policy: no-referrer');
}

function pageStart(string $title): void
{
    sendCommonHeaders('text/html; charset=utf-8');
    $title = escapeHtml($title);
    echo <<<HTML
        <!DOCTYPE html>
        <html lang="en">
        <head>
        <meta charset="utf-8">
        <meta name="viewport" content="width=device-width, initial-scale=1">
        <title>{$title}</title>
        <link rel="stylesheet" href="/style.css">
        </head>
        <body>
        <header class="masthead">
        <a class="brand" href="/"><span class="brand-b">B</span>RIKON</a>
        <nav><a href="/">Home</a> <a href="/best-brikon-game-score.html">Best scores</a></nav>
        </header>
        <main>

        HTML;
}

function pageEnd(): void
{
    echo <<<HTML
        </main>
        <footer>The Brikon Game 1.0</footer>
        </body>
        </html>

        HTML;
}

// The game shows a refused post's status line and nothing else, so the reason goes there too.
function sendPlainError(int $status, string $reason): void
{
    $protocol = $_SERVER['SERVER_PROTOCOL'] ?? '';
    if (!is_string($protocol) || preg_match('~^HTTP/[0-9]\.[0-9]$~D', $protocol) !== 1) {
        $protocol = 'HTTP/1.0';
    }
    $phrase = ucfirst(preg_replace('/[^\x20-\x7E]/', '?', $reason));
    header("{$protocol} {$status} {$phrase}", true, $status);
    sendCommonHeaders('text/plain; charset=utf-8');
    if ($status === 405) {
        header('Allow: POST');
    }
    echo $reason, "\n";
}

/**
 * @param list<Entry> $entries
 * @param int $firstRank the place of the first entry, 0 for a list without places
 */
function renderScoreTable(array $entries, int $firstRank = 0): void
{
    if ($entries === []) {
        echo "<p class=\"empty\">No scores yet: be the first.</p>\n";
        return;
    }
    echo "<ol class=\"scores\">\n";
    foreach ($entries as $index => $entry) {
        $rank = $firstRank > 0 ? ($firstRank + $index) . '.' : '';
        $date = escapeHtml($entry->postedAt);
        $shownDate = escapeHtml(str_replace(['T', 'Z'], [' ', ' UTC'], substr($entry->postedAt, 0, 16) . 'Z'));
        echo '<li><span class="rank">', $rank, '</span>',
            '<span class="score">', $entry->score, '</span>',
            '<span class="name">', escapeHtml($entry->name), '</span>',
            '<time datetime="', $date, '">', $shownDate, '</time>',
            '<p class="message">', nl2br(escapeHtml($entry->message)), "</p></li>\n";
    }
    echo "</ol>\n";
}
