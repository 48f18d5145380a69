<?php
// Reading the game's post: a multipart/form-data body with "scor", "nume", "mesaj" and "insert".
// Whatever does not look like what the game's dialog can send is refused with a status and a
// short reason, before anything is stored.

declare(strict_types=1);

namespace Brikon;

final class RefusedPost extends \RuntimeException
{
    public function __construct(public readonly int $status = 400, string $reason = '')
    {
        parent::__construct($reason);
    }
}

final class ScorePost
{
    // Bigger than any post the game can make (a 500-character message and a 30-character name).
    public const MAX_BODY_BYTES = 16384;
    // The game keeps the score in 16 bits.
    private const MAX_SCORE = 65535;
    // Lengths in Windows-1252 bytes, one per character, so a CR LF line break counts as two.
    private const MAX_NAME = 30;
    private const MAX_MESSAGE = 500;
    // A name is one line; a message may hold tabs and line breaks, nothing else below a blank.
    private const NAME_FORBIDDEN = '/[\x00-\x1F\x7F]/';
    private const MESSAGE_FORBIDDEN = '/[\x00-\x08\x0B\x0C\x0E-\x1F\x7F]/';

    /**
     * @param array<string, mixed> $server
     * @param array<string, mixed> $fields
     * @param int $now the time of the post, in seconds since 1970
     */
    public static function read(array $server, array $fields, int $now): Entry
    {
        self::checkEnvelope($server);
        $score = self::field($fields, 'scor');
        $name = self::field($fields, 'nume');
        $message = self::field($fields, 'mesaj');
        if (self::field($fields, 'insert') !== 'insert') {
            throw new RefusedPost(400, 'the field "insert" must say "insert"');
        }
        self::checkScore($score);
        self::checkText('nume', $name, self::MAX_NAME, self::NAME_FORBIDDEN);
        self::checkText('mesaj', $message, self::MAX_MESSAGE, self::MESSAGE_FORBIDDEN);
        return new Entry(
            (int) $score,
            utf8FromWindows1252($name),
            utf8FromWindows1252($message),
            gmdate(Entry::POSTED_AT_FORMAT, $now),
            sender: (string) ($server['REMOTE_ADDR'] ?? ''),
        );
    }

    /** @param array<string, mixed> $server */
    private static function checkEnvelope(array $server): void
    {
        if (($server['REQUEST_METHOD'] ?? '') !== 'POST') {
            throw new RefusedPost(405, 'only POST is accepted here');
        }
        $length = $server['CONTENT_LENGTH'] ?? '';
        if (!is_string($length) || !ctype_digit($length)) {
            throw new RefusedPost(411, 'the post needs a Content-Length');
        }
        if (strlen($length) > 9 || (int) $length > self::MAX_BODY_BYTES) {
            throw new RefusedPost(413, 'the post is larger than ' . self::MAX_BODY_BYTES . ' bytes');
        }
        $type = $server['CONTENT_TYPE'] ?? '';
        if (!is_string($type) || preg_match('~^multipart/form-data\s*;.*\bboundary=~i', $type) !== 1) {
            throw new RefusedPost(400, 'the body must be multipart/form-data');
        }
    }

    /** @param array<string, mixed> $fields */
    private static function field(array $fields, string $name): string
    {
        $value = $fields[$name] ?? null;
        if (!is_string($value)) {
            throw new RefusedPost(400, "the field \"{$name}\" is missing");
        }
        return $value;
    }

    private static function checkScore(string $score): void
    {
        if (preg_match('/^[0-9]{1,5}$/D', $score) !== 1 || (int) $score > self::MAX_SCORE) {
            throw new RefusedPost(400, 'the score must be a whole number from 0 to ' . self::MAX_SCORE);
        }
    }

    private static function checkText(string $field, string $text, int $maxLength, string $forbidden): void
    {
        $length = strlen($text);
        if ($length < 1 || $length > $maxLength) {
            throw new RefusedPost(400, "the field \"{$field}\" must be 1 to {$maxLength} characters long");
        }
        if (preg_match($forbidden, $text) === 1) {
            throw new RefusedPost(400, "the field \"{$field}\" holds control characters");
        }
    }
}
