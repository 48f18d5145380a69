<?php
// The score book lives with the user's data, never in the source tree: $BRIKON_SITE_DATA when the
// server is given one (scripts/site always does, the tests use a temporary folder), else the XDG rule.

declare(strict_types=1);

namespace Brikon;

function dataFolder(): string
{
    $explicit = getenv('BRIKON_SITE_DATA');
    if (is_string($explicit) && $explicit !== '') {
        return $explicit;
    }
    $dataHome = getenv('XDG_DATA_HOME');
    if (!is_string($dataHome) || $dataHome === '') {
        $home = getenv('HOME');
        if (!is_string($home) || $home === '') {
            throw new \RuntimeException('no data folder: set BRIKON_SITE_DATA');
        }
        $dataHome = $home . '/.local/share';
    }
    return $dataHome . '/brikon-site';
}
