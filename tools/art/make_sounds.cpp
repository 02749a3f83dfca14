// Synthesises Tovrel's sound effects and background music as 16-bit PCM mono WAV files.
// Usage: make_sounds <assets dir>   (writes <dir>/Audio/*.wav). Deterministic: a fixed-seed noise
// generator, so the same source always gives the same bytes.
//
// Effects are 44.1 kHz, the music loop 22.05 kHz; every file is peak-normalised to -3 dBFS.
// The music is rendered on a circular buffer (note tails and reverb wrap from the end to the start),
// so it loops without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.70795;  // -3 dBFS

std::string gOut;

// ---------------------------------------------------------------------------------------------
// Building blocks

struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double uni() { return (next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double noise() { return uni() * 2 - 1; }                               // [-1, 1)
    double range(double a, double b) { return a + (b - a) * uni(); }
};

// RBJ biquad (low-pass, high-pass, band-pass with constant peak gain).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad make(const char* type, double f, double q, double sr) {
        Biquad k;
        double w = 2 * kPi * f / sr, cs = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
        std::string t = type;
        if (t == "lp") {
            k.b0 = (1 - cs) / 2, k.b1 = 1 - cs, k.b2 = (1 - cs) / 2;
        } else if (t == "hp") {
            k.b0 = (1 + cs) / 2, k.b1 = -(1 + cs), k.b2 = (1 + cs) / 2;
        } else {  // "bp"
            k.b0 = al, k.b1 = 0, k.b2 = -al;
        }
        k.a1 = -2 * cs, k.a2 = 1 - al;
        k.b0 /= a0, k.b1 /= a0, k.b2 /= a0, k.a1 /= a0, k.a2 /= a0;
        return k;
    }
    double operator()(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

using Buf = std::vector<double>;

// Attack-then-exponential-decay envelope.
double adEnv(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A damped sine "mode" of a struck object added into buf at time t0.
void addMode(Buf& b, double sr, double t0, double freq, double amp, double tau, double attack = 0.0005) {
    size_t i0 = size_t(t0 * sr), n = size_t(std::min(double(b.size() - i0), tau * 7 * sr));
    double ph = 0;
    for (size_t i = 0; i < n && i0 + i < b.size(); ++i) {
        double t = i / sr;
        b[i0 + i] += amp * adEnv(t, attack, tau) * std::sin(ph);
        ph += 2 * kPi * freq / sr;
    }
}

// A burst of filtered noise added into buf at time t0.
void addNoiseBurst(Buf& b, double sr, double t0, Biquad filt, double amp, double attack, double tau, Rng& rng) {
    size_t i0 = size_t(t0 * sr), n = size_t(tau * 8 * sr);
    for (size_t i = 0; i < n && i0 + i < b.size(); ++i) b[i0 + i] += amp * adEnv(i / sr, attack, tau) * filt(rng.noise());
}

void highpassDc(Buf& b, double sr, double f = 25) {
    Biquad hp = Biquad::make("hp", f, 0.707, sr);
    for (double& x : b) x = hp(x);
}
void fadeEdges(Buf& b, double sr, double in, double out) {
    size_t ni = size_t(in * sr), no = size_t(out * sr);
    for (size_t i = 0; i < ni && i < b.size(); ++i) b[i] *= double(i) / ni;
    for (size_t i = 0; i < no && i < b.size(); ++i) {
        double g = double(i) / no;
        b[b.size() - 1 - i] *= g * g;
    }
}
void normalise(Buf& b) {
    double peak = 1e-9;
    for (double x : b) peak = std::max(peak, std::fabs(x));
    for (double& x : b) x *= kPeak / peak;
}

void writeWav(const std::string& name, const Buf& b, int sr) {
    std::string path = gOut + "/Audio/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };  // the machine is little-endian
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t data = uint32_t(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(sr));
    u32(uint32_t(sr * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    for (double x : b) {
        long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        int16_t s = int16_t(v);
        std::fwrite(&s, 2, 1, f);
    }
    std::fclose(f);
    double peak = 0;
    for (double x : b) peak = std::max(peak, std::fabs(x));
    std::printf("  Audio/%s  %.2f s, %d Hz, peak %.1f dBFS, %u bytes\n", name.c_str(), b.size() / double(sr), sr,
                20 * std::log10(peak), 44 + data);
}

// ---------------------------------------------------------------------------------------------
// Effects (44.1 kHz)

constexpr double SR = 44100;

void buttonClick() {
    Buf b(size_t(0.06 * SR), 0.0);
    Rng rng(1);
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double f = 1100 + 1100 * std::exp(-t / 0.006);  // a quick downward chirp: "tok"
        b[i] += 0.8 * adEnv(t, 0.0008, 0.011) * std::sin(ph);
        ph += 2 * kPi * f / SR;
    }
    addMode(b, SR, 0.0, 520, 0.35, 0.009);
    addNoiseBurst(b, SR, 0.0, Biquad::make("bp", 3800, 1.2, SR), 0.25, 0.0003, 0.0025, rng);
    fadeEdges(b, SR, 0.0005, 0.01);
    normalise(b);
    writeWav("ButtonClick.wav", b, int(SR));
}

void gearClick() {
    Buf b(size_t(0.12 * SR), 0.0);
    Rng rng(2);
    // the lever leaving its detent: a bright metallic clack
    addNoiseBurst(b, SR, 0.0, Biquad::make("bp", 2600, 1.8, SR), 0.9, 0.0003, 0.006, rng);
    addMode(b, SR, 0.0, 1870, 0.35, 0.012);
    addMode(b, SR, 0.0, 3150, 0.25, 0.008);
    // and seating in the next gate: a lower, heavier thunk
    addNoiseBurst(b, SR, 0.034, Biquad::make("lp", 900, 0.8, SR), 0.8, 0.0005, 0.010, rng);
    addMode(b, SR, 0.034, 230, 0.7, 0.022);
    addMode(b, SR, 0.034, 1240, 0.2, 0.010);
    highpassDc(b, SR, 60);
    fadeEdges(b, SR, 0.0003, 0.02);
    normalise(b);
    writeWav("GearClick.wav", b, int(SR));
}

void crashSound() {
    Buf b(size_t(0.8 * SR), 0.0);
    Rng rng(3);
    // body thump
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double f = 42 + 80 * std::exp(-t / 0.05);
        b[i] += 1.0 * adEnv(t, 0.001, 0.11) * std::sin(ph);
        ph += 2 * kPi * f / SR;
    }
    // crunch: low-passed noise with crackle grains
    {
        Biquad lp = Biquad::make("lp", 2600, 0.7, SR), lp2 = Biquad::make("lp", 5200, 0.7, SR);
        double grain = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / SR;
            if (rng.uni() < 0.004 * std::exp(-t / 0.18)) grain = rng.range(0.4, 1.0);
            grain *= 0.9965;
            b[i] += 0.75 * adEnv(t, 0.001, 0.085) * lp(rng.noise());
            b[i] += 0.55 * grain * lp2(rng.noise()) * std::exp(-t / 0.3);
        }
    }
    // the panel ringing: inharmonic metal modes
    const double modes[][3] = {{347, 0.30, 0.22}, {789, 0.26, 0.30}, {1312, 0.2, 0.26}, {1966, 0.14, 0.2},
                               {2713, 0.1, 0.16}, {3587, 0.07, 0.12}};
    for (const auto& m : modes) addMode(b, SR, 0.002, m[0], m[1], m[2], 0.001);
    // loose bits rattling after the hit
    double t = 0.07;
    for (int k = 0; k < 11; ++k) {
        double a = 0.35 * std::exp(-t / 0.25) * rng.range(0.6, 1.0);
        double f0 = rng.range(1800, 4200);
        addMode(b, SR, t, f0, a * 0.5, rng.range(0.02, 0.05));
        addMode(b, SR, t, f0 * 1.47, a * 0.3, rng.range(0.015, 0.03));
        addNoiseBurst(b, SR, t, Biquad::make("bp", f0 * 0.8, 2.0, SR), a * 0.6, 0.0003, 0.006, rng);
        t += rng.range(0.025, 0.07);
        if (t > 0.65) break;
    }
    for (double& x : b) x = std::tanh(1.6 * x) / std::tanh(1.6);  // a little grit
    highpassDc(b, SR, 30);
    fadeEdges(b, SR, 0.0005, 0.15);
    normalise(b);
    writeWav("CrashSound.wav", b, int(SR));
}

void startCar() {
    const double len = 1.5, crankEnd = 0.55;
    Buf b(size_t(len * SR), 0.0);
    Rng rng(4);
    // starter motor: a buzzing saw whose load rises and falls with each compression stroke
    {
        Biquad lp = Biquad::make("lp", 1400, 0.8, SR);
        double ph = 0;
        for (size_t i = 0; i < size_t(crankEnd * 1.1 * SR); ++i) {
            double t = i / SR;
            double comp = 0.5 + 0.5 * std::sin(2 * kPi * 8.5 * t);  // compression cycles
            double f = 130 + 40 * comp + 30 * t;
            double saw = 2 * (ph - std::floor(ph)) - 1;
            ph += f / SR;
            double env = std::min(1.0, t / 0.02) * (t < crankEnd ? 1.0 : std::exp(-(t - crankEnd) / 0.02));
            b[i] += 0.32 * env * (0.45 + 0.55 * comp) * lp(saw + 0.3 * rng.noise());
        }
        for (double t = 0.03; t < crankEnd; t += 1 / 8.5)  // the crank thuds
            addMode(b, SR, t, 70, 0.35, 0.03);
    }
    // the engine catching: firing pulses, a short rev, then idle
    {
        Biquad body = Biquad::make("bp", 95, 2.5, SR), lp = Biquad::make("lp", 520, 0.7, SR);
        Biquad rumble = Biquad::make("lp", 180, 0.7, SR);
        double phase = 0, pulse = 0;
        for (size_t i = size_t(crankEnd * SR) - size_t(0.05 * SR); i < b.size(); ++i) {
            double t = i / SR;
            double u = t - crankEnd;
            double fire;  // firing rate in Hz
            if (u < 0.18) fire = 14 + (48 - 14) * std::max(0.0, u) / 0.18;
            else fire = 26 + (48 - 26) * std::exp(-(u - 0.18) / 0.16);
            phase += fire / SR;
            if (phase >= 1) {
                phase -= 1;
                pulse = rng.range(0.75, 1.0);
            }
            double exc = pulse * rng.range(0.6, 1.0);
            pulse *= 0.993;
            double level = std::min(1.0, std::max(0.0, (u + 0.05) / 0.08)) * (u < 0.3 ? 1.0 : 0.72);
            double s = 2.2 * body(exc) + 0.5 * lp(exc * rng.noise()) + 0.5 * rumble(rng.noise()) * (0.4 + pulse);
            b[i] += level * s;
        }
    }
    highpassDc(b, SR, 30);
    fadeEdges(b, SR, 0.002, 0.3);
    normalise(b);
    writeWav("StartCar.wav", b, int(SR));
}

void clapSound() {
    const double len = 2.0;
    Buf b(size_t(len * SR), 0.0);
    Rng rng(5);
    // applause: many single claps, dense at once, then thinning out
    double t = 0.0;
    while (t < len - 0.05) {
        double density = t < 0.15 ? 60 + 500 * t : (t < 1.1 ? 130 : 130 * std::exp(-(t - 1.1) / 0.35));
        t += -std::log(1 - rng.uni()) / std::max(density, 8.0);
        if (t >= len - 0.05) break;
        double amp = rng.range(0.25, 1.0) * (t < 1.1 ? 1.0 : std::exp(-(t - 1.1) / 0.5));
        addNoiseBurst(b, SR, t, Biquad::make("bp", rng.range(900, 2600), rng.range(1.0, 2.2), SR), amp, 0.0004,
                      rng.range(0.005, 0.012), rng);
    }
    // two cheering whistles
    for (double w0 : {0.28, 0.95}) {
        double ph = 0;
        for (size_t i = size_t(w0 * SR); i < size_t((w0 + 0.42) * SR) && i < b.size(); ++i) {
            double u = i / SR - w0;
            double f = 1500 + 1200 * std::min(1.0, u / 0.18) + 40 * std::sin(2 * kPi * 11 * u);
            double env = std::min(1.0, u / 0.03) * (u < 0.3 ? 1.0 : std::exp(-(u - 0.3) / 0.04));
            b[i] += 0.12 * env * std::sin(ph);
            ph += 2 * kPi * f / SR;
        }
    }
    // the crowd's "yeah": formant-filtered noise swelling and fading
    {
        Biquad f1 = Biquad::make("bp", 650, 3, SR), f2 = Biquad::make("bp", 1500, 4, SR);
        for (size_t i = 0; i < b.size(); ++i) {
            double u = i / SR;
            double env = std::min(1.0, u / 0.25) * std::exp(-std::max(0.0, u - 0.6) / 0.45);
            double n = rng.noise();
            b[i] += 0.5 * env * (f1(n) + 0.6 * f2(n));
        }
    }
    highpassDc(b, SR, 80);
    fadeEdges(b, SR, 0.002, 0.25);
    normalise(b);
    writeWav("ClapSound.wav", b, int(SR));
}

// ---------------------------------------------------------------------------------------------
// Music: 8 bars at 80 bpm = 24 s, a loop. Cmaj7 Am7 Fmaj7 G6 | Cmaj7 Am7 Dm7 G7.

constexpr double MSR = 22050;
constexpr double kBeat = 60.0 / 80.0;
constexpr int kBars = 8;

double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

struct Loop {
    Buf b;
    explicit Loop(double seconds) : b(size_t(seconds * MSR), 0.0) {}
    void add(double t, double v) {
        long n = long(b.size());
        long i = long(std::floor(t * MSR));
        b[size_t(((i % n) + n) % n)] += v;
    }
};

// Electric piano: two-operator FM with a decaying index, like a tine.
void epNote(Loop& L, double t0, double midi, double vel, double dur) {
    double f = midiHz(midi);
    size_t n = size_t((dur + 1.6) * MSR);
    for (size_t i = 0; i < n; ++i) {
        double t = i / MSR;
        double idx = 1.4 * std::exp(-t / 0.35) + 0.2;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 1.3) * (t < dur ? 1.0 : std::exp(-(t - dur) / 0.25));
        double v = std::sin(2 * kPi * f * t + idx * std::sin(2 * kPi * f * t)) + 0.15 * std::sin(4 * kPi * f * t);
        L.add(t0 + t, vel * env * v);
    }
}
void bassNote(Loop& L, double t0, double midi, double vel, double dur) {
    double f = midiHz(midi);
    size_t n = size_t((dur + 0.3) * MSR);
    for (size_t i = 0; i < n; ++i) {
        double t = i / MSR;
        double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.6) * (t < dur ? 1.0 : std::exp(-(t - dur) / 0.06));
        double v = std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t) + 0.08 * std::sin(6 * kPi * f * t);
        L.add(t0 + t, vel * env * v);
    }
}
void leadNote(Loop& L, double t0, double midi, double vel, double dur) {
    double f = midiHz(midi), ph = 0;
    size_t n = size_t((dur + 0.5) * MSR);
    for (size_t i = 0; i < n; ++i) {
        double t = i / MSR;
        double vib = 1 + 0.004 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.3);
        ph += 2 * kPi * f * vib / MSR;
        double env = std::min(1.0, t / 0.025) * (0.75 + 0.25 * std::exp(-t / 0.2)) *
                     (t < dur ? 1.0 : std::exp(-(t - dur) / 0.12));
        double v = std::sin(ph) + 0.18 * std::sin(3 * ph) + 0.06 * std::sin(5 * ph);  // soft, flute-like
        L.add(t0 + t, vel * env * v);
    }
}
void kick(Loop& L, double t0, double vel) {
    double ph = 0;
    for (size_t i = 0; i < size_t(0.35 * MSR); ++i) {
        double t = i / MSR;
        ph += 2 * kPi * (48 + 70 * std::exp(-t / 0.03)) / MSR;
        L.add(t0 + t, vel * std::exp(-t / 0.12) * std::sin(ph));
    }
}
void snare(Loop& L, double t0, double vel, Rng& rng) {
    Biquad bp = Biquad::make("bp", 1900, 0.9, MSR);
    for (size_t i = 0; i < size_t(0.25 * MSR); ++i) {
        double t = i / MSR;
        double v = 0.8 * bp(rng.noise()) * std::exp(-t / 0.045) + 0.4 * std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.03);
        L.add(t0 + t, vel * v);
    }
}
void hat(Loop& L, double t0, double vel, Rng& rng) {
    Biquad hp = Biquad::make("hp", 7000, 0.7, MSR);
    for (size_t i = 0; i < size_t(0.08 * MSR); ++i) {
        double t = i / MSR;
        L.add(t0 + t, vel * hp(rng.noise()) * std::exp(-t / 0.012));
    }
}

