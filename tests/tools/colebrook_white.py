#!/usr/bin/python3
"""Full-pipe flows and velocities of circular pipes by Colebrook-White, for the sizing tests.

Written independently of the program: the friction factor lambda of Colebrook's equation
    1/sqrt(lambda) = -2 log10( 2.51 / (Re sqrt(lambda)) + k / (3.71 D) )
(C. F. Colebrook, "Turbulent flow in pipes...", J. Inst. Civil Eng. 11 (1939) 133-156) is found by fixed-point
iteration together with the Darcy-Weisbach law S = lambda v^2 / (2 g D) and Re = v D / nu, with the kinematic
viscosity of water at 10 degC, nu = 1.31e-6 m2/s, as the Prandtl-Colebrook pipe tables of DWA-A 110 use it.
Writes tests/fixtures/network/colebrook_white.csv: D (m), S (per mille), k (mm), Q (l/s), v (m/s).
"""
import math
import os

G = 9.81
NU = 1.31e-6


def full_pipe(d, s, k):
    lam = 0.02
    for _ in range(200):
        v = math.sqrt(2 * G * d * s / lam)
        re = v * d / NU
        inv = -2 * math.log10(2.51 / (re * math.sqrt(lam)) + k / (3.71 * d))
        new = 1 / inv ** 2
        if abs(new - lam) < 1e-15:
            break
        lam = new
    v = math.sqrt(2 * G * d * s / lam)
    return v * math.pi * d * d / 4, v


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "fixtures", "network", "colebrook_white.csv")
    rows = []
    for d in (0.15, 0.2, 0.3, 0.5, 1.0):
        for s in (1.0, 5.0, 20.0):
            for k in (0.1, 0.25, 1.5):
                q, v = full_pipe(d, s / 1000, k / 1000)
                rows.append(f"{d},{s},{k},{q * 1000:.3f},{v:.4f}")
    with open(out, "w", newline="\n") as f:
        f.write("D_m,S_promille,k_mm,Q_ls,v_ms\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
