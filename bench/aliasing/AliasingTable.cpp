// velmorafx_aliasing: the energy off the harmonic series, 10·log10 (alias ÷ total), of a sine through
// the distortion (every character at drive 100 % and 50 %) and through Delay 1's voicings (one
// repeat at full feedback), at 48 kHz, as Markdown tables (bench/aliasing.sh runs it).

#include <cstdio>

#include "../../tests/engine/AliasRenders.h"
#include "../../tests/support/AliasMeasure.h"

using namespace velmorafx;

namespace
{
constexpr double frequencies[] = { 440.0, 1031.0, 2011.0, 4987.0 };

template <typename Render>
void row (const char* name, Render render)
{
    std::printf ("| %s |", name);
    for (const double f : frequencies)
        std::printf (" %.0f dB |", test::aliasDb (render (f), f, 48000.0));
    std::printf ("\n");
    std::fflush (stdout);
}

void header (const char* first)
{
    std::printf ("| %s | 440 Hz | 1031 Hz | 2011 Hz | 4987 Hz |\n|---|---|---|---|---|\n", first);
}
} // namespace

int main()
{
    const char* characters[] = { "Warm", "Crunch", "Fuzz" };
    header ("distortion");
    for (const float drive : { 1.0f, 0.5f })
        for (int c = 0; c < 3; ++c)
        {
            char name[64];
            std::snprintf (name, sizeof name, "%s, drive %.0f %%", characters[c], drive * 100.0f);
            row (name, [&] (double f) { return test::distortedSine (c, drive, f); });
        }
    std::printf ("\n");
    header ("Delay 1 voicing, one repeat");
    for (const float tone : { 50.0f, 100.0f })
        for (int v = 1; v <= 3; ++v)
        {
            char name[64];
            std::snprintf (name, sizeof name, "voicing %d, tone %.0f", v, tone);
            row (name, [&] (double f) { return test::delayedSine (v, tone, f); });
        }
    return 0;
}
