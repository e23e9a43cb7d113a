#!/usr/bin/env python3
# values.py: the doubles of the number table, one 64-bit hex bit pattern a line (fixed seed, so the list is stable).
import random
import struct
import sys


def bits(v):
    return struct.unpack('<Q', struct.pack('<d', v))[0]


def from_bits(b):
    return struct.unpack('<d', struct.pack('<Q', b))[0]


values = []


def add(v):
    values.append(bits(v))


for v in [0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 3.5, -3.5, 4.5, 0.49999999999999994,
          -0.49999999999999994, 0.5000000000000001, 1e15 + 0.5, 2.0 ** 52 + 1, 2.0 ** 53, 2.0 ** 63, -2.0 ** 63,
          2147483647.0, 2147483647.4, 2147483647.5, 2147483648.0, 2147483648.5, -2147483648.0, -2147483648.4,
          -2147483648.5, -2147483649.0, 4294967295.0, 4294967296.0, 1e10, -1e10, 1e20, -1e20,
          0.1, 0.2, 0.3, -0.1, 1.0 / 3.0, 2.0 / 3.0, -1.0 / 3.0, 2.3516, 1234.5, 15.0, 5.0, 360.0, 359.99999999999994,
          2.675, 1.005, 0.125, -0.125, 123.455, 12.5, -12.5, 12.6, -0.4, -0.6, -0.001, -0.0049, -0.005, -0.0051, -0.05,
          -0.0004, -0.0005, 0.0005, 0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 1.45, 1.0005, 999.9995, 9.5, 99.5, 0.995, 9.995,
          99.995, 999.995, 0.9995, 9.9995, -9.995, 1e-5, 1e-4, 0.0045, 0.00049999999999999, 0.00050000000000001,
          99999999999999984.0, 1e17, 1.0000000000000002e17, 1e18, -1e18, 1.2345678901234567e17, 9.87654321e20,
          123456789012345.67, 1234567890123456.7, 12345678901234567.0,
          1e300, 1e-300, 1.7976931348623157e308, -1.7976931348623157e308, 2.2250738585072014e-308,
          2.2250738585072009e-308, 5e-324, -5e-324, 1e-310, 3.4028234663852886e38, 3.4028235677973366e38,
          3.4028235677973362e38, 3.5e38, 1.1754943508222875e-38, 1.401298464324817e-45, 7e-46, 1e-40, 1e39, -1e39,
          float('nan'), float('inf'), float('-inf')]:
    add(v)
for e in range(-30, 31):
    add(10.0 ** e)
    add(-(10.0 ** e))
for e in [-320, -310, -308, -307, -200, -100, -50, -45, -39, -38, 38, 39, 50, 100, 200, 307, 308]:
    add(float('1e%d' % e))
    add(float('1.5e%d' % e))

for e in range(-80, 80):  # exact decimal ties at the 17th or 21st digit
    add(2.0 ** e)
    add(-3.0 * 2.0 ** e)
for k in range(1, 40):  # large values with a binary fraction: ties at the 17th digit
    add(float(2 ** 48 + k * 12345) + 0.625)
    add(float(2 ** 50 + k * 54321) + 0.25)

rng = random.Random(20261212)
for _ in range(120):  # any finite double
    while True:
        b = rng.getrandbits(64)
        if (b >> 52) & 0x7FF != 0x7FF:
            break
    values.append(b)
for _ in range(100):  # the magnitudes of coordinates and elevations
    add(rng.uniform(-100000.0, 100000.0))
for _ in range(100):  # decimals typed by users: ties of the patterns on the printed digits
    add(rng.randint(-2000000, 2000000) / 1000.0)
for _ in range(40):
    add(rng.randint(-20000, 20000) / 10000.0)
for _ in range(40):  # exact binary ties
    add(rng.randint(-4000, 4000) / 8.0)
for _ in range(40):  # single-precision edge of the random range
    add(rng.uniform(-1.0, 1.0) * 2.0 ** rng.randint(-140, 130))

seen = set()
out = sys.stdout
for b in values:
    if b in seen:
        continue
    seen.add(b)
    out.write('%016X\n' % b)
