# Synthesises the game's sound effects into res/sounds/ (44.1 kHz, 16-bit, mono),
# all matched to one short-term loudness with a peak ceiling below full scale.
import os
import sys

import numpy as np

from synth import (RATE, attack_release, exp_decay, match_loudness, midi_hz, one_pole_lowpass, seconds,
                   momentary_loudness, svf_bandpass, write_wav)

# Loudness is measured K-weighted over the loudest 200 ms, about the time over which
# the ear sums a short sound.
LOUDNESS_LUFS = -19.0
WINDOW = 0.2
CEILING_DB = -1.5
SEED = 7


def fade_tail(x, length=0.01):
    n = min(len(x), int(length * RATE))
    x = x.copy()
    x[len(x) - n:] *= np.linspace(1.0, 0.0, n)
    return x


def button():
    # A soft, short wooden tock: damped partials and a breath of filtered noise.
    t = seconds(0.09)
    rng = np.random.default_rng(SEED)
    tone = 0.55 * np.sin(2 * np.pi * 1180 * t) * exp_decay(t, 0.012)
    tone += 0.8 * np.sin(2 * np.pi * 590 * t) * exp_decay(t, 0.028)
    tone += 0.35 * np.sin(2 * np.pi * 295 * t) * exp_decay(t, 0.03)
    noise = svf_bandpass(rng.standard_normal(len(t)), 2600.0, 2.0) * exp_decay(t, 0.003) * 0.4
    x = (tone + noise) * attack_release(len(t), 0.0008, 0.015)
    return fade_tail(x)


def openwindow():
    # A short rising swish with a faint tonal glide under it.
    dur = 0.36
    t = seconds(dur)
    rng = np.random.default_rng(SEED + 1)
    centre = 450.0 * (4200.0 / 450.0) ** (t / dur)
    swish = svf_bandpass(rng.standard_normal(len(t)), centre, 3.0)
    env = np.sin(np.pi * np.clip(t / dur, 0, 1)) ** 1.5 * (0.35 + 0.65 * t / dur)
    glide = np.sin(2 * np.pi * np.cumsum(380.0 * (2.4 ** (t / dur))) / RATE) * 0.18
    x = (swish * 0.9 + glide) * env
    return fade_tail(x, 0.02)


def blind():
    # A low whoosh of 0.3 s: dark noise swelling and falling, with a sinking hum.
    dur = 0.30
    t = seconds(dur)
    rng = np.random.default_rng(SEED + 2)
    cutoff = 250.0 + 1100.0 * np.sin(np.pi * t / dur) ** 2
    noise = one_pole_lowpass(one_pole_lowpass(rng.standard_normal(len(t)), cutoff), cutoff)
    hum = np.sin(2 * np.pi * np.cumsum(95.0 - 40.0 * t / dur) / RATE) * 0.35
    env = np.sin(np.pi * np.clip(t / dur, 0, 1) ** 0.8) ** 1.2
    x = (noise * 2.2 + hum) * env
    return fade_tail(x, 0.02)


def bell(freq, dur, brightness=1.0, decay=0.6):
    """A soft bell: near-harmonic partials, the higher ones dying sooner."""
    t = seconds(dur)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.55), (3.01, 0.22, 0.35), (4.2, 0.12 * brightness, 0.2),
                (5.43, 0.06 * brightness, 0.12)]
    x = np.zeros(len(t))
    for ratio, amp, life in partials:
        if freq * ratio > RATE / 2.5:
            continue
        x += amp * np.sin(2 * np.pi * freq * ratio * t) * exp_decay(t, decay * life)
    return x * attack_release(len(t), 0.002, 0.03)


def place(buffer, x, start):
    i = int(round(start * RATE))
    n = min(len(x), len(buffer) - i)
    buffer[i:i + n] += x[:n]


