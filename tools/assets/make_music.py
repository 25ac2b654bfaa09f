# Composes and renders the background music, a calm 24-bar loop (76.8 s at 75 BPM),
# and encodes it as res/sounds/bgm.mp3. Every note tail and the reverb wrap around the
# end of the loop, so the rendered audio is exactly periodic: its last sample leads
# into its first as any two neighbouring samples do. The MP3 carries the encoder's
# delay and padding in its info tag, which gapless decoders use to trim them.
import os
import subprocess
import sys
import tempfile

import numpy as np

from synth import RATE, midi_hz, write_wav

BPM = 75
BEAT = int(RATE * 60 / BPM)  # 35280 samples
BAR = 4 * BEAT
BARS = 24
LENGTH = BARS * BAR  # 3,386,880 samples = 76.8 s
SEED = 1105
# Music sits a few dB under the effects (which are matched to -19 LUFS over 200 ms).
RMS_DB = -22.0

# Eight bars in C major: IV - V6 - iii7 - vi7 - ii9 - V7sus4 - Imaj7 - Imaj9.
CHORDS = [
    (41, (53, 57, 60, 64)),  # Fmaj7
    (43, (55, 59, 62, 64)),  # G6
    (40, (52, 55, 59, 62)),  # Em7
    (45, (55, 57, 60, 64)),  # Am7
    (38, (53, 57, 60, 64)),  # Dm9 (F A C E over D)
    (43, (55, 60, 62, 65)),  # G7sus4
    (36, (52, 55, 59, 64)),  # Cmaj7
    (36, (55, 59, 62, 64)),  # Cmaj9
]

# Melodies: (bar within the phrase, beat, length in beats, note).
MELODY_B = [
    (0, 0, 1.5, 69), (0, 1.5, 0.5, 67), (0, 2, 1, 69), (0, 3, 1, 72),
    (1, 0, 2, 74), (1, 2, 1, 76), (1, 3, 1, 74),
    (2, 0, 1.5, 67), (2, 1.5, 0.5, 71), (2, 2, 2, 74),
    (3, 0, 3, 76), (3, 3, 1, 74),
    (4, 0, 1.5, 72), (4, 1.5, 0.5, 74), (4, 2, 1, 76), (4, 3, 1, 69),
    (5, 0, 2, 74), (5, 2, 1, 72), (5, 3, 1, 74),
    (6, 0, 4, 76),
    (7, 0, 2, 67),
]
MELODY_C = [
    (0, 0, 2, 72), (0, 2, 2, 69),
    (1, 0, 2, 71), (1, 2, 2, 74),
    (2, 0, 4, 67),
    (3, 0, 2, 69), (3, 2, 2, 72),
    (4, 0, 3, 74), (4, 3, 1, 76),
    (5, 0, 4, 74),
    (6, 0, 2, 72), (6, 2, 2, 76),
    (7, 0, 3, 72),
]

# Arpeggio: chord-tone index per eighth note (4 = the lowest tone an octave up).
ARP = [0, 2, 1, 3, 4, 3, 2, 1]
ARP_DENSITY = {0: (1, 1, 0, 1, 1, 0, 1, 0), 1: (1, 1, 1, 1, 1, 1, 1, 1), 2: (1, 0, 1, 0, 1, 0, 1, 1)}


class Mix:
    """A stereo loop buffer; whatever runs past the end comes back in at the start."""

    def __init__(self, length):
        self.left = np.zeros(length)
        self.right = np.zeros(length)
        self.length = length

    def add(self, x, start, pan=0.0):
        idx = (start + np.arange(len(x))) % self.length
        gl = np.cos((pan + 1) * np.pi / 4)
        gr = np.sin((pan + 1) * np.pi / 4)
        np.add.at(self.left, idx, x * gl)
        np.add.at(self.right, idx, x * gr)


def env(n, attack, release, hold=None):
    e = np.ones(n)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    e[:a] = np.linspace(0, 1, a) ** 2
    if hold is not None:
        h = min(n, int(hold * RATE))
        tail = n - h
        if tail > 0:
            e[h:] *= np.cos(np.linspace(0, np.pi / 2, tail)) ** 2
    else:
        e[n - r:] *= np.linspace(1, 0, r)
    return e


