# Checks the generated sounds the way an ear would: format, length, peak and loudness of
# every effect, and for the music its length, level and whether its end joins its start
# without a jump once decoded (lame --decode trims the encoder delay as gapless players do).
import os
import subprocess
import sys
import tempfile

import numpy as np

from make_music import LENGTH
from synth import RATE, momentary_loudness, read_wav

EFFECTS = ["button.wav", "openwindow.wav", "blind.wav", "game_clear.wav", "linked.wav"] + [
    "grade_%02d.wav" % i for i in range(1, 9)]


def fail(message):
    print("check_audio: " + message)
    sys.exit(1)


def check_effects(sound_dir):
    levels = []
    for name in EFFECTS + ["muted.wav"]:
        x, rate, width, channels = read_wav(os.path.join(sound_dir, name))
        if rate != RATE or width != 2:
            fail("%s is not 44.1 kHz 16-bit" % name)
        peak = np.abs(x).max()
        if name == "muted.wav":
            if peak != 0:
                fail("muted.wav is not silent")
            continue
        if peak >= 0.999:
            fail("%s clips" % name)
        if name.startswith("grade_") and len(x) >= 0.3 * RATE:
            fail("%s is not shorter than 0.3 s" % name)
        if abs(x[-1]) > 1e-3 or abs(x[0]) > 0.05:
            fail("%s starts or ends with a click" % name)
        levels.append((name, momentary_loudness(x, 0.2), 20 * np.log10(peak), len(x) / RATE))
    spread = max(v[1] for v in levels) - min(v[1] for v in levels)
    if spread > 1.5:
        fail("effects differ in loudness by %.1f dB" % spread)
    # The refusal cue is soft: clearly below the others, yet not lost under the music.
    x, rate, width, channels = read_wav(os.path.join(sound_dir, "refused.wav"))
    if rate != RATE or width != 2 or np.abs(x).max() >= 0.999 or abs(x[-1]) > 1e-3 or abs(x[0]) > 0.05:
        fail("refused.wav is not a clean 44.1 kHz 16-bit effect")
    below = min(v[1] for v in levels) - momentary_loudness(x, 0.2)
    if not 5.0 <= below <= 12.0:
        fail("refused.wav is %.1f dB below the other effects, not 5 to 12" % below)
    levels.append(("refused.wav", momentary_loudness(x, 0.2), 20 * np.log10(np.abs(x).max()), len(x) / RATE))
    for name, loud, peak, dur in levels:
        print("  %-15s %5.2f s  %6.1f LUFS  peak %6.1f dBFS" % (name, dur, loud, peak))


def check_music(sound_dir, min_seconds=60.0):
    path = os.path.join(sound_dir, "bgm.mp3")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "bgm.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        x, rate, _, channels = read_wav(wav)
    if rate != RATE or channels != 2:
        fail("bgm.mp3 is not 44.1 kHz stereo")
    if len(x) != LENGTH:
        fail("bgm.mp3 decodes to %d samples, not the loop's %d: the gapless trim is wrong" % (len(x), LENGTH))
    seconds = len(x) / RATE
    if seconds < min_seconds:
        fail("bgm.mp3 lasts %.1f s, less than %.0f s" % (seconds, min_seconds))
    peak = np.abs(x).max()
    if peak >= 0.999:
        fail("bgm.mp3 clips")
    # The join: the step from the last sample to the first must look like any other step.
    steps = np.abs(np.diff(x, axis=0))
    typical = np.percentile(steps, 99.9, axis=0)
    seam = np.abs(x[0] - x[-1])
    if np.any(seam > typical):
        fail("bgm.mp3 jumps by %s where it loops (99.9 %% of steps are below %s)" % (seam, typical))
    # Level around the join compared with the rest: no dip or swell at the loop point.
    win = int(0.5 * RATE)
    rms = lambda a: np.sqrt(np.mean(a * a))  # noqa: E731
    around = rms(np.concatenate([x[-win:], x[:win]]))
    overall = rms(x)
    ratio_db = 20 * np.log10(around / overall)
    if abs(ratio_db) > 6:
        fail("bgm.mp3 is %.1f dB off its average level at the loop point" % ratio_db)
    print("  %-15s %5.1f s  peak %6.1f dBFS  seam step %s (99.9 %% of steps below %s), "
          "level at loop %+.1f dB" % ("bgm.mp3", seconds, 20 * np.log10(peak), np.round(seam, 4),
                                      np.round(typical, 4), ratio_db))


def main():
    sound_dir = sys.argv[1]
    check_effects(sound_dir)
    check_music(sound_dir)


if __name__ == "__main__":
    main()