// Schroeder reverb run over three passes of the loop; the last pass is the steady-state, seamless one.
Buf loopReverb(const Buf& in, double wet) {
    const int combD[4] = {1116, 1188, 1277, 1356}, apD[2] = {225, 341};
    const double g = 0.8, damp = 0.3;
    std::vector<Buf> comb(4);
    std::vector<size_t> ci(4, 0);
    std::vector<double> lpState(4, 0);
    for (int k = 0; k < 4; ++k) comb[k].assign(size_t(combD[k] * MSR / 44100.0 * 1.4), 0.0);
    std::vector<Buf> ap(2);
    std::vector<size_t> ai(2, 0);
    for (int k = 0; k < 2; ++k) ap[k].assign(size_t(apD[k] * MSR / 44100.0 * 1.4), 0.0);
    Buf out(in.size());
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < in.size(); ++i) {
            double x = in[i] * 0.25, y = 0;
            for (int k = 0; k < 4; ++k) {
                double& cell = comb[k][ci[k]];
                double o = cell;
                lpState[k] = o * (1 - damp) + lpState[k] * damp;
                cell = x + lpState[k] * g;
                ci[k] = (ci[k] + 1) % comb[k].size();
                y += o;
            }
            for (int k = 0; k < 2; ++k) {
                double& cell = ap[k][ai[k]];
                double o = cell;
                cell = y + o * 0.5;
                y = o - y * 0.5;
                ai[k] = (ai[k] + 1) % ap[k].size();
            }
            if (pass == 2) out[i] = in[i] + wet * y;
        }
    return out;
}