def game_clear():
    # A short bright fanfare: a quick rising C major arpeggio into a ringing chord.
    dur = 1.5
    out = np.zeros(int(dur * RATE))
    for k, note in enumerate((72, 76, 79)):
        place(out, bell(midi_hz(note), 0.5, brightness=1.4, decay=0.35) * 0.8, k * 0.085)
    for note, amp in ((72, 0.55), (76, 0.5), (79, 0.5), (84, 0.7)):
        place(out, bell(midi_hz(note), dur - 0.27, brightness=1.3, decay=0.7) * amp, 0.27)
    return fade_tail(out, 0.05)


def linked():
    # The board is complete: a clear two-note chime, a fifth apart.
    dur = 0.9
    out = np.zeros(int(dur * RATE))
    place(out, bell(midi_hz(91), 0.9, brightness=1.2, decay=0.45), 0.0)
    place(out, bell(midi_hz(98), 0.84, brightness=1.0, decay=0.4) * 0.8, 0.06)
    return fade_tail(out, 0.04)


# One major pentatonic scale, so the tones sound well in any order.
GRADE_NOTES = (72, 74, 76, 79, 81, 84, 86, 88)


def grade(note):
    # A mallet tone under 0.3 s: fundamental, a bright fourth partial and a soft knock.
    dur = 0.26
    t = seconds(dur)
    f = midi_hz(note)
    x = np.sin(2 * np.pi * f * t) * exp_decay(t, 0.075)
    x += 0.22 * np.sin(2 * np.pi * f * 3.98 * t) * exp_decay(t, 0.018)
    x += 0.08 * np.sin(2 * np.pi * f * 9.9 * t) * exp_decay(t, 0.004)
    x *= attack_release(len(t), 0.0015, 0.04)
    return fade_tail(x, 0.02)


# The refusal is a cue, not an alarm: this much quieter than the other effects.
SOFT_BELOW_DB = 8.0


def refused():
    # A soft, low bump of 0.12 s: a sinking sine under a muffled breath, no bright partial.
    dur = 0.12
    t = seconds(dur)
    rng = np.random.default_rng(SEED + 3)
    freq = 260.0 * (180.0 / 260.0) ** (t / dur)
    tone = np.sin(2 * np.pi * np.cumsum(freq) / RATE) * exp_decay(t, 0.035)
    breath = one_pole_lowpass(rng.standard_normal(len(t)), 700.0) * exp_decay(t, 0.01) * 0.5
    x = (tone + breath) * attack_release(len(t), 0.003, 0.03)
    return fade_tail(x, 0.02)


def muted():
    return np.zeros(int(0.1 * RATE))


def effects():
    table = {
        "button.wav": button(),
        "openwindow.wav": openwindow(),
        "blind.wav": blind(),
        "game_clear.wav": game_clear(),
        "linked.wav": linked(),
    }
    for i, note in enumerate(GRADE_NOTES):
        table["grade_%02d.wav" % (i + 1)] = grade(note)
    return table


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, x in effects().items():
        y = match_loudness(x, LOUDNESS_LUFS, CEILING_DB, WINDOW)
        write_wav(os.path.join(out_dir, name), y)
        print("sound %-15s %5.2f s  loudness %6.1f LUFS  peak %6.1f dBFS" % (
            name, len(y) / RATE, momentary_loudness(y, WINDOW), 20 * np.log10(np.abs(y).max())))
    y = match_loudness(refused(), LOUDNESS_LUFS - SOFT_BELOW_DB, CEILING_DB, WINDOW)
    write_wav(os.path.join(out_dir, "refused.wav"), y)
    print("sound %-15s %5.2f s  loudness %6.1f LUFS  peak %6.1f dBFS" % (
        "refused.wav", len(y) / RATE, momentary_loudness(y, WINDOW), 20 * np.log10(np.abs(y).max())))
    write_wav(os.path.join(out_dir, "muted.wav"), muted())
    print("sound %-15s %5.2f s  silence" % ("muted.wav", 0.1))


if __name__ == "__main__":
    main()