def epiano(freq, dur, velocity):
    """A soft FM electric piano: the bell of the modulator fades, the tone rings on."""
    n = int((dur + 1.6) * RATE)
    t = np.arange(n) / RATE
    index = 1.3 * velocity * np.exp(-t / 0.25) + 0.15
    tone = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * t))
    tone += 0.12 * np.sin(2 * np.pi * 2 * freq * t) * np.exp(-t / 0.4)
    amp = np.exp(-t / 1.1) * velocity
    return tone * amp * env(n, 0.004, 0.0, hold=dur + 0.2)


def pad_voice(freq, dur, detune_cents):
    n = int((dur + 1.4) * RATE)
    t = np.arange(n) / RATE
    f = freq * 2 ** (detune_cents / 1200.0)
    x = np.zeros(n)
    for k in range(1, 7):
        x += np.sin(2 * np.pi * f * k * t + k * 0.7) * (1.0 / k) * np.exp(-k * 0.45)
    wobble = 1.0 + 0.08 * np.sin(2 * np.pi * 0.21 * t + freq)
    return x * wobble * env(n, 0.9, 0.0, hold=dur)


def bass(freq, dur):
    n = int((dur + 0.5) * RATE)
    t = np.arange(n) / RATE
    x = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(2 * np.pi * 2 * freq * t) * np.exp(-t / 0.3)
    return x * np.exp(-t / 2.0) * env(n, 0.02, 0.0, hold=dur)


