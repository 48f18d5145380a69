// How long remembering a hostile site's cookies takes: it happens within the
// post's time limit, while the game-over dialog waits, so its cost must grow
// with the number of Set-Cookie lines and nothing else.
//   build/bench/post/brikon_bench_post

#include "post/AnswerReader.h"
#include "post/CookieJar.h"

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using brikon::CookieJar;
using brikon::CookieScope;

const CookieScope Site{"scores.example.org", "/editare_mesaje.php"};
const auto Now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 57));

// Set-Cookie values with names of their own, `valueBytes` long, as a site bent on filling the jar sends them.
std::vector<std::string> DistinctCookies(std::size_t count, std::size_t valueBytes) {
    std::vector<std::string> values;
    values.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        values.push_back("c" + std::to_string(index) + "=" + std::string(valueBytes, 'v') +
                         "; Path=/; Expires=Fri, 31 Dec 9999 23:59:59 GMT");
    }
    return values;
}

void RememberAll(benchmark::State& state, const std::vector<std::string>& values) {
    for (auto _ : state) {
        CookieJar jar;
        for (const std::string& value : values) {
            jar.Remember(value, Site, Now);
        }
        benchmark::DoNotOptimize(jar.HeaderFor(Site, Now));
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(values.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(values.size()));
}

// Every line a new cookie: past 50 each one evicts the oldest.
void BM_RememberDistinctCookies(benchmark::State& state) {
    RememberAll(state, DistinctCookies(static_cast<std::size_t>(state.range(0)), 8));
}
BENCHMARK(BM_RememberDistinctCookies)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

// Cookies of the largest size kept: past two each one evicts for the header's 8 KiB.
void BM_RememberLargestCookies(benchmark::State& state) {
    RememberAll(state, DistinctCookies(static_cast<std::size_t>(state.range(0)), CookieJar::CookieLimit - 8));
}
BENCHMARK(BM_RememberLargestCookies)->Arg(10000);

// The same cookie set again and again.
void BM_RememberOneCookieAgain(benchmark::State& state) {
    RememberAll(state, std::vector<std::string>(static_cast<std::size_t>(state.range(0)), "session=abc; Path=/"));
}
BENCHMARK(BM_RememberOneCookieAgain)->Arg(10000);

// The most one attempt can bring: five interim answers and the final one,
// each head filled to its limit with short Set-Cookie lines, read in the
// socket's pieces, handed over as they come and remembered.
std::string AnswerFullOfCookies(std::size_t& lines) {
    std::string answer;
    for (int head = 0; head <= brikon::AnswerReader::InterimLimit; ++head) {
        const bool final = head == brikon::AnswerReader::InterimLimit;
        std::string bytes = final ? "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n" : "HTTP/1.1 100 Continue\r\n";
        for (;;) {
            const std::string line = "Set-Cookie: c" + std::to_string(lines) + "=v\r\n";
            if (bytes.size() + line.size() + 2 > brikon::AnswerReader::HeadLimit) {
                break;
            }
            bytes += line;
            ++lines;
        }
        answer += bytes + "\r\n";
    }
    return answer;
}

void BM_ReadAndRememberTheMostOneAttemptBrings(benchmark::State& state) {
    std::size_t lines = 0;
    const std::string answer = AnswerFullOfCookies(lines);
    constexpr std::size_t PieceSize = 4096;
    for (auto _ : state) {
        brikon::AnswerReader reader;
        CookieJar jar;
        for (std::size_t at = 0; at < answer.size(); at += PieceSize) {
            reader.Feed(std::string_view(answer).substr(at, PieceSize));
            for (const std::string& value : reader.TakeSetCookies()) {
                jar.Remember(value, Site, Now);
            }
        }
        if (reader.Verdict() != brikon::AnswerVerdict::Accepted) {
            state.SkipWithError("the answer was not read to its end");
        }
        benchmark::DoNotOptimize(jar.HeaderFor(Site, Now));
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(lines));
}
BENCHMARK(BM_ReadAndRememberTheMostOneAttemptBrings);

}  // namespace

BENCHMARK_MAIN();
