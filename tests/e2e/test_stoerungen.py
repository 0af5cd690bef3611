# tests/e2e/test_stoerungen.py – saves on a failing disk and with too little memory.
#
# Runs the save driver (speichertreiber) with faults put in from outside:
# - SperreBeiDauerndemFehler: strace makes every look-up of the file's name after the lock fail
#   (EIO, as on a failing disk or network file system): the save gives up after the one wait
#   for the lock and says why, instead of trying again for ever;
# - KuerzenScheitertAnOrt: written in place (a folder the player cannot write), every ftruncate
#   fails: the file holds its old bytes and at most blanks after them, also after a second save;
# - SpeicherGrenze: a 1 MiB file of a million empty lines (CR alone) saved under address-space
#   limits from tight to ample: each save works or fails with its message, none aborts, and a
#   failed one leaves the file as it was.
# Skipped (77) where strace is missing; as root the in-place case runs as the user nobody.
# Run: test_stoerungen.py <speichertreiber> <test name>

import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsitzung import (UEBERSPRUNGEN, TestFehler, Uebersprungen,  # noqa: E402
                      beende_bei_sigterm, ini_wert, lies_ini, pruefe)

UMGEBUNG = dict(os.environ, LANG="C.UTF-8", TZ="UTC")


def braucht_strace():
    if not shutil.which("strace"):
        raise Uebersprungen("strace fehlt")