def flute(freq, dur):
    n = int((dur + 0.6) * RATE)
    t = np.arange(n) / RATE
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.0 * t) * np.clip(t / 0.5, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(vib) / RATE
    x = np.sin(phase) + 0.18 * np.sin(2 * phase) + 0.05 * np.sin(3 * phase)
    return x * env(n, 0.08, 0.0, hold=dur) * (0.9 + 0.1 * np.exp(-t / 0.3))


def reverb(mix, rng):
    """A soft hall: decorrelated decaying noise, convolved circularly over the loop."""
    n = int(2.4 * RATE)
    t = np.arange(n) / RATE
    out = []
    for channel in (mix.left, mix.right):
        ir = rng.standard_normal(n) * np.exp(-t / 0.55)
        ir = np.convolve(ir, np.ones(12) / 12, mode="same")  # darker tail
        ir[: int(0.018 * RATE)] = 0.0
        ir /= np.sqrt((ir * ir).sum())
        padded = np.zeros(mix.length)
        padded[:n] = ir
        wet = np.fft.irfft(np.fft.rfft(channel) * np.fft.rfft(padded), mix.length)
        out.append(wet)
    return out


def compose():
    rng = np.random.default_rng(SEED)
    mix = Mix(LENGTH)
    for bar in range(BARS):
        section = bar // 8  # 0: A, 1: B (melody), 2: C (melody, lighter)
        root, tones = CHORDS[bar % 8]
        start = bar * BAR
        # pad
        for i, note in enumerate(tones):
            for cents, pan in ((-6, -0.55), (6, 0.55)):
                mix.add(pad_voice(midi_hz(note), BAR / RATE, cents) * 0.045, start, pan)
        # bass on beats 1 and 3, the second a fifth up in every other bar
        mix.add(bass(midi_hz(root), 1.9) * 0.30, start, 0.0)
        mix.add(bass(midi_hz(root + (7 if bar % 2 else 12)), 1.9) * 0.22, start + 2 * BEAT, 0.0)
        # arpeggio
        arp_tones = [n + 12 for n in tones] + [tones[0] + 24]
        for k, idx in enumerate(ARP):
            if not ARP_DENSITY[section][k]:
                continue
            velocity = (0.85 if k % 2 == 0 else 0.6) * rng.uniform(0.85, 1.0)
            pan = -0.35 + 0.7 * (idx / 4.0)
            mix.add(epiano(midi_hz(arp_tones[idx]), 0.35, velocity) * 0.11, start + k * BEAT // 2, pan)
    for section, melody, gain in ((1, MELODY_B, 0.085), (2, MELODY_C, 0.065)):
        for bar, beat, beats, note in melody:
            start = (section * 8 + bar) * BAR + int(beat * BEAT)
            mix.add(flute(midi_hz(note), beats * BEAT / RATE * 0.95) * gain, start, 0.1)
    return mix, rng


def render():
    mix, rng = compose()
    wet_l, wet_r = reverb(mix, rng)
    left = mix.left * 0.8 + wet_l * 0.35
    right = mix.right * 0.8 + wet_r * 0.35
    stereo = np.stack([left, right], axis=1)
    stereo -= stereo.mean(axis=0)  # no DC offset, so the loop's level never steps
    stereo *= 10.0 ** (RMS_DB / 20.0) / np.sqrt(np.mean(stereo * stereo))
    if np.abs(stereo).max() > 0.8:
        raise RuntimeError("the music's peaks leave the encoder too little headroom")
    return stereo


# The loop is encoded with this much of its own end before it and of its start after
# it, so the encoder meets music, not silence, at both edges; the info tag's delay and
# padding then tell the decoder to drop exactly those extra samples.
CONTEXT = 2304


def crc16_arc(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lame_tag_offset(mp3):
    """Offset of the "LAME" extension inside the first (Info) frame, which starts the file."""
    i = mp3.find(b"Info", 0, 64)
    if i < 0:
        i = mp3.find(b"Xing", 0, 64)
    if i < 0 or mp3[0] != 0xFF:
        raise RuntimeError("bgm.mp3 has no Info frame at its start")
    flags = int.from_bytes(mp3[i + 4:i + 8], "big")
    pos = i + 8 + (4 if flags & 1 else 0) + (4 if flags & 2 else 0) + (100 if flags & 4 else 0) + (
        4 if flags & 8 else 0)
    if mp3[pos:pos + 4] != b"LAME":
        raise RuntimeError("bgm.mp3 has no LAME tag")
    return pos


def widen_gapless_trim(mp3, extra_delay, extra_padding):
    data = bytearray(mp3)
    pos = lame_tag_offset(data)
    crc_at = pos + 34
    if crc16_arc(data[:crc_at]) != int.from_bytes(data[crc_at:crc_at + 2], "big"):
        raise RuntimeError("unexpected LAME tag layout (CRC mismatch)")
    raw = data[pos + 21:pos + 24]
    delay = (raw[0] << 4) | (raw[1] >> 4)
    padding = ((raw[1] & 0x0F) << 8) | raw[2]
    delay += extra_delay
    padding += extra_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise RuntimeError("gapless delay or padding does not fit the LAME tag")
    data[pos + 21:pos + 24] = bytes([delay >> 4, ((delay & 0x0F) << 4) | (padding >> 8), padding & 0xFF])
    data[crc_at:crc_at + 2] = crc16_arc(data[:crc_at]).to_bytes(2, "big")
    return bytes(data)


def encode(stereo, out_path, bitrate=112):
    wrapped = np.concatenate([stereo[-CONTEXT:], stereo, stereo[:CONTEXT]])
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "bgm.wav")
        mp3 = os.path.join(tmp, "bgm.mp3")
        write_wav(wav, wrapped, channels=2)
        subprocess.run(
            ["lame", "--silent", "--noreplaygain", "-q", "2", "--cbr", "-b", str(bitrate), "-m", "j",
             "--resample", "44.1", wav, mp3],
            check=True,
        )
        with open(mp3, "rb") as f:
            data = widen_gapless_trim(f.read(), CONTEXT, CONTEXT)
    with open(out_path, "wb") as f:
        f.write(data)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    stereo = render()
    path = os.path.join(out_dir, "bgm.mp3")
    encode(stereo, path)
    print("music bgm.mp3        %5.1f s  peak %.2f  %d bytes" % (LENGTH / RATE, np.abs(stereo).max(),
                                                                os.path.getsize(path)))


if __name__ == "__main__":
    main()
