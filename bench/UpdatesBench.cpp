// The update protocol's two heavy steps on untrusted input: verifying the largest envelope the
// checker accepts (128 KB, with a 64 KB manifest of 40 notes of 400 characters), and
// downloading a 64 MiB package from a server on this machine and hashing it.

#include "BenchEnvironment.h"
#include "support/LocalHttpServer.h"
#include "updates/Manifest.h"
#include "updates/PackageFetch.h"
#include "updates/UpdateFixtures.h"

#include <juce_cryptography/juce_cryptography.h>

#include <benchmark/benchmark.h>

namespace
{
using namespace vlm::test;

/** A manifest of about 64 KB that passes every check, and its envelope padded to 128 KB. */
juce::String largestEnvelope (const SigningKey& key)
{
    std::string notes = "[";
    for (int i = 0; i < 40; ++i)
        notes += (i > 0 ? ", " : "") + jsonString (std::string (400, (char) ('a' + i % 26)));
    notes += "]";
    auto manifest = manifestJson ({ { "notes", notes } });
    manifest =
        manifestJson ({ { "notes", notes }, { "pad", jsonString (std::string (65536 - manifest.size() - 11, 'p')) } });

    auto envelopeText = envelope (manifest, key);
    const auto padding = 131072 - (int) envelopeText.getNumBytesAsUTF8() - 11;
    return envelopeText.dropLastCharacters (1) + ", \"pad\": \"" + juce::String::repeatedString ("x", padding) + "\"}";
}

void ReadLatestLargestEnvelope (benchmark::State& state)
{
    vlm::bench::environment();
    const auto key = SigningKey::fromSeed (11);
    const auto text = largestEnvelope (key);
    const auto rules = testRules();
    if (text.getNumBytesAsUTF8() != 131072 || ! fwk::updates::readLatest (text, key.publicKey, rules).manifest)
    {
        state.SkipWithError ("the envelope is not the largest accepted one");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize (fwk::updates::readLatest (text, key.publicKey, rules));
    state.SetBytesProcessed ((int64_t) state.iterations() * 131072);
}
BENCHMARK (ReadLatestLargestEnvelope)->Unit (benchmark::kMicrosecond);

/** 64 MiB; a brief run moves 1 MiB through the same steps. */
size_t packageSize()
{
    static const size_t size = (vlm::bench::briefRun() ? 1 : 64) * 1024 * 1024;
    return size;
}

/** Serves the package from this machine for the program's life. */
LocalHttpServer& packageServer()
{
    static LocalHttpServer server;
    static const bool served = []
    {
        const auto packageSize = ::packageSize();
        std::string bytes (packageSize, '\0');
        for (size_t i = 0; i < packageSize; ++i)
            bytes[i] = (char) (i * 31 + (i >> 12));
        server.serve ("/velmora/update.pkg", LocalHttpServer::Reply::text (200, std::move (bytes)));
        return true;
    }();
    (void) served;
    return server;
}

/** `download` and `hash` choose the steps timed: the whole step the download thread runs, or
    each half of it. */
void runPackage (benchmark::State& state, bool download, bool hash)
{
    auto& env = vlm::bench::environment();
    auto& server = packageServer();
    env.root.createDirectory();
    const auto file = env.root.getChildFile ("update.pkg");
    const auto fetchFile = [&]
    {
        fwk::updates::Cancel cancel;
        return fwk::updates::downloadPackage (server.url ("/velmora/update.pkg"), file, (int64_t) packageSize(), {},
                                              cancel);
    };
    if (! download && ! fetchFile())
    {
        state.SkipWithError ("the download failed");
        return;
    }

    for (auto _ : state)
    {
        if (download && ! fetchFile())
        {
            state.SkipWithError ("the download failed");
            return;
        }
        if (hash)
            benchmark::DoNotOptimize (fwk::updates::fileSha256 (file));
        if (state.range (0) == 1)
            benchmark::DoNotOptimize (juce::SHA256 (file).getRawData()); // the framework's own file hash
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) packageSize());
}

void DownloadAndHash64MiB (benchmark::State& state)
{
    runPackage (state, true, true);
}
void Download64MiB (benchmark::State& state)
{
    runPackage (state, true, false);
}
void Hash64MiB (benchmark::State& state)
{
    runPackage (state, false, true);
}
/** The hash as the framework computes it from a file: the figure before buffering. */
void UnbufferedHash64MiB (benchmark::State& state)
{
    runPackage (state, false, false);
}
BENCHMARK (DownloadAndHash64MiB)->Arg (0)->Unit (benchmark::kMillisecond)->Iterations (1)->Repetitions (3);
BENCHMARK (Download64MiB)->Arg (0)->Unit (benchmark::kMillisecond)->Iterations (1)->Repetitions (3);
BENCHMARK (Hash64MiB)->Arg (0)->Unit (benchmark::kMillisecond)->Iterations (1)->Repetitions (3);
BENCHMARK (UnbufferedHash64MiB)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (1)->Repetitions (3);

} // namespace

VELMORA_BENCH_MAIN()
