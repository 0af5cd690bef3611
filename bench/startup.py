#!/usr/bin/python3
# bench/startup.py – start-up time and memory of zellorin against a bare Qt window, under Xvfb.
#
# For each run: fork the program (a fresh copy in its own empty folder), wait on the X server
# for its main window to be mapped (MapNotify on the root window, read through libX11 via
# ctypes: no polling), note the time from fork to map and the CPU time the process has used
# by then (all threads, /proc/<pid>/task/*/schedstat), wait one second, read RSS and PSS
# from /proc/<pid>/smaps_rollup, end the program. The two programs alternate; one unmeasured
# warm-up run each goes first. Prints the medians and the ratios zellorin / bare window.
#
# --phasen <startup_phasen>: also runs bench/startup_phasen as often and prints the median of
#   each step of zellorin's start-up, from the fork to the first picture.
# --instruktionen: also runs each program once under `valgrind --tool=callgrind` until its
#   window is mapped and it has gone idle, and prints the instructions executed and their
#   ratio: a figure that does not depend on the load of the machine.
# --vorher <zellorin>: another build of zellorin (an older one) in the same rounds, so that
#   before and after are measured under the same load; printed with its own ratios.
#
# Usage: bench/startup.py [--runs 15] [--phasen <startup_phasen>] [--instruktionen]
#                         [--vorher <zellorin>] <zellorin> <bare_window>
#   e.g. bench/startup.py --phasen build/bench/startup_phasen build/zellorin build/bench/bare_window
# Needs Xvfb and libX11 (and valgrind for --instruktionen); standard library only.

