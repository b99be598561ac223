#!/usr/bin/python3
"""Synthesizes the event sounds that ship in assets/: short, soft tones, each event its own
shape, written as 16-bit mono wave files. Run it again to remake them:
    scripts/make-sounds.py assets
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def note(freq, seconds, volume=0.35, harmonics=(1.0, 0.3, 0.1), decay=6.0):
    """A plucked-bell tone: a few harmonics under a quick attack and an exponential decay."""
    count = int(RATE * seconds)
    attack = int(RATE * 0.006)
    samples = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, i / attack) * math.exp(-decay * t)
        value = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        samples.append(volume * envelope * value / sum(harmonics))
    # a short fade at the end, so no click
    fade = min(count, int(RATE * 0.01))
    for i in range(fade):
        samples[count - 1 - i] *= i / fade
    return samples


def glide(start, end, seconds, volume=0.3):
    """A tone sliding from one pitch to another."""
    count = int(RATE * seconds)
    phase = 0.0
    samples = []
    for i in range(count):
        t = i / count
        freq = start + (end - start) * t
        phase += 2 * math.pi * freq / RATE
        envelope = math.sin(math.pi * t) ** 0.6
        samples.append(volume * envelope * math.sin(phase))
    return samples


def rest(seconds):
    return [0.0] * int(RATE * seconds)


def sequence(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def overlap(notes, step):
    """Notes started `step` seconds apart, ringing into each other."""
    offset = int(RATE * step)
    total = offset * (len(notes) - 1) + max(len(n) for n in notes)
    mix = [0.0] * total
    for index, samples in enumerate(notes):
        for i, value in enumerate(samples):
            mix[index * offset + i] += value
    peak = max(1e-9, max(abs(v) for v in mix))
    return [v * min(1.0, 0.5 / peak) for v in mix]


# Note frequencies (equal temperament, A4 = 440 Hz).
C5, D5, E5, G5, A5, C6, E6, G6 = 523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1318.5, 1568.0
G4, C4, E4 = 392.0, 261.63, 329.63

SOUNDS = {
    "join": overlap([note(E5, 0.25), note(A5, 0.35)], 0.09),           # rising pair
    "part": overlap([note(A5, 0.25), note(E5, 0.35)], 0.09),           # falling pair
    "notice": note(G5, 0.45, harmonics=(1.0, 0.5, 0.25, 0.12), decay=5),  # soft bell
    "highlight": overlap([note(C6, 0.2), note(E6, 0.2), note(G6, 0.4)], 0.07),  # bright call
    "quit": overlap([note(G4, 0.3), note(E4, 0.3), note(C4, 0.45)], 0.11),  # going down
    "ping": sequence(glide(1400, 1900, 0.06), rest(0.01)),            # short blip
    "kick": sequence(glide(220, 90, 0.16, volume=0.45), rest(0.02)),   # low thud
    "op": overlap([note(C5, 0.2), note(E5, 0.2), note(G5, 0.2), note(C6, 0.4)], 0.06),  # fanfare
}


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
                                 for v in samples))


def main():
    target = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    target.mkdir(parents=True, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(target / f"{name}.wav", samples)


if __name__ == "__main__":
    main()
