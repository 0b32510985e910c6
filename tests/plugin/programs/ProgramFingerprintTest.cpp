#include "ProcessorHarness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace velmorafx;

// Every program rendered for one second (as a host that makes up for the latency hears it), summed
// up as the peak and RMS of each 50 ms window, against the fingerprints in
// tests/data/program-fingerprints.txt. A changed constant anywhere in the sound of
// a program moves some window; a change that keeps the sound (such as processing in other block
// sizes inside the engine) stays within a few millionths of full scale.
//
// After an intended change of the sound, rewrite the file and review its difference:
//   VELMORAFX_WRITE_FINGERPRINTS=1 build/tests/velmorafx_plugin_tests --gtest_filter='ProgramFingerprints.*'
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int length = 48000;
constexpr int window = 2400; // 50 ms
constexpr int windows = length / window;
constexpr double unit = 1.0e-6; // the file's numbers are millionths of full scale
constexpr double tolerance = 4.0e-6;

const juce::File fingerprintFile = juce::File (VELMORAFX_TEST_DATA).getChildFile ("program-fingerprints.txt");

// 100 ms of noise, a different sequence per channel, fading out from half scale; then silence.
juce::AudioBuffer<float> burst()
{
    juce::AudioBuffer<float> b (2, length);
    b.clear();
    for (int c = 0; c < 2; ++c)
    {
        juce::Random random (c + 1);
        for (int i = 0; i < 4800; ++i)
            b.setSample (c, i, (2.0f * random.nextFloat() - 1.0f) * 0.5f * (1.0f - (float) i / 4800.0f));
    }
    return b;
}

// Peak and RMS over both channels, window by window.
std::vector<double> fingerprint (int program)
{
    VelmoraFXProcessor p;
    p.setCurrentProgram (program);
    test::prepare (p, rate, blockSize);
    auto b = burst();
    test::processAsHeard (p, b, blockSize);

    std::vector<double> values;
    for (int w = 0; w < windows; ++w)
    {
        double peak = 0.0, energy = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = w * window; i < (w + 1) * window; ++i)
            {
                const double x = b.getSample (c, i);
                peak = std::max (peak, std::abs (x));
                energy += x * x;
            }
        values.push_back (peak);
        values.push_back (std::sqrt (energy / (2.0 * window)));
    }
    return values;
}

void writeFingerprints (int programs)
{
    std::ofstream out (fingerprintFile.getFullPathName().toStdString());
    out << "# Peak and RMS over both channels of each 50 ms window of every program's render, in millionths\n"
           "# of full scale, one program per line after its index. Input: 100 ms of noise fading from half\n"
           "# scale (juce::Random seeded 1 on the left, 2 on the right), then silence; 1 s at 48 kHz in\n"
           "# blocks of 512 samples at 120 bpm. Written by ProgramFingerprintTest.cpp with\n"
           "#   VELMORAFX_WRITE_FINGERPRINTS=1 build/tests/velmorafx_plugin_tests --gtest_filter='ProgramFingerprints.*'\n";
    for (int program = 0; program < programs; ++program)
    {
        out << program;
        for (const double v : fingerprint (program))
            out << ' ' << std::llround (v / unit);
        out << '\n';
    }
}

std::vector<std::vector<double>> readFingerprints()
{
    std::vector<std::vector<double>> rows;
    std::ifstream in (fingerprintFile.getFullPathName().toStdString());
    for (std::string line; std::getline (in, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields (line);
        int program = 0;
        fields >> program;
        std::vector<double> values;
        for (long long v; fields >> v;)
            values.push_back ((double) v * unit);
        rows.push_back (values);
    }
    return rows;
}
} // namespace

TEST (ProgramFingerprints, EveryProgramRendersAsRecorded)
{
    VelmoraFXProcessor p;
    if (std::getenv ("VELMORAFX_WRITE_FINGERPRINTS") != nullptr)
    {
        writeFingerprints (p.getNumPrograms());
        GTEST_SKIP() << "rewrote " << fingerprintFile.getFullPathName();
    }

    const auto expected = readFingerprints();
    ASSERT_EQ ((int) expected.size(), p.getNumPrograms()) << fingerprintFile.getFullPathName();
    for (int program = 0; program < p.getNumPrograms(); ++program)
    {
        const auto actual = fingerprint (program);
        ASSERT_EQ (expected[(size_t) program].size(), actual.size());
        for (size_t k = 0; k < actual.size(); ++k)
            EXPECT_NEAR (actual[k], expected[(size_t) program][k], tolerance + 1.0e-5 * expected[(size_t) program][k])
                << p.getProgramName (program) << ", window " << k / 2 << (k % 2 == 0 ? " peak" : " RMS");
    }
}
