<?php
// The SQLite score book lives with the user's data, never in the source tree: the XDG rule when the
// settings name no data folder.

declare(strict_types=1);

namespace Brikon;

function defaultDataFolder(): string
{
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
