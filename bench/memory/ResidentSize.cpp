// velmorafx_resident_size INSTANCES RATE: the resident memory each prepared processor instance adds
// (bench/resident-size.sh runs it for 1 and 8 instances at 48 and 192 kHz, each in a process of its
// own). Each instance is prepared with its defaults and plays one block, as a host would before the
// first real one.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "Processor.h"

namespace
{
// Resident bytes of this process, from /proc/self/statm.
double residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long total = 0, resident = 0;
    statm >> total >> resident;
    return (double) resident * (double) sysconf (_SC_PAGESIZE);
}

std::unique_ptr<VelmoraFXProcessor> preparedInstance (double rate)
{
    constexpr int block = 512;
    auto p = std::make_unique<VelmoraFXProcessor>();
    p->setRateAndBufferSizeDetails (rate, block);
    p->prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    buffer.clear();
    juce::MidiBuffer midi;
    p->processBlock (buffer, midi);
    return p;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: velmorafx_resident_size INSTANCES RATE\n");
        return 2;
    }
    const int count = std::atoi (argv[1]);
    const double rate = std::atof (argv[2]);
    // One instance first, outside the count: what all instances share (code, tables) becomes resident.
    const auto first = preparedInstance (rate);
    const double before = residentBytes();
    std::vector<std::unique_ptr<VelmoraFXProcessor>> instances;
    for (int i = 0; i < count; ++i)
        instances.push_back (preparedInstance (rate));
    std::printf ("%d instances at %.0f Hz: %.1f MB each\n", count, rate, (residentBytes() - before) / count / 1.0e6);
    return 0;
}
