// Writes the four judging sounds of the activities as mono 16-bit PCM WAV
// files into a folder: a bright rising pair for a right answer, a low
// falling buzz for a wrong one, and longer three-note figures for a whole
// judging all wrong or all right. Run at build time: gen_tones <folder>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note
{
    double start;
    double frequency;
    double length;
    double brightness; // weight of the odd partials (0 soft, 1 buzzing)
};

void addNote(std::vector<double>& samples, const Note& note)
{
    const int first = int(note.start * kRate);
    const int count = int(note.length * kRate);
    for (int i = 0; i < count && first + i < int(samples.size()); ++i) {
        const double t = double(i) / kRate;
        const double attack = t < 0.006 ? t / 0.006 : 1.0;
        const double fade = std::exp(-5.0 * t / note.length);
        const double w = 2 * kPi * note.frequency * t;
        const double wave = std::sin(w) + note.brightness * (std::sin(3 * w) / 3 + std::sin(5 * w) / 5)
            + 0.3 * std::sin(2 * w);
        samples[first + i] += attack * fade * wave;
    }
}

void put(std::FILE* f, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        const unsigned char b = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
        std::fwrite(&b, 1, 1, f);
    }
}

bool writeWav(const std::string& path, double seconds, const std::vector<Note>& notes)
{
    std::vector<double> samples(int(seconds * kRate), 0.0);
    for (const Note& n : notes)
        addNote(samples, n);
    double peak = 1e-9;
    for (double s : samples)
        peak = std::fmax(peak, std::fabs(s));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put(f, 36 + data, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put(f, 16, 4);
    put(f, 1, 2); // PCM
    put(f, 1, 2); // mono
    put(f, kRate, 4);
    put(f, kRate * 2, 4);
    put(f, 2, 2);
    put(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    put(f, data, 4);
    for (double s : samples) {
        const int v = int(std::lround(s / peak * 0.7 * 32767));
        put(f, std::uint32_t(std::uint16_t(std::int16_t(v))), 2);
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_tones <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = writeWav(dir + "/1_ok.wav", 0.45, {{0.0, 880.0, 0.15, 0.1}, {0.12, 1318.5, 0.3, 0.1}});
    ok = writeWav(dir + "/2_error.wav", 0.45, {{0.0, 220.0, 0.2, 0.9}, {0.16, 185.0, 0.28, 0.9}}) && ok;
    ok = writeWav(dir + "/3_all_error.wav", 0.9,
                  {{0.0, 330.0, 0.25, 0.8}, {0.22, 262.0, 0.25, 0.8}, {0.44, 196.0, 0.45, 0.8}}) && ok;
    ok = writeWav(dir + "/4_all_ok.wav", 0.9,
                  {{0.0, 784.0, 0.2, 0.1}, {0.15, 988.0, 0.2, 0.1}, {0.3, 1175.0, 0.2, 0.1}, {0.45, 1568.0, 0.45, 0.1}})
        && ok;
    if (!ok) {
        std::fprintf(stderr, "gen_tones: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
