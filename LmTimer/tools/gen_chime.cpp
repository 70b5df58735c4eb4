// Writes the countdown's end sound: a short two-tone chime (a high tone,
// then a lower one, each struck and fading like a bell), as a mono 16-bit
// PCM WAV file. Run at build time: gen_chime <output.wav>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Tone
{
    double startSeconds;
    double frequency;
    double lengthSeconds;
};

// Each tone: fundamental plus two softer partials, a 5 ms attack and an
// exponential fade.
void addTone(std::vector<double>& samples, const Tone& tone)
{
    const int first = int(tone.startSeconds * kRate);
    const int count = int(tone.lengthSeconds * kRate);
    for (int i = 0; i < count && first + i < int(samples.size()); ++i) {
        const double t = double(i) / kRate;
        const double attack = t < 0.005 ? t / 0.005 : 1.0;
        const double fade = std::exp(-4.5 * t / tone.lengthSeconds);
        const double w = 2 * kPi * tone.frequency * t;
        samples[first + i] += attack * fade * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
    }
}

void put16(std::FILE* f, unsigned v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>((v >> 8) & 0xff)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, std::uint32_t v)
{
    put16(f, v & 0xffff);
    put16(f, v >> 16);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_chime <output.wav>\n");
        return 2;
    }
    std::vector<double> samples(int(1.3 * kRate), 0.0);
    addTone(samples, {0.0, 1046.50, 0.55}); // C6
    addTone(samples, {0.45, 783.99, 0.85}); // G5

    double peak = 0;
    for (double s : samples)
        peak = std::fmax(peak, std::fabs(s));
    const double gain = peak > 0 ? 0.7 * 32767 / peak : 0;

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);       // format chunk size
    put16(f, 1);        // PCM
    put16(f, 1);        // mono
    put32(f, kRate);    // sample rate
    put32(f, kRate * 2); // byte rate
    put16(f, 2);        // block align
    put16(f, 16);       // bits per sample
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double s : samples)
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * gain))));
    const bool ok = std::fclose(f) == 0;
    return ok ? 0 : 1;
}
