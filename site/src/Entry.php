<?php
// One line of the best-scores page, its texts in UTF-8.

declare(strict_types=1);

namespace Brikon;

final class Entry
{
    public function __construct(
        public readonly int $score = 0,
        public readonly string $name = '',
        public readonly string $message = '',
        public readonly string $postedAt = '',
    ) {
    }
}
