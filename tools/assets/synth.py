# Small synthesis toolkit for the game's sounds: oscillators, envelopes, filters,
# loudness matching and 16-bit WAV output (no metadata, so reruns are identical).
import math
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return np.arange(int(round(n * RATE))) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def exp_decay(t, tau):
    return np.exp(-t / tau)


def attack_release(n, attack, release):
    """A gain curve over n samples with raised-cosine attack and release (seconds)."""
    env = np.ones(n)
    a = min(n, max(1, int(attack * RATE)))
    r = min(n - a, max(1, int(release * RATE)))
    env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, a))
    if r > 0:
        env[n - r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, r))
    return env


def svf_bandpass(x, centre_hz, q):
    """A state-variable band-pass whose centre may change per sample (array or scalar)."""
    centre = np.broadcast_to(np.asarray(centre_hz, dtype=np.float64), x.shape)
    f = 2.0 * np.sin(np.pi * np.clip(centre, 20.0, RATE / 6.0) / RATE)
    damp = 1.0 / q
    low = band = 0.0
    out = np.empty_like(x)
    for i in range(len(x)):
        high = x[i] - low - damp * band
        band += f[i] * high
        low += f[i] * band
        out[i] = band
    return out


def one_pole_lowpass(x, cutoff_hz):
    cutoff = np.broadcast_to(np.asarray(cutoff_hz, dtype=np.float64), x.shape)
    a = 1.0 - np.exp(-2.0 * np.pi * cutoff / RATE)
    y = 0.0
    out = np.empty_like(x)
    for i in range(len(x)):
        y += a[i] * (x[i] - y)
        out[i] = y
    return out


def biquad(x, b, a):
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    out = np.empty_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(len(x)):
        y = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x[i]
        y2, y1 = y1, y
        out[i] = y
    return out


def k_weighted(x):
    """The K-weighting of loudness metering: a +4 dB shelf above about 1.7 kHz and a
    high-pass at 38 Hz, so the measure follows how loud the ear finds a sound."""
    gain_db, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    big_a = 10.0 ** (gain_db / 40.0)
    w0 = 2.0 * math.pi * fc / RATE
    alpha = math.sin(w0) / (2.0 * q)
    cw, sa = math.cos(w0), 2.0 * math.sqrt(big_a) * alpha
    shelf_b = (big_a * ((big_a + 1) + (big_a - 1) * cw + sa), -2 * big_a * ((big_a - 1) + (big_a + 1) * cw),
               big_a * ((big_a + 1) + (big_a - 1) * cw - sa))
    shelf_a = ((big_a + 1) - (big_a - 1) * cw + sa, 2 * ((big_a - 1) - (big_a + 1) * cw),
               (big_a + 1) - (big_a - 1) * cw - sa)
    q, fc = 0.5003270373253953, 38.13547087613982
    w0 = 2.0 * math.pi * fc / RATE
    alpha = math.sin(w0) / (2.0 * q)
    cw = math.cos(w0)
    hp_b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
    hp_a = (1 + alpha, -2 * cw, 1 - alpha)
    return biquad(biquad(x, shelf_b, shelf_a), hp_b, hp_a)


def momentary_loudness(x, window=0.4):
    """The loudest K-weighted mean square over any 400 ms window, in LUFS. A sound
    shorter than the window counts as if followed by silence, as the ear hears it."""
    n = int(window * RATE)
    k = k_weighted(np.concatenate([x, np.zeros(n)]))
    power = np.convolve(k * k, np.ones(n) / n, mode="valid")
    return -0.691 + 10.0 * math.log10(max(power.max(), 1e-20))


def match_loudness(x, target_lufs, ceiling_db=-1.0, window=0.4):
    """Scale to the target momentary loudness, but never above the peak ceiling."""
    peak = np.abs(x).max()
    if peak == 0:
        return x
    gain = 10.0 ** ((target_lufs - momentary_loudness(x, window)) / 20.0)
    gain = min(gain, 10.0 ** (ceiling_db / 20.0) / peak)
    return x * gain


def write_wav(path, x, channels=1):
    """16-bit PCM; x is mono (n,) or interleaved stereo (n, 2), values in -1..1."""
    data = np.asarray(x, dtype=np.float64)
    if np.abs(data).max() > 1.0:
        raise ValueError("%s would clip (peak %.3f)" % (path, np.abs(data).max()))
    pcm = np.round(data * 32767.0).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        channels = w.getnchannels()
        rate = w.getframerate()
        width = w.getsampwidth()
        raw = w.readframes(w.getnframes())
    data = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    if channels > 1:
        data = data.reshape(-1, channels)
    return data, rate, width, channels
