<?php
// The balancers and proxies whose X-Forwarded-For the web server believes. The site's PHP never reads
// that header: nginx (realip) and Apache (mod_remoteip) put the player's address in REMOTE_ADDR when,
// and only when, the connection comes from one of these. Each item goes into a server's
// configuration, so nothing but an address or a range is let through.

declare(strict_types=1);

namespace Brikon;

/** @return list<string> the addresses and CIDR ranges, in their order, from a list split by blanks or commas */
function trustedProxies(string $text): array
{
    $items = preg_split('/[\s,]+/', trim($text), -1, PREG_SPLIT_NO_EMPTY);
    foreach ($items as $item) {
        if (!isAddressOrRange($item)) {
            throw new \RuntimeException("trusted_proxies holds '{$item}', which is neither an address nor a CIDR range");
        }
    }
    return $items;
}

function isAddressOrRange(string $item): bool
{
    $parts = explode('/', $item);
    if (count($parts) > 2 || filter_var($parts[0], FILTER_VALIDATE_IP) === false) {
        return false;
    }
    if (count($parts) === 1) {
        return true;
    }
    $longest = filter_var($parts[0], FILTER_VALIDATE_IP, FILTER_FLAG_IPV4) !== false ? 32 : 128;
    return preg_match('/^(0|[1-9][0-9]{0,2})$/D', $parts[1]) === 1 && (int) $parts[1] <= $longest;
}
