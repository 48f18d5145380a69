<?php
// Where the scores are kept and how many posts one address may make. Each setting comes from the
// environment, else from the configuration file (for servers that clear the environment), else
// from its default: the embedded SQLite file in the data folder, 10 posts a minute.

declare(strict_types=1);

namespace Brikon;

final class Settings
{
    // The configuration file when BRIKON_SITE_CONFIG names none: beside the document root, never in it.
    public const DEFAULT_CONFIG_FILE = __DIR__ . '/../site.ini';
    private const DEFAULT_POSTS_PER_MINUTE = 10;

    // Environment variable => key of the configuration file.
    private const KEYS = [
        'BRIKON_SITE_DSN' => 'dsn',
        'BRIKON_SITE_DB_USER' => 'db_user',
        'BRIKON_SITE_DB_PASSWORD' => 'db_password',
        'BRIKON_SITE_DATA' => 'data',
        'BRIKON_SITE_POSTS_PER_MINUTE' => 'posts_per_minute',
        'BRIKON_SITE_TRUSTED_PROXIES' => 'trusted_proxies',
    ];

    public function __construct(
        public readonly string $dsn = '',
        public readonly string $user = '',
        #[\SensitiveParameter] public readonly string $password = '',
        public readonly string $dataFolder = '',
        public readonly int $postsPerMinute = self::DEFAULT_POSTS_PER_MINUTE,
        /** @var list<string> the peers whose X-Forwarded-For the web server believes (see TrustedProxies) */
        public readonly array $trustedProxies = [],
    ) {
    }

    public static function load(): self
    {
        $file = self::readFile();
        $value = static function (string $variable) use ($file): string {
            $fromEnvironment = getenv($variable);
            if (is_string($fromEnvironment) && $fromEnvironment !== '') {
                return $fromEnvironment;
            }
            return (string) ($file[self::KEYS[$variable]] ?? '');
        };
        $perMinute = $value('BRIKON_SITE_POSTS_PER_MINUTE');
        if ($perMinute !== '' && !ctype_digit($perMinute)) {
            throw new \RuntimeException('posts_per_minute must be a whole number (0 for no limit), not ' . $perMinute);
        }
        $dataFolder = $value('BRIKON_SITE_DATA');
        return new self(
            $value('BRIKON_SITE_DSN'),
            $value('BRIKON_SITE_DB_USER'),
            $value('BRIKON_SITE_DB_PASSWORD'),
            $dataFolder !== '' ? $dataFolder : defaultDataFolder(),
            $perMinute === '' ? self::DEFAULT_POSTS_PER_MINUTE : (int) $perMinute,
            trustedProxies($value('BRIKON_SITE_TRUSTED_PROXIES')),
        );
    }

    /** @return array<string, string> */
    private static function readFile(): array
    {
        $named = getenv('BRIKON_SITE_CONFIG');
        $path = is_string($named) && $named !== '' ? $named : self::DEFAULT_CONFIG_FILE;
        if ($path === self::DEFAULT_CONFIG_FILE && !file_exists($path)) {
            return [];
        }
        $values = @parse_ini_file($path, false, INI_SCANNER_RAW);
        if ($values === false) {
            throw new \RuntimeException("cannot read the configuration file {$path}");
        }
        $unknown = array_diff(array_keys($values), array_values(self::KEYS));
        if ($unknown !== []) {
            throw new \RuntimeException("unknown setting in {$path}: " . implode(', ', $unknown));
        }
        return array_map('strval', $values);
    }
}