def SperreBeiDauerndemFehler(treiber, basis):
    braucht_strace()
    ini = os.path.join(basis, "Zellorin.ini")
    with open(ini, "wb") as datei:
        datei.write(b"[Zellorin]\r\nboard=4\r\n")
    # Which newfstatat is the first after the lock: counted in a run without faults.
    protokoll = os.path.join(basis, "strace.txt")
    subprocess.run(["strace", "-qq", "-o", protokoll, "-e", "trace=newfstatat,fcntl",
                    treiber, ini, "2", "1"], env=UMGEBUNG, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    nummer = 0
    for zeile in open(protokoll, encoding="utf-8", errors="replace"):
        if zeile.startswith("newfstatat("):
            nummer += 1
        elif "F_OFD_SETLK" in zeile and "F_WRLCK" in zeile:
            break
    else:
        raise TestFehler("keine Sperre im Protokoll")
    start = time.monotonic()
    prozess = subprocess.run(
        ["strace", "-qq", "-o", "/dev/null", "-e", "trace=newfstatat",
         "-e", f"inject=newfstatat:error=EIO:when={nummer + 1}+", treiber, ini, "2", "1"],
        env=UMGEBUNG, capture_output=True, timeout=60)
    dauer = time.monotonic() - start
    fehler = prozess.stderr.decode(errors="replace")
    pruefe(prozess.returncode == 1 and "Input/output error" in fehler,
           f"Speichern endete mit {prozess.returncode}: {fehler}")
    pruefe(dauer < 10, f"{dauer:.1f} s bis zur Meldung")
    pruefe(ini_wert(lies_ini(ini), "Zellorin", "board") == "4", "Datei verändert")


def als_spieler():
    """The command prefix that runs the driver as a player who is not root."""
    if os.geteuid() != 0:
        return []
    if not shutil.which("setpriv"):
        raise Uebersprungen("setpriv fehlt")
    return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


def KuerzenScheitertAnOrt(treiber, basis):
    braucht_strace()
    ordner = os.path.join(basis, "opt")
    os.mkdir(ordner)
    ini = os.path.join(ordner, "Zellorin.ini")
    alt = b"[Zellorin]\r\nboard=3\r\nshowMoves=1\r\n[Fremd]\r\nschluessel=wert\r\n"
    with open(ini, "wb") as datei:
        datei.write(alt)
    os.chmod(ini, 0o666)
    os.chmod(ordner, 0o555)  # no temporary beside it: written in place
    os.chmod(basis, 0o755)
    try:
        groessen = []
        for schritt in ("1", "3"):  # two saves of results, each longer than the file
            prozess = subprocess.run(
                als_spieler() + ["strace", "-qq", "-o", "/dev/null", "-e", "trace=ftruncate",
                                 "-e", "inject=ftruncate:error=EIO", treiber, ini, schritt, "1"],
                env=UMGEBUNG, capture_output=True, timeout=60)
            fehler = prozess.stderr.decode(errors="replace")
            pruefe(prozess.returncode == 1 and "Input/output error" in fehler,
                   f"Schritt {schritt}: {prozess.returncode} {fehler}")
            with open(ini, "rb") as datei:
                roh = datei.read()
            pruefe(roh.startswith(alt) and roh[len(alt):].strip(b" ") == b"",
                   f"nach Schritt {schritt}: {roh!r}")
            groessen.append(len(roh))
        pruefe(groessen[1] <= max(groessen[0], 2 * len(alt) + 400),
               f"die Datei wächst mit jeder Speicherung: {groessen}")
        pruefe(sorted(os.listdir(ordner)) == ["Zellorin.ini"], f"im Ordner: {os.listdir(ordner)}")
    finally:
        os.chmod(ordner, 0o755)


def SpeicherGrenze(treiber, basis):
    ini = os.path.join(basis, "Zellorin.ini")
    inhalt = b"[Zellorin]\rboard=4\r" + b"\r" * ((1 << 20) - 4096)
    ergebnisse = []
    for mib in range(48, 401, 32):
        with open(ini, "wb") as datei:
            datei.write(inhalt)
        grenze = mib << 20

        def begrenze(grenze=grenze):
            resource.setrlimit(resource.RLIMIT_AS, (grenze, grenze))

        prozess = subprocess.run([treiber, ini, "ergebnis", "7"], env=UMGEBUNG,
                                 capture_output=True, timeout=120, preexec_fn=begrenze)
        fehler = prozess.stderr.decode(errors="replace")
        if prozess.returncode == 127 or "error while loading shared libraries" in fehler:
            continue  # too tight for the program to start at all
        pruefe(prozess.returncode in (0, 1),
               f"{mib} MiB: endete mit {prozess.returncode} (abgebrochen?): {fehler[-300:]}")
        with open(ini, "rb") as datei:
            roh = datei.read()
        if prozess.returncode == 1:
            pruefe("Arbeitsspeicher" in fehler, f"{mib} MiB: {fehler}")
            pruefe(roh == inhalt, f"{mib} MiB: Datei nach fehlgeschlagener Speicherung verändert")
        else:
            pruefe(b"moves1=7" in roh, f"{mib} MiB: Ergebnis fehlt")
        ergebnisse.append((mib, prozess.returncode))
    print("Adressraum (MiB) und Ausgang:", ergebnisse)
    codes = [code for _, code in ergebnisse]
    pruefe(1 in codes and 0 in codes,
           f"weder knapp noch ausreichend gemessen: {ergebnisse}")


TESTS = {f.__name__: f for f in (SperreBeiDauerndemFehler, KuerzenScheitertAnOrt, SpeicherGrenze)}


def main(argv):
    if len(argv) != 3 or argv[2] not in TESTS:
        print(f"Aufruf: test_stoerungen.py <speichertreiber> <{'|'.join(TESTS)}>",
              file=sys.stderr)
        return 2
    beende_bei_sigterm()
    treiber = os.path.abspath(argv[1])
    basis = tempfile.mkdtemp(prefix="zellorin-stoerung-")
    try:
        if os.geteuid() == 0:
            kopie = os.path.join(basis, "speichertreiber")
            shutil.copy2(treiber, kopie)  # the player may not reach the build folder
            os.chmod(kopie, 0o755)
            treiber = kopie
        TESTS[argv[2]](treiber, basis)
        print(f"{argv[2]}: bestanden")
        return 0
    except Uebersprungen as grund:
        print(f"übersprungen: {grund}")
        return UEBERSPRUNGEN
    except TestFehler as fehler:
        print(f"{argv[2]}: FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(basis, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
