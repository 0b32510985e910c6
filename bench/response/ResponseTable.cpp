// velmorafx_response: the distortion's small-signal response ("Warm" at drive 0, relative to 1 kHz)
// at 44.1, 48, 88.2 and 96 kHz, as a Markdown table (bench/response.sh runs it).

#include <cstdio>

#include "../../tests/engine/AliasRenders.h"

using namespace velmorafx;

int main()
{
    constexpr double frequencies[] = { 10000.0, 14000.0, 16000.0, 17000.0, 18000.0, 19000.0, 20000.0, 21000.0 };
    std::printf ("| rate |");
    for (const double f : frequencies)
        std::printf (" %.0f kHz |", f / 1000.0);
    std::printf ("\n|---|");
    for (std::size_t i = 0; i < std::size (frequencies); ++i)
        std::printf ("---|");
    std::printf ("\n");
    for (const float rate : { 44100.0f, 48000.0f, 88200.0f, 96000.0f })
    {
        std::printf ("| %.1f kHz |", rate / 1000.0f);
        for (const double f : frequencies)
            std::printf (" %.1f dB |", test::distortionResponseDb (f, rate));
        std::printf ("\n");
        std::fflush (stdout);
    }
    return 0;
}
