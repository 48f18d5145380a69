<?php
// One entry of the score book, its texts in UTF-8. The sender and the hidden flag are for the
// operator's eyes only.

declare(strict_types=1);

namespace Brikon;

final class Entry
{
    // When it was posted, in UTC, as stored and shown: sorts as text, and needs no time zone to write.
    public const POSTED_AT_FORMAT = 'Y-m-d\TH:i:s\Z';

    public function __construct(
        public readonly int $score = 0,
        public readonly string $name = '',
        public readonly string $message = '',
        public readonly string $postedAt = '',
        public readonly int $id = 0,
        public readonly string $sender = '',
        public readonly bool $hidden = false,
    ) {
    }

    /** @param array<string, mixed> $row */
    public static function fromRow(array $row): self
    {
        return new self(
            (int) $row['score'],
            (string) $row['name'],
            (string) $row['message'],
            (string) $row['posted_at'],
            (int) ($row['id'] ?? 0),
            (string) ($row['sender'] ?? ''),
            (bool) ($row['hidden'] ?? false),
        );
    }
}
