/*
 * Fetches an installer package into a temporary folder and moves it to the cache once it has
 * passed its checks. fetchAndCheck runs the steps in order: download, size, SHA-256, signature,
 * move. A failure at one of them deletes the temporary folder and returns a sentence for the user
 * instead of a file. downloadPackage streams a package to disk and can be ended from another
 * thread through Cancel.
 */
#include "updates/PackageFetch.h"

#include "updates/UpdateSite.h"

#include <juce_cryptography/juce_cryptography.h>

namespace fwk::updates
{

namespace sentences
{
juce::String notSaved()
{
    return "The package couldn't be saved on this device.";
}
juce::String unfinished()
{
    return "The download didn't finish. Check this device's internet connection, then try again.";
}
juce::String hashDiffers()
{
    return "The download didn't match the SHA-256 hash published on " + siteHost() + ", so it wasn't opened.";
}
juce::String foreignSigner()
{
    return "The package isn't signed with the same Apple Developer ID as every Ferrowick package, so it wasn't "
           "opened.";
}
juce::String notChecked()
{
    return "The package couldn't be checked on this device, so it wasn't opened. Try again in a moment.";
}
juce::String installerClosed()
{
    return "Installer didn't open. Choose TRY AGAIN, or download the package from " + siteHost() + ".";
}
} // namespace sentences

namespace
{
constexpr int64_t maxPackageSize = 268435456;

bool sameDigest (const juce::File& file, const std::array<uint8_t, 32>& expected)
{
    const auto digest = fileSha256 (file);
    // A file that can't be opened gives an empty digest, so the size test makes it count as
    // different and keeps memcmp from reading past the end.
    return digest.getSize() == expected.size() && std::memcmp (digest.getData(), expected.data(), expected.size()) == 0;
}
} // namespace

juce::MemoryBlock fileSha256 (const juce::File& file)
{
    // The framework's hash reads its input 64 bytes at a time, one system call each when it is
    // given the file itself; a buffer in between makes it read the file in large pieces.
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    juce::BufferedInputStream buffered (in, 1 << 20);
    return juce::SHA256 (buffered, -1).getRawData();
}

InstallOutcome fetchAndCheck (const Manifest& manifest, const InstallSteps& steps,
                              const std::function<void (float)>& progress, const std::function<void()>& onChecking,
                              const std::function<bool()>& shouldStop)
{
    const auto& temp = steps.tempFolder;
    const auto fail = [&temp] (juce::String sentence)
    {
        temp.deleteRecursively();
        return InstallOutcome { {}, std::move (sentence) };
    };

    temp.deleteRecursively();
    if (! temp.createDirectory())
        return fail (sentences::notSaved());

    // The name is what follows the last slash, "a.pkg" for a package ending in "/1.2/a.pkg".
    // parseManifest has held that segment to plainPath, so it can't point outside the folder.
    const auto file = temp.getChildFile (manifest.package.fromLastOccurrenceOf ("/", false, false));
    // The size is compared before hashing, so a short file is reported as an unfinished download
    // and not as a differing hash.
    if (! steps.download (manifest.package, file, manifest.size, progress, shouldStop) || shouldStop() ||
        file.getSize() != manifest.size)
        return fail (sentences::unfinished());

    onChecking();
    if (! sameDigest (file, manifest.sha256))
        return fail (sentences::hashDiffers());

    const auto trust = steps.check (file, shouldStop);
    // Tested before the verdict is used, so a run stopped during the check is reported as
    // unfinished whatever the verdict says.
    if (shouldStop())
        return fail (sentences::unfinished());
    if (trust == Trust::foreign)
        return fail (sentences::foreignSigner());
    // Compares with trusted and not with unchecked, so a value added to Trust later is refused
    // until it is handled.
    if (trust != Trust::trusted)
        return fail (sentences::notChecked());

    const auto& cache = steps.cacheFolder;
    if (! cache.createDirectory())
        return fail (sentences::notSaved());

    // The extension keeps its dot, giving a pattern such as "*.pkg". Older packages go only now,
    // after the new one has passed, so a failed download or check leaves the cache as it was.
    const auto extension = manifest.package.fromLastOccurrenceOf (".", true, false);
    for (const auto& older : cache.findChildFiles (juce::File::findFiles, false, "*" + extension))
        older.deleteFile();

    const auto destination = cache.getChildFile (file.getFileName());
    // Something may still have this name, such as an older package that couldn't be deleted or a
    // folder; it is reported as not saved and never replaced.
    if (destination.exists() || ! file.moveFileTo (destination))
        return fail (sentences::notSaved());

    temp.deleteRecursively();
    return { destination, {} };
}

bool downloadPackage (const juce::String& url, const juce::File& file, int64_t size,
                      const std::function<void (float)>& progress, Cancel& cancel)
{
    const auto stream = openRequest (url);
    const Cancel::Using registered (cancel, *stream);
    // The order matters: the status is known only once connected, and a size out of range or an
    // early cancellation avoids connecting at all. Redirects aren't followed, so one ends here as
    // a status other than 200.
    if (size < 1 || size > maxPackageSize || cancel.isCancelled() || ! stream->connect (nullptr) ||
        stream->getStatusCode() != 200)
        return false;

    juce::FileOutputStream out (file, 16384);
    // The stream opens an existing file at its end, so it is rewound and emptied to keep old bytes
    // from preceding the new ones.
    if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
        return false;

    std::vector<char> piece (65536);
    int64_t received = 0;
    float reported = 0.0f;
    while (received < size && ! cancel.isCancelled())
    {
        // Never asks for more than is left: with a size of 100000 the first read asks for 65536
        // bytes, and if it gets them the next asks for 34464. A longer reply is cut at the stated
        // size.
        const auto wanted = (int) std::min<int64_t> ((int64_t) piece.size(), size - received);
        const auto got = stream->read (piece.data(), wanted);
        if (got <= 0)
            break;
        if (! out.write (piece.data(), (size_t) got))
            return false;
        received += got;

        const auto fraction = (float) received / (float) size;
        // Reports only after a gain of at least one hundredth, which keeps the calls to about a
        // hundred. The last one may fall short of 1: after 0.995 nothing more is reported.
        if (fraction >= reported + 0.01f)
        {
            reported = fraction;
            if (progress)
                progress (fraction);
        }
    }

    // Buffered bytes are written out before the status is read, so a write that fails here, on a
    // full disk for example, still makes the download fail.
    out.flush();
    return received == size && ! cancel.isCancelled() && out.getStatus().wasOk();
}

} // namespace fwk::updates