void music() {
    const double len = kBars * 4 * kBeat;
    Loop keys(len), bass(len), lead(len), drums(len);
    Rng rng(6);
    // chords as MIDI voicings (around middle C) and bass roots
    const std::vector<std::vector<int>> chords = {{60, 64, 67, 71}, {57, 60, 64, 67}, {57, 60, 64, 65}, {59, 62, 64, 67},
                                                  {60, 64, 67, 71}, {57, 60, 64, 67}, {57, 60, 62, 65}, {59, 62, 65, 67}};
    const int roots[] = {36, 33, 41, 43, 36, 33, 38, 43};
    for (int bar = 0; bar < kBars; ++bar) {
        double t0 = bar * 4 * kBeat;
        const auto& ch = chords[size_t(bar)];
        // keys: a full chord on 1, a lighter repeat on the "and" of 2, a soft high pair on 4
        for (size_t k = 0; k < ch.size(); ++k) {
            double spread = 0.012 * k;  // a gently rolled chord
            epNote(keys, t0 + spread, ch[k], 0.22, 1.3 * kBeat);
            epNote(keys, t0 + 1.5 * kBeat + spread, ch[k], 0.12, 0.9 * kBeat);
        }
        epNote(keys, t0 + 3 * kBeat, ch[2] + 12, 0.08, 0.8 * kBeat);
        epNote(keys, t0 + 3 * kBeat + 0.01, ch[3] + 12, 0.07, 0.8 * kBeat);
        // bass: root on 1, fifth on 3, a pickup on the "and" of 4 towards the next root
        int r = roots[bar], next = roots[(bar + 1) % kBars];
        bassNote(bass, t0, r, 0.55, 1.6 * kBeat);
        bassNote(bass, t0 + 2 * kBeat, r + 7, 0.42, 1.2 * kBeat);
        bassNote(bass, t0 + 3.5 * kBeat, next + (next > r ? -2 : 2), 0.3, 0.4 * kBeat);
        // drums: soft kick on 1 and 3 (and a ghost before 3), rim-snare on 2 and 4, hats on eighths
        kick(drums, t0, 0.55);
        kick(drums, t0 + 2 * kBeat, 0.45);
        kick(drums, t0 + 1.75 * kBeat, 0.18);
        snare(drums, t0 + 1 * kBeat, 0.16, rng);
        snare(drums, t0 + 3 * kBeat, 0.18, rng);
        for (int e = 0; e < 8; ++e) hat(drums, t0 + e * 0.5 * kBeat, (e % 2) ? 0.05 : 0.085, rng);
    }
    // melody: {midi, start beat, length in beats}
    const double mel[][3] = {
        {76, 0, 1},     {79, 1, 0.5},    {81, 1.5, 0.5},  {79, 2, 1.5},   {76, 3.5, 0.5},  {72, 4, 1},
        {74, 5, 0.5},   {76, 5.5, 2},    {81, 8, 1},      {84, 9, 1},     {81, 10, 0.5},   {79, 10.5, 1.5},
        {76, 12, 1},    {74, 13, 1},     {71, 14, 0.5},   {74, 14.5, 1.5}, {76, 16, 1},    {79, 17, 0.5},
        {81, 17.5, 0.5}, {84, 18, 1.5},  {83, 19.5, 0.5}, {81, 20, 1.5},  {79, 21.5, 0.5}, {76, 22, 2},
        {77, 24, 1},    {76, 25, 0.5},   {74, 25.5, 0.5}, {72, 26, 1},    {74, 27, 1},     {74, 28, 1.5},
        {71, 29.5, 0.5}, {74, 30, 1},    {67, 31, 1},
    };
    for (const auto& m : mel) leadNote(lead, m[1] * kBeat, m[0], 0.2, m[2] * kBeat * 0.92);

    Buf mix(keys.b.size(), 0.0), send(keys.b.size(), 0.0);
    for (size_t i = 0; i < mix.size(); ++i) {
        mix[i] = keys.b[i] * 0.9 + bass.b[i] * 0.8 + lead.b[i] * 0.8 + drums.b[i] * 0.7;
        send[i] = keys.b[i] * 0.6 + lead.b[i] * 0.7 + drums.b[i] * 0.1;
    }
    Buf rev = loopReverb(send, 1.0);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += 0.35 * (rev[i] - send[i]);
    // warm the top end a little (run twice around the loop so the filter state is seamless too)
    Biquad lp = Biquad::make("lp", 7000, 0.707, MSR), hp = Biquad::make("hp", 30, 0.707, MSR);
    Buf out(mix.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < mix.size(); ++i) out[i] = hp(lp(mix[i]));
    normalise(out);
    writeWav("Music.wav", out, int(MSR));
}

}  // namespace

