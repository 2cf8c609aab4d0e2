// Oscillators and voices for the long music loops, stepped one sample at a
// time. A voice must be called once for each sample in turn, from t = 0 on
// (the loops' Add and Voice do so): a sine is then a rotation and a decay a
// multiplication, instead of a sin() and an exp() for every partial at
// every sample.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace voices {

constexpr double kPi = 3.14159265358979323846;

// A sine stepped by rotating its (cos, sin) pair; its length is set back to
// one now and then so rounding cannot grow it.
struct Rotor {
    double c = 1, s = 0, dc, ds;
    unsigned steps = 0;
    Rotor(double freq, int rate) : dc(std::cos(2 * kPi * freq / rate)), ds(std::sin(2 * kPi * freq / rate)) {}
    void Step()
    {
        const double next = c * dc - s * ds;
        s = s * dc + c * ds;
        c = next;
        Settle();
    }
    // A step longer by a small angle (radians, well under a hundredth),
    // whose sine and cosine the first terms of their series give.
    void Step(double extra)
    {
        const double ce = 1 - extra * extra / 2, se = extra - extra * extra * extra / 6;
        const double stepC = dc * ce - ds * se, stepS = ds * ce + dc * se;
        const double next = c * stepC - s * stepS;
        s = s * stepC + c * stepS;
        c = next;
        Settle();
    }
    void Settle()
    {
        if (++steps % 4096 == 0) {
            const double r = 1 / std::sqrt(c * c + s * s);
            c *= r;
            s *= r;
        }
    }
};

// An exponential decay exp(-t / tau), stepped a sample at a time; a tau of
// 0 holds at 1.
struct Decay {
    double value = 1, factor;
    Decay(double tau, int rate) : factor(tau > 0 ? std::exp(-1.0 / (tau * rate)) : 1.0) {}
    double Step()
    {
        const double v = value;
        value *= factor;
        return v;
    }
};

// A plucked string (harp, lute) or a music-box tine: the fundamental with
// its second and third harmonics dying faster.
inline auto Pluck(double freq, double tau, double amp, double bright, int rate)
{
    return [=, rotor = Rotor(freq, rate), upper = Decay(1.0 / 6, rate), body = Decay(tau, rate)](double t) mutable {
        const double s1 = rotor.s, c1 = rotor.c, e6 = upper.Step();
        rotor.Step();
        const double s2 = 2 * s1 * c1, s3 = s1 * (3 - 4 * s1 * s1);
        const double s = s1 + bright * e6 * s2 + 0.5 * bright * e6 * e6 * s3;
        return amp * std::min(1.0, t / 0.004) * body.Step() * s;
    };
}

// A bell: inharmonic partials, the higher dying faster; partials above
// highest (Hz) are left out, as they would fold back.
inline auto Bell(double freq, double tau, double amp, int rate, double highest)
{
    static constexpr double kRatio[] = {1.0, 2.0, 2.76, 4.07};
    static constexpr double kLevel[] = {1.0, 0.45, 0.25, 0.12};
    int partials = 0;
    while (partials < 4 && freq * kRatio[partials] <= highest) {
        ++partials;
    }
    std::array<Rotor, 4> rotors{Rotor(freq, rate), Rotor(freq * 2.0, rate), Rotor(freq * 2.76, rate),
                                Rotor(freq * 4.07, rate)};
    std::array<Decay, 4> decays{Decay(tau, rate), Decay(tau / 2, rate), Decay(tau / 3, rate), Decay(tau / 4, rate)};
    return [=](double t) mutable {
        double s = 0;
        for (int i = 0; i < partials; ++i) {
            s += kLevel[i] * decays[size_t(i)].Step() * rotors[size_t(i)].s;
            rotors[size_t(i)].Step();
        }
        return amp * std::min(1.0, t / 0.003) * s;
    };
}

// A held tone of four harmonics (weights w) whose pitch wavers by depth, a
// share of the pitch, waverRate times a second; the waver comes in over
// ramp seconds (0: at once). Each step bends the rotor by depth sin(waver),
// the derivative of VibratoPhase (Assets.h), and the harmonics come from
// the recurrence sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x).
struct WaveringTone {
    Rotor rotor, waver;
    std::array<double, 4> w;
    double bend, ramp, dt;
    double t = 0;

    WaveringTone(double freq, std::array<double, 4> weights, double depth, double waverRate, double rampSeconds,
                 int rate)
        : rotor(freq, rate), waver(waverRate, rate), w(weights), bend(2 * kPi * freq / rate * depth),
          ramp(rampSeconds), dt(1.0 / rate)
    {
    }
    double Next()
    {
        const double c = rotor.c;
        double current = rotor.s, previous = 0, s = 0;
        for (double weight : w) {
            s += weight * current;
            const double next = 2 * c * current - previous;
            previous = current;
            current = next;
        }
        const double share = ramp > 0 ? std::min(1.0, t / ramp) : 1.0;
        rotor.Step(bend * share * waver.s);
        waver.Step();
        t += dt;
        return s;
    }
};

}  // namespace voices