import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def lade_x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def starte_xvfb():
    lesen, schreiben = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(schreiben,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(schreiben)
    nummer = b""
    while not nummer.endswith(b"\n"):
        stueck = os.read(lesen, 16)
        if not stueck:
            xvfb.kill()
            sys.exit("Xvfb hat keine Display-Nummer gemeldet")
        nummer += stueck
    os.close(lesen)
    return xvfb, ":" + nummer.decode().strip()


def speicher(pid):
    werte = {}
    with open(f"/proc/{pid}/smaps_rollup") as datei:
        for zeile in datei:
            teile = zeile.split()
            if teile and teile[0] in ("Rss:", "Pss:"):
                werte[teile[0][:-1]] = int(teile[1])  # kB
    return werte["Rss"], werte["Pss"]


def cpu_zeit(pid):
    """CPU time of all threads of the process so far, in milliseconds (from schedstat)."""
    summe = 0
    for faden in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{faden}/schedstat") as datei:
            summe += int(datei.read().split()[0])
    return summe / 1e6


def warte_auf_fenster(x11, anzeige, prozess, start, frist_s):
    """Waits for the MapNotify of the program's main window; returns its perf_counter time."""
    fd = x11.XConnectionNumber(anzeige)
    ereignis = XEvent()
    frist = start + frist_s
    while True:
        if not x11.XPending(anzeige):
            rest = frist - time.perf_counter()
            if rest <= 0 or prozess.poll() is not None:
                raise RuntimeError(f"{prozess.args[0]}: kein Fenster erschienen")
            select.select([fd], [], [], rest)
            continue
        x11.XNextEvent(anzeige, ctypes.byref(ereignis))
        # The main window: a mapped top-level window that is not a popup.
        if ereignis.type == MAP_NOTIFY and not ereignis.xmap.override_redirect:
            return time.perf_counter()


def leere_ereignisse(x11, anzeige):
    """Drops what is left over from the last run."""
    ereignis = XEvent()
    while x11.XPending(anzeige):
        x11.XNextEvent(anzeige, ctypes.byref(ereignis))


def ein_lauf(x11, anzeige, programm, env):
    """(ms from fork to map, CPU ms until then, RSS kB, PSS kB) of one start."""
    leere_ereignisse(x11, anzeige)
    start = time.perf_counter()
    prozess = subprocess.Popen([programm], env=env, cwd=os.path.dirname(programm),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        gemappt = warte_auf_fenster(x11, anzeige, prozess, start, 30)
        cpu = cpu_zeit(prozess.pid)
        time.sleep(1.0)
        rss, pss = speicher(prozess.pid)
        return (gemappt - start) * 1000, cpu, rss, pss
    finally:
        prozess.send_signal(signal.SIGTERM)
        try:
            prozess.wait(5)
        except subprocess.TimeoutExpired:
            prozess.kill()
            prozess.wait()


def phasen_lauf(programm, env):
    """[(step, ms)] of one run of bench/startup_phasen, the first step counted from the fork."""
    seit = time.monotonic_ns()  # CLOCK_MONOTONIC, as the program's own clock
    ergebnis = subprocess.run([programm, "--seit", str(seit)], env=env,
                              cwd=os.path.dirname(programm), capture_output=True, text=True,
                              timeout=30)
    if ergebnis.returncode != 0:
        raise RuntimeError(f"{programm}: Exit-Code {ergebnis.returncode}")
    schritte = []
    for zeile in ergebnis.stdout.splitlines():
        name, ms, _ = zeile.split("\t")
        schritte.append((name, float(ms)))
    return schritte


def zeige_phasen(programm, runs, env):
    laeufe = [phasen_lauf(programm, env) for _ in range(runs + 1)][1:]  # the first warms up
    namen = [name for name, _ in laeufe[0]]
    print(f"\nzellorin Schritt für Schritt (bench/startup_phasen), Median von {runs} Läufen:")
    summe = 0.0
    for i, name in enumerate(namen):
        ms = statistics.median(lauf[i][1] for lauf in laeufe)
        summe += ms
        print(f"  {name:28s} {ms:7.2f} ms   bis hier {summe:7.2f} ms")


def instruktionen(x11, anzeige, programm, env, ordner):
    """Instructions executed by one start under callgrind, until the window is up and idle."""
    ausgabe = os.path.join(ordner, os.path.basename(programm) + ".callgrind")
    leere_ereignisse(x11, anzeige)
    start = time.perf_counter()
    prozess = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={ausgabe}",
                                programm], env=env, cwd=os.path.dirname(programm),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        warte_auf_fenster(x11, anzeige, prozess, start, 300)
        # The first picture is painted after the map: wait until the CPU time stands still.
        vorher = -1.0
        while (jetzt := cpu_zeit(prozess.pid)) != vorher:
            vorher = jetzt
            time.sleep(0.5)
    finally:
        prozess.send_signal(signal.SIGTERM)  # callgrind writes its counts on the way out
        prozess.wait(60)
    with open(ausgabe) as datei:
        for zeile in datei:
            if zeile.startswith(("summary:", "totals:")):
                return int(zeile.split()[1])
    raise RuntimeError(f"{ausgabe}: keine Summe")


def main():
    argumente = argparse.ArgumentParser(
        description="Start-up time and memory: zellorin against a bare Qt window")
    argumente.add_argument("--runs", type=int, default=15)
    argumente.add_argument("--phasen", metavar="STARTUP_PHASEN",
                           help="also print the steps of the start-up (bench/startup_phasen)")
    argumente.add_argument("--instruktionen", action="store_true",
                           help="also count the instructions of one start under callgrind")
    argumente.add_argument("--vorher", metavar="ZELLORIN",
                           help="another build of zellorin, measured in the same rounds")
    argumente.add_argument("zellorin")
    argumente.add_argument("bare_window")
    a = argumente.parse_args()
    if shutil.which("Xvfb") is None:
        sys.exit("Xvfb fehlt")

    ordner = tempfile.mkdtemp(prefix="zellorin-bench-")
    programme = {}
    pfade = [("zellorin", a.zellorin), ("bare_window", a.bare_window)]
    if a.vorher:
        pfade.append(("vorher", a.vorher))
    if a.phasen:
        pfade.append(("startup_phasen", a.phasen))
    for name, pfad in pfade:
        eigen = os.path.join(ordner, name)
        os.makedirs(eigen)
        programme[name] = shutil.copy2(os.path.abspath(pfad), eigen)

    xvfb, name = starte_xvfb()
    x11 = lade_x11()
    anzeige = x11.XOpenDisplay(name.encode())
    try:
        wurzel = x11.XDefaultRootWindow(anzeige)
        x11.XSelectInput(anzeige, wurzel, SUBSTRUCTURE_NOTIFY_MASK)
        x11.XSync(anzeige, 0)
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", LANG="de_DE.UTF-8",
                   HOME=ordner)
        vergleich = {n: programme[n] for n in ("vorher", "zellorin", "bare_window")
                     if n in programme}
        ergebnisse = {n: [] for n in vergleich}
        for n in vergleich:  # warm-up: page cache, font cache
            ein_lauf(x11, anzeige, programme[n], env)
        for lauf in range(a.runs):
            for n in vergleich:
                # The settings file of the last run would change the next one.
                ini = os.path.join(os.path.dirname(programme[n]), "Zellorin.ini")
                if os.path.exists(ini):
                    os.remove(ini)
                ergebnisse[n].append(ein_lauf(x11, anzeige, programme[n], env))

        medianen = {}
        print(f"{a.runs} Läufe je Programm, abwechselnd, Xvfb {name} 1024×768")
        for n, werte in ergebnisse.items():
            zeiten = [w[0] for w in werte]
            medianen[n] = [statistics.median(w[i] for w in werte) for i in range(4)]
            print(f"{n:12s} Start bis Fenster: Median {medianen[n][0]:6.1f} ms "
                  f"(min {min(zeiten):.1f}, max {max(zeiten):.1f}), CPU {medianen[n][1]:6.1f} ms;"
                  f"  RSS {medianen[n][2] / 1024:5.1f} MiB, PSS {medianen[n][3] / 1024:5.1f} MiB")
        b = medianen["bare_window"]
        for n in ("vorher", "zellorin"):
            if n in medianen:
                z = medianen[n]
                print(f"Verhältnis {n} / bare_window: Start {z[0] / b[0]:.3f} "
                      f"(CPU {z[1] / b[1]:.3f}), RSS {z[2] / b[2]:.3f}, PSS {z[3] / b[3]:.3f}"
                      "  (Ziel jeweils <= 1.05)")
        if a.phasen:
            zeige_phasen(programme["startup_phasen"], a.runs, env)
        if a.instruktionen:
            zahlen = {n: instruktionen(x11, anzeige, vergleich[n], env, ordner) for n in vergleich}
            print("\nInstruktionen bis zum ersten Bild (callgrind): " + ", ".join(
                f"{n} {z / 1e6:.1f} M ({z / zahlen['bare_window']:.3f})"
                for n, z in zahlen.items()))
    finally:
        x11.XCloseDisplay(anzeige)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(ordner, ignore_errors=True)


if __name__ == "__main__":
    main()