// ---------------------------------------------------------------- parking aids

// The parking sensor's short bright beep.
void sensorBeep() {
    Buf b(size_t(0.07 * SR), 0.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        b[i] = 0.8 * adEnv(t, 0.003, 0.03) * (std::sin(2 * kPi * 2000 * t) + 0.25 * std::sin(2 * kPi * 4000 * t));
    }
    fadeEdges(b, SR, 0.002, 0.01);
    normalise(b);
    writeWav("SensorBeep.wav", b, int(SR));
}

// The reversing warning: a lower, longer beep.
void reverseBeep() {
    Buf b(size_t(0.28 * SR), 0.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double env = t < 0.2 ? 1.0 : std::exp(-(t - 0.2) / 0.02);
        b[i] = 0.6 * env * (std::sin(2 * kPi * 1040 * t) + 0.3 * std::sin(2 * kPi * 2080 * t));
    }
    fadeEdges(b, SR, 0.004, 0.03);
    normalise(b);
    writeWav("ReverseBeep.wav", b, int(SR));
}

// The clock's tick in a star's last seconds.
void clockTick() {
    Buf b(size_t(0.05 * SR), 0.0);
    Rng rng(11);
    addMode(b, SR, 0.0, 2900, 0.6, 0.006);
    addMode(b, SR, 0.0, 1450, 0.3, 0.009);
    addNoiseBurst(b, SR, 0.0, Biquad::make("bp", 5000, 1.5, SR), 0.3, 0.0002, 0.002, rng);
    fadeEdges(b, SR, 0.0003, 0.01);
    normalise(b);
    writeWav("ClockTick.wav", b, int(SR));
}

// The engine, as short grains at five pitches: played one after another, the grain of the car's
// speed makes a hum that rises as the wheels turn faster.
void engineGrains() {
    const double pitches[5] = {48, 62, 80, 102, 130};
    for (int k = 0; k < 5; ++k) {
        const double f = pitches[k];
        Buf b(size_t(0.14 * SR), 0.0);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / SR;
            double env = std::sin(kPi * t / 0.14);  // rises and falls, so grains in a row blend
            double v = 0;
            for (int h = 1; h <= 6; ++h) v += std::sin(2 * kPi * f * h * t + h) / h;
            b[i] = 0.5 * env * v;
        }
        normalise(b);
        writeWav("EngineGrain_" + std::to_string(k) + ".wav", b, int(SR));
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets dir>\n", argv[0]);
        return 2;
    }
    gOut = argv[1];
    mkdir(gOut.c_str(), 0755);
    mkdir((gOut + "/Audio").c_str(), 0755);
    std::printf("synthesising sounds into %s\n", gOut.c_str());
    buttonClick();
    gearClick();
    crashSound();
    startCar();
    clapSound();
    music();
    sensorBeep();
    reverseBeep();
    clockTick();
    engineGrains();
    return 0;
}
