#!/usr/bin/env python3
"""Writes ring.wav, the reminder chime: two falling notes, twice."""
import math
import struct
import wave

RATE = 22050


def note(freq, seconds, volume=0.5):
    samples = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        envelope = math.exp(-4.0 * t) * min(1.0, i / 200)
        tone = (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(4 * math.pi * freq * t)
                + 0.15 * math.sin(6 * math.pi * freq * t)) / 1.5
        samples.append(volume * envelope * tone)
    return samples


def main():
    pause = [0.0] * int(RATE * 0.1)
    samples = note(1318.5, 0.35) + note(1046.5, 0.55) + pause + note(1318.5, 0.35) + note(1046.5, 0.7)
    with wave.open("ring.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


if __name__ == "__main__":
    main()
